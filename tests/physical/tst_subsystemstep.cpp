// The sub-system step: its grid, adding, changing and deleting sub-systems through the sub-system
// dialog and the grid's keys, and what a deletion takes with it.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/PassEditDialogs.h"
#include "physical/PassRoute.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOverviewSubSysData.h"
#include "physical/frmPassNew.h"
#include "physical/frmPassOpen.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "physical/frmPassOvwModulesData.h"
#include "platform/os/Os.h"
#include "platform/os/Random.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cmath>

namespace {

// Qt carries out deleteLater only when control is back in an event loop, and a test body runs
// straight through. The null receiver means the pending deletes of every object are carried out
// here, so a QPointer checked afterwards tells whether the object is really gone.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Gives null when no step was opened, as for sub-set 99 in aGoneSubsetIsNeitherOpenedNorWritten.
// Pending deletes run before the lookup, so the step found is not one that waits to be destroyed.
frmPassOverviewSubSys* openStep(qint16 passId) {
    openPassStep(PassStep::SubSystems, passId);
    flushDeletes();
    return ui::existingDialog<frmPassOverviewSubSys>();
}

// The grid belongs to the step and dies with it, so it has to be looked up again after another
// step is opened.
ui::Grid* gridOf(QWidget* step) { return step->findChild<ui::Grid*>("dbgSubSys"); }

// The grid's data rows as "name|location".
QStringList gridRows(ui::Grid* grid) {
    QStringList rows;
    // Row 0 is the heading, so the count starts at 1 and a grid with rows() == 1 gives an empty
    // list.
    for (int r = 1; r < grid->rows(); ++r)
        rows << grid->textMatrix(r, kSubSystemNameCol) + u'|' + grid->textMatrix(r, kSubSystemLocationCol);
    return rows;
}

// Builds the same "name|location" texts as gridRows, so that both lists can be compared directly.
// Ordering by name keeps the result independent of the keys, which are partly random for
// sub-systems added during a test.
QStringList storedSubSystems(qint16 passId) {
    db::Recordset rs = currentDb().openRecordset(
        "select name, location from SubSystem where physicalSystemID = ? order by name", {passId});
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + u'|' + rs.field(1).toString();
    return rows;
}

// Plays the user in the sub-system dialog: checks what it shows, types both texts, presses OK.
ScriptedDialogs::Action typeAndOk(const QString& name, const QString& location, QStringList* shownAs = nullptr) {
    // The action runs later, when the dialog opens, so both texts are captured by copy. Of shownAs
    // only the pointer is copied: the list must live until the dialog has been answered. It is
    // filled before the typing, else it would hold the new texts.
    return [=](ui::ModalDialog& dialog) {
        auto* txt = dialog.findChild<QLineEdit*>("txtName");
        auto* combo = dialog.findChild<QComboBox*>("cmbLocation");
        if (shownAs)
            *shownAs = {txt->text(), combo->currentText()};
        txt->setText(name);
        combo->setEditText(location);
        clickButton(dialog, "cmdOK");
    };
}

ScriptedDialogs::Action cancel(QStringList* shownAs = nullptr) {
    return [=](ui::ModalDialog& dialog) {
        if (shownAs)
            *shownAs = {dialog.findChild<QLineEdit*>("txtName")->text(),
                        dialog.findChild<QComboBox*>("cmbLocation")->currentText()};
        clickButton(dialog, "cmdCancel");
    };
}

// The grid takes the focus, as a click or Tab gives it, and the key is pressed and released
// through the window.
void keyUp(ui::Grid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus lands on the view inside the grid, not on the grid itself. A failed QCOMPARE
    // leaves only this helper: the key is then not sent, and the calling test runs on with the
    // failure recorded.
    QCOMPARE(input::focus(grid), grid->view());
    input::click(key, modifiers);
}

} // namespace

// Each test row gets its own database, fixture and main window. Sub-set 7 holds three sub-systems,
// 9 holds none and 99 does not exist. Dialogs and message boxes are answered while the click or
// key that opens them is still being handled, so what is expected must be queued before the input
// is sent, and ok() is asked afterwards.
class TestSubSystemStep : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deletingTakesEverythingThatHangsOnIt_data();
    void deletingTakesEverythingThatHangsOnIt();
    void aKeyDrawnTwiceIsDrawnAgain_data();
    void aKeyDrawnTwiceIsDrawnAgain();
    void opensWithItsGrid();
    void addsWhatTheDialogHandsBack_data();
    void addsWhatTheDialogHandsBack();
    void changesTheCurrentRowOnly_data();
    void changesTheCurrentRowOnly();
    void deletesTheCurrentRowAfterTheQuestion_data();
    void deletesTheCurrentRowAfterTheQuestion();
    void theHeadingRowChangesNothing();
    void anEnterReleasedAfterTheDialogClosedIsIgnored();
    void okGoesOnAndExitAsks();
    void aGoneSubsetIsNeitherOpenedNorWritten();
    void aNewSubsetKeepsItsSubSystemsWhenReopened();

private:
    // The fixture is built on a reference to the database, so the database is declared first and
    // destroyed last; cleanup() follows the same order.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
};

void TestSubSystemStep::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    main_ = std::make_unique<FakeMainWindow>();
    fx_->addFass("ArchA", "Water network", 9);
    // Sub-set 7: "Subsystem 1" and "Subsystem 2" at "Pumping station", each with two modules;
    // three physical data flows leave the first module of "Subsystem 1".
    fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA", 2);
    fx_->addPhysicalSystem(8, "Mérőhálózat", "ArchA", 1);
    // A sub-set without any sub-system, for the tests that need an empty grid or want to see
    // exactly what one addition stores.
    fx_->insert("PhysicalSystem", {9, "Üres", QVariant(), 1, "ArchA"});
    // The one sub-system without modules. By name it sorts before "Subsystem 1", so it is row 1 of
    // the grid, and the two sub-systems of the fixture are rows 2 and 3.
    fx_->insert("SubSystem", {"SubL", 7, "Lakótelep", "undefined"});
    runState().currentPassId = 7;
    setCurrentPassName("Elosztóhálózat");
}

void TestSubSystemStep::cleanup() {
    // The steps are closed and really destroyed while the main window and the database still
    // exist. QtTest calls cleanup() after a failed test too, so a step left open by an early
    // return also goes here.
    closePassSteps();
    flushDeletes();
    main_.reset();
    fx_.reset();
    db_.reset();
    // The random source of aKeyDrawnTwiceIsDrawnAgain refers to a local list of that test, so it
    // must not stay installed once the test has returned.
    os::setClock({});
    os::setRandomSource({});
}

void TestSubSystemStep::deletingTakesEverythingThatHangsOnIt_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("gone"); // every value whose rows go with it
    QTest::newRow("with modules, module allocations, flows and their links")
        << "Sub-7-1" << QStringList{"Sub-7-1", "Mod-7-1-1", "Mod-7-1-2", "701", "702", "703", "704"};
    QTest::newRow("with modules but no flows") << "Sub-7-2" << QStringList{"Sub-7-2", "Mod-7-2-1", "Mod-7-2-2"};
    QTest::newRow("without modules") << "SubL" << QStringList{"SubL"};
    // This key is the heading text of the first named grid column, not the key of a stored row, so
    // nothing may go.
    QTest::newRow("no such sub-system") << "subsystemID" << QStringList{};
}

void TestSubSystemStep::deletingTakesEverythingThatHangsOnIt() {
    QFETCH(QString, key);
    QFETCH(QStringList, gone);
    // A flow that ends at a module of "Subsystem 1" from a terminator, with a link of its own, and
    // one that ends at the sub-system itself, which stays until the flows are derived anew.
    fx_->insert("PhysicalDataflow", {704, "T1", "Terminator 1", "Mod-7-1-2", "Module 2", 7, "P00704"});
    fx_->insert("RelationDataflowPhysicalDataflow", {704, 5});
    fx_->insert("PhysicalDataflow", {705, "T1", "Terminator 1", "Sub-7-1", "Subsystem 1", 7, "P00705"});
    // This allocation names "SubL" and so has to go with it: without this row, deleting the
    // sub-system without modules would touch a single table only.
    fx_->insert("RelationSubsystemElement", {"F2.1.1", "SubL"});
    // Taken after the inserts above, so that they count among the rows that must go or stay.
    const QSet<QString> before = workRows();

    deleteSubSystem(currentDb(), key);

    QSet<QString> expected;
    for (const QString& row : before) {
        const QStringList fields = row.split(u'|');
        bool hangs = false;
        // The first field is the table's name and is left out. Whole fields are compared, so "701"
        // hits the flow 701 but not a longer text that merely contains it.
        for (const QString& value : gone)
            hangs = hangs || fields.mid(1).contains(value);
        // A flow that ends at the sub-system itself stays until the flows are derived anew.
        if (!hangs || row.startsWith("PhysicalDataflow|705|"))
            expected << row;
    }
    const QSet<QString> after = workRows();
    // The first difference holds rows that should have gone but stayed, the second rows that went
    // but should have stayed.
    QCOMPARE(after - expected, QSet<QString>());
    QCOMPARE(expected - after, QSet<QString>());
    // Asks for orphans directly, without the list in the data row: no link may point to a flow
    // that no longer exists.
    QCOMPARE(db_->count("select count(*) from RelationDataflowPhysicalDataflow where physicalDataflowID not in "
                        "(select physicalDataflowID from PhysicalDataflow)"),
             0);
}

// Sub-systems and modules alike: a key drawn twice in one second makes the insert skip its row,
// so another key is drawn and the second row is stored too.
void TestSubSystemStep::aKeyDrawnTwiceIsDrawnAgain_data() {
    QTest::addColumn<bool>("module");
    QTest::newRow("sub-system") << false;
    QTest::newRow("module") << true;
}

void TestSubSystemStep::aKeyDrawnTwiceIsDrawnAgain() {
    QFETCH(bool, module);
    os::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)); });
    // The first insert takes one 0.5 and its key ends in "-500". The second draws 0.5 twice, meets
    // the stored key both times, and gets through with 0.7, hence "-700".
    QList<double> draws{0.5, 0.5, 0.5, 0.7};
    // The list is held by reference, so draws are used up across both inserts. Once it is empty
    // 0.9 is returned, as takeFirst() must not be called on an empty list.
    os::setRandomSource([&draws] { return draws.isEmpty() ? 0.9 : draws.takeFirst(); });
    const auto insert = [module](const QString& name) {
        return module ? insertModule(currentDb(), 9, name, kNotAllocated)
                      : insertSubSystem(currentDb(), 9, name, "Hill");
    };
    const QString first = insert("Víztorony");
    const QString second = insert("Szivattyú");
    QVERIFY(first.startsWith(module ? "Mod" : "Sub"));
    QVERIFY(first.endsWith("-500"));
    QVERIFY(second.endsWith("-700"));
    if (module)
        QCOMPARE(db_->scalar("select group_concat(name, '|') from (select name from Module where moduleID in (?, ?) "
                             "order by name)",
                             {first, second}),
                 QString("Szivattyú|Víztorony"));
    else
        QCOMPARE(storedSubSystems(9), QStringList({"Szivattyú|Hill", "Víztorony|Hill"}));
}

void TestSubSystemStep::opensWithItsGrid() {
    frmPassOverviewSubSys* step = openStep(7);
    QVERIFY(step && step->isVisible());
    QCOMPARE(step->windowTitle(), QStringLiteral("Modulok"));
    QCOMPARE(step->findChild<QLabel*>("lblSubTitle")->text(), QStringLiteral(" Alrendszerek definiálása"));
    QVERIFY(!step->findChild<QPushButton*>("btnRefresh")->isEnabled());
    const QList<QPair<const char*, QString>> buttons{{"btnModify", "&Módosít"}, {"cmdNew", "&Új"},
                                                     {"btnDelete", "&Törlés"},  {"btnRefresh", "&Frissít"},
                                                     {"btnSubmit", "&OK"},      {"btnQuit", "&Kilép"}};
    for (const auto& [name, caption] : buttons)
        QCOMPARE(step->findChild<QPushButton*>(name)->text(), caption);
    QCOMPARE(step->focusWidget(), step->findChild<QPushButton*>("btnSubmit"));
    auto* locations = step->findChild<QComboBox*>("cmbLocats");
    // The combo box has no items, so this can only be the text of its edit field.
    QCOMPARE(locations->currentText(), QStringLiteral("undefined"));
    QCOMPARE(locations->count(), 0);
    QVERIFY(!locations->isEnabled());
    ui::Grid* grid = gridOf(step);
    QCOMPARE(grid->cols(), 5);
    QCOMPARE(QStringList({grid->textMatrix(0, 1), grid->textMatrix(0, 2), grid->textMatrix(0, 3),
                          grid->textMatrix(0, 4)}),
             QStringList({"subsystemID", "physicalSystemID", "name", "location"}));
    QCOMPARE(gridRows(grid),
             QStringList({"Lakótelep|undefined", "Subsystem 1|Pumping station", "Subsystem 2|Pumping station"}));
    QCOMPARE(grid->textMatrix(1, kSubSystemKeyCol), QStringLiteral("SubL"));
    // The columns are hidden by a width of 0 but still filled: the key of the current row can be
    // read from the grid.
    for (int c : {0, 1, 2})
        QCOMPARE(grid->colWidth(c), 0);
    // Half of the grid's width less 100 twips each, a half twip rounded to the even neighbour.
    QCOMPARE(grid->colWidth(3), int(std::nearbyint((grid->widthTwips() - 100) / 2.0)));
    // With a width of 5005 twips both columns would get 2452, as 4905 / 2 = 2452.5 goes to the
    // even neighbour; with 5007 they would get 2454.
    QCOMPARE(grid->colWidth(4), grid->colWidth(3));
    // After opening, the heading is the current row until the user picks another. What the buttons
    // do then is covered by theHeadingRowChangesNothing.
    QCOMPARE(grid->row(), 0);

    // A sub-set without sub-systems shows the heading row alone.
    step = openStep(9);
    QCOMPARE(gridOf(step)->rows(), 1);
}

void TestSubSystemStep::addsWhatTheDialogHandsBack_data() {
    QTest::addColumn<QString>("how"); // "button" or "key"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("stored"); // "name|location"
    QTest::newRow("by the button, at undefined") << "button" << "Víztorony" << "undefined" << "Víztorony|undefined";
    QTest::newRow("by Insert, at a typed place") << "key" << "Víztorony" << "Árpád tér" << "Víztorony|Árpád tér";
    QTest::newRow("blanks around go") << "button" << "  Víztorony " << " Hill  " << "Víztorony|Hill";
    // Both texts shrink to nothing, yet a row is stored: the expected text is the separator alone.
    QTest::newRow("only blanks") << "button" << "   " << " " << "|";
    QTest::newRow("apostrophes, quotes, semicolons")
        << "button" << "O'Neil's \"A\"; drop table SubSystem;--" << "it's; here"
        << "O'Neil's \"A\"; drop table SubSystem;--|it's; here";
    QTest::newRow("51 characters") << "button" << QString(51, u'ő') << QString(51, u'x')
                                   << QString(51, u'ő') + u'|' + QString(51, u'x');
    QTest::newRow("5000 characters") << "button" << QString(5000, u'ű') << "Hill" << QString(5000, u'ű') + "|Hill";
    // "Subsystem 1" is already a name in sub-set 7, while the test adds to 9: the names need not
    // differ between sub-sets.
    QTest::newRow("the same name again") << "button" << "Subsystem 1" << "Cellar" << "Subsystem 1|Cellar";
}

void TestSubSystemStep::addsWhatTheDialogHandsBack() {
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, stored);
    frmPassOverviewSubSys* step = openStep(9);
    QStringList shownAs;
    ScriptedDialogs dialogs;
    dialogs.expect("frmModifySubSystem", typeAndOk(name, location, &shownAs));
    if (how == "key")
        keyUp(gridOf(step), Qt::Key_Insert);
    else
        clickButton(*step, "cmdNew");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(shownAs, QStringList({"", ""})); // a new sub-system starts empty
    QCOMPARE(storedSubSystems(9), QStringList{stored});
    // The grid must show the new row without the step being opened again.
    QCOMPARE(gridRows(gridOf(step)), QStringList{stored});
    QCOMPARE(db_->scalar("select physicalSystemID from SubSystem where physicalSystemID = 9"), QStringLiteral("9"));

    // A cancelled dialog adds nothing.
    dialogs.expect("frmModifySubSystem", cancel());
    clickButton(*step, "cmdNew");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(storedSubSystems(9).size(), 1);
}

void TestSubSystemStep::changesTheCurrentRowOnly_data() {
    QTest::addColumn<QString>("how"); // "button", "double click" or "Enter"
    QTest::newRow("button") << "button";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("keypad Enter, Shift held") << "keypad Enter, Shift held";
}

void TestSubSystemStep::changesTheCurrentRowOnly() {
    QFETCH(QString, how);
    frmPassOverviewSubSys* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    // Every row outside the sub-system table, taken before the change. Comparing it again at the
    // end shows that the modules still point to the same key.
    const QSet<QString> others = workRows() - tableRows("SubSystem");
    QStringList shownAs;
    ScriptedDialogs dialogs;
    dialogs.expect("frmModifySubSystem", typeAndOk(" Szivattyúház ", "Hill", &shownAs));
    // The user picks the row with a click, then acts on it.
    input::clickCell(*grid, 2, kSubSystemNameCol);
    // The click before has given the grid the focus, so the keys need no further target. Return
    // and the keypad's Enter are two different keys in Qt, and both have to open the dialog.
    if (how == "double click")
        input::doubleClickCell(*grid, 2, kSubSystemNameCol);
    else if (how == "Enter")
        input::click(Qt::Key_Return);
    else if (how == "keypad Enter, Shift held")
        input::click(Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    else
        clickButton(*step, "btnModify");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(shownAs, QStringList({"Subsystem 1", "Pumping station"}));
    QCOMPARE(storedSubSystems(7), QStringList({"Lakótelep|undefined", "Subsystem 2|Pumping station", "Szivattyúház|Hill"}));
    QCOMPARE(db_->scalar("select name from SubSystem where subsystemID = 'Sub-7-1'"), QStringLiteral("Szivattyúház"));
    // Its modules and allocations refer to its key, which stays.
    QCOMPARE(workRows() - tableRows("SubSystem"), others);
    // The grid is read again and keeps its current cell.
    QVERIFY(gridRows(grid).contains("Szivattyúház|Hill"));
    // The position is kept by row and column number, whatever order the rows stand in after the
    // renaming.
    QCOMPARE(grid->row(), 2);
    QCOMPARE(grid->col(), kSubSystemNameCol);
}

void TestSubSystemStep::deletesTheCurrentRowAfterTheQuestion_data() {
    QTest::addColumn<QString>("how"); // "button" or "key"
    QTest::addColumn<bool>("yes");
    QTest::newRow("button, yes") << "button" << true;
    QTest::newRow("Delete key, yes") << "key" << true;
    QTest::newRow("Ctrl+Delete, yes") << "Ctrl+key" << true;
    QTest::newRow("button, no") << "button" << false;
}

void TestSubSystemStep::deletesTheCurrentRowAfterTheQuestion() {
    QFETCH(QString, how);
    QFETCH(bool, yes);
    frmPassOverviewSubSys* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    input::clickCell(*grid, 3, kSubSystemLocationCol); // "Subsystem 2"
    const QSet<QString> before = workRows();
    ScriptedBoxes boxes;
    boxes.expect(kDeleteSubSystemQuestion, " Figyelem ", yes ? ui::Answer::Yes : ui::Answer::No);
    if (how == "key")
        input::click(Qt::Key_Delete);
    else if (how == "Ctrl+key")
        input::click(Qt::Key_Delete, Qt::ControlModifier);
    else
        clickButton(*step, "btnDelete");
    QVERIFY2(boxes.ok(), boxes.report());
    // After a "No" every table must be as it was, not only the sub-systems.
    if (!yes) {
        QCOMPARE(workRows(), before);
        return;
    }
    QCOMPARE(db_->count("select count(*) from Module where subsystemID = 'Sub-7-2'"), 0);
    QCOMPARE(storedSubSystems(7), QStringList({"Lakótelep|undefined", "Subsystem 1|Pumping station"}));
    QCOMPARE(gridRows(grid), storedSubSystems(7));
    QCOMPARE(grid->row(), 2); // the last row, once the row it stood on is gone
}

void TestSubSystemStep::theHeadingRowChangesNothing() {
    frmPassOverviewSubSys* step = openStep(7);
    QCOMPARE(gridOf(step)->row(), 0);
    const QSet<QString> before = workRows();
    QStringList shownAs;
    ScriptedDialogs dialogs;
    dialogs.expect("frmModifySubSystem", typeAndOk("Renamed", "Hill", &shownAs));
    clickButton(*step, "btnModify");
    QVERIFY2(dialogs.ok(), dialogs.report());
    // The dialog opens even on the heading row and shows the heading texts as if they were data.
    // Pressing OK there must not write, because no stored sub-system has the heading as its key.
    QCOMPARE(shownAs, QStringList({"name", "location"}));
    ScriptedBoxes boxes;
    boxes.expect(kDeleteSubSystemQuestion, " Figyelem ", ui::Answer::Yes);
    clickButton(*step, "btnDelete");
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), before);
}

void TestSubSystemStep::anEnterReleasedAfterTheDialogClosedIsIgnored() {
    frmPassOverviewSubSys* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    // A data row is made current first, so a key taken by mistake would have something to act on
    // and would open a dialog.
    input::clickCell(*grid, 1, kSubSystemNameCol);
    ScriptedDialogs dialogs; // any dialog would be unexpected
    // The press of this Enter went to the dialog and closed it; only its release reaches the grid.
    input::release(Qt::Key_Return);
    input::release(Qt::Key_Insert);
    // Keys the step does not take do nothing.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_F2, Qt::Key_N, Qt::Key_Backspace})
        input::click(key);
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY(dialogs.shown().isEmpty());
}

void TestSubSystemStep::okGoesOnAndExitAsks() {
    QPointer<frmPassOverviewSubSys> step = openStep(9); // no sub-system: OK goes on all the same
    clickButton(*step, "btnSubmit");
    flushDeletes();
    QVERIFY(step.isNull());
    // OK leaves the current name as init() set it, although the step stood on sub-set 9; leaving
    // by the exit button below empties it.
    QCOMPARE(runState().currentPassName, QStringLiteral("Elosztóhálózat"));
    // The allocation step follows, on the same sub-set.
    frmPassOvwAllocSubSys* next = ui::existingDialog<frmPassOvwAllocSubSys>();
    QVERIFY(next && next->isVisible());
    // init() made 7 the current sub-set, so the 9 here was handed on by the step that closed.
    QCOMPARE(next->passId(), qint16(9));
    closePassSteps();
    flushDeletes();

    step = openStep(7);
    ScriptedBoxes boxes;
    // The two answers are used in this order: the first click on the exit button meets "No" and
    // the step stays, the second meets "Yes" and it goes.
    boxes.expect(kConfirmExitText, kConfirmExitTitle, ui::Answer::No);
    boxes.expect(kConfirmExitText, kConfirmExitTitle, ui::Answer::Yes);
    clickButton(*step, "btnQuit");
    flushDeletes();
    QVERIFY(!step.isNull());
    clickButton(*step, "btnQuit");
    flushDeletes();
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(step.isNull());
    QCOMPARE(runState().currentPassName, QString());
    QCOMPARE(runState().currentPassId, qint16(7));
}

void TestSubSystemStep::aGoneSubsetIsNeitherOpenedNorWritten() {
    {
        ScriptedBoxes boxes;
        boxes.expect(kPassGoneText, " Hiba ");
        QVERIFY(!openStep(99));
        QVERIFY2(boxes.ok(), boxes.report());
    }
    // The step works on the sub-set it was opened on, whatever became current since.
    frmPassOverviewSubSys* step = openStep(9);
    runState().currentPassId = 8;
    ScriptedDialogs dialogs;
    dialogs.expect("frmModifySubSystem", typeAndOk("Víztorony", "Hill"));
    clickButton(*step, "cmdNew");
    QCOMPARE(storedSubSystems(9), QStringList({"Víztorony|Hill"}));

    // Deleted meanwhile: the add is refused and leaves no orphan row.
    db_->exec("delete from SubSystem where physicalSystemID = 9");
    // The rows are removed behind the back of the step, which stays open and still believes in its
    // sub-set.
    db_->exec("delete from PhysicalSystem where physicalSystemID = 9");
    ScriptedBoxes boxes;
    boxes.expect(kPassGoneText, " Hiba ");
    // The dialog is still shown and accepted; the refusal comes only when the new row is to be
    // written.
    dialogs.expect("frmModifySubSystem", typeAndOk("Szivattyú", "Hill"));
    clickButton(*step, "cmdNew");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(db_->count("select count(*) from SubSystem where physicalSystemID = 9"), 0);
}

void TestSubSystemStep::aNewSubsetKeepsItsSubSystemsWhenReopened() {
    // Created on the complete functional sub-set, it opens at its sub-system step.
    ui::dialog<frmPassNew>().initForm();
    frmPassNew* creating = ui::existingDialog<frmPassNew>();
    creating->findChild<QLineEdit*>("txtPassName")->setText("Csatornahálózat");
    {
        ScriptedBoxes boxes;
        boxes.expect("Új fizikai szerkezet beállítva: Csatornahálózat", "OK");
        clickButton(*creating, "btnOk");
        flushDeletes();
        QVERIFY2(boxes.ok(), boxes.report());
    }
    QPointer<frmPassOverviewSubSys> step = ui::existingDialog<frmPassOverviewSubSys>();
    QVERIFY(step && step->isVisible());
    // The key is given out when the sub-set is created, so the test reads it here and later checks
    // that the reopened step has the same one.
    const qint16 key = runState().currentPassId;
    QCOMPARE(step->passId(), key);
    QCOMPARE(gridOf(step)->rows(), 1);

    // Three sub-systems, one changed, one deleted.
    ScriptedDialogs dialogs;
    ScriptedBoxes boxes;
    for (const char* name : {"Átemelő", "Szennyvíztelep", "Záportározó"}) {
        dialogs.expect("frmModifySubSystem", typeAndOk(name, "undefined"));
        clickButton(*step, "cmdNew");
    }
    ui::Grid* grid = gridOf(step);
    QCOMPARE(grid->rows(), 4);
    grid->setCurrentCell(1, kSubSystemNameCol);
    // The names are read from the grid, so the test does not depend on where the accented names
    // sort. The change keeps the name and sets only the location.
    const QString changed = grid->textMatrix(1, kSubSystemNameCol);
    dialogs.expect("frmModifySubSystem", typeAndOk(changed, "Dél"));
    clickButton(*step, "btnModify");
    grid->setCurrentCell(2, kSubSystemNameCol);
    const QString deleted = grid->textMatrix(2, kSubSystemNameCol);
    boxes.expect(kDeleteSubSystemQuestion, " Figyelem ", ui::Answer::Yes);
    clickButton(*step, "btnDelete");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY2(boxes.ok(), boxes.report());
    const QStringList left = storedSubSystems(key);
    QCOMPARE(left.size(), 2);
    QVERIFY(left.contains(changed + "|Dél"));
    // Searching the joined list finds the deleted name whatever location stands behind it.
    QVERIFY(!left.join(u'\n').contains(deleted));
    step->close();
    flushDeletes();

    // The database file opened again: continuing the work opens the same two.
    closeDatabase();
    // The steps are gone before the session is closed. Opening the same path again means that the
    // rows compared below come from the file, not from anything held in memory.
    openDatabase(db_->path());
    ui::dialog<frmPassOpen>().initForm(OpenMode::Complete);
    frmPassOpen* opening = ui::existingDialog<frmPassOpen>();
    auto* list = opening->findChild<QComboBox*>("cmbSource");
    // findText gives -1 for a name that is not listed, which would leave nothing selected; so the
    // sub-set must be offered in the list for the rest to pass.
    list->setCurrentIndex(list->findText("Csatornahálózat"));
    clickButton(*opening, "btnOk");
    flushDeletes();
    step = ui::existingDialog<frmPassOverviewSubSys>();
    QVERIFY(step && step->isVisible());
    QCOMPARE(step->passId(), key);
    QCOMPARE(gridRows(gridOf(step)), left);
}

// QTEST_MAIN sets up a full QApplication, which the widgets need. The moc file is included because
// the class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(TestSubSystemStep)
#include "tst_subsystemstep.moc"
