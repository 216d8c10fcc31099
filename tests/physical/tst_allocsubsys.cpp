// The allocation to sub-systems through its window: opening, the allocation dialog, the keys with
// the allocation clipboard in status-bar panel 3, the description, OK with its refusal and save,
// and the exit.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/PassEditDialogs.h"
#include "physical/PassRoute.h"
#include "physical/PassStatus.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "physical/frmPassOvwModules.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"
#include "shared/ScratchTables.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QScrollBar>
#include <QtTest>

namespace {

// The same number is written out as 7 in the SQL of several tests below, so changing it here alone
// would make their status checks read another physical sub-set.
constexpr qint16 kPass = 7;
const QString kNa = kNotAllocated;

// What the allocation dialog is to do when it is shown: cancel (empty choice) or OK with the
// choice as the combo's text. It records what it was handed.
struct DialogScript {
    // Stays false when no dialog came up. The tests on keys and on the heading row rely on this to
    // prove that nothing was opened.
    bool shown = false;
    QString kind, element, subsystem;
    // An empty optional means Cancel. It differs from the marker kNa, which is a real choice that
    // takes an allocation away and is confirmed with OK.
    std::optional<QString> choice;
};

// Handles pending events, then forces the deletions asked for with deleteLater. processEvents
// alone may leave those waiting when no event loop is running, and a window that has closed itself
// would then still be found by existingDialog.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test drives the real window with simulated clicks and keys, then compares up to four places
// that must agree: the grids, the scratch tables __aux1 (functions) and __aux2 (data stores), the
// clipboard with panel 3, and the stored rows of RelationSubsystemElement. Qt Test runs init and
// cleanup around every test function and again around every data row, so no test depends on what
// another left behind.
class TestAllocSubSys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening();
    void openingAgainOnTheOpenWindow();
    void failedOpeningOnTheOpenWindowClosesIt();
    void openedByTheRoute();
    void keys_data();
    void keys();
    void headingRowTakesNoEdit();
    void editThroughDialog_data();
    void editThroughDialog();
    void currentGridFollowsFocus();
    void aClickAfterTheWheelActsOnTheRowUnderThePointer();
    void description_data();
    void description();
    void okRefusesIncompleteAllocation();
    void okSavesAndLeadsOn_data();
    void okSavesAndLeadsOn();
    void failedSaveSaysSoAndKeepsTheAllocation();
    void tablesDroppedMeanwhileAreRestored();
    void exitLeavesWithoutSaving();
    void allocateByCopyAndPasteThenReopen();

private:
    frmPassOvwAllocSubSys* open(qint16 pass = kPass);
    // Searches below step_, so it can be used after open() has set that pointer and for as long as
    // the window lives.
    ui::Grid* grid(const char* name) const { return step_->findChild<ui::Grid*>(name); }
    // Clicks the cell, which makes it current and gives the grid the focus.
    void select(ui::Grid* g, int row, int col);
    void key(ui::Grid* g, Qt::Key k, Qt::KeyboardModifiers modifiers = {});
    QStringList column(ui::Grid* g, int col) const;
    QStringList stored() const;

    // The fixture is built on the database, so db_ is declared first and released last. cleanup()
    // resets the four members in the reverse of the order in which init() makes them.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<ScriptedBoxes> boxes_;
    // The responder installed by init() reads this when the dialog is shown, not when the window
    // opens, so a test may set the choice at any point before the click or key that brings the
    // dialog up.
    DialogScript dialog_;
    // Not owned. It dangles once the window has closed and settle() has run, which is why tests
    // that close the window ask existingDialog afterwards instead of using this pointer.
    frmPassOvwAllocSubSys* step_ = nullptr;
};

// Functions F1.1.1 F1.1.2 F1.1.3 F1.2.1 F2.1.1, data stores D1 D2; physical sub-set 7 with
// sub-systems "Pump station" (S1) and "O'Neill \"HQ\"" (S2), F1.1.1 stored in S1, D2 in S2.
void TestAllocSubSys::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    main_ = std::make_unique<FakeMainWindow>();
    boxes_ = std::make_unique<ScriptedBoxes>();
    fx_->addFass("ArchA", "Water network", 9, {0, 5, 0, 2, 0, 0});
    fx_->insert("PhysicalSystem", {kPass, "Plant", "", 1, "ArchA"});
    fx_->insert("SubSystem", {"S1", kPass, "Pump station", "undefined"});
    // The apostrophe and the double quotes in this name would end a string literal in SQL text, so
    // the tests that allocate to S2 also show that the name survives lookup, editing and saving.
    fx_->insert("SubSystem", {"S2", kPass, "O'Neill \"HQ\"", "undefined"});
    fx_->insert("RelationSubsystemElement", {"F1.1.1", "S1"});
    // Two elements of seven start out allocated. F1.1.2, F1.1.3, F1.2.1, F2.1.1 and D1 show the
    // marker, so OK is refused until a test fills them.
    fx_->insert("RelationSubsystemElement", {"D2", "S2"});
    runState().currentPassId = kPass;
    setCurrentPassName("Plant");
    // Cleared for each test, so a choice or a shown flag from the previous data row cannot answer
    // or satisfy this one.
    dialog_ = {};
    // Answers the allocation dialog in place of a user. It records the texts first, because typing
    // the choice would overwrite the sub-system the dialog offered. Then it clicks the dialog's
    // own button and returns true for OK and false for Cancel, matching that button.
    ui::setModalResponder([this](ui::ModalDialog& d) {
        dialog_.shown = true;
        dialog_.kind = d.findChild<QLabel*>("lblName")->text();
        dialog_.element = d.findChild<QLineEdit*>("txtName")->text();
        auto* combo = d.findChild<QComboBox*>("cmbAllocation");
        dialog_.subsystem = combo->currentText();
        if (!dialog_.choice) {
            input::clickOn(d.findChild<QPushButton*>("cmdCancel"));
            return false;
        }
        // Typed as edit text instead of picked from the list, so a test can also enter a name that
        // is not in the list, such as "Reservoir". This has an effect because the combo is
        // editable.
        combo->setEditText(*dialog_.choice);
        input::clickOn(d.findChild<QPushButton*>("cmdOK"));
        return true;
    });
}

// Runs after a failed test too, so it has to cope with windows that are still open. Where a window
// is already gone existingDialog yields null, and deleting null does nothing.
void TestAllocSubSys::cleanup() {
    delete ui::existingDialog<frmPassOvwAllocSubSys>();
    delete ui::existingDialog<frmPassOvwModules>();
    settle();
    // The responder captured this test object and reads dialog_, so it is taken out again once no
    // window is left that could call it.
    ui::setModalResponder({});
    // The outcome is read before boxes_ is destroyed but checked at the very end: a failing
    // QVERIFY2 returns at once, and anything after it would not be torn down.
    const bool boxesOk = boxes_->ok();
    const QByteArray report = boxes_->report();
    boxes_.reset();
    main_.reset();
    fx_.reset();
    db_.reset();
    QVERIFY2(boxesOk, report);
}

// Opens the window, or refills it if it is already open, since ui::dialog hands back the existing
// one. The tests that check a failed refill or the route from another step reach initForm by other
// ways.
frmPassOvwAllocSubSys* TestAllocSubSys::open(qint16 pass) {
    step_ = &ui::dialog<frmPassOvwAllocSubSys>();
    step_->initForm(pass);
    settle();
    return step_;
}

void TestAllocSubSys::select(ui::Grid* g, int row, int col) {
    // Keyboard focus is given to the active window, and activation may arrive late from the window
    // system. Without the wait, the click could land while the focus check below still sees
    // another widget.
    g->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g->window()));
    input::clickCell(*g, row, col);
    settle();
    QCOMPARE(input::focused(), g->view());
}

// The key goes to whatever widget has the focus; g is used just to check that this is the expected
// grid. Call select() first, or give the grid the focus in another way.
void TestAllocSubSys::key(ui::Grid* g, Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QCOMPARE(input::focused(), g->view()); // the grid the user clicked last has the keys
    input::click(k, modifiers);
    settle();
}

// Row 0, the heading, is included, so an index into the list is the same as the grid row: entry 1
// is the first element.
QStringList TestAllocSubSys::column(ui::Grid* g, int col) const {
    QStringList out;
    for (int r = 0; r < g->rows(); ++r)
        out << g->textMatrix(r, col);
    return out;
}

// Gives one "element|sub-system" text for each row, such as "D2|S2". Sorting by element makes the
// comparison independent of the order in which a save inserts the rows, and it puts data stores
// before functions.
QStringList TestAllocSubSys::stored() const {
    QStringList rows;
    db::Recordset rs = currentDb().openRecordset(
        "select elementID, subsystemID from RelationSubsystemElement order by elementID");
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + u'|' + rs.field(1).toString();
    return rows;
}

void TestAllocSubSys::opening() {
    // Set before the window exists, so the empty panel checked at the end shows that a first
    // opening clears it. Opening again on the open window leaves the panel alone, as the next test
    // shows.
    main_->panels[3] = "left over";
    open();
    QCOMPARE(step_->objectName(), QString("frmPassOvwAllocSubSys"));
    QCOMPARE(step_->windowTitle(), QString("Fizikai szerkezet"));
    QCOMPARE(step_->findChild<QLabel*>("lblSubTitle")->text(),
             QString(" Funkciók/adattárak alrendszerhez rendelése"));
    ui::Grid* f = grid("dbgFunc");
    ui::Grid* d = grid("dbgDatastore");
    QCOMPARE(column(f, 1), (QStringList{"Function ID", "F1.1.1", "F1.1.2", "F1.1.3", "F1.2.1", "F2.1.1"}));
    QCOMPARE(column(f, 2), (QStringList{"Subsystem", "Pump station", kNa, kNa, kNa, kNa}));
    QCOMPARE(column(d, 1), (QStringList{"Data Store ID", "D1", "D2"}));
    QCOMPARE(column(d, 2), (QStringList{"Subsystem", kNa, "O'Neill \"HQ\""}));
    // Half of (width - 200): 2727.5 and 2787.5, a half going to the even neighbour.
    QCOMPARE(f->colWidth(1), 2728);
    // Worked back from those halves, the grids are 5655 and 5775 wide: (5655 - 200) / 2 = 2727.5
    // gives 2728, and (5775 - 200) / 2 = 2787.5 gives 2788. Cutting the fraction off would give
    // 2727 and 2787.
    QCOMPARE(d->colWidth(1), 2788);
    for (ui::Grid* g : {f, d}) {
        // Column 0 has no width, so what the user sees starts at column 1 with the element's ID,
        // followed by the sub-system in column 2.
        QCOMPARE(g->colWidth(0), 0);
        QCOMPARE(g->colWidth(1), g->colWidth(2));
        // The current row is the heading, so no element can be edited until the user picks a row;
        // headingRowTakesNoEdit() relies on this starting position.
        QCOMPARE(g->row(), 0);
        QCOMPARE(g->col(), 2);
    }
    QCOMPARE(main_->panels[3], QString());
    // The filling works through __tmp and must remove it again, or the next filling could not
    // create it.
    QVERIFY(!currentDb().tableExists("__tmp"));
}

void TestAllocSubSys::openingAgainOnTheOpenWindow() {
    open();
    ui::Grid* f = grid("dbgFunc");
    select(f, 1, 2);
    key(f, Qt::Key_C, Qt::ControlModifier);
    select(f, 2, 2);
    key(f, Qt::Key_V, Qt::ControlModifier);
    // Makes the data-stores grid current, so the second opening really has to switch back to the
    // functions.
    select(grid("dbgDatastore"), 1, 2);

    frmPassOvwAllocSubSys* again = open();
    QCOMPARE(again, step_);
    // The unsaved paste is gone, the clipboard and panel 3 stay.
    QCOMPARE(column(f, 2), (QStringList{"Subsystem", "Pump station", kNa, kNa, kNa, kNa}));
    QCOMPARE(step_->clipboard().text(), QString("Pump station"));
    QCOMPARE(main_->panels[3], QString("Pump station"));
    // The functions grid is current again.
    dialog_.choice = kNa;
    // Moves the current cell without a click, and so without focus. The edit below then goes to
    // the functions because the reopening chose that grid, not because the test clicked there.
    f->setCurrentCell(1, 2);
    input::clickOn(step_->findChild<QPushButton*>("btnModify"));
    settle();
    // If the data stores had stayed current, the dialog would have been handed a data store
    // instead.
    QCOMPARE(dialog_.element, QString("F1.1.1"));
}

void TestAllocSubSys::failedOpeningOnTheOpenWindowClosesIt() {
    // Physical sub-set 8 on the same functional sub-set, every element stored in its one sub-system.
    fx_->insert("PhysicalSystem", {8, "Other plant", "", 1, "ArchA"});
    fx_->insert("SubSystem", {"S8", 8, "Reservoir", "undefined"});
    for (const char* element : {"F1.1.1", "F1.1.2", "F1.1.3", "F1.2.1", "F2.1.1", "D1", "D2"})
        fx_->insert("RelationSubsystemElement", {element, "S8"});
    const QStringList before = stored();
    open();
    ui::Grid* f = grid("dbgFunc");
    select(f, 1, 2);
    // Puts "Pump station" into panel 3, so the empty panel checked after the failure shows that
    // closing cleared it.
    key(f, Qt::Key_C, Qt::ControlModifier);
    // A view left where a scratch table is made: the refill of the open window fails.
    db_->exec("create view __tmp as select 1 as x");

    // The error must reach the caller and the window must close as well. After settle() the
    // pointer step_ no longer refers to a window, so the checks that follow do not use it.
    QVERIFY_THROWS_EXCEPTION(db::DbError, step_->initForm(8));
    settle();

    // The window showed sub-set 7's rows but would save into 8: it is not left open.
    QVERIFY(!ui::existingDialog<frmPassOvwAllocSubSys>());
    QCOMPARE(main_->panels[3], QString());
    QCOMPARE(stored(), before);
}

void TestAllocSubSys::openedByTheRoute() {
    // The sub-system step's OK leads here.
    openPassStep(PassStep::SubSystems, kPass);
    settle();
    auto* subsystems = ui::existingDialog<frmPassOverviewSubSys>();
    QVERIFY(subsystems);
    // Here the window is opened by the OK of the step before it, not by open(), so step_ is
    // fetched by hand below and the sub-set number is checked to have been passed on.
    input::clickOn(subsystems->findChild<QPushButton*>("btnSubmit"));
    settle();
    QVERIFY(!ui::existingDialog<frmPassOverviewSubSys>());
    step_ = ui::existingDialog<frmPassOvwAllocSubSys>();
    QVERIFY(step_ && step_->isVisible());
    QCOMPARE(step_->passId(), kPass);
    closePassSteps();
    settle();
    QVERIFY(!ui::existingDialog<frmPassOvwAllocSubSys>());
    // Closed as by its close box: the scratch tables keep their rows, nothing is saved.
    QCOMPARE(db_->count("select count(*) from __aux1"), 5);
    QCOMPARE(stored(), (QStringList{"D2|S2", "F1.1.1|S1"}));
}

void TestAllocSubSys::keys_data() {
    QTest::addColumn<int>("row"); // of the functions grid
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard"); // before the key, put there by Ctrl+C on the cell's text
    QTest::addColumn<QString>("cell");      // of the row afterwards
    QTest::addColumn<QString>("clipAfter");
    QTest::addColumn<QString>("panel"); // panel 3 afterwards
    QTest::addColumn<QString>("box");   // the name of "A(z) ... alrendszer nem létezik", if any

    // The flags and key codes are kept as int because the data columns are declared int; keys()
    // turns them back into Qt types.
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const int C = Qt::Key_C, V = Qt::Key_V, X = Qt::Key_X, Del = Qt::Key_Delete;
    const QString pump = "Pump station", hq = "O'Neill \"HQ\"";
    // Row 1 is F1.1.1 in "Pump station", row 2 F1.1.2 not allocated. Panel 3 shows "before" first.
    QTest::newRow("Ctrl+C copies into panel 3") << 1 << 2 << C << ctrl << "" << pump << pump << pump << "";
    // Copying the marker is allowed and fills the clipboard like a name. The refusal comes later,
    // when the marker is pasted.
    QTest::newRow("Ctrl+C of the marker") << 2 << 2 << C << ctrl << "" << kNa << kNa << kNa << "";
    QTest::newRow("Ctrl+V pastes") << 2 << 2 << V << ctrl << hq << hq << hq << "before"
                                   << "";
    QTest::newRow("Ctrl+V of the marker is refused")
        << 1 << 2 << V << ctrl << kNa << pump << kNa << "before" << kNa;
    QTest::newRow("Ctrl+V with an empty clipboard") << 1 << 2 << V << ctrl << "" << pump << ""
                                                    << "before"
                                                    << "";
    // The cut text reaches the clipboard but not panel 3, so after a cut the panel can show
    // something other than what Ctrl+V will paste.
    QTest::newRow("Ctrl+X cuts, panel 3 stays") << 1 << 2 << X << ctrl << "" << kNa << pump << "before"
                                                << "";
    // The clipboard keeps its earlier name: cutting an unallocated row must not replace it with
    // the marker.
    QTest::newRow("Ctrl+X on the marker does nothing") << 2 << 2 << X << ctrl << hq << kNa << hq << "before"
                                                       << "";
    QTest::newRow("Delete") << 1 << 2 << Del << 0 << "" << kNa << ""
                            << "before"
                            << "";
    QTest::newRow("Shift+Delete") << 1 << 2 << Del << shift << "" << kNa << ""
                                  << "before"
                                  << "";
    QTest::newRow("Delete on the marker writes it again") << 2 << 2 << Del << 0 << "" << kNa << ""
                                                          << "before"
                                                          << "";
    // Ctrl must be the sole modifier for copy, paste and cut, so with Shift added nothing changes.
    // Delete is less strict and works with Shift as well.
    QTest::newRow("Ctrl+Shift+C") << 1 << 2 << C << (ctrl | shift) << "" << pump << ""
                                  << "before"
                                  << "";
    QTest::newRow("Ctrl+Shift+V") << 2 << 2 << V << (ctrl | shift) << hq << kNa << hq << "before"
                                  << "";
    QTest::newRow("Ctrl+Shift+X") << 1 << 2 << X << (ctrl | shift) << "" << pump << ""
                                  << "before"
                                  << "";
    // The keys act in column 2. In the ID column the same row stays as it is, whichever key is
    // pressed.
    QTest::newRow("column 1: Delete") << 1 << 1 << Del << 0 << "" << pump << ""
                                      << "before"
                                      << "";
    QTest::newRow("column 1: Ctrl+V") << 2 << 1 << V << ctrl << hq << kNa << hq << "before"
                                      << "";
    QTest::newRow("column 1: Ctrl+C") << 1 << 1 << C << ctrl << "" << pump << ""
                                      << "before"
                                      << "";
    QTest::newRow("column 1: Enter opens no dialog") << 1 << 1 << int(Qt::Key_Return) << 0 << "" << pump << ""
                                                     << "before"
                                                     << "";
}

void TestAllocSubSys::keys() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(QString, cell);
    QFETCH(QString, clipAfter);
    QFETCH(QString, panel);
    QFETCH(QString, box);
    open();
    ui::Grid* f = grid("dbgFunc");
    if (!clipboard.isEmpty()) {
        // Filled as a user fills it: Ctrl+C on the data store that shows the name (D1 the marker,
        // D2 the second sub-system).
        ui::Grid* d = grid("dbgDatastore");
        // Row 1 is D1, which shows the marker, and row 2 is D2 in the second sub-system. These are
        // the two non-empty clipboard values in the data table; a third one would need another
        // source row here.
        select(d, clipboard == kNa ? 1 : 2, 2);
        this->key(d, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(step_->clipboard().text(), clipboard);
    }
    // Set after the clipboard has been filled, because that Ctrl+C writes panel 3 itself. From
    // here on, any text other than "before" comes from the key under test.
    main_->panels[3] = "before";
    const QStringList others = column(f, 2);

    // The expected box has to be announced before the key, since it comes up while the key is
    // being handled. In rows without a name no box is announced.
    if (!box.isEmpty())
        boxes_->expect(unknownSubsystemText(box), ui::kAppTitle);
    select(f, row, col);
    // The fetched local variable key hides the member function of that name, hence the explicit
    // this.
    this->key(f, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(f->textMatrix(row, 2), cell);
    QCOMPARE(step_->clipboard().text(), clipAfter);
    QCOMPARE(main_->panels[3], panel);
    // The scratch table holds what the grid shows; the other rows are as they were.
    QCOMPARE(db_->scalar("select module from __aux1 where function_datastore = ?", {f->textMatrix(row, 1)}),
             cell);
    // The tested row is overwritten with its old text, so the comparison can fail just for a
    // change in some other row.
    QStringList after = column(f, 2);
    after[row] = others[row];
    QCOMPARE(after, others);
    QCOMPARE(f->row(), row);
    QCOMPARE(f->col(), col);
    QVERIFY(!dialog_.shown);
}

void TestAllocSubSys::headingRowTakesNoEdit() {
    open();
    ui::Grid* f = grid("dbgFunc");
    // Fills the clipboard with the second sub-system, so that Ctrl+V on the heading has something
    // to paste and must be stopped by the row, not by an empty clipboard.
    select(grid("dbgDatastore"), 2, 2);
    key(grid("dbgDatastore"), Qt::Key_C, Qt::ControlModifier);
    // Gives the focus without a mouse click, because a click would pick a row and leave the
    // heading.
    QCOMPARE(input::focus(f), f->view());
    settle();
    QCOMPARE(f->row(), 0);
    QCOMPARE(f->col(), 2);
    const QStringList before = column(f, 2);
    for (auto [k, m] : {std::pair{Qt::Key_Delete, Qt::NoModifier},
                        {Qt::Key_V, Qt::ControlModifier},
                        {Qt::Key_X, Qt::ControlModifier},
                        {Qt::Key_Return, Qt::NoModifier}})
        key(f, k, m);
    input::clickOn(step_->findChild<QPushButton*>("btnModify"));
    settle();
    QVERIFY(!dialog_.shown);
    QCOMPARE(column(f, 2), before);
    QCOMPARE(column(f, 1)[0], QString("Function ID"));
    // F1.1.1 is the single function in this sub-system. Had Delete or Ctrl+X reached its row in
    // the scratch table, the count would be 0.
    QCOMPARE(db_->count("select count(*) from __aux1 where module = 'Pump station'"), 1);
}

void TestAllocSubSys::editThroughDialog_data() {
    QTest::addColumn<QString>("how"); // "button", "double click" or "Enter"
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("cell"); // F1.1.1's afterwards
    QTest::addColumn<QString>("box");  // the name refused, if any
    const QString hq = "O'Neill \"HQ\"";
    // With ok false the choice is not handed to the dialog script, so the dialog is cancelled and
    // the old sub-system stays.
    QTest::newRow("cancelled") << "button" << false << hq << "Pump station"
                               << "";
    QTest::newRow("another sub-system") << "double click" << true << hq << hq << "";
    // The dialog accepts the marker as a way to remove an allocation, while Ctrl+V refuses the
    // same text with a box.
    QTest::newRow("not allocated, without a test") << "Enter" << true << kNa << kNa << "";
    QTest::newRow("its present sub-system") << "button" << true << "Pump station"
                                            << "Pump station"
                                            << "";
    // The name is trimmed and compared without regard to letter case, then kept as typed: " PUMP
    // station " matches "Pump station" and the cell shows "PUMP station".
    QTest::newRow("another letter case, blanks around") << "button" << true << " PUMP station "
                                                        << "PUMP station"
                                                        << "";
    QTest::newRow("a sub-system that does not exist") << "Enter" << true << "Reservoir"
                                                      << "Pump station"
                                                      << "Reservoir";
    // One added blank makes the text differ from the marker, so it is looked up as a sub-system,
    // not found and refused. The box quotes it with the blank still there.
    QTest::newRow("the marker with a blank is a name") << "button" << true << kNa + " "
                                                       << "Pump station" << kNa + " ";
}

void TestAllocSubSys::editThroughDialog() {
    QFETCH(QString, how);
    QFETCH(bool, ok);
    QFETCH(QString, choice);
    QFETCH(QString, cell);
    QFETCH(QString, box);
    open();
    ui::Grid* f = grid("dbgFunc");
    if (ok)
        dialog_.choice = choice;
    if (!box.isEmpty())
        boxes_->expect(unknownSubsystemText(box), ui::kAppTitle);

    // Starts in the ID column, so the current column 2 checked at the end shows that the edit
    // moves there, whichever way the dialog was opened.
    select(f, 1, 1);
    if (how == "button") {
        input::clickOn(step_->findChild<QPushButton*>("btnModify"));
    } else if (how == "double click") {
        // A double click comes after the press of its first click.
        input::doubleClickCell(*f, 1, 1);
    } else {
        select(f, 1, 2); // the keys act in the sub-system column
        key(f, Qt::Key_Return);
    }
    settle();

    QVERIFY(dialog_.shown);
    QCOMPARE(dialog_.kind, QString("Function"));
    QCOMPARE(dialog_.element, QString("F1.1.1"));
    QCOMPARE(dialog_.subsystem, QString("Pump station"));
    QCOMPARE(f->textMatrix(1, 2), cell);
    QCOMPARE(db_->scalar("select module from __aux1 where function_datastore = 'F1.1.1'"), cell);
    QCOMPARE(f->row(), 1);
    QCOMPARE(f->col(), 2);
    // Skips the heading and F1.1.1, leaving the four functions that the edit must not touch.
    QCOMPARE(column(f, 2).mid(2), (QStringList{kNa, kNa, kNa, kNa}));
}

void TestAllocSubSys::currentGridFollowsFocus() {
    open();
    ui::Grid* d = grid("dbgDatastore");
    select(d, 2, 1);
    dialog_.choice = "Pump station";
    clickButton(*step_, "btnModify");
    settle();
    QCOMPARE(dialog_.kind, QString("DataStore"));
    QCOMPARE(dialog_.element, QString("D2"));
    QCOMPARE(dialog_.subsystem, QString("O'Neill \"HQ\""));
    QCOMPARE(d->textMatrix(2, 2), QString("Pump station"));
    QCOMPARE(db_->scalar("select module from __aux2 where function_datastore = 'D2'"),
             QString("Pump station"));
    QCOMPARE(grid("dbgFunc")->textMatrix(1, 2), QString("Pump station"));

    // The button took the focus; the data-stores grid stays the current one.
    QCOMPARE(step_->focusWidget(), step_->findChild<QPushButton*>("btnModify"));
    // Wipes the first record, so finding "D2" again proves a second dialog. With the choice gone
    // as well, that dialog is cancelled.
    dialog_ = {};
    clickButton(*step_, "btnModify");
    settle();
    QCOMPARE(dialog_.element, QString("D2"));
}

// The functions grid scrolled with the wheel while the data-stores grid has the focus: the click
// that gives it the focus back picks the row under the pointer, and Enter edits that row.
void TestAllocSubSys::aClickAfterTheWheelActsOnTheRowUnderThePointer() {
    // Adds F9.01 to F9.40, enough rows for the functions grid to need a scroll bar. They must be
    // in the database before the window opens and reads them.
    for (int i = 1; i <= 40; ++i)
        db_->exec("insert into RelationArchitectureFunction values ('ArchA', ?)", {QString("F9.%1").arg(i, 2, 10, QChar('0'))});
    open();
    ui::Grid* f = grid("dbgFunc");
    ui::Grid* d = grid("dbgDatastore");
    // Leaves row 1 as this grid's current row before the focus moves away. After the wheel that
    // row no longer matches what is under the pointer, which is the situation being tested.
    select(f, 1, 2);
    select(d, 1, 2);
    QScrollBar* bar = f->view()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The wheel works on the widget under the pointer and leaves the focus where it is, so the
    // data-stores grid still has the keys afterwards.
    input::wheel(f->viewport(), -5);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    QCOMPARE(input::focused(), d->view());
    // Takes the topmost visible row and goes three further down, well inside the view. If the
    // wheel brought row 5 to the top, the click goes to row 8.
    const int target = f->view()->rowAt(0) + 3;
    select(f, target, 2);
    // Getting the focus back must not scroll the grid to its old current row; otherwise the click
    // would land on a different element from the one the user saw.
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(f->row(), target);
    key(f, Qt::Key_Return);
    QVERIFY(dialog_.shown);
    QCOMPARE(dialog_.element, f->textMatrix(target, 1));
    QCOMPARE(dialog_.kind, QString("Function"));
}

void TestAllocSubSys::description_data() {
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("length");
    QTest::newRow("a function") << "dbgFunc" << 1
                                << "F1.1.1: Collect meter readings - Gathers readings from smart meters" << 0;
    // The length counts the three dots, so 252 characters of the description remain in front of
    // them. In the row above, 0 means that the length is not checked.
    QTest::newRow("a data store, its ID less the D, cut at 255")
        << "dbgDatastore" << 2 << "2: Meter readings - Every accepted" << 255;
}

void TestAllocSubSys::description() {
    QFETCH(QString, gridName);
    QFETCH(int, row);
    QFETCH(QString, begins);
    QFETCH(int, length);
    open();
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid throughout the search.
    ui::Grid* g = grid(gridName.toUtf8().constData());
    select(g, row, 1);
    const QString text = step_->findChild<QPlainTextEdit*>("txtDescr")->toPlainText();
    QVERIFY2(text.startsWith(begins), qPrintable(text));
    if (length > 0) {
        QCOMPARE(text.size(), length);
        QVERIFY(text.endsWith("..."));
    }
    QCOMPARE(g->row(), row);
}

void TestAllocSubSys::okRefusesIncompleteAllocation() {
    open();
    boxes_->expect(kAllocationIncompleteText, kAllocationIncompleteTitle);
    input::clickOn(step_->findChild<QPushButton*>("btnSubmit"));
    settle();
    QVERIFY(ui::existingDialog<frmPassOvwAllocSubSys>() && step_->isVisible());
    QCOMPARE(stored(), (QStringList{"D2|S2", "F1.1.1|S1"}));
    QCOMPARE(db_->scalar("select status from PhysicalSystem where physicalSystemID = 7"), QString("1"));
    // A refusal leaves the scratch tables filled, so the user can go on allocating and press OK
    // again.
    QCOMPARE(db_->count("select count(*) from __aux1"), 5);
}

void TestAllocSubSys::okSavesAndLeadsOn_data() {
    QTest::addColumn<bool>("subsystems");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("statusAfter");
    const QStringList all{"D1|S1", "D2|S2", "F1.1.1|S1", "F1.1.2|S1", "F1.1.3|S1", "F1.2.1|S1", "F2.1.1|S1"};
    // A save lifts the status to 3 but does not lower a higher one: 1 becomes 3, while 4 in the
    // next row stays 4.
    QTest::newRow("complete, status raised") << true << 1 << all << "3";
    QTest::newRow("complete, status 4 stays") << true << 4 << all << "4";
    // The sub-systems went with their allocation rows; nothing is allocated and nothing asked.
    QTest::newRow("no sub-systems") << false << 1 << QStringList{} << "3";
}

void TestAllocSubSys::okSavesAndLeadsOn() {
    QFETCH(bool, subsystems);
    QFETCH(int, status);
    QFETCH(QStringList, rows);
    QFETCH(QString, statusAfter);
    db_->exec("update PhysicalSystem set status = ? where physicalSystemID = 7", {status});
    if (!subsystems) {
        // The allocation rows name sub-systems, so they are deleted before the sub-systems
        // themselves.
        db_->exec("delete from RelationSubsystemElement");
        db_->exec("delete from SubSystem");
    }
    open();
    if (subsystems) {
        ui::Grid* f = grid("dbgFunc");
        ui::Grid* d = grid("dbgDatastore");
        select(f, 1, 2);
        key(f, Qt::Key_C, Qt::ControlModifier);
        for (int r = 2; r < f->rows(); ++r) {
            select(f, r, 2);
            key(f, Qt::Key_V, Qt::ControlModifier);
        }
        // D1 is the one data store still open, since D2 is already stored in S2. After this paste
        // no row shows the marker and OK can save.
        select(d, 1, 2);
        key(d, Qt::Key_V, Qt::ControlModifier);
    }
    // Written by hand because the case without sub-systems copies nothing; the empty panel checked
    // below then has something to prove in each data row.
    main_->panels[3] = "Pump station";
    input::clickOn(step_->findChild<QPushButton*>("btnSubmit"));
    settle();

    QVERIFY(!ui::existingDialog<frmPassOvwAllocSubSys>());
    // On to the module step, on the same physical sub-set.
    auto* modules = ui::existingDialog<frmPassOvwModules>();
    QVERIFY(modules && modules->isVisible());
    QCOMPARE(modules->passId(), kPass);
    QCOMPARE(stored(), rows);
    QCOMPARE(db_->scalar("select status from PhysicalSystem where physicalSystemID = 7"), statusAfter);
    // The count also shows that the table still exists. Saving empties the scratch tables, whereas
    // leaving through the exit button drops them.
    QCOMPARE(db_->count("select count(*) from __aux1"), 0);
    QCOMPARE(db_->count("select count(*) from __aux2"), 0);
    QCOMPARE(main_->panels[3], QString());
    QCOMPARE(runState().currentPassName, QString("Plant"));
}

void TestAllocSubSys::failedSaveSaysSoAndKeepsTheAllocation() {
    open();
    ui::Grid* f = grid("dbgFunc");
    select(f, 1, 2);
    key(f, Qt::Key_C, Qt::ControlModifier);
    for (int r = 2; r < f->rows(); ++r) {
        select(f, r, 2);
        key(f, Qt::Key_V, Qt::ControlModifier);
    }
    select(grid("dbgDatastore"), 1, 2);
    key(grid("dbgDatastore"), Qt::Key_V, Qt::ControlModifier);
    // The data stores' rows cannot be written, after the functions' went in.
    db_->exec("create trigger refuse before insert on RelationSubsystemElement when new.elementID like 'D%' "
              "begin select raise(abort, 'refused'); end");
    QStringList shown;
    // The message may go on after the fixed text, so the scripted boxes make way for a responder
    // that collects what is shown, and the test compares the beginning.
    boxes_.reset();
    ui::setResponder([&](const QString& text, const QString& title, ui::Buttons) {
        shown << title + u'|' + text;
        return ui::Answer::Ok;
    });
    input::clickOn(step_->findChild<QPushButton*>("btnSubmit"));
    settle();
    // Replaces the responder above, which refers to the local list, before that list goes out of
    // scope. cleanup() also needs a ScriptedBoxes object to ask for its result.
    boxes_ = std::make_unique<ScriptedBoxes>();

    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(" Hiba |" + kPassWriteFailedText), qPrintable(shown[0]));
    QVERIFY(ui::existingDialog<frmPassOvwAllocSubSys>() && step_->isVisible());
    // In SQLite raise(abort) undoes just the failing statement, so the function rows written
    // before it would still be there. Finding the two original rows shows that the whole save was
    // rolled back.
    QCOMPARE(stored(), (QStringList{"D2|S2", "F1.1.1|S1"}));
    QCOMPARE(db_->scalar("select status from PhysicalSystem where physicalSystemID = 7"), QString("1"));
    // All five functions keep their allocation in the scratch table, so the user's work is still
    // there after the failure.
    QCOMPARE(db_->count("select count(*) from __aux1 where module = 'Pump station'"), 5);
    QCOMPARE(main_->panels[3], QString("Pump station"));
}

void TestAllocSubSys::tablesDroppedMeanwhileAreRestored() {
    open();
    ui::Grid* f = grid("dbgFunc");
    select(f, 1, 2);
    key(f, Qt::Key_C, Qt::ControlModifier);
    select(f, 2, 2);
    key(f, Qt::Key_V, Qt::ControlModifier);
    // Another step window is left by its exit button, whose confirmExit drops the scratch tables.
    boxes_->expect(kConfirmExitText, kConfirmExitTitle, ui::Answer::Yes);
    QVERIFY(confirmExit());
    QVERIFY(!currentDb().tableExists("__aux1"));

    // This paste meets missing tables and must bring them back from what the grid shows, not from
    // the database. The stored F1.1.2|S1 at the end shows that the paste made before the drop was
    // not lost.
    select(f, 3, 2);
    key(f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->textMatrix(3, 2), QString("Pump station"));
    for (int r = 4; r < f->rows(); ++r) {
        select(f, r, 2);
        key(f, Qt::Key_V, Qt::ControlModifier);
    }
    ui::Grid* d = grid("dbgDatastore");
    select(d, 1, 2);
    key(d, Qt::Key_V, Qt::ControlModifier);
    input::clickOn(step_->findChild<QPushButton*>("btnSubmit"));
    settle();
    QVERIFY(!ui::existingDialog<frmPassOvwAllocSubSys>());
    QCOMPARE(stored(), (QStringList{"D1|S1", "D2|S2", "F1.1.1|S1", "F1.1.2|S1", "F1.1.3|S1", "F1.2.1|S1",
                                    "F2.1.1|S1"}));
}

void TestAllocSubSys::exitLeavesWithoutSaving() {
    open();
    ui::Grid* f = grid("dbgFunc");
    select(f, 1, 2);
    key(f, Qt::Key_C, Qt::ControlModifier);
    select(f, 2, 2);
    key(f, Qt::Key_V, Qt::ControlModifier);
    auto* quit = step_->findChild<QPushButton*>("btnQuit");

    // The answer No must leave everything in place: the window, the copied text in panel 3 and the
    // chance to go on. The same button is then used again with Yes.
    boxes_->expect(kConfirmExitText, kConfirmExitTitle, ui::Answer::No);
    input::clickOn(quit);
    settle();
    QVERIFY(step_->isVisible());
    QCOMPARE(main_->panels[3], QString("Pump station"));

    boxes_->expect(kConfirmExitText, kConfirmExitTitle, ui::Answer::Yes);
    input::clickOn(quit);
    settle();
    QVERIFY(!ui::existingDialog<frmPassOvwAllocSubSys>());
    QCOMPARE(stored(), (QStringList{"D2|S2", "F1.1.1|S1"}));
    QCOMPARE(db_->scalar("select status from PhysicalSystem where physicalSystemID = 7"), QString("1"));
    for (const char* t : {"__aux1", "__aux2", "__tmp"})
        QVERIFY(!currentDb().tableExists(t));
    // Leaving clears the name of the current physical sub-set but keeps its number, so code that
    // runs later cannot take an empty name to mean that the number is unset.
    QCOMPARE(runState().currentPassName, QString());
    QCOMPARE(runState().currentPassId, kPass);
    QCOMPARE(main_->panels[3], QString());
}

void TestAllocSubSys::allocateByCopyAndPasteThenReopen() {
    open();
    ui::Grid* f = grid("dbgFunc");
    ui::Grid* d = grid("dbgDatastore");
    const QString hq = "O'Neill \"HQ\"";
    // The second sub-system copied from a data store into every function but the first.
    select(d, 2, 2);
    key(d, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(main_->panels[3], hq);
    for (int r = 2; r < f->rows(); ++r) {
        select(f, r, 2);
        key(f, Qt::Key_V, Qt::ControlModifier);
    }
    // The first function's sub-system moved to the first data store by cut and paste.
    select(f, 1, 2);
    // The clipboard now holds "Pump station", while panel 3 still shows the name copied earlier.
    // The paste into D1 uses the clipboard, and the check after it confirms that the panel did not
    // follow.
    key(f, Qt::Key_X, Qt::ControlModifier);
    select(d, 1, 2);
    key(d, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(main_->panels[3], hq);
    // The first function is given its sub-system back through the dialog.
    select(f, 1, 2);
    dialog_.choice = "Pump station";
    key(f, Qt::Key_Return);
    // Both columns are read before OK, because the window and its grids are gone after the save.
    const QStringList functions = column(f, 2);
    const QStringList datastores = column(d, 2);
    QCOMPARE(functions, (QStringList{"Subsystem", "Pump station", hq, hq, hq, hq}));
    QCOMPARE(datastores, (QStringList{"Subsystem", "Pump station", hq}));

    input::clickOn(step_->findChild<QPushButton*>("btnSubmit"));
    settle();
    QCOMPARE(stored(), (QStringList{"D1|S1", "D2|S2", "F1.1.1|S1", "F1.1.2|S2", "F1.1.3|S2", "F1.2.1|S2",
                                    "F2.1.1|S2"}));
    QCOMPARE(db_->scalar("select status from PhysicalSystem where physicalSystemID = 7"), QString("3"));

    // This window is new and reads its rows from the database, so equal columns show that names
    // were turned into sub-system IDs and back without loss, the quoted one included.
    open();
    QCOMPARE(column(grid("dbgFunc"), 2), functions);
    QCOMPARE(column(grid("dbgDatastore"), 2), datastores);
}

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestAllocSubSys)
#include "tst_allocsubsys.moc"
