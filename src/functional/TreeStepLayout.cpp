/*
 * Creates the controls of a tree step, groups the buttons into small row and column layouts, and
 * sets these into a three-column grid: tree, move buttons, list. The returned struct holds plain
 * pointers to them. The description box and the closing row come back unplaced, so the caller has
 * to add both to a layout.
 */
#include "functional/TreeStepLayout.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TreeStepControls buildTreeStepControls(QWidget* dialog, const TreeStepCaptions& captions) {
    TreeStepControls c;
    c.lblSubTitle = ui::makeSubTitle(dialog, "lblSubTitle");
    c.Label2 = ui::makeLabel(dialog, "Label2", captions.treeLabel);
    c.treeUNs = new ui::TreeView(dialog);
    c.treeUNs->setObjectName(QStringLiteral("treeUNs"));
    c.Label1 = ui::makeLabel(dialog, "Label1", captions.listLabel);
    c.lstDest = new ui::ListBox(dialog);
    c.lstDest->setObjectName(QStringLiteral("lstDest"));
    c.txtDescr =
        ui::makeTextBox(dialog, "txtDescr", {.readOnly = true, .scrollBarAlwaysOn = captions.descrScrollBar});

    c.btnAdd = ui::makeButton(dialog, "btnAdd", QStringLiteral("&Hozzáad   -->"));
    c.btnRemove = ui::makeButton(dialog, "btnRemove", captions.removeCaption);
    c.btnSelectAll = ui::makeButton(dialog, "btnSelectAll", captions.selectAll);
    c.btnClearSel = ui::makeButton(dialog, "btnClearSel", captions.clearSel);
    c.btnOk = ui::makeButton(dialog, "btnOk", QStringLiteral("&OK"));
    c.btnEnd = ui::makeButton(dialog, "btnEnd", QStringLiteral("&Kilép"));
    c.cmdHelp = ui::makeButton(dialog, "cmdHelp", QStringLiteral("?"));

    // The stretch above and below keeps the two buttons together at mid-height between the tree
    // and the list.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(c.btnAdd);
    moves->addWidget(c.btnRemove);
    moves->addStretch();

    auto* marks = new QHBoxLayout;
    marks->addWidget(c.btnSelectAll);
    marks->addWidget(c.btnClearSel);

    c.closing = new QHBoxLayout;
    if (captions.helpFirst)
        c.closing->addWidget(c.cmdHelp);
    c.closing->addStretch();
    c.closing->addWidget(c.btnOk);
    c.closing->addWidget(c.btnEnd);
    if (!captions.helpFirst)
        c.closing->addWidget(c.cmdHelp);

    // Constructing the grid on the dialog installs it as the dialog's layout; a widget takes only
    // one, so the dialog must come without a layout.
    c.grid = new QGridLayout(dialog);
    c.grid->addWidget(c.lblSubTitle, 0, 0, 1, 3);
    c.grid->addWidget(c.Label2, 1, 0);
    c.grid->addWidget(c.Label1, 1, 2);
    c.grid->addWidget(c.treeUNs, 2, 0);
    c.grid->addLayout(moves, 2, 1);
    // With the marking buttons inside the list's cell, row 3 stays free; otherwise they take its
    // third column, and anything spanning the full width has to start at row 4.
    if (captions.marksInListCell) {
        auto* chosen = new QVBoxLayout;
        chosen->addWidget(c.lstDest);
        chosen->addLayout(marks);
        c.grid->addLayout(chosen, 2, 2);
    } else {
        c.grid->addWidget(c.lstDest, 2, 2);
        c.grid->addLayout(marks, 3, 2);
    }
    return c;
}
