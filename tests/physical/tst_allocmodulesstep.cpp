// The allocation to modules' window: its grid and tree, changes through the dialog and the
// clipboard's keys, each allowed or refused by the stored query, and its OK and exit.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/PassEditDialogs.h"
#include "physical/PassRoute.h"
#include "physical/WorkFixture.h"
#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmOvwAllocModulesData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shared/ScratchTables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Goes through the same routing call as the other steps and then fetches the window by its type.
// The flush in between removes windows that opening the step may have closed.
frmOvwAllocModules* openStep(qint16 passId) {
    openPassStep(PassStep::AllocModules, passId);
    flushDeletes();
    return ui::existingDialog<frmOvwAllocModules>();
}

ui::Grid* gridOf(QWidget* step) { return step->findChild<ui::Grid*>("dbgModules"); }

QStringList gridRows(ui::Grid* grid) {
    QStringList rows;
    // Row 0 holds the headings "Element" and "Module", so the data starts at row 1. Columns 1 and
    // 2 give strings such as "F1=Pump control".
    for (int r = 1; r < grid->rows(); ++r)
        rows << grid->textMatrix(r, 1) + u'=' + grid->textMatrix(r, 2);
    return rows;
}

// Reads the stored keys, not the names shown in the grid, so a test can tell whether display and
// database agree. An empty table gives "".
QString allocations() {
    db::Recordset rs = currentDb().openRecordset(
        "select ifnull(group_concat(elementID || '=' || moduleID, ' '), '') from "
        "(select * from RelationModuleElement order by elementID)");
    return rs.field(0).toString();
}

// The user clicks the cell, which makes its row current and gives the grid the focus.
void pick(ui::Grid* grid, int row, int col) {
    grid->window()->activateWindow();
    // Keyboard focus depends on the window being active, so the click waits for that. A failed
    // check records the failure but leaves this helper alone; the calling test function carries
    // on.
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
    input::clickCell(*grid, row, col);
    QCOMPARE(input::focused(), grid->view());
}

// The key pressed and released through the window, in the grid that has the focus.
void keyUp(ui::Grid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to whatever has the focus. Checking first makes a lost focus fail here, and not
    // later as a key that seems to do nothing.
    QCOMPARE(input::focused(), grid->view());
    input::click(key, modifiers);
}

} // namespace

class TestAllocModulesStep : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithGridAndTree();
    void dialogChangesTheRow_data();
    void dialogChangesTheRow();
    void clipboardKeys();
    void gridKeys_data();
    void gridKeys();
    void okOpensThePhysicalDataflowsWithEmptyPanels();
    void exitWithoutScratchTableClosesAndForgetsTheNames();

private:
    // The members are destroyed in reverse order: main window, fixture, database. The fixture
    // holds a reference to the database and must not outlive it.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
};

// Sub-set 7: Plant (Sub-P) with Pump control (Mod-PC) and Telemetry (Mod-TM); Office (Sub-O)
// with Desk (Mod-DK). D1 and F1 in Plant, F1 in Pump control; F2 in Office.
void TestAllocModulesStep::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    // Exists before a step is opened, since loading the window already writes to panel 3.
    main_ = std::make_unique<FakeMainWindow>();
    fx_->addFass("ArchA", "Water network", 9);
    fx_->insert("PhysicalSystem", {7, "Pumping station", "", 4, "ArchA"});
    fx_->insert("SubSystem", {"Sub-P", 7, "Plant", "undefined"});
    fx_->insert("SubSystem", {"Sub-O", 7, "Office", "undefined"});
    fx_->insert("Module", {"Mod-PC", "Pump control", "Sub-P"});
    fx_->insert("Module", {"Mod-TM", "Telemetry", "Sub-P"});
    fx_->insert("Module", {"Mod-DK", "Desk", "Sub-O"});
    fx_->insert("RelationSubsystemElement", {"D1", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"F1", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"F2", "Sub-O"});
    fx_->insert("RelationModuleElement", {"F1", "Mod-PC"});
    // The run state outlives a single test, and leaving the window clears names in it, so it is
    // set again for each run.
    runState().currentPassId = 7;
    setCurrentFassName("Water network");
    setCurrentPassName("Pumping station");
    // A marker text: without it, the check that loading empties panel 3 would pass even if nothing
    // had been done.
    main_->panels[3] = "left over";
}

void TestAllocModulesStep::cleanup() {
    // The windows are closed and really deleted while the main window and the database still
    // exist; only then are those released.
    closePassSteps();
    flushDeletes();
    main_.reset();
    fx_.reset();
    db_.reset();
}

void TestAllocModulesStep::opensWithGridAndTree() {
    frmOvwAllocModules* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    QCOMPARE(gridRows(grid), (QStringList{"D1=not allocated", "F1=Pump control", "F2=not allocated"}));
    QCOMPARE(grid->textMatrix(0, 1), QString("Element"));
    QCOMPARE(grid->textMatrix(0, 2), QString("Module"));
    // The last data row is current on opening, here row 3 for three elements, in the module
    // column.
    QCOMPARE(grid->row(), 3);
    QCOMPARE(grid->col(), 2);
    QCOMPARE(main_->panels.value(3), QString()); // emptied when the window loads
    ui::TreeView* tree = step->findChild<ui::TreeView*>("treeUNs");
    // Group keys start with "g_" and element keys with "s_". F1 stands under its module; F2 and D1
    // have none and stand under their sub-systems. Groups are in name order within each kind, so
    // D1 comes last although it is first in the grid.
    QCOMPARE(tree->keys(), (QStringList{"g_Pump control", "s_F1", "g_Office", "s_F2", "g_Plant", "s_D1"}));
    // A tree for reference: a click where a check box would be ticks nothing.
    const QPersistentModelIndex node = tree->view()->model()->index(0, 0, tree->view()->model()->index(0, 0));
    // The index is the first child of the first group, that is F1 under Pump control, the same
    // node the click below aims at.
    QVERIFY(!(node.flags() & Qt::ItemIsUserCheckable));
    input::clickAt(tree->viewport(), tree->nodeRect("s_F1").topLeft() + QPoint(8, 8));
    QVERIFY(!node.data(Qt::CheckStateRole).isValid());
}

void TestAllocModulesStep::dialogChangesTheRow_data() {
    // Grid rows follow the element order: row 1 is D1 without a module, row 2 is F1 in Pump
    // control.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("chosen"); // "" cancels
    QTest::addColumn<QString>("box");    // the refusal shown, if any
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("stored");
    // D1 and Telemetry are both in Plant, so Mod-TM is stored for D1 and F1's row stays as it was.
    QTest::newRow("an allowed module: inserted") << 1 << "Telemetry" << "" << "Telemetry" << "D1=Mod-TM F1=Mod-PC";
    QTest::newRow("another allowed module: moved") << 2 << "Telemetry" << "" << "Telemetry" << "F1=Mod-TM";
    QTest::newRow("not allocated: deleted") << 2 << kNotAllocated << "" << kNotAllocated << "";
    // Desk is in Office and F1 in Plant. After the refusal the cell must show the old module again
    // and the stored row must be untouched.
    QTest::newRow("a module of another sub-system: refused")
        << 2 << "Desk" << moduleRefusalText("F1", "Desk") << "Pump control" << "F1=Mod-PC";
    QTest::newRow("a name no module bears: refused")
        << 1 << "Nowhere" << moduleRefusalText("D1", "Nowhere") << kNotAllocated << "F1=Mod-PC";
    QTest::newRow("cancelled") << 2 << "" << "" << "Pump control" << "F1=Mod-PC";
}

void TestAllocModulesStep::dialogChangesTheRow() {
    QFETCH(int, row);
    QFETCH(QString, chosen);
    QFETCH(QString, box);
    QFETCH(QString, cell);
    QFETCH(QString, stored);
    frmOvwAllocModules* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    pick(grid, row, 1);
    QStringList shown;
    ScriptedDialogs dialogs;
    // Scripted before the button is clicked, because a modal dialog holds up the click until it
    // closes. The lambda works on it while it is open.
    dialogs.expect("frmAllocationFunctionDataStoresToModules", [&](ui::ModalDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>("cmbModules");
        // Taken before anything is edited, so it records what the dialog was opened with.
        shown = {dialog.findChild<QLineEdit*>("txtName")->text(), combo->currentText()};
        if (chosen.isEmpty()) {
            clickButton(dialog, "cmdCancel");
            return;
        }
        // Sets free text instead of picking an entry, which allows names the list may not offer,
        // such as "Nowhere".
        combo->setEditText(chosen);
        clickButton(dialog, "cmdOK");
    });
    ScriptedBoxes boxes;
    // A box is expected for the refusals alone; the data rows for allowed changes and for
    // cancelling leave this script empty.
    if (!box.isEmpty())
        boxes.expect(box, ui::kAppTitle);
    clickButton(*step, "btnModify");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY2(boxes.ok(), boxes.report());
    // The dialog must start from the picked row: its element name, and its module before the
    // change, "Pump control" for row 2 and "not allocated" for row 1.
    QCOMPARE(shown, (QStringList{grid->textMatrix(row, 1), row == 2 ? "Pump control" : kNotAllocated}));
    QCOMPARE(grid->textMatrix(row, 2), cell);
    QCOMPARE(allocations(), stored);
    // The change must leave the current cell where the user clicked, even though the module column
    // may have been rewritten.
    QCOMPARE(grid->row(), row);
    QCOMPARE(grid->col(), 1);
}

// One continuous session: each step relies on the clipboard and the rows left by the one before.
// The stored pairs go from F1=Mod-PC to D1=Mod-PC F1=Mod-PC, then D1=Mod-PC, then none.
void TestAllocModulesStep::clipboardKeys() {
    frmOvwAllocModules* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    ScriptedBoxes boxes;
    // Ctrl+V with an empty clipboard, Ctrl+X on an unallocated row: nothing.
    pick(grid, 1, 1);
    keyUp(grid, Qt::Key_V, Qt::ControlModifier);
    keyUp(grid, Qt::Key_X, Qt::ControlModifier);
    // Cutting "not allocated" must not place that text on the clipboard, unlike copying it, which
    // the end of this test relies on.
    QVERIFY(step->clipboard().isEmpty());
    QCOMPARE(allocations(), QString("F1=Mod-PC"));
    // Ctrl+C shows the name in panel 3; Ctrl+V allocates D1 to it.
    pick(grid, 2, 1);
    keyUp(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(main_->panels.value(3), QString("Pump control"));
    pick(grid, 1, 1);
    keyUp(grid, Qt::Key_V, Qt::ControlModifier);
    // The row was picked in column 1; pasting moves the current cell to the module column.
    QCOMPARE(grid->col(), 2);
    QCOMPARE(allocations(), QString("D1=Mod-PC F1=Mod-PC"));
    // Ctrl+X takes F1 out and keeps panel 3; pasting into F2 (Office) is refused.
    pick(grid, 2, 2);
    keyUp(grid, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(grid->textMatrix(2, 2), kNotAllocated);
    QCOMPARE(allocations(), QString("D1=Mod-PC"));
    QCOMPARE(main_->panels.value(3), QString("Pump control"));
    // Registered before the paste that triggers it. The clipboard still holds "Pump control" from
    // the cut, a module of Plant, while F2 is in Office.
    boxes.expect(moduleRefusalText("F2", "Pump control"), ui::kAppTitle);
    pick(grid, 3, 2);
    keyUp(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->textMatrix(3, 2), kNotAllocated);
    // A copied "not allocated" pasted over D1 removes its allocation; Delete does as much.
    pick(grid, 3, 2);
    keyUp(grid, Qt::Key_C, Qt::ControlModifier);
    pick(grid, 1, 2);
    keyUp(grid, Qt::Key_V, Qt::ControlModifier);
    // D1 had the last remaining row, so removing it empties the table.
    QCOMPARE(allocations(), QString());
    QCOMPARE(gridRows(grid), (QStringList{"D1=not allocated", "F1=not allocated", "F2=not allocated"}));
    QVERIFY2(boxes.ok(), boxes.report());
}

// Every key of the grid released on F1's row (in "Pump control"), the clipboard holding
// "Telemetry": Enter (either, any modifiers) edits, Delete (any modifiers) takes the allocation
// out, Ctrl alone copies, pastes and cuts; with Shift or Alt beside Ctrl, and any other key,
// nothing happens.
void TestAllocModulesStep::gridKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("cell");      // F1's afterwards
    QTest::addColumn<QString>("clipboard"); // afterwards
    // Plain ints, so that they can be combined with | and put into the int column.
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const QString pc = "Pump control", tm = "Telemetry";
    // The scripted dialog is cancelled, so a key that edits leaves both the cell and the clipboard
    // as they were.
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true << pc << tm;
    QTest::newRow("keypad Enter, Ctrl held") << int(Qt::Key_Enter) << (ctrl | int(Qt::KeypadModifier)) << true << pc
                                             << tm;
    // Differs from Ctrl+X below in the clipboard: Delete keeps "Telemetry" there, while cutting
    // replaces it with "Pump control".
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << false << kNotAllocated << tm;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << shift << false << kNotAllocated << tm;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << false << pc << pc;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << false << tm << tm;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << false << kNotAllocated << pc;
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << (ctrl | shift) << false << pc << tm;
    QTest::newRow("Ctrl+Alt+V") << int(Qt::Key_V) << (ctrl | alt) << false << pc << tm;
    QTest::newRow("Ctrl+Shift+X") << int(Qt::Key_X) << (ctrl | shift) << false << pc << tm;
    QTest::newRow("C alone") << int(Qt::Key_C) << 0 << false << pc << tm;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << false << pc << tm;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << false << pc << tm;
}

void TestAllocModulesStep::gridKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, dialog);
    QFETCH(QString, cell);
    QFETCH(QString, clipboard);
    // Written before the window opens, so that the grid loads D1 with a module that can be copied.
    // Telemetry is in Plant like F1, which makes the later paste an allowed one.
    db_->exec("insert into RelationModuleElement values ('D1', 'Mod-TM')");
    frmOvwAllocModules* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    pick(grid, 1, 2); // D1 in Telemetry, copied as a user copies it
    keyUp(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(step->clipboard().text(), QString("Telemetry"));
    pick(grid, 2, 1);
    ScriptedDialogs dialogs;
    // The script stays empty for keys that should not open the dialog.
    if (dialog)
        dialogs.expect("frmAllocationFunctionDataStoresToModules",
                       [](ui::ModalDialog& d) { clickButton(d, "cmdCancel"); });
    keyUp(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(grid->textMatrix(2, 2), cell);
    QCOMPARE(step->clipboard().text(), clipboard);
    // Derives F1's stored pair from the expected cell, so the data rows need no column for it. For
    // Ctrl+V the cell is "Telemetry" and the whole string becomes "D1=Mod-TM F1=Mod-TM"; for "not
    // allocated" D1's pair stands alone.
    const QString f1 = cell == kNotAllocated ? QString() : cell == "Telemetry" ? "F1=Mod-TM" : "F1=Mod-PC";
    QCOMPARE(allocations(), f1.isEmpty() ? QString("D1=Mod-TM") : "D1=Mod-TM " + f1);
    QCOMPARE(grid->row(), 2);
}

void TestAllocModulesStep::okOpensThePhysicalDataflowsWithEmptyPanels() {
    // A QPointer becomes null when the window is deleted, which lets the test check for that; a
    // plain pointer would be left dangling.
    QPointer<frmOvwAllocModules> step = openStep(7);
    pick(gridOf(step), 2, 2);
    // Copying puts "Pump control" into panel 3, so finding it empty afterwards shows that it was
    // cleared.
    keyUp(gridOf(step), Qt::Key_C, Qt::ControlModifier);
    clickButton(*step, "btnSubmit");
    flushDeletes();
    QVERIFY(!step);
    QVERIFY(ui::existingDialog<frmPassNamingPhysDF>());
    QCOMPARE(main_->panels.value(3), QString());
    QCOMPARE(runState().currentFassName, QString());
}

void TestAllocModulesStep::exitWithoutScratchTableClosesAndForgetsTheNames() {
    QPointer<frmOvwAllocModules> step = openStep(7);
    pick(gridOf(step), 2, 2);
    keyUp(gridOf(step), Qt::Key_C, Qt::ControlModifier);
    ScriptedBoxes boxes; // no question
    clickButton(*step, "btnQuit");
    flushDeletes();
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!step);
    QCOMPARE(runState().currentPassName, QString());
    QCOMPARE(runState().currentFassName, QString());
    // The names are forgotten but the number of the sub-set stays.
    QCOMPARE(runState().currentPassId, qint16(7));
    QCOMPARE(main_->panels.value(2), QString());
    QCOMPARE(main_->panels.value(3), QString());
    QVERIFY(main_->isMenuItemEnabled("menuDbLocat"));
    // The query's single value is the status, and 4 is what init stored: leaving the window must
    // not change it.
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), 4);
    // Unlike OK, leaving must not open the next step.
    QVERIFY(!ui::existingDialog<frmPassNamingPhysDF>());
}

QTEST_MAIN(TestAllocModulesStep)
#include "tst_allocmodulesstep.moc"
