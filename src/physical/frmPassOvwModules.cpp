/*
 * Runs the step in which the modules of a physical sub-set are listed, added, changed and deleted,
 * beside a tree of elements for reference. initForm fills the tree and the grid; each accepted
 * edit is written to the database at once through writeStep, after which the grid is read again,
 * so no unsaved module is held in the window. The handlers note the current cell before a dialog
 * opens and restoreCell brings it back afterwards. Leaving may raise a question about unallocated
 * functions, and closing clears the functional sub-set's name.
 */
#include "physical/frmPassOvwModules.h"

#include "physical/ElementTree.h"
#include "physical/PassEditDialogs.h"
#include "physical/StepGridKeys.h"
#include "physical/frmPassOvwModulesData.h"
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

namespace {

// Sizes of the tree, the grid and the description box, in twips.
constexpr int kTreeWidth = 3435, kTreeHeight = 4500;
constexpr int kGridWidth = 6615, kGridHeight = 4455;
constexpr int kDescrHeight = 1230;

// The grid's columns: the module's key (hidden), its name, its sub-system's name.
constexpr int kKeyCol = 1, kNameCol = 2, kSubSystemCol = 3;

// The order of the strings in a row must match the headings and kKeyCol, kNameCol and
// kSubSystemCol: the first string lands in column 1, as column 0 is not part of the table. With no
// modules the headings alone are returned.
ui::GridTable moduleTable(qint16 passId) {
    ui::GridTable table;
    table.headings = {QStringLiteral("id"), QStringLiteral("module"), QStringLiteral("subsystem")};
    for (const ModuleRow& row : modulesOfPhysicalSystem(currentDb(), passId))
        table.rows << QStringList{row.id, row.name, row.subSystem};
    return table;
}

} // namespace

// The number is put into the text as it is, without a check; confirmLeaving calls this only for 1
// or more.
QString moduleStepExitQuestion(int n) {
    return QStringLiteral(" A(z) ") + QString::number(n) + QStringLiteral(" modulokat még nem allokálta , ") +
           QStringLiteral(" Ha most kilép, nem lesz teljes a mentés... ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral(" Valóban ki akar lépni? ");
}

frmPassOvwModules::frmPassOvwModules() : PassStepWindow(PassStep::Modules, kPhysicalStepCaption) {
    lblSubTitle = ui::makeSubTitle(this, QStringLiteral("lblSubTitle"), kModuleSubTitle);
    QLabel* label2 = ui::makeLabel(this, QStringLiteral("Label2"), kModuleTreeLabel);
    treeUNs = new ui::TreeView(this);
    treeUNs->setObjectName(QStringLiteral("treeUNs"));
    // The tree is there for reference: nothing is ticked in it.
    treeUNs->setCheckBoxes(false);
    treeUNs->setFixedSize(ui::twipsToPixelsX(kTreeWidth), ui::twipsToPixelsY(kTreeHeight));
    dbgModules = new ui::Grid(this);
    dbgModules->setObjectName(QStringLiteral("dbgModules"));
    dbgModules->setFixedSize(ui::twipsToPixelsX(kGridWidth), ui::twipsToPixelsY(kGridHeight));
    QLabel* label4 = ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Leírás:"));
    txtDescr = ui::makeTextBox(this, QStringLiteral("txtDescr"));
    txtDescr->setFixedHeight(ui::twipsToPixelsY(kDescrHeight));
    btnModify = ui::makeButton(this, QStringLiteral("btnModify"), QStringLiteral("&Módosít"));
    cmdNew = ui::makeButton(this, QStringLiteral("cmdNew"), QStringLiteral("&Új"));
    btnDelete = ui::makeButton(this, QStringLiteral("btnDelete"), QStringLiteral("&Törlés"));
    // Every edit reads the grid again; the button itself is never usable.
    btnRefresh = ui::makeButton(this, QStringLiteral("btnRefresh"), QStringLiteral("&Frissítés"));
    btnRefresh->setEnabled(false);
    btnSubmit = ui::makeButton(this, QStringLiteral("btnSubmit"), QStringLiteral("&OK"));
    btnQuit = ui::makeButton(this, QStringLiteral("btnQuit"), QStringLiteral("&Kilép"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSubTitle, 0, 0, 1, 3);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(treeUNs, 2, 0);
    layout->addWidget(dbgModules, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnModify);
    buttons->addWidget(cmdNew);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRefresh);
    buttons->addStretch();
    buttons->addWidget(btnSubmit);
    buttons->addWidget(btnQuit);
    layout->addLayout(buttons, 2, 2);
    layout->addWidget(label4, 3, 0, 1, 3);
    layout->addWidget(txtDescr, 4, 0, 1, 3);

    connect(cmdNew, &QPushButton::clicked, this, ui::guarded(this, &frmPassOvwModules::newClick));
    connect(btnModify, &QPushButton::clicked, this, ui::guarded(this, &frmPassOvwModules::modifyClick));
    connect(btnDelete, &QPushButton::clicked, this, ui::guarded(this, &frmPassOvwModules::deleteClick));
    connect(btnSubmit, &QPushButton::clicked, this, ui::guarded(this, &frmPassOvwModules::submitClick));
    connect(btnQuit, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connect(dbgModules, &ui::Grid::doubleClicked, this, ui::guarded(this, &frmPassOvwModules::modifyClick));
    // The three actions are told apart by position alone: modify, new, delete. Swapping two of
    // them would still compile and put the wrong action on a key.
    connectStepGridKeys(dbgModules, this,
                        {[this] { modifyClick(); }, [this] { newClick(); }, [this] { deleteClick(); }});
    connect(treeUNs, &ui::TreeView::nodeClick, this,
            [this](const QString& key) { ui::guard([&] { nodeClick(key); }); });
    // The filter sits on the inner view, the same object that eventFilter compares with; set on
    // treeUNs itself, the comparison would not match.
    treeUNs->view()->installEventFilter(this);
}

void frmPassOvwModules::initForm(qint16 passId) {
    if (!beginStep(passId))
        return;
    // Filled while hidden, then placed once it is shown: only a child window that the main
    // window has made can be moved there, and a place given before would be lost.
    loadElementTree();
    // Both loaders take the sub-set from passId(), so they can run only after beginStep has
    // accepted the new one.
    loadModuleGrid();
    refreshStatusBar();
    showStep();
    positionForm(this, 0, -1);
    // The button may be disabled at this point, and a disabled widget cannot take the focus.
    if (btnSubmit->isEnabled())
        btnSubmit->setFocus();
}

void frmPassOvwModules::loadElementTree() {
    fillElementTree(*treeUNs, elementsUnderSubSystems(currentDb(), passId()));
}

void frmPassOvwModules::loadModuleGrid() {
    // The grid rounds the widths, a half to the even neighbour.
    const double half = (dbgModules->widthTwips() - 200) / 2.0;
    // For a grid 6615 twips wide, half is (6615 - 200) / 2 = 3207.5, so the two visible columns
    // together leave 200 twips free.
    dbgModules->load(moduleTable(passId()));
    dbgModules->setColWidth(0, 0);
    // Zero width hides the key from the user while the column keeps its place, so the name and
    // sub-system columns stay at 2 and 3.
    dbgModules->setColWidth(kKeyCol, 0);
    dbgModules->setColWidth(kNameCol, half);
    dbgModules->setColWidth(kSubSystemCol, half);
}

void frmPassOvwModules::restoreCell(int row, int col) {
    // The grid may have shrunk since the cell was noted. With five modules and the last one
    // deleted, rows() falls from 6 to 5 and row 5 becomes min(5, 4) = 4; with none left, row 0,
    // the heading, is chosen.
    dbgModules->setCurrentCell(std::min(row, dbgModules->rows() - 1), std::min(col, dbgModules->cols() - 1));
}

void frmPassOvwModules::newClick() {
    const int row = dbgModules->row(), col = dbgModules->col();
    // The dialog starts with an empty name and the "not allocated" marker. No result means it was
    // given up: nothing is written or reloaded, and only the cell is set again.
    const std::optional<ModuleFields> added = editModule(passId(), {QString(), kNotAllocated});
    if (added) {
        writeStep([&] { insertModule(currentDb(), passId(), added->moduleName, added->subSystemName); });
        loadModuleGrid();
    }
    // The cell that was current before comes back, so a new module is not selected by being added.
    restoreCell(row, col);
}

void frmPassOvwModules::modifyClick() {
    const int row = dbgModules->row(), col = dbgModules->col();
    // The heading row names no module: its captions must not rename a module called "module".
    if (row < 1)
        return;
    // Kept from before the dialog because updateModule finds the module by its old name; the
    // edited name may already differ from the stored one.
    const QString oldName = dbgModules->textMatrix(row, kNameCol);
    const std::optional<ModuleFields> edited =
        editModule(passId(), {oldName, dbgModules->textMatrix(row, kSubSystemCol)});
    if (edited) {
        // The write comes before the reload, so the grid shows what the database now holds rather
        // than the text typed in the dialog.
        writeStep([&] { updateModule(currentDb(), passId(), oldName, edited->moduleName, edited->subSystemName); });
        loadModuleGrid();
    }
    restoreCell(row, col);
}

void frmPassOvwModules::deleteClick() {
    // Noted before anything is deleted, since the reload below builds the rows anew.
    const int row = dbgModules->row(), col = dbgModules->col();
    // The heading row names no module, so with no module listed nothing is found.
    const QString key = row < 1 ? QString()
                                : moduleIDOf(currentDb(), passId(), dbgModules->textMatrix(row, kNameCol),
                                             dbgModules->textMatrix(row, kSubSystemCol));
    // An empty key covers both the heading row and a look-up without a result; either way the user
    // gets the message and nothing is asked or deleted.
    if (key.isEmpty()) {
        ui::messageBox(kInvalidModuleText, ui::Buttons::Ok);
        return;
    }
    if (ui::messageBox(kDeleteModuleQuestion, ui::Buttons::YesNo, kModuleStepWarningTitle, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    // The key was fetched before the question, so the answer applies to the module that was
    // current when the button was pressed.
    writeStep([&] { deleteModule(currentDb(), key); });
    loadModuleGrid();
    restoreCell(row, col);
}

// No save action is handed over, because each edit has already been written. The number passed is
// the count of listed modules: the heading is a row too, so a grid of 4 rows stands for 3 modules.
void frmPassOvwModules::submitClick() {
    // The route opens the next step first; this window's closing then forgets the functional
    // sub-set's name.
    finishStep({}, dbgModules->rows() - 1);
}

bool frmPassOvwModules::confirmLeaving() {
    // Read from the scratch tables, not from this window's grid, so editing modules here does not
    // by itself change the count.
    const int n = ScratchTables(currentDb()).notAllocatedFunctions();
    // The name goes whatever the answer.
    setCurrentPassName(QString());
    // With a count of 0 the test ends at once and no box appears; with 2 the question is shown,
    // and only Yes gives true.
    return n < 1 || ui::messageBox(moduleStepExitQuestion(n), ui::Buttons::YesNo, kModuleStepWarningTitle,
                                   ui::Icon::Question) == ui::Answer::Yes;
}

void frmPassOvwModules::nodeClick(const QString& key) {
    showElementNodeDescription(key, txtDescr);
}

bool frmPassOvwModules::eventFilter(QObject* watched, QEvent* event) {
    // The description belongs to the node clicked last, so it is cleared once the tree loses the
    // focus.
    if (watched == treeUNs->view() && event->type() == QEvent::FocusOut)
        txtDescr->clear();
    // The event is passed on in every case; returning true here would keep the view from handling
    // its own loss of focus.
    return PassStepWindow::eventFilter(watched, event);
}

void frmPassOvwModules::stepClosing() {
    // Runs as the window closes, so a next step that needs the name must have read it by then.
    setCurrentFassName(QString());
}
