// The module step's window: its tree and grid, new, changed and deleted modules through the
// module dialog and the grid's keys, the status its OK writes with the step it opens, and its exit.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/PassEditDialogs.h"
#include "physical/PassRoute.h"
#include "physical/WorkFixture.h"
#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassOvwModules.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shared/ScratchTables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

// deleteLater leaves its object to the event loop, and the tests never return to one between their
// steps. Sending the deferred deletions here, with a null receiver for every object, makes a
// closed window really gone before the next check.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The window is created by the step routing and fetched back from the dialog registry, so a test
// gets the instance the program itself would use. The result is null when no such window is open.
// The flush comes before the look-up so that a window waiting for deletion is not still around.
frmPassOvwModules* openStep(qint16 passId) {
    openPassStep(PassStep::Modules, passId);
    flushDeletes();
    return ui::existingDialog<frmPassOvwModules>();
}

// Both look-ups go by object name and type. A control renamed in the window gives null here, and
// the tests use the result without checking it.
ui::Grid* gridOf(QWidget* step) { return step->findChild<ui::Grid*>("dbgModules"); }
ui::TreeView* treeOf(QWidget* step) { return step->findChild<ui::TreeView*>("treeUNs"); }

// The grid's data rows as "module|subsystem".
QStringList gridRows(ui::Grid* grid) {
    QStringList rows;
    // Row 0 holds the headings, so the data starts at 1. A grid without modules gives an empty
    // list.
    for (int r = 1; r < grid->rows(); ++r)
        rows << grid->textMatrix(r, 2) + u'|' + grid->textMatrix(r, 3);
    return rows;
}

// Every module row as "name|subsystemID", by name and key.
QStringList storedModules() {
    // There is no condition on the sub-set or the sub-system, so modules the grid leaves out are
    // still seen. Sorting by key after name fixes the order of modules with equal names. A module
    // without a sub-system reads as "Loose|".
    db::Recordset rs = currentDb().openRecordset("select name, subsystemID from Module order by name, moduleID");
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + u'|' + rs.field(1).toString();
    return rows;
}

// Plays the user in the module dialog: notes what it shows, types both texts, presses OK.
ScriptedDialogs::Action typeAndOk(const QString& name, const QString& subSystem, QStringList* shownAs = nullptr) {
    // The action runs later, when the dialog opens, so both texts are captured by value. For
    // shownAs just the pointer is copied: the caller's list must live until the dialog has been
    // played.
    return [=](ui::ModalDialog& dialog) {
        auto* txt = dialog.findChild<QLineEdit*>("txtName");
        auto* combo = dialog.findChild<QComboBox*>("cmbSubSystem");
        // The texts have to be read before they are overwritten below, as they are what the window
        // handed to the dialog.
        if (shownAs)
            *shownAs = {txt->text(), combo->currentText()};
        txt->setText(name);
        // The sub-system is typed as text and not picked by index. In Qt setEditText has an effect
        // only on an editable combo box.
        combo->setEditText(subSystem);
        clickButton(dialog, "cmdOK");
    };
}

ScriptedDialogs::Action cancel() {
    return [](ui::ModalDialog& dialog) { clickButton(dialog, "cmdCancel"); };
}

// The grid takes the focus, as a click or Tab gives it, and the key is pressed and released
// through the window.
void keyUp(ui::Grid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A failed comparison returns from this helper alone: the key is then not pressed, and the
    // calling test goes on to its own checks.
    QCOMPARE(input::focus(grid), grid->view());
    input::click(key, modifiers);
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each of its data
// rows, so every row starts from a new database and no row sees what another one changed. The
// tests script the expected dialogs or message boxes first, act on the window through simulated
// input, and then compare the database, the grid and the run state.
class TestModulesStep : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithTreeAndGrid();
    void newModule_data();
    void newModule();
    void changeModule_data();
    void changeModule();
    void deleteModule_data();
    void deleteModule();
    void okWritesStatusAndOpensNextStep_data();
    void okWritesStatusAndOpensNextStep();
    void exitAsksOnlyWhileElementsAreUnallocated_data();
    void exitAsksOnlyWhileElementsAreUnallocated();
    void clickedElementShowsItsDescription();
    void gridKeys_data();
    void gridKeys();

private:
    // The order of these members matters: the fixture is built on the database, and members are
    // destroyed in reverse order, so the database outlives it.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
};

// Sub-set 7: sub-systems "Plant" (Sub-P) and "O'Neill's office" (Sub-O); modules "Valve" and
// "Meter" in Plant, one module without a sub-system; F1.1.1 and D1 in Plant, F1.1.2 in the office.
void TestModulesStep::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    main_ = std::make_unique<FakeMainWindow>();
    fx_->addFass("ArchA", "Water network", 9);
    // The 3 is the sub-set's status. The exit test relies on it, as it expects the same value
    // after the window has closed.
    fx_->insert("PhysicalSystem", {7, "Pumping station", "", 3, "ArchA"});
    fx_->insert("SubSystem", {"Sub-P", 7, "Plant", "undefined"});
    // The apostrophe is deliberate test data: a name put unescaped between single quotes would
    // break an SQL statement.
    fx_->insert("SubSystem", {"Sub-O", 7, "O'Neill's office", "undefined"});
    fx_->insert("Module", {"Mod-V", "Valve", "Sub-P"});
    fx_->insert("Module", {"Mod-M", "Meter", "Sub-P"});
    // The empty sub-system key means "not allocated". This module is in every stored list but in
    // no expected grid.
    fx_->insert("Module", {"Mod-L", "Loose", ""});
    fx_->insert("RelationSubsystemElement", {"F1.1.1", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"D1", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"F1.1.2", "Sub-O"});
    runState().currentPassId = 7;
    setCurrentFassName("Water network");
    setCurrentPassName("Pumping station");
}

void TestModulesStep::cleanup() {
    // Windows go first, and their deferred deletions are carried out while the main window and the
    // database still exist. The rest is taken down in the reverse order of init.
    closePassSteps();
    flushDeletes();
    main_.reset();
    fx_.reset();
    db_.reset();
}

void TestModulesStep::opensWithTreeAndGrid() {
    frmPassOvwModules* step = openStep(7);
    QVERIFY(step && step->isVisible());
    ui::TreeView* tree = treeOf(step);
    // A group's key is "g_" with the sub-system's name, an element's is "s_" with its own key.
    // Groups are sorted by name and elements by key within their group, so D1 comes before F1.1.1
    // although it was inserted after it.
    QCOMPARE(tree->keys(), (QStringList{"g_O'Neill's office", "s_F1.1.2", "g_Plant", "s_D1", "s_F1.1.1"}));
    QVERIFY(tree->isExpanded("g_Plant"));
    QCOMPARE(tree->parentKey("s_D1"), QString("g_Plant"));
    // A tree for reference: no node carries a check box.
    const QModelIndex first = tree->view()->model()->index(0, 0);
    // The pair is a group and its first element, so both levels of the tree are examined.
    for (const QModelIndex& node : {first, tree->view()->model()->index(0, 0, first)}) {
        QVERIFY(!(node.flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!node.data(Qt::CheckStateRole).isValid());
    }
    ui::Grid* grid = gridOf(step);
    // The module without a sub-system is not listed.
    QCOMPARE(gridRows(grid), (QStringList{"Meter|Plant", "Valve|Plant"}));
    QCOMPARE(grid->textMatrix(0, 2), QString("module"));
    QCOMPARE(grid->textMatrix(0, 3), QString("subsystem"));
    // The first two columns are hidden by a width of zero. The visible texts are in columns 2 and
    // 3, which is why the tests read and click there.
    QCOMPARE(grid->colWidth(0), 0);
    QCOMPARE(grid->colWidth(1), 0);
    // 200 twips are kept back and the two visible columns share the rest. The tolerance below
    // allows for rounding: a grid 5001 twips wide gives 2400.5, which both 2400 and 2401 satisfy.
    const double half = (grid->widthTwips() - 200) / 2.0;
    QVERIFY(std::abs(grid->colWidth(2) - half) <= 0.5);
    QCOMPARE(grid->colWidth(3), grid->colWidth(2));
    QVERIFY(!step->findChild<QPushButton*>("btnRefresh")->isEnabled());
}

void TestModulesStep::newModule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subSystem");
    QTest::addColumn<QString>("stored");   // the new module's row, "" when the dialog was cancelled
    QTest::addColumn<QStringList>("grid");
    // The blanks around the typed name are not stored, and the sub-system typed by name is stored
    // by its key: " Gauge " in the office becomes "Gauge|Sub-O". The grid shows the name again and
    // puts the row before "Meter".
    QTest::newRow("under a sub-system, listed by name")
        << " Gauge " << "O'Neill's office" << "Gauge|Sub-O"
        << QStringList{"Gauge|O'Neill's office", "Meter|Plant", "Valve|Plant"};
    QTest::newRow("not allocated: stored without a sub-system, not listed")
        << "Spare" << kNotAllocated << "Spare|" << QStringList{"Meter|Plant", "Valve|Plant"};
    QTest::newRow("cancelled") << "" << "" << "" << QStringList{"Meter|Plant", "Valve|Plant"};
}

void TestModulesStep::newModule() {
    QFETCH(QString, name);
    QFETCH(QString, subSystem);
    QFETCH(QString, stored);
    QFETCH(QStringList, grid);
    frmPassOvwModules* step = openStep(7);
    const QStringList before = storedModules();
    QStringList shown;
    ScriptedDialogs dialogs;
    // An empty expected row doubles as the sign for Cancel, so a data row that stores something
    // must never leave it empty.
    if (stored.isEmpty())
        dialogs.expect("frmModifyModules", cancel());
    else
        dialogs.expect("frmModifyModules", typeAndOk(name, subSystem, &shown));
    // The dialog has to be scripted before the key is pressed, as the key is what opens it.
    keyUp(gridOf(step), Qt::Key_Insert); // as cmdNew
    QVERIFY2(dialogs.ok(), dialogs.report());
    QStringList expected = before;
    if (!stored.isEmpty()) {
        // A new module starts with no name and with the "not allocated" entry, whatever row the
        // grid stands on.
        QCOMPARE(shown, (QStringList{"", kNotAllocated}));
        expected << stored;
        std::sort(expected.begin(), expected.end());
    }
    // The expected row was appended at the end while the query sorts by name, so both lists are
    // sorted the same way and compared as sets of rows. Duplicates still count.
    QStringList now = storedModules();
    std::sort(now.begin(), now.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(now, expected);
    QCOMPARE(gridRows(gridOf(step)), grid);
}

void TestModulesStep::changeModule_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subSystem");
    QTest::addColumn<QStringList>("stored");
    // The expected rows follow the query's order by name, so a renamed module changes place:
    // "Gate" moves ahead of "Loose", where "Valve" came last.
    QTest::newRow("renamed and moved") << true << "Gate" << "O'Neill's office"
                                       << QStringList{"Gate|Sub-O", "Loose|", "Meter|Sub-P"};
    QTest::newRow("moved out of every sub-system")
        << true << "Valve" << kNotAllocated << QStringList{"Loose|", "Meter|Sub-P", "Valve|"};
    QTest::newRow("cancelled") << false << "" << "" << QStringList{"Loose|", "Meter|Sub-P", "Valve|Sub-P"};
}

void TestModulesStep::changeModule() {
    QFETCH(bool, ok);
    QFETCH(QString, name);
    QFETCH(QString, subSystem);
    QFETCH(QStringList, stored);
    frmPassOvwModules* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    // Row 1 is "Meter", so row 2 is "Valve". The click makes it the current row, which is the
    // module the button works on.
    input::clickCell(*grid, 2, 2); // Valve
    QStringList shown;
    ScriptedDialogs dialogs;
    dialogs.expect("frmModifyModules", ok ? typeAndOk(name, subSystem, &shown) : cancel());
    clickButton(*step, "btnModify");
    QVERIFY2(dialogs.ok(), dialogs.report());
    if (ok)
        QCOMPARE(shown, (QStringList{"Valve", "Plant"}));
    QCOMPARE(storedModules(), stored);
    // The grid keeps its row number, not its module, and falls back to the last row when the list
    // got shorter. After the rename, row 2 is "Meter", as "Gate" is now row 1. With "Valve" moved
    // out, there are the heading and one module, so the row becomes 1.
    QCOMPARE(grid->row(), 2 <= grid->rows() - 1 ? 2 : grid->rows() - 1);
}

void TestModulesStep::deleteModule_data() {
    QTest::addColumn<bool>("anyListed");
    QTest::addColumn<int>("answer"); // ui::Answer to the question
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("yes: the module and what hangs on it go") << true << int(ui::Answer::Yes)
                                                             << QStringList{"Loose|", "Meter|Sub-P"};
    QTest::newRow("no: nothing") << true << int(ui::Answer::No)
                                 << QStringList{"Loose|", "Meter|Sub-P", "Valve|Sub-P"};
    // The answer -1 stands for "no question asked". It differs from Yes, so the related rows are
    // expected to stay.
    QTest::newRow("no module listed: the error, nothing") << false << -1 << QStringList{"Loose|"};
}

void TestModulesStep::deleteModule() {
    QFETCH(bool, anyListed);
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    if (!anyListed)
        db_->exec("delete from Module where subsystemID <> ''");
    // These three rows form a chain: an element and a data flow refer to the module, and the last
    // row refers to data flow 1. Deleting the module must take the last one too, although it does
    // not name the module itself.
    fx_->insert("RelationModuleElement", {"F1.1.1", "Mod-V"});
    fx_->insert("PhysicalDataflow", {1, "T1", "Customer", "Mod-V", "Valve", 7, "P00001"});
    fx_->insert("RelationDataflowPhysicalDataflow", {1, 15});
    // The window is opened after the rows have been prepared, so its grid is loaded from them.
    frmPassOvwModules* step = openStep(7);
    if (anyListed)
        input::clickCell(*gridOf(step), 2, 2);
    else
        gridOf(step)->setCurrentCell(0, 2); // the heading row, the only one
    ScriptedBoxes boxes;
    if (anyListed)
        boxes.expect(kDeleteModuleQuestion, kModuleStepWarningTitle, ui::Answer(answer));
    else
        boxes.expect(kInvalidModuleText, ui::kAppTitle);
    keyUp(gridOf(step), Qt::Key_Delete);
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(storedModules(), stored);
    // In the case without listed modules "Valve" was already removed by the statement above, yet
    // its related rows must remain: the refused key may delete nothing.
    const bool gone = answer == int(ui::Answer::Yes);
    QCOMPARE(db_->count("select count(*) from RelationModuleElement"), gone ? 0 : 1);
    QCOMPARE(db_->count("select count(*) from PhysicalDataflow"), gone ? 0 : 1);
    QCOMPARE(db_->count("select count(*) from RelationDataflowPhysicalDataflow"), gone ? 0 : 1);
}

void TestModulesStep::okWritesStatusAndOpensNextStep_data() {
    QTest::addColumn<int>("opening");
    QTest::addColumn<bool>("modules");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("next");
    // With modules, 3 rises to 4 while 5 and 6 stay, so OK never lowers a status that is further
    // on. Without listed modules the allocation step is skipped.
    QTest::newRow("3 with modules: 4, allocation to modules") << 3 << true << 4 << "frmOvwAllocModules";
    QTest::newRow("3 without: 5, physical data flows") << 3 << false << 6 << "frmPassNamingPhysDF";
    QTest::newRow("5 stays, with modules: allocation to modules") << 5 << true << 5 << "frmOvwAllocModules";
    QTest::newRow("4 stays, without: physical data flows") << 4 << false << 6 << "frmPassNamingPhysDF";
    QTest::newRow("6 stays") << 6 << true << 6 << "frmOvwAllocModules";
}

void TestModulesStep::okWritesStatusAndOpensNextStep() {
    QFETCH(int, opening);
    QFETCH(bool, modules);
    QFETCH(int, status);
    QFETCH(QString, next);
    // No condition is needed, as the fixture has a single sub-set. It must happen before the
    // window opens, so that the step starts from this status.
    db_->exec("update PhysicalSystem set status = ?", {opening});
    if (!modules)
        db_->exec("delete from Module where subsystemID <> ''");
    // The window is deleted by its own closing. QPointer turns null then, where a plain pointer
    // would dangle and could not be tested.
    QPointer<frmPassOvwModules> step = openStep(7);
    clickButton(*step, "btnSubmit");
    flushDeletes();
    QVERIFY(!step);
    // The physical data-flow step raises the status to 6 when it opens.
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), status);
    const bool allocation = next == QLatin1String("frmOvwAllocModules");
    // One flag decides both checks, so exactly one of the two following steps may be open.
    QCOMPARE(ui::existingDialog<frmOvwAllocModules>() != nullptr, allocation);
    QCOMPARE(ui::existingDialog<frmPassNamingPhysDF>() != nullptr, !allocation);
    // The closing forgot the functional sub-set's name after the next step had opened.
    QCOMPARE(runState().currentFassName, QString());
    QCOMPARE(runState().currentPassName, QString("Pumping station"));
    QCOMPARE(main_->panels.value(2), QString());
}

void TestModulesStep::exitAsksOnlyWhileElementsAreUnallocated_data() {
    QTest::addColumn<int>("unallocated"); // rows of __aux1; -1: no such table
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("no scratch table: closes without a question") << -1 << -1 << true;
    QTest::newRow("every element allocated: closes") << 0 << -1 << true;
    QTest::newRow("two left, yes: closes") << 2 << int(ui::Answer::Yes) << true;
    QTest::newRow("two left, no: stays open") << 2 << int(ui::Answer::No) << false;
}

void TestModulesStep::exitAsksOnlyWhileElementsAreUnallocated() {
    QFETCH(int, unallocated);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // Zero still creates the table, which is a different case from -1, where the step has to cope
    // without it.
    if (unallocated >= 0) {
        ScratchTables(currentDb()).make("__aux1");
        // One allocated element is there in each case with a table, so the count must look at the
        // "not allocated" rows alone: with two left the table has three rows, but the question has
        // to say 2.
        db_->exec("insert into __aux1 values ('F9', 'Plant')");
        for (int i = 0; i < unallocated; ++i)
            db_->exec("insert into __aux1 values (?, 'not allocated')", {QStringLiteral("F%1").arg(i)});
    }
    QPointer<frmPassOvwModules> step = openStep(7);
    ScriptedBoxes boxes;
    // The question is built with the expected number, so a wrong count in its text fails the test
    // as well.
    if (answer >= 0)
        boxes.expect(moduleStepExitQuestion(unallocated), kModuleStepWarningTitle, ui::Answer(answer));
    clickButton(*step, "btnQuit");
    flushDeletes();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(step.isNull(), closed);
    // The name is forgotten before the question, the key kept; the closing forgets the functional
    // sub-set's name.
    QCOMPARE(runState().currentPassName, QString());
    QCOMPARE(runState().currentPassId, qint16(7));
    QCOMPARE(runState().currentFassName, closed ? QString() : QString("Water network"));
    // Leaving through Exit writes no status, even when the user confirms, and opens neither of the
    // following steps.
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), 3);
    QVERIFY(!ui::existingDialog<frmOvwAllocModules>() && !ui::existingDialog<frmPassNamingPhysDF>());
}

void TestModulesStep::clickedElementShowsItsDescription() {
    frmPassOvwModules* step = openStep(7);
    ui::TreeView* tree = treeOf(step);
    auto* descr = step->findChild<QPlainTextEdit*>("txtDescr");
    // The click goes to the viewport, at the centre of the node's rectangle, so the node must be
    // visible. The groups open expanded, which makes their elements reachable.
    auto click = [&](const QString& key) {
        input::clickAt(tree->viewport(), tree->nodeRect(key).center());
        return descr->toPlainText();
    };
    // The box is expected to show name and description joined by " - ". The same text is built in
    // SQL here and the first 200 characters are compared.
    const QString function = db_->scalar("select name || ' - ' || description from Function where functionID = 'F1.1.1'");
    const QString store = db_->scalar("select name || ' - ' || description from Datastore where datastoreID = 'D1'");
    QCOMPARE(click("s_F1.1.1").left(200), function.left(200));
    QCOMPARE(click("s_D1").left(200), store.left(200));
    // A group has no description, so clicking it clears the text of D1 from the click before.
    QCOMPARE(click("g_Plant"), QString());
    // A look-up that fails empties the box: it never keeps the element shown before.
    QCOMPARE(click("s_D1").left(200), store.left(200));
    // Renaming the table makes the look-up of a function fail. The data store was clicked just
    // before, so the box is known to hold text and being empty afterwards proves that it was
    // cleared.
    db_->exec("alter table Function rename to FunctionGone");
    QCOMPARE(click("s_F1.1.1"), QString());
}

// Every key of the grid, released in it as the window system delivers it, with the row of
// "Valve" picked by a click: Enter (either, any modifiers) changes the module, Insert adds one,
// Delete (any modifiers) deletes it after the question; every other key does nothing.
void TestModulesStep::gridKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opens"); // "change", "new", "delete" or "" for nothing
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "change";
    // The keypad's Enter has its own key code and arrives with the keypad modifier, so a check for
    // Return without modifiers would miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "change";
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "change";
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "new";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "delete";
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << "delete";
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << "";
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "";
}

void TestModulesStep::gridKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, opens);
    frmPassOvwModules* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    input::clickCell(*grid, 2, 2); // Valve
    // The click must have given the grid the focus, because the key below is sent without setting
    // it again.
    QCOMPARE(input::focused(), grid->view());
    const QStringList before = storedModules();
    QStringList shown;
    ScriptedDialogs dialogs;
    ScriptedBoxes boxes;
    // Whichever dialog or question opens is cancelled or answered No, so the test tells the keys
    // apart by what they open and not by a change in the data. For the keys that do nothing, no
    // dialog or question is scripted.
    if (opens == "change" || opens == "new")
        dialogs.expect("frmModifyModules", [&](ui::ModalDialog& dialog) {
            shown = {dialog.findChild<QLineEdit*>("txtName")->text(),
                     dialog.findChild<QComboBox*>("cmbSubSystem")->currentText()};
            clickButton(dialog, "cmdCancel");
        });
    else if (opens == "delete")
        boxes.expect(kDeleteModuleQuestion, kModuleStepWarningTitle, ui::Answer::No);
    input::click(key, Qt::KeyboardModifiers(modifiers));
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY2(boxes.ok(), boxes.report());
    if (opens == "change")
        QCOMPARE(shown, (QStringList{"Valve", "Plant"}));
    else if (opens == "new")
        QCOMPARE(shown, (QStringList{"", kNotAllocated}));
    // No key may change anything before a confirmation, and the picked row has to survive the
    // cancelled dialog or question.
    QCOMPARE(storedModules(), before);
    QCOMPARE(grid->row(), 2);
}

// The window's controls need a QApplication, which this macro creates. The moc file is included
// below because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestModulesStep)
#include "tst_modulesstep.moc"
