// The route of a functional sub-set: for each status and open mode, the dialog that opens, the
// status its OK leaves and the dialog it hands over to, with the mode handed on. Another sub-set
// is made current while each dialog stands open, so every row also shows that the hand-over keeps
// to the dialog's own sub-set. The same for the route of a physical sub-set: each step window with
// the status it reads, the statuses its opening and its OK write, and the window that follows,
// with the module step's branch on the number of modules.

#include "UserInput.h"
#include "DialogProbe.h"
#include "OpenModeText.h"
#include "TestSupport.h"
#include "functional/FassRoute.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelectionFunctions.h"
#include "physical/PassRoute.h"
#include "physical/PassStep.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The sub-set under test and a second one that becomes current meanwhile. A step that looked up
// the current sub-set at OK, instead of keeping its own, would write to the second.
const QString kFass = QStringLiteral("ArchRoute");
const QString kFassName = QStringLiteral("Útvonal");
const QString kOther = QStringLiteral("ArchOther");
const QString kOtherName = QStringLiteral("Másik");

// Tables holding what the steps save, each with an architectureSubsetID column; rowsOf() adds up
// their rows for one sub-set.
const QStringList kRelationTables{"RelationArchitectureUserNeed",   "RelationArchitectureFunction",
                                  "RelationArchitectureDataflow",   "RelationArchitectureDatastore",
                                  "RelationArchitectureTerminator", "RelationArchitectureActor"};

// Looks at the six selection steps in route order and returns the first that is open. The overview
// is not among them, so callers that may meet it ask for it separately.
FassStep* openStep() {
    for (FassStep* step : QList<FassStep*>{
             ui::existingDialog<frmFassSelUN>(), ui::existingDialog<frmFassSelectionFunctions>(),
             ui::existingDialog<frmFassSelDataFlows>(), ui::existingDialog<frmFassSelDataStores>(),
             ui::existingDialog<frmFassAdditionDF>(), ui::existingDialog<frmFassSelTerminsActors>()})
        if (isOpen(step))
            return step;
    return nullptr;
}

// Ends the program when the button is missing, so callers can click the result without a null
// check.
QPushButton* button(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QPushButton*>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// The physical step window that shows; nullptr when none does.
PassStepWindow* openPassWindow() {
    // Goes by type and visibility instead of by name, so a finished window that is hidden but not
    // yet deleted is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* step = qobject_cast<PassStepWindow*>(widget); step && step->isVisible())
            return step;
    return nullptr;
}

// Takes hidden windows too, unlike openPassWindow(). topLevelWidgets() returns a list of its own,
// so deleting a widget does not disturb the iteration.
void destroyPassWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<PassStepWindow*>(widget))
            delete widget;
}

} // namespace

class TestFassRoute : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachStatusAndModeOpensItsStepAndRaisesItsStatus_data();
    void eachStatusAndModeOpensItsStepAndRaisesItsStatus();
    void everyStepHasItsOwnDialogStatusAndHelpPage();
    void leavingAStepAsksAndSavesOrNot_data();
    void leavingAStepAsksAndSavesOrNot();
    void eachPhysicalStepRaisesItsStatusAndOpensTheNext_data();
    void eachPhysicalStepRaisesItsStatusAndOpensTheNext();

private:
    // Reads the status from the table itself, so that the checks do not depend on the program's
    // own status functions.
    int statusOf(const QString& id) {
        return db_->count("select status from ArchitectureSubset where architectureSubsetID = ?", {id});
    }
    int rowsOf(const QString& id) {
        int rows = 0;
        // A table name cannot be a bound parameter, so it is put into the statement text, while
        // the key is bound.
        for (const QString& table : kRelationTables)
            rows += db_->count(
                QStringLiteral("select count(*) from %1 where architectureSubsetID = ?").arg(table), {id});
        return rows;
    }

    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<TestDatabase> db_;
};

void TestFassRoute::init() {
    main_ = std::make_unique<FakeMainWindow>();
    db_ = std::make_unique<TestDatabase>();
}

// Windows go before the database and the main window they work with.
void TestFassRoute::cleanup() {
    destroyDialogs();
    destroyPassWindows();
    // deleteLater() takes effect when an event loop delivers it. Sending these events here
    // finishes such deletions now, instead of during the next row or after the database is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db_.reset();
    main_.reset();
}

// The first two columns are the input, the others the expected path: the dialog that opens, the
// status its OK leaves, and the next dialog with the mode it receives.
void TestFassRoute::eachStatusAndModeOpensItsStepAndRaisesItsStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<int>("statusAfterOk");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("nextMode");

    // The user need step hands on "modify" even when it was itself opened with "complete".
    QTest::newRow("1 continued") << 1 << "complete"
                                 << "frmFassSelUN" << 2 << "frmFassSelectionFunctions"
                                 << "modify";
    // The functions step passes on the mode it was opened with; the data flow step after it passes
    // on none.
    QTest::newRow("2 continued") << 2 << "complete"
                                 << "frmFassSelectionFunctions" << 3 << "frmFassSelDataFlows"
                                 << "complete";
    QTest::newRow("3 continued") << 3 << "complete"
                                 << "frmFassSelDataFlows" << 4 << "frmFassSelDataStores"
                                 << "";
    QTest::newRow("4 continued") << 4 << "complete"
                                 << "frmFassSelDataStores" << 5 << "frmFassAdditionDF"
                                 << "";
    QTest::newRow("5 continued") << 5 << "complete"
                                 << "frmFassAdditionDF" << 6 << "frmFassSelTerminsActors"
                                 << "";
    QTest::newRow("6 continued") << 6 << "complete"
                                 << "frmFassSelTerminsActors" << 7 << "frmFassOverviewErrors"
                                 << "";
    // The overview ends the route: 7 and 8 both open it, and its save takes either to 9 with no
    // dialog after it.
    QTest::newRow("7 continued") << 7 << "complete"
                                 << "frmFassOverviewErrors" << 9 << ""
                                 << "";
    QTest::newRow("8 continued") << 8 << "complete"
                                 << "frmFassOverviewErrors" << 9 << ""
                                 << "";
    // Where nothing opens, the test ends at the comparison of the opened dialog, so the remaining
    // columns are not compared.
    QTest::newRow("0 continued: nothing") << 0 << "complete"
                                          << "" << 0 << ""
                                          << "";
    QTest::newRow("no row: nothing") << -1 << "complete"
                                     << "" << -1 << ""
                                     << "";
    QTest::newRow("1 edited") << 1 << "modify"
                              << "frmFassSelUN" << 2 << "frmFassSelectionFunctions"
                              << "modify";
    // A status is raised but not lowered: the user need step would write 2, which is below 5, so
    // the 5 stays. The same goes for the 9 in the next row.
    QTest::newRow("5 edited keeps 5") << 5 << "modify"
                                      << "frmFassSelUN" << 5 << "frmFassSelectionFunctions"
                                      << "modify";
    QTest::newRow("9 edited keeps 9") << 9 << "modify"
                                      << "frmFassSelUN" << 9 << "frmFassSelectionFunctions"
                                      << "modify";
    // Without a mode the status does not count: 4 would open the data stores if it were continued.
    QTest::newRow("no mode: nothing") << 4 << ""
                                      << "" << 4 << ""
                                      << "";
}

void TestFassRoute::eachStatusAndModeOpensItsStepAndRaisesItsStatus() {
    QFETCH(int, status);
    QFETCH(QString, mode);
    QFETCH(QString, opens);
    QFETCH(int, statusAfterOk);
    QFETCH(QString, next);
    QFETCH(QString, nextMode);

    // A negative status means that the sub-set has no row at all.
    if (status >= 0)
        db_->exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) values "
                  "(?, ?, '', ?)",
                  {kFass, kFassName, status});
    // The second sub-set has a status in mid-route and no saved selections, so a write to the
    // wrong key would show as a changed status or as a row.
    db_->exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) values (?, "
              "?, '', 4)",
              {kOther, kOtherName});
    // Something saved at every step, so that every step can be finished.
    db_->exec("insert into RelationArchitectureUserNeed values (?, '1.1.1.1')", {kFass});
    db_->exec("insert into RelationArchitectureFunction values (?, 'F1.1.1')", {kFass});
    db_->exec("insert into RelationArchitectureDataflow values (?, 1)", {kFass});
    runState().currentFassId = kFass;
    setCurrentFassName(kFassName);

    // Choosing and opening are two calls: the first turns mode and status into a step and a mode,
    // the second opens that step for the given key.
    const FassStepOpening opening = fassStepForOpening(openModeFromText(mode), qint16(status));
    openFassStep(opening.step, kFass, opening.mode);

    QWidget* opened = openStep();
    // The overview is the one dialog of this route that openStep() does not look for.
    if (!opened && isOpen(ui::existingDialog<frmFassOverviewErrors>()))
        opened = ui::existingDialog<frmFassOverviewErrors>();
    QCOMPARE(opened ? opened->objectName() : QString(), opens);
    if (!opened)
        return;

    // Another sub-set becomes current while the dialog stands open.
    runState().currentFassId = kOther;
    setCurrentFassName(kOtherName);

    ScriptedBoxes boxes;
    if (auto* overview = qobject_cast<frmFassOverviewErrors*>(opened)) {
        // The key must still be the one it was opened with, although another sub-set is current by
        // now.
        QCOMPARE(overview->fassId(), kFass);
        input::clickOn(button(overview, "btnSaveAndExit"));
    } else {
        // The cast is sound because opened is either the overview, handled above, or a result of
        // openStep().
        auto* step = static_cast<FassStep*>(opened);
        QCOMPARE(step->fassId(), kFass);
        // The later steps are opened without a mode and must report none. Status 4 continued, for
        // example, opens the data stores with an empty mode although the row says "complete".
        QCOMPARE(openModeText(step->mode()), opening.mode == OpenMode::None ? QString() : mode);
        auto* chosen = step->findChild<ui::ListBox*>("lstDest");
        if (chosen->count() == 0) {
            // Choose what is offered, so that the step can be finished.
            if (qobject_cast<frmFassSelectionFunctions*>(step)) {
                // Ticks the node at position count(), the last one when positions start at 1, and
                // then adds it.
                auto* tree = step->findChild<ui::TreeView*>("treeUNs");
                tree->setChecked(tree->keyAt(tree->count()), true);
                input::clickOn(button(step, "btnAdd"));
            } else if (qobject_cast<frmFassSelDataFlows*>(step)) {
                // The offered data flows have to be selected before they can be added.
                input::clickOn(button(step, "btnSelOrig"));
                input::clickOn(button(step, "btnAdd"));
            }
        }
        // Both questions come up while the click on OK is being handled, so their answers have to
        // be scripted before it.
        if (qobject_cast<frmFassSelectionFunctions*>(step))
            boxes.expect(kConfirmFunctionsText, kConfirmFunctionsTitle, ui::Answer::Yes);
        // No terminator was saved above, so this step asks whether to go on without one.
        if (qobject_cast<frmFassSelTerminsActors*>(step))
            boxes.expect(kNoTerminatorChosenText, ui::kAppTitle, ui::Answer::Yes);
        input::clickOn(button(step, "btnOk"));
    }
    QVERIFY2(boxes.ok(), boxes.report());

    QCOMPARE(statusOf(kFass), statusAfterOk);
    // The second sub-set was current while OK ran and must come out untouched: status still 4 and
    // no selection rows.
    QCOMPARE(statusOf(kOther), 4);
    QCOMPARE(rowsOf(kOther), 0);

    FassStep* following = openStep();
    QWidget* nextDialog = following;
    if (!nextDialog && isOpen(ui::existingDialog<frmFassOverviewErrors>()))
        nextDialog = ui::existingDialog<frmFassOverviewErrors>();
    QCOMPARE(nextDialog ? nextDialog->objectName() : QString(), next);
    if (following) {
        QCOMPARE(following->fassId(), kFass);
        QCOMPARE(openModeText(following->mode()), nextMode);
    } else if (nextDialog) {
        // With following null, the only dialog that nextDialog can be is the overview, which makes
        // this cast valid.
        QCOMPARE(static_cast<frmFassOverviewErrors*>(nextDialog)->fassId(), kFass);
    }
    // The sub-set handed on is current again, and so named in the status bar.
    if (nextDialog) {
        // The second sub-set was current until OK, so these values show that opening the next
        // dialog made its own sub-set current again.
        QCOMPARE(runState().currentFassId, kFass);
        QCOMPARE(runState().currentFassName, kFassName);
    }
}

void TestFassRoute::everyStepHasItsOwnDialogStatusAndHelpPage() {
    // Walking the route from the first step reaches every dialog once, each raising the status
    // above the one before, each step with a help page of its own.
    QStringList names, topics;
    // Lies below the first raised status, so the first comparison passes as well.
    qint16 last = 0;
    FassStepOpening at{FassStepId::UserNeeds, OpenMode::None};
    // Follows the route functions without opening a dialog. The status check inside also
    // guarantees an end: a route that led back to an earlier step would not raise the status and
    // would fail there.
    while (at.step != FassStepId::None) {
        const FassRouteStep& step = fassRouteStep(at.step);
        names << step.dialogName;
        QVERIFY2(statusValue(step.raises) > last, qPrintable(step.dialogName));
        last = statusValue(step.raises);
        // The overview is left out of the help page check.
        if (at.step != FassStepId::Overview) {
            QVERIFY(!step.helpTopic.isEmpty());
            QVERIFY(!topics.contains(step.helpTopic));
            topics << step.helpTopic;
        }
        at = nextFassStep(at.step, at.mode);
    }
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE(names, (QStringList{"frmFassSelUN", "frmFassSelectionFunctions", "frmFassSelDataFlows",
                                 "frmFassSelDataStores", "frmFassAdditionDF", "frmFassSelTerminsActors",
                                 "frmFassOverviewErrors"}));
    // The last step must leave the sub-set complete, otherwise it would stay in the list of those
    // to be continued.
    QCOMPARE(last, statusValue(ArchitectureSubsetStatus::architectureSubsetComplete));
}

// Lets the step column below hold a FassStepId; each test program needs its own declaration.
Q_DECLARE_METATYPE(FassStepId)

void TestFassRoute::leavingAStepAsksAndSavesOrNot_data() {
    QTest::addColumn<FassStepId>("step");
    QTest::addColumn<QString>("way"); // "close" (the close box) or "exit" (the exit button)
    QTest::addColumn<bool>("yes");
    // The rows come from the route table, so a step added there is tested here without further
    // work: two ways of leaving times two answers give four rows per step.
    for (const FassRouteStep& entry : fassRoute()) {
        if (entry.step == FassStepId::Overview)
            continue;
        for (const char* way : {"close", "exit"})
            for (const bool yes : {true, false})
                QTest::addRow("%s, %s, %s", qPrintable(entry.dialogName), way, yes ? "yes" : "no")
                    << entry.step << QString(way) << yes;
    }
}

// Every step leaves the same way: the close box offers to save (yes saves with the status raise
// and forgets the name, no saves nothing and keeps it); the exit button asks to leave without
// saving (yes closes and forgets the name, no stays). Neither opens the next step; the key stays.
void TestFassRoute::leavingAStepAsksAndSavesOrNot() {
    QFETCH(FassStepId, step);
    QFETCH(QString, way);
    QFETCH(bool, yes);
    const qint16 raises = statusValue(fassRouteStep(step).raises);
    // One below the status the step raises, so that a save is visible: the functions step raises 3
    // and starts from 2, the terminators raise 7 and start from 6.
    const int before = step == FassStepId::UserNeeds ? 1 : raises - 1;
    db_->exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) values (?, "
              "?, '', ?)",
              {kFass, kFassName, before});
    // Gives the steps saved selections to open with.
    db_->exec("insert into RelationArchitectureUserNeed values (?, '1.1.1.1')", {kFass});
    db_->exec("insert into RelationArchitectureFunction values (?, 'F1.1.1')", {kFass});
    db_->exec("insert into RelationArchitectureDataflow values (?, 1)", {kFass});
    runState().currentFassId = kFass;
    setCurrentFassName(kFassName);

    openFassStep(step, kFass, OpenMode::Modify);
    // The overview is not among the rows, so openStep() finds the dialog in each case. The
    // QPointer allows it to be deleted on closing.
    QPointer<FassStep> dialog = openStep();
    QVERIFY(dialog);
    QCOMPARE(dialog->stepId(), step);
    // Remembers what had opened up to here, the step itself included, so that it can be taken out
    // of the later list.
    const QStringList before_ = openedSteps();

    ScriptedBoxes boxes;
    const ui::Answer answer = yes ? ui::Answer::Yes : ui::Answer::No;
    if (way == "close") {
        boxes.expect(kAskSaveWorkText, ui::kAppTitle, answer);
        // Goes through the main window, as the close box does, whereas the exit button belongs to
        // the step itself.
        mainWindow()->closeChild(dialog);
    } else {
        boxes.expect(kConfirmExitText, kConfirmExitTitle, answer);
        input::clickOn(button(dialog, "btnEnd"));
    }
    QVERIFY2(boxes.ok(), boxes.report());

    // Of the four combinations, close with yes is the one that saves and exit with no the one that
    // stays open. The other two close without saving.
    const bool saved = way == "close" && yes;
    const bool stays = way == "exit" && !yes;
    QCOMPARE(isOpen(dialog), stays);
    QCOMPARE(statusOf(kFass), saved ? int(raises) : before);
    // Yes means opposite things in the two questions, save or leave unsaved, yet clears the name
    // in both. After no it remains, whether the dialog closed or not.
    QCOMPARE(runState().currentFassName, yes ? QString() : kFassName);
    QCOMPARE(runState().currentFassId, kFass);
    // No further step came up.
    QStringList now = openedSteps();
    for (const QString& name : before_)
        now.removeAll(name);
    QCOMPARE(now, QStringList());
}

// Lets the step column below hold a PassStep.
Q_DECLARE_METATYPE(PassStep)

void TestFassRoute::eachPhysicalStepRaisesItsStatusAndOpensTheNext_data() {
    // The two written columns hold statuses joined by commas in the order of writing, so "5,6"
    // means two writes and an empty text means none.
    QTest::addColumn<PassStep>("step");
    QTest::addColumn<int>("status");  // of the physical sub-set when the step opens
    QTest::addColumn<int>("modules"); // the modules the sub-set has
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("writtenAtOpening"); // the statuses written, in order
    QTest::addColumn<QString>("writtenByOk");      // by the OK and the opening of the next step
    QTest::addColumn<QString>("next");

    using P = PassStep;
    QTest::newRow("sub-systems write nothing")
        << P::SubSystems << 1 << 1 << "frmPassOverviewSubSys" << "" << "" << "frmPassOvwAllocSubSys";
    // Jumps from 1 straight to 3; in the next row a status of 6 is left alone, so going back
    // through a step loses no progress.
    QTest::newRow("allocation to sub-systems: 1 to 3")
        << P::AllocSubSystems << 1 << 1 << "frmPassOvwAllocSubSys" << "" << "3" << "frmPassOvwModules";
    QTest::newRow("allocation to sub-systems: 6 stays")
        << P::AllocSubSystems << 6 << 0 << "frmPassOvwAllocSubSys" << "" << "" << "frmPassOvwModules";
    QTest::newRow("modules listed: 3 to 4, then their allocation")
        << P::Modules << 3 << 1 << "frmPassOvwModules" << "" << "4" << "frmOvwAllocModules";
    // Without modules there is nothing to allocate, so that step is skipped: OK writes 5, and the
    // data flow window writes 6 as it opens. Both fall within the same click.
    QTest::newRow("no module: 3 to 5, then the data flows raise 6")
        << P::Modules << 3 << 0 << "frmPassOvwModules" << "" << "5,6" << "frmPassNamingPhysDF";
    QTest::newRow("modules listed: 4 stays")
        << P::Modules << 4 << 1 << "frmPassOvwModules" << "" << "" << "frmOvwAllocModules";
    // At 4 the module step writes nothing, even though no module is left. The 6 comes from the
    // data flow window opening next.
    QTest::newRow("no module after modules were defined: 4 stays")
        << P::Modules << 4 << 0 << "frmPassOvwModules" << "" << "6" << "frmPassNamingPhysDF";
    QTest::newRow("modules listed: 5 stays")
        << P::Modules << 5 << 1 << "frmPassOvwModules" << "" << "" << "frmOvwAllocModules";
    QTest::newRow("allocation to modules writes nothing, the data flows raise 6")
        << P::AllocModules << 4 << 1 << "frmOvwAllocModules" << "" << "6" << "frmPassNamingPhysDF";
    // This step raises the status on opening instead of on OK, so its 6 stands in the opening
    // column and OK has nothing to write.
    QTest::newRow("data flows raise 6 when they open, OK only closes")
        << P::PhysDataflows << 5 << 1 << "frmPassNamingPhysDF" << "6" << "" << "";
    QTest::newRow("data flows: 6 stays") << P::PhysDataflows << 6 << 0 << "frmPassNamingPhysDF" << "" << "" << "";
}

// Each step window opened on a physical sub-set, finished by its OK while another physical sub-set
// is current: the statuses written (a trigger logs every write) and the window that follows, on
// the same sub-set.
void TestFassRoute::eachPhysicalStepRaisesItsStatusAndOpensTheNext() {
    QFETCH(PassStep, step);
    QFETCH(int, status);
    QFETCH(int, modules);
    QFETCH(QString, opens);
    QFETCH(QString, writtenAtOpening);
    QFETCH(QString, writtenByOk);
    QFETCH(QString, next);

    // Two physical sub-sets on the same functional one, so they can be told apart by their own key
    // alone.
    constexpr qint16 kPass = 7, kOtherPass = 8;
    db_->exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) values "
              "(?, ?, '', 9)",
              {kFass, kFassName});
    db_->exec("insert into RelationArchitectureFunction values (?, 'F1.1.1')", {kFass});
    db_->exec("insert into PhysicalSystem (physicalSystemID, name, description, status, architectureSubsetID) "
              "values (?, 'Útvonal', '', ?, ?), (?, 'Másik', '', 4, ?)",
              {kPass, status, kFass, kOtherPass, kFass});
    // Serves as a switch: any number above 0 creates one module, and 0 leaves out the sub-system
    // as well.
    if (modules > 0) {
        // One sub-system holding the one function, with one module: the allocation is complete.
        db_->exec("insert into SubSystem values ('S1', ?, 'Plant', 'undefined')", {kPass});
        // F1.1.1 is the only function saved for the functional sub-set, so this one row allocates
        // everything.
        db_->exec("insert into RelationSubsystemElement values ('F1.1.1', 'S1')");
        db_->exec("insert into Module values ('M1', 'Pumps', 'S1')");
    }
    db_->exec("create table StatusLog (n integer primary key autoincrement, physicalSystemID, status)");
    // The trigger fires on each update that sets the status, even to the value it already has. The
    // rows that expect no write therefore rule out a needless rewrite too, not just a change.
    db_->exec("create trigger logStatus after update of status on PhysicalSystem "
              "begin insert into StatusLog (physicalSystemID, status) values (new.physicalSystemID, new.status); end");
    // Returns the statuses written to the sub-set since the previous call, which separates the
    // writes at opening from those of OK. The inner query sorts by the running number so that they
    // join in order of writing. With no write the result is null, which compares equal to an empty
    // text.
    auto written = [&] {
        const QString log = db_->scalar("select group_concat(status) from "
                                        "(select status from StatusLog where physicalSystemID = ? order by n)",
                                        {kPass});
        db_->exec("delete from StatusLog");
        return log;
    };
    runState().currentPassId = kPass;

    ScriptedBoxes boxes;
    openPassStep(step, kPass);
    PassStepWindow* opened = openPassWindow();
    // Also guards the next line: with no window open the name is empty, the comparison fails and
    // the test returns before opened is used.
    QCOMPARE(opened ? opened->objectName() : QString(), opens);
    QCOMPARE(opened->stepId(), step);
    // Must be read before the click, or the writes at opening would be counted with those of OK.
    QCOMPARE(written(), writtenAtOpening);

    // Another physical sub-set becomes current while the window stands open.
    runState().currentPassId = kOtherPass;
    input::clickOn(button(opened, "btnSubmit"));
    // Completes deletions queued during the click, since no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(boxes.ok(), boxes.report());

    // Covers OK and the opening of the next window together, as both happen within the one click.
    QCOMPARE(written(), writtenByOk);
    QCOMPARE(db_->count("select count(*) from StatusLog where physicalSystemID = ?", {kOtherPass}), 0);
    PassStepWindow* following = openPassWindow();
    QCOMPARE(following ? following->objectName() : QString(), next);
    // The next window must take the sub-set from the one before it, 7, and not the current one, 8.
    if (following)
        QCOMPARE(following->passId(), kPass);
}

QTEST_MAIN(TestFassRoute)
#include "tst_fassroute.moc"
