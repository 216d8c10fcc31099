/*
 * Runs the step that allocates elements to modules, with a reference tree, a grid of elements and
 * their modules, and a description box. Opening fills the tree and the grid from the database.
 * Changes come from the edit dialog or from the grid's keys, and both ways end in
 * changeAllocation, which writes to the database before it touches the grid. OK therefore has
 * nothing left to save and just moves along the route.
 */
#include "physical/frmOvwAllocModules.h"

#include "physical/ElementTree.h"
#include "physical/PassEditDialogs.h"
#include "physical/frmOvwAllocModulesData.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"
#include "shared/ScratchTables.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Sizes of the tree, the grid and the description box, in twips.
constexpr int kTreeWidth = 4035, kTreeHeight = 3780;
constexpr int kGridWidth = 6015, kGridHeight = 3855;
constexpr int kDescrHeight = 840;

// The grid's columns: the element's ID, the name of its module.
constexpr int kElementCol = 1, kModuleCol = 2;

} // namespace

// Asked only for n of 1 or more; confirmLeaving leaves without a question at 0.
QString allocModulesExitQuestion(int n) {
    return QStringLiteral(" A(z) ") + QString::number(n) +
           QStringLiteral(" funkciókat/adatbázisokat még nem allokálta, ") +
           QStringLiteral(" Ha most kilép, nem lesz teljes a mentés... ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral(" Valóban ki akar lépni? ");
}

// Builds the controls and their connections only. No data is read until initForm has a sub-set's
// key.
frmOvwAllocModules::frmOvwAllocModules() : PassStepWindow(PassStep::AllocModules, kAllocModulesCaption) {
    lblSubTitle = ui::makeSubTitle(this, QStringLiteral("lblSubTitle"), kAllocModulesSubTitle);
    QLabel* label2 = ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Elemek:"));
    treeUNs = new ui::TreeView(this);
    treeUNs->setObjectName(QStringLiteral("treeUNs"));
    // The tree is there for reference: nothing is ticked in it.
    treeUNs->setCheckBoxes(false);
    treeUNs->setFixedSize(ui::twipsToPixelsX(kTreeWidth), ui::twipsToPixelsY(kTreeHeight));
    QLabel* label1 = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("... hozzárendelés:"));
    dbgModules = new ui::Grid(this);
    dbgModules->setObjectName(QStringLiteral("dbgModules"));
    dbgModules->setFixedSize(ui::twipsToPixelsX(kGridWidth), ui::twipsToPixelsY(kGridHeight));
    QLabel* label4 = ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Leírás:"));
    txtDescr = ui::makeTextBox(this, QStringLiteral("txtDescr"));
    txtDescr->setFixedHeight(ui::twipsToPixelsY(kDescrHeight));
    btnModify = ui::makeButton(this, QStringLiteral("btnModify"), QStringLiteral("&Módosít"));
    // Every change is shown in its row at once; the button itself is never usable.
    btnRefresh = ui::makeButton(this, QStringLiteral("btnRefresh"), QStringLiteral("&Frissít"));
    btnRefresh->setEnabled(false);
    btnSubmit = ui::makeButton(this, QStringLiteral("btnSubmit"), QStringLiteral("&OK"));
    btnQuit = ui::makeButton(this, QStringLiteral("btnQuit"), QStringLiteral("&Kilép"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSubTitle, 0, 0, 1, 3);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(label1, 1, 1);
    layout->addWidget(treeUNs, 2, 0);
    layout->addWidget(dbgModules, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnModify);
    buttons->addWidget(btnRefresh);
    // The stretch keeps OK and the exit button at the bottom, apart from the editing buttons.
    buttons->addStretch();
    buttons->addWidget(btnSubmit);
    buttons->addWidget(btnQuit);
    layout->addLayout(buttons, 2, 2);
    layout->addWidget(label4, 3, 0, 1, 3);
    layout->addWidget(txtDescr, 4, 0, 1, 3);

    connect(btnModify, &QPushButton::clicked, this, ui::guarded(this, &frmOvwAllocModules::modifyClick));
    connect(btnSubmit, &QPushButton::clicked, this, ui::guarded(this, &frmOvwAllocModules::submitClick));
    connect(btnQuit, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    // A double click takes the same path as the modify button.
    connect(dbgModules, &ui::Grid::doubleClicked, this, ui::guarded(this, &frmOvwAllocModules::modifyClick));
    connect(dbgModules, &ui::Grid::keyReleased, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        ui::guard([&] { gridKeyUp(key, modifiers); });
    });
    connect(treeUNs, &ui::TreeView::nodeClick, this,
            [this](const QString& key) { ui::guard([&] { nodeClick(key); }); });
    // The filter sits on the inner view, the object whose focus events eventFilter looks for.
    treeUNs->view()->installEventFilter(this);
}

void frmOvwAllocModules::initForm(qint16 passId) {
    // beginStep sets the key that both loads below read through passId(). When it returns false
    // the window is closing or dropped, so nothing more may be done with it.
    if (!beginStep(passId))
        return;
    // A module name copied in one sub-set must not be pasted into the next one opened.
    clipboard_.clear();
    showStep();
    // Placed after it is shown: only then is it a child window that the main window can move.
    positionForm(this, 0, 0);
    loadAllocationTree();
    loadAllocationGrid();
    refreshStatusBar();
    if (btnSubmit->isEnabled())
        btnSubmit->setFocus();
}

void frmOvwAllocModules::loadAllocationTree() {
    fillElementTree(*treeUNs, elementsUnderModules(currentDb(), passId()));
}

void frmOvwAllocModules::loadAllocationGrid() {
    ui::GridTable table;
    table.headings = {QStringLiteral("Element"), QStringLiteral("Module")};
    const std::vector<ModuleAllocationRow> rows = moduleAllocations(currentDb(), passId());
    // Reserving up front saves the list from growing step by step while the rows are appended.
    table.rows.reserve(static_cast<qsizetype>(rows.size()));
    for (const ModuleAllocationRow& row : rows)
        table.rows << QStringList{row.elementID, row.moduleName};
    dbgModules->load(table);
    // Dividing by 2.0 keeps the fraction: a width of 6015 twips gives 3007.5 for each column, not
    // 3007.
    const double half = dbgModules->widthTwips() / 2.0; // rounded by the grid
    // The unused first column gets no width, so the two data columns fill the grid; the column
    // constants start at 1 for this reason.
    dbgModules->setColWidth(0, 0);
    dbgModules->setColWidth(kElementCol, half);
    dbgModules->setColWidth(kModuleCol, half);
    // The last row becomes current: with three elements there are four rows with the heading, and
    // row 3 is chosen. With no element this is row 0, which the edit handlers turn away.
    dbgModules->setCurrentCell(dbgModules->rows() - 1, kModuleCol);
}

void frmOvwAllocModules::modifyClick() {
    // Remembered so that the cell cursor ends in the column where the edit began, also when the
    // dialog is cancelled.
    const int col = dbgModules->col();
    const int row = dbgModules->row();
    if (row < 1) // only the heading row: no element to edit
        return;
    // The dialog starts from what the row shows and gives nothing back when there is no change to
    // make, in which case neither the database nor the grid is touched.
    const std::optional<ModuleAllocationFields> edited = editModuleAllocation(
        passId(), {dbgModules->textMatrix(row, kElementCol), dbgModules->textMatrix(row, kModuleCol)});
    if (edited)
        changeAllocation(edited->elementID, edited->moduleName);
    dbgModules->setCol(col);
}

// The old module name and the cell to rewrite are both found by the grid's current row, not by the
// ID, so elementID must be the element of that row.
void frmOvwAllocModules::changeAllocation(const QString& elementID, const QString& moduleName) {
    const int row = dbgModules->row();
    const QString current = dbgModules->textMatrix(row, kModuleCol);
    AllocationChange change = AllocationChange::Unchanged;
    // writeStep tells only whether the write went through, so the finer outcome comes out through
    // the captured variable. On false the user has already been told and the cell keeps its old
    // text.
    if (!writeStep([&] { change = changeModuleAllocation(currentDb(), passId(), elementID, current, moduleName); }))
        return;
    // A refusal is no failed write: writeStep returned true, so it has to be told apart here. The
    // box opens after writeStep has ended, so no transaction waits for the user's answer.
    if (change == AllocationChange::Refused) {
        ui::messageBox(moduleRefusalText(elementID, moduleName), ui::Buttons::Ok);
        return;
    }
    // Reached for Unchanged too. Only this cell is updated, which spares reloading the grid and
    // keeps the current row.
    dbgModules->setTextMatrix(row, kModuleCol, moduleName);
    dbgModules->setRow(row);
}

void frmOvwAllocModules::submitClick() {
    // Each edit was written when it was made and the route gives this step no status to raise, so
    // finishStep writes nothing and goes on to the physical data flows.
    finishStep();
}

bool frmOvwAllocModules::confirmLeaving() {
    // The name goes whatever the answer.
    setCurrentPassName(QString());
    // Counted at the moment of leaving, so allocations made in this window are taken into account.
    const int n = ScratchTables(currentDb()).notAllocatedFunctions();
    // With nothing left to allocate the box is skipped; otherwise only Yes lets the window go.
    return n < 1 || ui::messageBox(allocModulesExitQuestion(n), ui::Buttons::YesNo, QStringLiteral(" Figyelem "),
                                   ui::Icon::Question) == ui::Answer::Yes;
}

void frmOvwAllocModules::nodeClick(const QString& key) {
    // The text stays until another node is clicked or the tree loses the focus, when eventFilter
    // clears it.
    showElementNodeDescription(key, txtDescr);
}

void frmOvwAllocModules::gridKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    // The heading row holds no element, so the clipboard's keys and Delete act only on data rows.
    const int row = dbgModules->row();
    const AllocationKey action = allocationKey(key, modifiers);
    // Handled before the row test because modifyClick checks the row itself. Returning here also
    // keeps the column it restored, which the last line of this method would overwrite.
    if (action == AllocationKey::Edit) {
        modifyClick();
        return;
    }
    if (action == AllocationKey::None || row < 1)
        return;
    // Both cells are read before the switch, since changeAllocation rewrites the module cell.
    const QString element = dbgModules->textMatrix(row, kElementCol);
    const QString cell = dbgModules->textMatrix(row, kModuleCol);
    switch (action) {
    case AllocationKey::Copy:
        clipboard_.copy(cell);
        break;
    // An empty clipboard is ignored, as pasting it would ask for a module without a name.
    case AllocationKey::Paste:
        if (!clipboard_.isEmpty())
            changeAllocation(element, clipboard_.text());
        break;
    case AllocationKey::Cut:
        // Cutting an unallocated row does nothing, so the marker does not push out a module name
        // cut or copied earlier. Copy has no such test: a copied marker can be pasted to take an
        // allocation away.
        if (cell != kNotAllocated) {
            clipboard_.cut(cell);
            changeAllocation(element, kNotAllocated);
        }
        break;
    case AllocationKey::Clear:
        changeAllocation(element, kNotAllocated);
        break;
    // Both have returned above and are listed only to complete the switch.
    case AllocationKey::None:
    case AllocationKey::Edit:
        break;
    }
    // The cursor goes to the module column, the one the keys act on, whichever column it was in.
    dbgModules->setCol(kModuleCol);
}

bool frmOvwAllocModules::eventFilter(QObject* watched, QEvent* event) {
    // The description belongs to the clicked node, so it goes when the focus leaves the tree.
    if (watched == treeUNs->view() && event->type() == QEvent::FocusOut)
        txtDescr->clear();
    // The event is passed on in every case, so clearing the text does not swallow the focus
    // change.
    return PassStepWindow::eventFilter(watched, event);
}

void frmOvwAllocModules::stepClosing() {
    // Together with the clearing in initForm, this keeps a cut or copied name within one opening
    // of the step.
    clipboard_.clear();
    setCurrentFassName(QString());
}
