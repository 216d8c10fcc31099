#include "physical/frmPassOvwAllocSubSys.h"

#include "physical/PassEditDialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"
#include "shared/TextHelpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Client area and control places, in twips: left, top, width, height.
constexpr int kClientWidth = 11685;
constexpr int kClientHeight = 7530;
constexpr int kFuncGridWidth = 5655;
constexpr int kDatastoreGridWidth = 5775;

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(ui::twipsToPixelsX(left), ui::twipsToPixelsY(top), ui::twipsToPixelsX(width),
                         ui::twipsToPixelsY(height));
}

constexpr int kIdCol = 1;
constexpr int kSubsystemCol = 2;

size_t index(AllocationGrid grid) {
    return grid == AllocationGrid::Functions ? 0 : 1;
}

} // namespace

QString unknownSubsystemText(const QString& name) {
    return QStringLiteral("A(z) ") + name + QStringLiteral(" alrendszer nem létezik");
}

frmPassOvwAllocSubSys::frmPassOvwAllocSubSys()
    : PassStepWindow(PassStep::AllocSubSystems, kPhysicalStepCaption) {
    setFixedSize(ui::twipsToPixelsX(kClientWidth), ui::twipsToPixelsY(kClientHeight));
    lblSubTitle = ui::makeSubTitle(this, QStringLiteral("lblSubTitle"), kAllocSubSysSubTitle);
    place(lblSubTitle, 0, 0, 11655, 255);
    dbgFunc = new ui::Grid(this);
    dbgFunc->setObjectName(QStringLiteral("dbgFunc"));
    place(dbgFunc, 120, 360, kFuncGridWidth, 4935);
    dbgDatastore = new ui::Grid(this);
    dbgDatastore->setObjectName(QStringLiteral("dbgDatastore"));
    place(dbgDatastore, 5880, 360, kDatastoreGridWidth, 4935);
    Label4 = ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Leírás:"));
    place(Label4, 120, 5400, 1575, 240);
    txtDescr = ui::makeTextBox(this, QStringLiteral("txtDescr"), {.readOnly = true});
    place(txtDescr, 117, 5760, 9705, 1620);
    btnModify = ui::makeButton(this, QStringLiteral("btnModify"), QStringLiteral("&Módosít"));
    place(btnModify, 9960, 6000, 1515, 372);
    btnSubmit = ui::makeButton(this, QStringLiteral("btnSubmit"), QStringLiteral("&OK"));
    place(btnSubmit, 9960, 6480, 1545, 372);
    btnQuit = ui::makeButton(this, QStringLiteral("btnQuit"), QStringLiteral("&Kilép"));
    place(btnQuit, 9960, 6960, 1545, 372);

    connect(btnModify, &QPushButton::clicked, this, ui::guarded(this, &frmPassOvwAllocSubSys::modifyClick));
    connect(btnSubmit, &QPushButton::clicked, this, ui::guarded(this, &frmPassOvwAllocSubSys::submitClick));
    connect(btnQuit, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    for (AllocationGrid grid : {AllocationGrid::Functions, AllocationGrid::Datastores}) {
        ui::Grid* g = gridOf(grid);
        connect(g, &ui::Grid::focusReceived, this, [this, grid] { current_ = grid; });
        connect(g, &ui::Grid::doubleClicked, this, ui::guarded(this, &frmPassOvwAllocSubSys::modifyClick));
        // The grid reports a release only for a key it also had pressed, so the Enter that closed
        // the allocation dialog does not open it again here.
        connect(g, &ui::Grid::keyReleased, this, [this, grid](int key, Qt::KeyboardModifiers modifiers) {
            ui::guard([&] { gridKeyUp(grid, key, modifiers); });
        });
        connect(g, &ui::Grid::clicked, this, [this, grid] { showDescr(grid); });
        connect(g, &ui::Grid::selectionChanged, this, [this, grid] { showDescr(grid); });
    }
}

ui::Grid* frmPassOvwAllocSubSys::gridOf(AllocationGrid grid) const {
    return grid == AllocationGrid::Functions ? dbgFunc : dbgDatastore;
}

void frmPassOvwAllocSubSys::initForm(qint16 passId) {
    if (!beginStep(passId))
        return;
    db::Database& database = currentDb();
    hasSubSystems_ = passHasSubSystems(database, passId);
    if (!loaded_) {
        loaded_ = true;
        clipboard_.clear();
    }
    current_ = AllocationGrid::Functions;
    try {
        ScratchTables(database).fill(passId, fassId());
        loadGrid(AllocationGrid::Functions);
        loadGrid(AllocationGrid::Datastores);
    } catch (const db::DbError&) {
        // Nothing half-built is shown: the box of the failure comes from the caller's guard. An
        // open window goes too: it holds the new sub-set's key but still shows the rows of the
        // one before, which its OK would save into the new one.
        if (isVisible())
            closeStep();
        else
            deleteLater();
        throw;
    }
    showStep();
    // Placed once it is shown: only a child window that the main window has made can be moved,
    // and a place given before would be lost.
    positionForm(this, 50, 50);
    btnSubmit->setEnabled(true);
    btnSubmit->setFocus();
}

void frmPassOvwAllocSubSys::loadGrid(AllocationGrid grid) {
    ui::Grid* g = gridOf(grid);
    rows_[index(grid)] = ScratchTables(currentDb()).rows(grid);
    ui::GridTable table;
    table.headings = allocationHeadings(grid);
    table.rows.reserve(static_cast<qsizetype>(rows_[index(grid)].size()));
    for (const AllocationRow& row : rows_[index(grid)])
        table.rows.push_back({row.elementID, row.subsystem});
    g->load(table);
    // Half of the grid's design width less 200 twips each, whatever the screen's resolution.
    const int width = grid == AllocationGrid::Functions ? kFuncGridWidth : kDatastoreGridWidth;
    const double half = (width - 200) / 2.0;
    g->setColWidth(0, 0);
    g->setColWidth(kIdCol, half);
    g->setColWidth(kSubsystemCol, half);
    // The headings are written last, which leaves the current cell on the heading row.
    g->setCurrentCell(0, kSubsystemCol);
}

void frmPassOvwAllocSubSys::unknownSubsystem(const QString& name) {
    ui::messageBox(unknownSubsystemText(name), ui::Buttons::Ok);
}

void frmPassOvwAllocSubSys::modifyClick() {
    ui::Grid* g = gridOf(current_);
    // The heading row stands for no element: nothing to edit there.
    if (g->row() < 1)
        return;
    const QString elementID = g->textMatrix(g->row(), kIdCol);
    const QString subsystem = g->textMatrix(g->row(), kSubsystemCol);
    g->setCol(kSubsystemCol);
    const QString kind = elementKindText(current_ == AllocationGrid::Functions ? ElementKind::Function
                                                                               : ElementKind::DataStore);
    const std::optional<ElementAllocationFields> edited =
        editElementAllocation(passId(), {kind, elementID, subsystem});
    if (!edited)
        return;
    if (!acceptsSubsystemName(currentDb(), passId(), edited->subSystemName, true)) {
        unknownSubsystem(edited->subSystemName);
        return;
    }
    updateAllocationRow(edited->subSystemName);
}

void frmPassOvwAllocSubSys::updateAllocationRow(const QString& subsystem) {
    ui::Grid* g = gridOf(current_);
    const int row = g->row();
    AllocationRows& shown = rows_[index(current_)];
    const AllocationRow written =
        ScratchTables(currentDb()).write(current_, shown, g->textMatrix(row, kIdCol), subsystem);
    // Only the written row can have changed: it is shown as the scratch table now holds it.
    shown[static_cast<size_t>(row - 1)] = written;
    g->setTextMatrix(row, kIdCol, written.elementID);
    g->setTextMatrix(row, kSubsystemCol, written.subsystem);
    g->setCurrentCell(row, kSubsystemCol);
}

void frmPassOvwAllocSubSys::gridKeyUp(AllocationGrid grid, int key, Qt::KeyboardModifiers modifiers) {
    current_ = grid; // the grid has the focus
    ui::Grid* g = gridOf(grid);
    // Only the sub-system cell of an element row takes the keys.
    if (g->col() != kSubsystemCol || g->row() < 1)
        return;
    const QString cell = g->textMatrix(g->row(), kSubsystemCol);
    switch (allocationKey(key, modifiers)) {
    case AllocationKey::Copy:
        clipboard_.copy(cell);
        break;
    case AllocationKey::Paste:
        if (clipboard_.isEmpty())
            break;
        if (acceptsSubsystemName(currentDb(), passId(), clipboard_.text(), false))
            updateAllocationRow(clipboard_.text());
        else
            unknownSubsystem(clipboard_.text());
        break;
    case AllocationKey::Cut:
        if (cell == kNotAllocated)
            break;
        clipboard_.cut(cell);
        updateAllocationRow(kNotAllocated);
        break;
    case AllocationKey::Clear:
        updateAllocationRow(kNotAllocated);
        break;
    case AllocationKey::Edit:
        modifyClick();
        break;
    case AllocationKey::None:
        break;
    }
}

void frmPassOvwAllocSubSys::showDescr(AllocationGrid grid) {
    txtDescr->setPlainText(QString());
    // A failed look-up leaves the box empty; it is not reported.
    try {
        const ui::Grid* g = gridOf(grid);
        if (g->row() < 1)
            return;
        const QString elementID = trimBlanks(g->textMatrix(g->row(), kIdCol));
        showDescription(grid == AllocationGrid::Functions ? allocationDescr::kFunction
                                                          : allocationDescr::kDatastore,
                        TextBox(txtDescr), {elementID}, FailedDescription::Empty);
    } catch (const std::exception&) {
        txtDescr->setPlainText(QString());
    }
}

void frmPassOvwAllocSubSys::submitClick() {
    if (allocationRefused(hasSubSystems_, rows_[0], rows_[1])) {
        ui::messageBox(kAllocationIncompleteText, ui::Buttons::Ok, kAllocationIncompleteTitle,
                       ui::Icon::Warning);
        return;
    }
    finishStep([&] { saveAllocation(currentDb(), passId(), rows_[0], rows_[1]); });
}

void frmPassOvwAllocSubSys::stepClosing() {
    clipboard_.clear();
}
