/*
 * Creates, arranges and resets the one set of widgets that three step dialogs work with.
 * buildDataStepControls makes them as children of the dialog and places them in a three-column
 * grid; the struct it returns holds pointers only, so a copy of it refers to the same widgets.
 * twoList and markButtons regroup those pointers for the two-list routines, and
 * clearDataStepControls prepares the same widgets for another opening.
 */
#include "functional/DataStepLayout.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The steps' buttons never press themselves on Enter.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    QPushButton* b = ui::makeButton(parent, QLatin1String(name), caption);
    // In a QDialog a push button is auto-default unless told otherwise, so without this Enter
    // could press a button such as btnAdd.
    b->setAutoDefault(false);
    return b;
}

// With a buddy, "&" in the text marks a shortcut letter that moves the focus to that control;
// without one the "&" is shown as it stands.
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

TwoListControls DataStepControls::twoList(const QString& addTitle, const QString& removeTitle) const {
    // Filled by position: both lists have the same type, as do both buttons and both titles, so a
    // swapped pair would still compile.
    return TwoListControls{lstOrig, lstDest, btnAdd, btnRemove, addTitle, removeTitle};
}

TwoListMarkButtons DataStepControls::markButtons() const {
    // Also by position: the pair for the offered list first, then the pair for the chosen list.
    return TwoListMarkButtons{btnSelOrig, btnClrOrig, btnSelectAll, btnClearSel};
}

DataStepControls buildDataStepControls(QWidget* dialog, const DataStepCaptions& captions) {
    DataStepControls c;
    c.grid = new QGridLayout(dialog);

    c.lblSubTitle = ui::makeSubTitle(dialog, "lblSubTitle");

    c.lstOrig = new ui::ListBox(dialog);
    c.lstOrig->setObjectName(QStringLiteral("lstOrig"));
    c.lstDest = new ui::ListBox(dialog);
    c.lstDest->setObjectName(QStringLiteral("lstDest"));

    c.btnAdd = button(dialog, "btnAdd", QStringLiteral("&Hozzáad   -->"));
    c.btnRemove = button(dialog, "btnRemove", QStringLiteral("<--  &Eltávolít"));
    c.btnSelOrig = button(dialog, "btnSelOrig", captions.markAll);
    c.btnClrOrig = button(dialog, "btnClrOrig", QStringLiteral("Kijelölést megszüntet"));
    c.btnSelectAll = button(dialog, "btnSelectAll", captions.markAll);
    c.btnClearSel = button(dialog, "btnClearSel", QStringLiteral("Kijelölést megszüntet"));

    c.txtDescr = ui::makeTextBox(dialog, "txtDescr", {.readOnly = true});
    c.txtDescr->setMaximumHeight(110);

    c.btnOk = button(dialog, "btnOk", QStringLiteral("&OK"));
    c.btnEnd = button(dialog, "btnEnd", QStringLiteral("&Kilép"));
    c.cmdHelp = button(dialog, "cmdHelp", QStringLiteral("?"));

    c.grid->addWidget(c.lblSubTitle, 0, 0, 1, 3);
    c.grid->addWidget(label(dialog, captions.origLabel, c.lstOrig), 1, 0);
    c.grid->addWidget(label(dialog, captions.destLabel, c.lstDest), 1, 2);
    c.grid->addWidget(c.lstOrig, 2, 0);
    // The stretch above and below keeps the two move buttons centred beside the lists.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(c.btnAdd);
    moves->addWidget(c.btnRemove);
    moves->addStretch();
    c.grid->addLayout(moves, 2, 1);
    c.grid->addWidget(c.lstDest, 2, 2);

    auto* origMarks = new QHBoxLayout;
    origMarks->addWidget(c.btnSelOrig);
    origMarks->addWidget(c.btnClrOrig);
    c.grid->addLayout(origMarks, 3, 0);
    auto* destMarks = new QHBoxLayout;
    destMarks->addWidget(c.btnSelectAll);
    destMarks->addWidget(c.btnClearSel);
    c.grid->addLayout(destMarks, 3, 2);

    c.grid->addWidget(label(dialog, QStringLiteral("Leírás:"), c.txtDescr), 4, 0, 1, 3);
    c.grid->addWidget(c.txtDescr, 5, 0, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(c.cmdHelp);
    bottom->addStretch();
    bottom->addWidget(c.btnOk);
    bottom->addWidget(c.btnEnd);
    // kExtraRow is 6, so the bottom buttons go to row 8 and a step's own boxes fit between them
    // and the description in row 5.
    c.grid->addLayout(bottom, DataStepControls::kExtraRow + 2, 0, 1, 3);

    // Extra height goes to the lists' row and extra width equally to the two list columns, so the
    // middle column keeps to its buttons' width.
    c.grid->setRowStretch(2, 1);
    c.grid->setColumnStretch(0, 1);
    c.grid->setColumnStretch(2, 1);
    dialog->resize(760, 560);
    return c;
}

// Every pointer must be set, so `c` has to come from buildDataStepControls; a default-made struct
// holds nulls, which would be dereferenced here.
void clearDataStepControls(const DataStepControls& c) {
    c.lblSubTitle->clear();
    c.lstOrig->clear();
    c.lstDest->clear();
    c.txtDescr->clear();
    // Every button as the dialog was made; each step switches some of them while it opens.
    for (QPushButton* b : {c.btnAdd, c.btnRemove, c.btnSelOrig, c.btnClrOrig, c.btnSelectAll, c.btnClearSel,
                           c.btnOk, c.btnEnd, c.cmdHelp})
        b->setEnabled(true);
}
