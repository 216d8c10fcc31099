/*
 * Moves item texts between two list boxes, keeps the move buttons in step with what the lists
 * hold, and fills a list from a stored query. A button press goes through the add or remove
 * wrapper into one shared move routine, after which the buttons are switched and the dialog's own
 * hook runs. Nothing is remembered between calls: the state is in the list boxes and in the
 * structs passed in.
 */
#include "functional/TwoListSelection.h"

#include "platform/db/Database.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "shared/DatabaseSession.h"

#include <QPushButton>
#include <QSet>
#include <QStringList>

void setAllSelected(ui::ListBox& list, bool selected) {
    if (list.count() == 0)
        return;
    list.setAllItemsSelected(selected);
    list.setListIndex(0);
}

int moveListItems(ui::ListBox& source, ui::ListBox& target, const QString& prompt, const QString& title,
                  const MoveAction& action) {
    // The text is read before the removal, since afterwards the index would name the following
    // item or none.
    auto moveOne = [&](int index) {
        const QString text = source.itemText(index);
        target.addItem(text);
        if (action)
            action(text);
        source.removeItem(index);
    };

    int moved = 0;
    if (source.hasSelected()) {
        const QList<int> marked = source.selectedIndexes();
        // Without an action this branch does the whole move, and the loop below ends at once
        // because its condition tests the action too.
        if (!action) {
            // Nothing to do per item: they cross all at once, in the order the move takes them.
            target.takeItems(source, QList<int>(marked.crbegin(), marked.crend()));
            moved = static_cast<int>(marked.size());
        }
        // Going from the highest index down keeps the remaining ones valid: with 1, 3 and 4
        // marked, 4 goes first and 1 and 3 still fit. Upwards, removing 1 would shift the item at
        // 3 to 2.
        for (auto it = marked.crbegin(); action && it != marked.crend(); ++it) {
            moveOne(*it);
            ++moved;
        }
    } else if (source.listIndex() >= 0) {
        moveOne(source.listIndex());
        moved = 1;
    } else {
        ui::messageBox(prompt, ui::Buttons::Ok, title);
        return 0;
    }

    // Reached only after a move, so the target has an item for index 0.
    source.setListIndex(-1);
    target.setListIndex(0);
    target.click();
    return moved;
}

void updateMoveButtons(const TwoListControls& lists) {
    lists.btnAdd->setEnabled(lists.lstOrig->count() > 0);
    lists.btnRemove->setEnabled(lists.lstDest->count() > 0);
}

int addSelectedItems(const TwoListControls& lists, const MoveAction& action) {
    const int moved =
        moveListItems(*lists.lstOrig, *lists.lstDest, kAddNothingPrompt, lists.addTitle, action);
    // Also runs when nothing moved, which leaves the buttons matching the lists in either case.
    updateMoveButtons(lists);
    return moved;
}

int removeSelectedItems(const TwoListControls& lists, const MoveAction& action) {
    const int moved =
        moveListItems(*lists.lstDest, *lists.lstOrig, kRemoveNothingPrompt, lists.removeTitle, action);
    updateMoveButtons(lists);
    return moved;
}

void handleListClick(ui::ListBox& clicked, ui::ListBox& other,
                     const std::function<void(const QString&)>& describe) {
    // A list whose current item was just cleared stops here, so clearing one list from the other's
    // click cannot bounce back and forth.
    if (clicked.listIndex() < 0)
        return;
    const QString text = clicked.currentText();
    other.setListIndex(-1);
    if (describe)
        describe(text);
}

void connectTwoLists(QObject* context, const TwoListControls& lists, const TwoListMarkButtons& marks,
                     const TwoListHandlers& handlers) {
    // The handlers hold copies of the structs, so the caller's own may go out of scope; the
    // widgets they point to must still exist when a button is pressed.
    QObject::connect(lists.btnAdd, &QPushButton::clicked, context, [lists, handlers] {
        ui::guard([&] {
            addSelectedItems(lists, handlers.addAction);
            if (handlers.afterAdd)
                handlers.afterAdd();
        });
    });
    QObject::connect(lists.btnRemove, &QPushButton::clicked, context, [lists, handlers] {
        ui::guard([&] {
            removeSelectedItems(lists, handlers.removeAction);
            if (handlers.afterRemove)
                handlers.afterRemove();
        });
    });

    auto marking = [](ui::ListBox* list, bool selected) {
        return [list, selected] { ui::guard([&] { setAllSelected(*list, selected); }); };
    };
    QObject::connect(marks.btnSelOrig, &QPushButton::clicked, context, marking(lists.lstOrig, true));
    QObject::connect(marks.btnClrOrig, &QPushButton::clicked, context, marking(lists.lstOrig, false));
    QObject::connect(marks.btnSelectAll, &QPushButton::clicked, context, marking(lists.lstDest, true));
    QObject::connect(marks.btnClearSel, &QPushButton::clicked, context, marking(lists.lstDest, false));

    auto listClick = [describe = handlers.describe](ui::ListBox* clicked, ui::ListBox* other) {
        return
            [clicked, other, describe] { ui::guard([&] { handleListClick(*clicked, *other, describe); }); };
    };
    QObject::connect(lists.lstOrig, &ui::ListBox::clicked, context, listClick(lists.lstOrig, lists.lstDest));
    QObject::connect(lists.lstDest, &ui::ListBox::clicked, context, listClick(lists.lstDest, lists.lstOrig));
}

std::optional<QString> columnText(const db::Recordset& row, const QString& column) {
    const db::Value value = row.field(column);
    // Binary data counts as no text, while an empty string is passed on as a text.
    if (value.isNull() || value.typeId() == QMetaType::QByteArray)
        return std::nullopt;
    return value.toString();
}

ListLoad loadListFromQuery(ui::ListBox& list, const QString& queryName, const QString& architectureSubsetID,
                           ListRole role, const RowText& rowText, const QSet<QString>& leaveOut) {
    db::QueryDef query = currentDb().queryDef(queryName);
    query.setParameter(QStringLiteral("Architecture Subset ID"), architectureSubsetID);
    db::Recordset rows = query.openRecordset();

    ListLoad load;
    QStringList texts;
    int counted = 0; // rows towards the limit: those left out do not count
    for (; !rows.eof(); rows.moveNext()) {
        // Tested before the row is read: exactly 1000 counted rows end the loop at eof with
        // truncated still false, and only a further row sets it.
        if (role == ListRole::Offered && counted == kOfferedRowLimit) {
            load.truncated = true;
            break;
        }
        ++load.rowsRead;
        std::optional<QString> text;
        try {
            text = rowText(rows);
        } catch (const std::exception&) {
            // An unreadable row uses up the limit like a listed one: 990 texts and 10 failures
            // make 1000.
            ++counted;
            continue; // a row that cannot be read is skipped
        }
        // Left-out rows have already been through rowText, so a key map it fills knows them too.
        // With 30 of them before the limit is reached, rowsRead ends at 1030.
        if (text && leaveOut.contains(*text))
            continue;
        ++counted;
        if (text)
            texts.append(*text);
    }
    rows.close();
    query.close();

    // The list is first touched here, so an exception while reading rows leaves it as it was.
    list.addItems(texts); // one sort and one redraw for the whole load
    load.itemsAdded = static_cast<int>(texts.size());
    return load;
}
