/*
 * Shows the functions of one sub-area in two lists, offered and chosen, and reports the user's
 * choice to its opener by signals. initForm must follow construction: it divides the functions by
 * what is already chosen and shows the dialog. A function moved back is reported at once through
 * functionGivenBack, while the chosen ones go out together through functionsChosen on OK. Closing
 * sends explorationClosed, so the opener can tell that the dialog is gone even when nothing was
 * chosen.
 */
#include "functional/frmFassExploringSubArea.h"

#include "functional/TwoListSelection.h"
#include "functional/frmFassSelectionFunctionsData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace functionstep;

frmFassExploringSubArea::frmFassExploringSubArea() {
    setObjectName(QStringLiteral("frmFassExploringSubArea"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

void frmFassExploringSubArea::buildControls() {
    lstOrig = new ui::ListBox(this);
    lstOrig->setObjectName(QStringLiteral("lstOrig"));
    lstDest = new ui::ListBox(this);
    lstDest->setObjectName(QStringLiteral("lstDest"));
    // Both text boxes only display what describe finds for a function, so they are read-only.
    txtDescr = ui::makeTextBox(this, "txtDescr", {.readOnly = true, .scrollBarAlwaysOn = true});
    txtUserNeed = ui::makeTextBox(this, "txtUserNeed", {.readOnly = true, .scrollBarAlwaysOn = true});

    btnAdd = ui::makeButton(this, "btnAdd", QStringLiteral("&Hozzáad   -->"));
    btnRemove = ui::makeButton(this, "btnRemove", QStringLiteral("<--  &Eltávolít"));
    btnSelOrig = ui::makeButton(this, "btnSelOrig", QStringLiteral("Mindet kijelöl"));
    btnClrOrig = ui::makeButton(this, "btnClrOrig", QStringLiteral("Kijelölést megszüntet"));
    btnSelectAll = ui::makeButton(this, "btnSelectAll", QStringLiteral("Mindet kijelöl"));
    btnClearSel = ui::makeButton(this, "btnClearSel", QStringLiteral("Kijelölést megszüntet"));
    btnOk = ui::makeButton(this, "btnOk", QStringLiteral("&OK"));

    // The stretches above and below keep the two move buttons at mid-height beside the lists.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(btnAdd);
    moves->addWidget(btnRemove);
    moves->addStretch();

    auto* origMarks = new QHBoxLayout;
    origMarks->addWidget(btnSelOrig);
    origMarks->addWidget(btnClrOrig);
    auto* destMarks = new QHBoxLayout;
    destMarks->addWidget(btnSelectAll);
    destMarks->addWidget(btnClearSel);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btnOk);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::makeLabel(this, "lblOrig", QStringLiteral("Alacsony szintű funkciók:")), 0, 0);
    grid->addWidget(ui::makeLabel(this, "lblDest", QStringLiteral("...kiválasztott funkciók")), 0, 2);
    grid->addWidget(lstOrig, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lstDest, 1, 2);
    grid->addLayout(origMarks, 2, 0);
    grid->addLayout(destMarks, 2, 2);
    grid->addWidget(ui::makeLabel(this, "lblDescr", QStringLiteral("Leírás:")), 3, 0);
    grid->addWidget(
        ui::makeLabel(this, "lblUserNeed", QStringLiteral("Kapcsolat a felhasználói igényekkel:")), 3, 2);
    grid->addWidget(txtDescr, 4, 0);
    grid->addWidget(txtUserNeed, 4, 2);
    grid->addLayout(closing, 5, 0, 1, 3);
    // The lists and the text boxes share the height about 3 to 1 when the dialog grows; the rows
    // of labels and buttons have no stretch of their own.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(4, 1);
    // The two list columns widen equally, while the column of move buttons between them keeps the
    // width it needs.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    resize(720, 480);

    connect(btnOk, &QPushButton::clicked, this, ui::guarded(this, &frmFassExploringSubArea::btnOkClick));
    // The function step learns of the additions only on OK; a function given back here leaves its
    // choice at once.
    connectTwoLists(
        this, {lstOrig, lstDest, btnAdd, btnRemove, kExploreNothingTitle, kExploreNothingTitle},
        {btnSelOrig, btnClrOrig, btnSelectAll, btnClearSel},
        {.describe = [this](const QString& functionID) { describe(functionID); },
         .removeAction = [this](const QString& functionID) { emit functionGivenBack(functionID); }});
}

void frmFassExploringSubArea::initForm(const QString& subAreaID, const QString& architectureSubsetID,
                                       const QStringList& chosenSoFar) {
    // Everything is emptied first, so a further call shows nothing left over from the sub-area
    // before.
    lstOrig->clear();
    lstDest->clear();
    txtDescr->clear();
    txtUserNeed->clear();
    for (QPushButton* button : {btnAdd, btnRemove, btnSelOrig, btnClrOrig, btnSelectAll, btnClearSel, btnOk})
        button->setEnabled(true);

    setWindowTitle(explorationCaption(subAreaID, subAreaName(currentDb(), subAreaID)));

    // Each function goes to exactly one list, in the order in which it was read. If the sub-area
    // gives A, B and C while B and X are already chosen, A and C are offered, B stands as chosen,
    // and X appears in neither list because it is not among this sub-area's functions.
    const QSet<QString> taken(chosenSoFar.cbegin(), chosenSoFar.cend());
    QStringList offered, chosen;
    for (const QString& functionID : unassociatedFunctions(currentDb(), architectureSubsetID, subAreaID)) {
        if (taken.contains(functionID))
            chosen.append(functionID);
        else
            offered.append(functionID);
    }
    // The item texts are the function IDs themselves, so the handlers can pass an item's text
    // straight to the look-ups and signals without a table from names to keys.
    lstOrig->addItems(offered);
    lstDest->addItems(chosen);

    // The dialog is shown before it is placed, as the main window can move it only when it is
    // already a child window.
    showAsChild(this);
    positionForm(this, 0, 0);

    // Index 0 exists only when something is offered; if all functions are already chosen, this
    // step is skipped.
    if (lstOrig->count() > 0)
        lstOrig->setListIndex(0);
}

// Both boxes are filled from the same ID, so the description and the user needs shown belong to
// one function.
void frmFassExploringSubArea::describe(const QString& functionID) {
    txtDescr->setPlainText(describeFunction(currentDb(), functionID));
    showUserNeedsOfFunction(functionID, txtUserNeed);
}

void frmFassExploringSubArea::btnOkClick() {
    // Repeats are dropped and the first place is kept: F1, F2, F1 becomes F1, F2. The result also
    // holds the functions that were already chosen when the dialog opened, unless they were moved
    // back, so a receiver must accept ones it already has.
    QStringList chosen;
    QSet<QString> seen;
    for (const QString& functionID : lstDest->itemTexts()) {
        if (!seen.contains(functionID)) {
            seen.insert(functionID);
            chosen << functionID;
        }
    }
    // The choice is already in a local list, so the signal after the close does not depend on the
    // list boxes. Qt carries out delete-on-close as a deferred deletion, which is why the dialog
    // can still emit here.
    closeDialog();
    // An empty choice sends no signal. Functions taken out of the chosen list were already
    // reported one by one as they were moved.
    if (!chosen.isEmpty())
        emit functionsChosen(chosen);
}

void frmFassExploringSubArea::closeDialog() {
    closeAsChild(this);
}

// Qt calls this for a close request from the window frame as well, so the clean-up here does not
// depend on the OK button.
void frmFassExploringSubArea::closeEvent(QCloseEvent* event) {
    ui::guard([&] {
        setCurrentFassName(QString());
        emit explorationClosed();
    });
    // Accepting stands outside the guarded block, so closing is not tied to what the receivers of
    // explorationClosed do.
    event->accept();
}
