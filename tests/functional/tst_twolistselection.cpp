/*
 * Moves items between two list boxes, marks whole lists and fills a list from a stored query, then
 * compares items, marks, the current item, messages and buttons with table rows. TwoLists holds
 * the widgets and sends the clicks of each list to the shared handling, which keeps the current
 * item in one list at a time and describes it. The set-up can go through that same handling, so
 * the notes in described are cleared before the step under test. The loading tests make their own
 * table and stored query and need no second list.
 */
#include "UserInput.h"
#include "functional/TwoListSelection.h"
#include "platform/db/Database.h"
#include "platform/ui/ListBox.h"
#include "shared/RunState.h"

#include "common/TestSupport.h"

#include <QPushButton>
#include <QTest>

using ui::ListBox;

namespace {

// The two titles differ just in their ending, which is enough to tell the add message from the
// remove message.
const QString kAddTitle = QStringLiteral(" Nincs ellenőrizendő elem. ");
const QString kRemoveTitle = QStringLiteral(" Nincs ellenőrizendő elem");

// The texts of a list, a marked item with "*" in front.
QStringList marksOf(const ListBox& list) {
    QStringList out;
    // A list of a and b with b marked reads as "a", "*b", so one comparison covers the items,
    // their order and their marks.
    for (int i = 0; i < list.count(); ++i)
        out << (list.isSelected(i) ? QStringLiteral("*") : QString()) + list.itemText(i);
    return out;
}

// Two lists wired as a dialog wires them: each list's click goes to the shared click handling,
// which "describes" the clicked item by noting it.
struct TwoLists {
    TwoLists() {
        // controls holds the addresses of this object's own widgets, and the lambdas below capture
        // this, so a TwoLists has to stay where it was built.
        controls = {&lstOrig, &lstDest, &btnAdd, &btnRemove, kAddTitle, kRemoveTitle};
        // The clicked list comes first and the other one second. The prefix noted with the text
        // shows which list the description came from.
        QObject::connect(&lstOrig, &ListBox::clicked, [this] {
            handleListClick(lstOrig, lstDest, [this](const QString& text) { described << "orig:" + text; });
        });
        QObject::connect(&lstDest, &ListBox::clicked, [this] {
            handleListClick(lstDest, lstOrig, [this](const QString& text) { described << "dest:" + text; });
        });
    }
    // Items, marked items and the current item of one list ("" for none).
    static void set(ListBox& list, const QStringList& items, const QStringList& marked,
                    const QString& current) {
        // The box sorts its items: "b", "a" reads back as a, b. Marks and the current item are
        // therefore looked up by text, once all items are in.
        list.addItems(items);
        for (const QString& text : marked)
            list.setSelected(list.findText(text), true);
        // The current item comes last because making an item current can run the click handling,
        // which also touches the other list. An empty text leaves the list without a current item.
        if (!current.isEmpty())
            list.setListIndex(list.findText(current));
    }

    ListBox lstOrig;
    ListBox lstDest;
    QPushButton btnAdd;
    QPushButton btnRemove;
    TwoListControls controls;
    QStringList described;
};

} // namespace

class TestTwoListSelection : public QObject {
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void userClickMovesTheCurrentItemAcross();
    void setAllSelected_data();
    void setAllSelected();

    void loadListFromQuery_data();
    void loadListFromQuery();
    void loadFromMissingQueryThrows();
};

// A row gives both lists before the move and everything visible after it. At most one of
// origCurrent and destCurrent is filled, in keeping with the rule of one current item across both
// lists.
void TestTwoListSelection::moves_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QStringList>("origItems");
    QTest::addColumn<QStringList>("origMarked");
    QTest::addColumn<QString>("origCurrent");
    QTest::addColumn<QStringList>("destItems");
    QTest::addColumn<QStringList>("destMarked");
    QTest::addColumn<QString>("destCurrent");
    // After the move.
    QTest::addColumn<QStringList>("origAfter");
    QTest::addColumn<QStringList>("destAfter");
    QTest::addColumn<QString>("currentAfter"); // "orig:x" / "dest:x" / "" for none in either list
    QTest::addColumn<QStringList>("actions");  // the per-item action's texts, in order
    QTest::addColumn<QStringList>("described");
    QTest::addColumn<QString>("box"); // "title|prompt" of the message, "" for none
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("removeEnabled");

    const QString addBox = kAddTitle + "|" + kAddNothingPrompt;
    const QString removeBox = kRemoveTitle + "|" + kRemoveNothingPrompt;

    // b and d are marked, so c stays although it is current. The actions come as d, b: from the
    // end of the list, where taking an item out does not shift those still to be visited. x keeps
    // its mark, and b, now first in the target, becomes current and is described twice.
    QTest::newRow("add: exactly the marked items, not the unmarked current one")
        << true << QStringList{"a", "b", "c", "d"} << QStringList{"b", "d"} << "c" << QStringList{"x"}
        << QStringList{"x"} << "" << QStringList{"a", "c"} << QStringList{"b", "d", "*x"} << "dest:b"
        << QStringList{"d", "b"} << QStringList{"dest:b", "dest:b"} << "" << true << true;
    QTest::newRow("add: with nothing marked, the current item")
        << true << QStringList{"a", "b"} << QStringList{} << "b" << QStringList{} << QStringList{} << ""
        << QStringList{"a"} << QStringList{"b"} << "dest:b" << QStringList{"b"}
        << QStringList{"dest:b", "dest:b"} << "" << true << true;
    // The moved item m sorts behind a, yet a becomes current: the first place counts, not the
    // arrival. The source is now empty, so its button goes off.
    QTest::newRow("add: the target's first item becomes current, also an old one")
        << true << QStringList{"m"} << QStringList{} << "m" << QStringList{"a"} << QStringList{} << ""
        << QStringList{} << QStringList{"a", "m"} << "dest:a" << QStringList{"m"}
        << QStringList{"dest:a", "dest:a"} << "" << false << true;
    // With neither a mark nor a current item in the source, the message appears and both lists,
    // including the current x, stay as they were.
    QTest::newRow("add: nothing marked and nothing current")
        << true << QStringList{"a"} << QStringList{} << "" << QStringList{"x"} << QStringList{} << "x"
        << QStringList{"a"} << QStringList{"x"} << "dest:x" << QStringList{} << QStringList{} << addBox
        << true << true;
    // No item moves, but the add button still ends disabled, because the offered list is empty. In
    // all rows a button is enabled exactly when the list it takes from has items afterwards.
    QTest::newRow("add: nothing offered") << true << QStringList{} << QStringList{} << "" << QStringList{"x"}
                                          << QStringList{"x"} << "" << QStringList{} << QStringList{"*x"}
                                          << "" << QStringList{} << QStringList{} << addBox << false << true;
    // The same rules in the other direction: p and s go back, the current but unmarked r stays,
    // and q keeps its mark in the receiving list.
    QTest::newRow("remove: the marked items back")
        << false << QStringList{"q"} << QStringList{"q"} << "" << QStringList{"p", "r", "s"}
        << QStringList{"p", "s"} << "r" << QStringList{"p", "*q", "s"} << QStringList{"r"} << "orig:p"
        << QStringList{"s", "p"} << QStringList{"orig:p", "orig:p"} << "" << true << true;
    QTest::newRow("remove: the last chosen item")
        << false << QStringList{} << QStringList{} << "" << QStringList{"p"} << QStringList{} << "p"
        << QStringList{"p"} << QStringList{} << "orig:p" << QStringList{"p"}
        << QStringList{"orig:p", "orig:p"} << "" << true << false;
    QTest::newRow("remove: nothing marked and nothing current")
        << false << QStringList{"a"} << QStringList{} << "a" << QStringList{"p"} << QStringList{} << ""
        << QStringList{"a"} << QStringList{"p"} << "orig:a" << QStringList{} << QStringList{} << removeBox
        << true << true;
}

void TestTwoListSelection::moves() {
    QFETCH(bool, add);
    QFETCH(QStringList, origItems);
    QFETCH(QStringList, origMarked);
    QFETCH(QString, origCurrent);
    QFETCH(QStringList, destItems);
    QFETCH(QStringList, destMarked);
    QFETCH(QString, destCurrent);
    QFETCH(QString, box);

    TwoLists lists;
    TwoLists::set(lists.lstOrig, origItems, origMarked, origCurrent);
    TwoLists::set(lists.lstDest, destItems, destMarked, destCurrent);
    // Drops whatever the set-up caused to be described, so that just the descriptions made by the
    // move are compared.
    lists.described.clear();

    ScriptedBoxes boxes;
    // The column holds "title|prompt", while expect() takes the prompt first. Section 1 runs to
    // the end of the text, so a further "|" in the prompt would be kept.
    if (!box.isEmpty())
        boxes.expect(box.section(u'|', 1), box.section(u'|', 0, 0));

    // The action runs while the item stands in both lists.
    QStringList actions;
    // Adding and removing are one move with the lists swapped, so the checks in the action can be
    // written once.
    ListBox& source = add ? lists.lstOrig : lists.lstDest;
    ListBox& target = add ? lists.lstDest : lists.lstOrig;
    // A failed QVERIFY leaves just this lambda, not the test. The text is then not noted, so the
    // comparison of the actions further down fails as well.
    const MoveAction action = [&](const QString& text) {
        QVERIFY(source.contains(text, Qt::CaseSensitive));
        QVERIFY(target.contains(text, Qt::CaseSensitive));
        actions << text;
    };
    const int moved =
        add ? addSelectedItems(lists.controls, action) : removeSelectedItems(lists.controls, action);

    // Asked after the move, when the expected message must have come up; the report says what went
    // wrong.
    QVERIFY2(boxes.ok(), boxes.report());
    QTEST(marksOf(lists.lstOrig), "origAfter");
    QTEST(marksOf(lists.lstDest), "destAfter");
    QTEST(actions, "actions");
    // The returned number must match the number of action calls, which is 0 in the rows that show
    // a message.
    QCOMPARE(moved, actions.size());
    QTEST(lists.described, "described");
    // The original list is asked first, so its item would be reported if both lists had a current
    // one.
    const QString current = lists.lstOrig.listIndex() >= 0   ? "orig:" + lists.lstOrig.currentText()
                            : lists.lstDest.listIndex() >= 0 ? "dest:" + lists.lstDest.currentText()
                                                             : QString();
    QTEST(current, "currentAfter");
    QTEST(lists.btnAdd.isEnabled(), "addEnabled");
    QTEST(lists.btnRemove.isEnabled(), "removeEnabled");
}

// A user's click on one list takes the current item away from the other; the add move then takes
// that item even though the click removed its mark.
void TestTwoListSelection::userClickMovesTheCurrentItemAcross() {
    TwoLists lists;
    // b starts marked but not current, and x is current in the other list, so the click has both a
    // mark to remove and a current item to take over.
    TwoLists::set(lists.lstOrig, {"a", "b"}, {"b"}, "");
    TwoLists::set(lists.lstDest, {"x"}, {}, "x");
    lists.described.clear();
    lists.lstOrig.resize(200, 200);
    lists.lstOrig.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lists.lstOrig));

    // Row 1 is b, as the items stand in sorted order.
    input::clickAt(lists.lstOrig.viewport(), lists.lstOrig.itemRect(1).center());
    QCOMPARE(lists.lstDest.listIndex(), -1);
    QCOMPARE(lists.described, QStringList{"orig:b"});
    // The click turned the mark of b off. Nothing is marked now, so the move below has to fall
    // back on the current item.
    QCOMPARE(lists.lstOrig.selectedCount(), 0);

    addSelectedItems(lists.controls);
    QCOMPARE(lists.lstOrig.itemTexts(), QStringList{"a"});
    QCOMPARE(lists.lstDest.itemTexts(), (QStringList{"b", "x"}));
}

void TestTwoListSelection::setAllSelected_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("described");
    // The position in the other list afterwards: it starts at 0, on x, so -1 means its current
    // item was taken away and 0 that it was left alone.
    QTest::addColumn<int>("otherCurrent");

    // Three items are marked, but just one description is made, for the first item, which becomes
    // current.
    QTest::newRow("mark all") << QStringList{"b", "a", "c"} << QStringList{"b"} << true
                              << QStringList{"*a", "*b", "*c"} << QStringList{"orig:a"} << -1;
    QTest::newRow("unmark all") << QStringList{"b", "a"} << QStringList{"a", "b"} << false
                                << QStringList{"a", "b"} << QStringList{"orig:a"} << -1;
    // Without items there is nothing to make current, so nothing is described and the other list
    // keeps its x.
    QTest::newRow("empty list") << QStringList{} << QStringList{} << true << QStringList{} << QStringList{}
                                << 0;
}

void TestTwoListSelection::setAllSelected() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, marked);
    QFETCH(bool, mark);
    TwoLists lists;
    TwoLists::set(lists.lstOrig, items, marked, "");
    TwoLists::set(lists.lstDest, {"x", "y"}, {"y"}, "x");
    lists.described.clear();

    ::setAllSelected(lists.lstOrig, mark);
    QTEST(marksOf(lists.lstOrig), "after");
    QTEST(lists.described, "described");
    QTEST(lists.lstDest.listIndex(), "otherCurrent");
    QCOMPARE(lists.lstOrig.listIndex(), items.isEmpty() ? -1 : 0);
    // The other list may lose its current item but not its marks: y stays marked in all rows.
    QCOMPARE(marksOf(lists.lstDest), (QStringList{"x", "*y"}));
}

void TestTwoListSelection::loadListFromQuery_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("nullAt");  // the row whose name is null, 0 for none
    QTest::addColumn<bool>("chosen"); // ListRole::Chosen rather than Offered
    QTest::addColumn<QString>("fassId");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");

    // The query gives the rows from the highest id down, so the first 1000 read are the highest.
    QTest::newRow("offered: 1500 rows show the first 1000")
        << 1500 << 0 << false << "F1" << 1000 << true << QStringList{"Elem 1500", "Elem 0501"}
        << QStringList{"Elem 0500", "Elem 0001"};
    QTest::newRow("chosen: 1500 rows show all") << 1500 << 0 << true << "F1" << 1500 << false
                                                << QStringList{"Elem 1500", "Elem 0001"} << QStringList{};
    // The limit is reached but no row is left over, so the load must not be reported as truncated.
    QTest::newRow("offered: exactly 1000 rows")
        << 1000 << 0 << false << "F1" << 1000 << false << QStringList{"Elem 0001"} << QStringList{};
    QTest::newRow("a null name is skipped, the rows after it shown")
        << 10 << 3 << false << "F1" << 9 << false << QStringList{"Elem 0004", "Elem 0002", "Elem 0001"}
        << QStringList{""};
    // The null name sits on id 1001, the first row read. It uses up one of the 1000 places, so ids
    // 1000 to 2 give 999 items and id 1 is cut off.
    QTest::newRow("a skipped row counts towards the 1000")
        << 1001 << 1001 << false << "F1" << 999 << true << QStringList{"Elem 1000", "Elem 0002"}
        << QStringList{"Elem 0001"};
    // All rows are stored under F1, so asking for F2 finds none of them.
    QTest::newRow("the current sub-set's rows only")
        << 10 << 0 << false << "F2" << 0 << false << QStringList{} << QStringList{"Elem 0001"};
}

void TestTwoListSelection::loadListFromQuery() {
    QFETCH(int, rows);
    QFETCH(int, nullAt);
    QFETCH(bool, chosen);
    QFETCH(QString, fassId);
    QFETCH(int, added);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);

    TestDatabase database;
    database.exec("CREATE TABLE TestElement (id INTEGER, name TEXT, fass TEXT)");
    // The recursive part counts i from 1 up to the first parameter; the second one picks the row
    // with the null name, and 0 matches none. %04d pads the number, so id 501 is named "Elem 0501"
    // and text order agrees with number order.
    database.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO TestElement SELECT i, CASE WHEN i = ? THEN NULL ELSE printf('Elem %04d', i) END, "
        "'F1' FROM n",
        {rows, nullAt});
    // The loader is given just the query's name. The descending order makes the limit visible: the
    // rows kept are the first in query order, whereas the first by name would be the lowest ids.
    database.exec("INSERT INTO StoredQuery (name, parameters, sqlText) VALUES ('qryTestElements', "
                  "'Architecture Subset ID TEXT', 'SELECT id AS elementID, name AS Name FROM TestElement "
                  "WHERE fass = {Architecture Subset ID} ORDER BY id DESC')");
    // The run state outlives this row, so each row sets the id it needs before loading.
    runState().currentFassId = fassId;

    ListBox list;
    list.addItem("Meglévő"); // the loader adds to what is there
    // Filled by the callback while the rows are read, this links a shown name to the id of its
    // row.
    QHash<QString, qlonglong> keyOf;
    const ListLoad load =
        ::loadListFromQuery(list, "qryTestElements", runState().currentFassId,
                            chosen ? ListRole::Chosen : ListRole::Offered, [&](const db::Recordset& row) {
                                // A null name comes back without a value, and handing that on
                                // makes the loader skip the row. No key is stored for it.
                                std::optional<QString> name = columnText(row, "Name");
                                if (name)
                                    keyOf.insert(*name, row.field("elementID").toLongLong());
                                return name;
                            });
    QCOMPARE(load.itemsAdded, added);
    QTEST(load.truncated, "truncated");
    // The extra one is the item that was there before the load; itemsAdded does not count it.
    QCOMPARE(list.count(), added + 1);
    QVERIFY(list.contains("Meglévő"));
    for (const QString& text : shown) {
        QVERIFY2(list.contains(text), qPrintable(text));
        // mid(5) drops "Elem ", and "0501" reads as 501 in base ten. A name the callback never saw
        // would give 0, which no row has as its id.
        QCOMPARE(keyOf.value(text), text.mid(5).toLongLong());
    }
    // In the row with a null name the text looked for is empty, so a blank item in place of the
    // skipped row would be found here.
    for (const QString& text : notShown)
        QVERIFY2(!list.contains(text), qPrintable(text));
}

void TestTwoListSelection::loadFromMissingQueryThrows() {
    TestDatabase database;
    ListBox list;
    // An unknown query name must come out as a db::DbError, not as an empty load, and the list
    // must be left without items.
    QVERIFY_THROWS_EXCEPTION(
        db::DbError, ::loadListFromQuery(list, "qryNoSuchQuery", runState().currentFassId, ListRole::Offered,
                                         [](const db::Recordset& row) { return columnText(row, "Name"); }));
    QCOMPARE(list.count(), 0);
}

// This source also has a main() of its own from QTEST_MAIN, so it builds separately from the tree
// tests, with the moc output included for its Q_OBJECT class.
QTEST_MAIN(TestTwoListSelection)
#include "tst_twolistselection.moc"
