// The progress ladder of a physical sub-set, the element kinds, and what every physical step
// window shares: the sub-set it keeps, its exit and its status raise.
#include "TestSupport.h"
#include "physical/PassStatus.h"
#include "physical/PassStep.h"
#include "physical/WorkFixture.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QPointer>
#include <QtTest>

namespace {

// A step window with nothing of its own, to drive the shared parts: it stands where the module
// step does, whose raise depends on the modules it lists.
class ProbeStep : public PassStepWindow {
public:
    ProbeStep() : PassStepWindow(PassStep::Modules, kPhysicalStepCaption) {}
    // Follows the order a step needs: beginStep ties the window to its sub-set, and only on
    // success is it shown. After false the window may already be waiting for its deletion, so the
    // caller should hold it through a QPointer.
    bool open(qint16 passId) {
        if (!beginStep(passId))
            return false;
        showStep();
        return true;
    }
    void exit() { exitStep(); }
    // Raises modulesDefined with a module listed, moduleAllocationDone without one.
    void raise(PhysicalSystemStatus target) { raiseStatus(target == PhysicalSystemStatus::modulesDefined ? 1 : 0); }
    // Passes on the result of writeStep: false when the write failed or the sub-set has gone,
    // after a message box in both cases.
    bool write(const std::function<void()>& w) { return writeStep(w); }
    int closings = 0;

protected:
    void stepClosing() override { ++closings; }
};

} // namespace

class TestPassStatus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ladderWritesOnlyUpward_data();
    void ladderWritesOnlyUpward();
    void elementKindByFirstLetter_data();
    void elementKindByFirstLetter();
    void stepKeepsTheSubsetItWasOpenedOn();
    void stepOnAGoneSubsetSaysSoAndDoesNotOpen();
    void exitAsksAndForgetsOnlyTheName_data();
    void exitAsksAndForgetsOnlyTheName();
    void failedWriteLeavesNothing();

private:
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
};

// Sub-set 7 is the one the tests work on. Sub-set 8, under another functional sub-set, is the
// witness that a write for 7 does not reach other rows.
void TestPassStatus::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    main_ = std::make_unique<FakeMainWindow>();
    fx_->addFass("ArchA", "Water network", 9);
    fx_->addFass("ArchB", "Billing", 9);
    fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA");
    fx_->addPhysicalSystem(8, "Mérőhálózat", "ArchB");
}

// The fixture was built on the database object, so it is released before it.
void TestPassStatus::cleanup() {
    main_.reset();
    fx_.reset();
    db_.reset();
}

// The rows describe a ladder of 1, then 3, then 4 or 5, then 6. Statuses 4 and 5 stand at the same
// height, so neither replaces the other, while both give way to 6.
void TestPassStatus::ladderWritesOnlyUpward_data() {
    QTest::addColumn<int>("stored");  // in the row when the step writes
    QTest::addColumn<int>("atOpen");  // what the step read when it opened
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("kept");    // the status the step keeps
    QTest::addColumn<int>("after");   // in the row afterwards
    QTest::newRow("allocation saved on a new sub-set") << 1 << 1 << 3 << 3 << 3;
    QTest::newRow("allocation saved again") << 3 << 3 << 3 << 3 << 3;
    QTest::newRow("allocation saved after the data flows") << 6 << 6 << 3 << 6 << 6;
    QTest::newRow("modules listed") << 3 << 3 << 4 << 4 << 4;
    QTest::newRow("no module") << 3 << 3 << 5 << 5 << 5;
    // Target 5 is the larger number but not a higher rung than 4, so a plain numeric comparison
    // would fail here.
    QTest::newRow("no module after modules were defined") << 4 << 4 << 5 << 4 << 4;
    QTest::newRow("modules listed after none was") << 5 << 5 << 4 << 5 << 5;
    QTest::newRow("data flows after the module allocation") << 4 << 4 << 6 << 6 << 6;
    QTest::newRow("data flows without modules") << 5 << 5 << 6 << 6 << 6;
    QTest::newRow("data flows again") << 6 << 6 << 6 << 6 << 6;
    // A status read as -1 counts as lower than every rung, so target 3 is both kept and written.
    QTest::newRow("unusable status read") << 1 << -1 << 3 << 3 << 3;
    // The two results part here. The step read 3 and keeps its target 4, but the row already holds
    // 6 and must not fall back to 4. The returned status follows from what was read at opening,
    // while the write also respects what is stored now.
    QTest::newRow("raised meanwhile by another window") << 6 << 3 << 4 << 4 << 6;
}

void TestPassStatus::ladderWritesOnlyUpward() {
    QFETCH(int, stored);
    QFETCH(int, atOpen);
    QFETCH(int, target);
    QFETCH(int, kept);
    QFETCH(int, after);
    // There is no WHERE, so sub-set 8 gets the same status. It must still have it at the end,
    // which shows that the raise is limited to the given key.
    db_->exec("update PhysicalSystem set status = ?", {stored});
    const qint16 result = raisePassStatus(currentDb(), 7, static_cast<qint16>(atOpen),
                                          static_cast<PhysicalSystemStatus>(target));
    QCOMPARE(int(result), kept);
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), after);
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 8"), stored);
}

void TestPassStatus::elementKindByFirstLetter_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("function") << "F1.2.3" << int(ElementKind::Function) << "Function";
    QTest::newRow("data store") << "D12" << int(ElementKind::DataStore) << "DataStore";
    // An id with another first letter, and an empty one that has no first letter at all, both give
    // Other, whose text is empty.
    QTest::newRow("terminator") << "T1" << int(ElementKind::Other) << "";
    QTest::newRow("empty") << "" << int(ElementKind::Other) << "";
}

void TestPassStatus::elementKindByFirstLetter() {
    QFETCH(QString, id);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QCOMPARE(int(elementKindOf(id)), kind);
    QCOMPARE(elementKindText(elementKindOf(id)), text);
}

void TestPassStatus::stepKeepsTheSubsetItWasOpenedOn() {
    db_->exec("update PhysicalSystem set status = 3 where physicalSystemID = 7");
    // Sub-set 7 belongs to ArchA, so making ArchB current lets the test see where the step takes
    // its functional sub-set from.
    runState().currentFassId = "ArchB";
    runState().currentPassId = 7;
    QPointer<ProbeStep> step = new ProbeStep;
    QVERIFY(step->open(7));
    QCOMPARE(step->windowTitle(), QStringLiteral("Fizikai szerkezet"));
    QCOMPARE(step->fassId(), QStringLiteral("ArchA")); // from its own row, not the current one
    QCOMPARE(int(step->statusAtOpen()), 3);

    // Another sub-set becomes current; the step still writes into its own.
    runState().currentPassId = 8;
    // One listed module gives target 4, one rung above the 3 read at opening. The step also
    // updates its kept status, which the next raise starts from.
    step->raise(PhysicalSystemStatus::modulesDefined);
    QCOMPARE(int(step->statusAtOpen()), 4);
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), 4);
    // The test sets no status for sub-set 8, so this 4 is the one it is expected to have from the
    // fixture. A different starting status there would need a different number here.
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 8"), 4);
    // No listed module gives target 5, which is level with 4 and therefore changes nothing.
    step->raise(PhysicalSystemStatus::moduleAllocationDone); // the kept 4 holds
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), 4);
    delete step;
}

void TestPassStatus::stepOnAGoneSubsetSaysSoAndDoesNotOpen() {
    ScriptedBoxes boxes;
    boxes.expect(kPassGoneText, " Hiba ");
    QPointer<ProbeStep> step = new ProbeStep;
    // No sub-set has key 99. The refusal schedules the window for deletion but does not delete it
    // at once, so it can still be asked whether it is visible. Only after the deferred deletes are
    // sent must the QPointer be null.
    QVERIFY(!step->open(99));
    QVERIFY(!step->isVisible());
    QVERIFY2(boxes.ok(), boxes.report());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(step.isNull());
}

void TestPassStatus::exitAsksAndForgetsOnlyTheName_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestPassStatus::exitAsksAndForgetsOnlyTheName() {
    QFETCH(bool, yes);
    // Stands for the work table left by a step. A confirmed exit drops it, and a refused one
    // leaves it.
    db_->exec("create table __aux1 (function_datastore varchar(50) not null primary key, module varchar(50))");
    runState().currentPassId = 7;
    // Set through the function and not directly in the run state, because the status bar must show
    // the name too: after the answer no, panel 2 is expected not to be empty.
    setCurrentPassName("Elosztóhálózat");
    QPointer<ProbeStep> step = new ProbeStep;
    QVERIFY(step->open(7));
    ScriptedBoxes boxes;
    boxes.expect(kConfirmExitText, kConfirmExitTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    // The question is answered within this call, so it is scripted beforehand. The window goes
    // only with the deferred deletes, which are sent before the QPointer is checked.
    step->exit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(step.isNull(), yes);
    QCOMPARE(runState().currentPassId, qint16(7));
    QCOMPARE(runState().currentPassName, yes ? QString() : QStringLiteral("Elosztóhálózat"));
    QCOMPARE(main_->statusPanelText(2).isEmpty(), yes);
    QCOMPARE(currentDb().tableExists("__aux1"), !yes);
    // Reached only after the answer no, when the window is still open. Closing it deletes it but
    // keeps the current name, unlike a confirmed exit.
    if (step) {
        // The close box closes without a question.
        step->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(step.isNull());
        QCOMPARE(runState().currentPassName, QStringLiteral("Elosztóhálózat"));
    }
}

void TestPassStatus::failedWriteLeavesNothing() {
    ProbeStep step;
    QVERIFY(step.open(7));
    // A snapshot of the work rows, compared after the failed write to show that nothing of it
    // stayed.
    const QSet<QString> before = workRows();
    {
        ScriptedBoxes boxes;
        boxes.expect(kPassWriteFailedText + "\r\ndisk full", " Hiba ");
        // The delete runs before the exception, so the rows can only match the snapshot if
        // writeStep takes the whole write back. The text of the exception appears on a new line
        // below the fixed message.
        QVERIFY(!step.write([] {
            currentDb().execute("delete from SubSystem where physicalSystemID = 7");
            throw db::DbError("disk full");
        }));
        QVERIFY2(boxes.ok(), boxes.report());
    }
    QCOMPARE(workRows(), before);
    {
        // The sub-set went meanwhile: nothing is written into what hung on it.
        db_->exec("delete from PhysicalSystem where physicalSystemID = 7");
        ScriptedBoxes boxes;
        boxes.expect(kPassGoneText, " Hiba ");
        QVERIFY(!step.write([] { currentDb().execute("insert into SubSystem values ('SubX', 7, 'X', 'Y')"); }));
        QVERIFY2(boxes.ok(), boxes.report());
        // The false result alone does not show that the insert had no effect, so the table is
        // checked for the new key as well.
        QCOMPARE(db_->count("select count(*) from SubSystem where subsystemID = 'SubX'"), 0);
    }
}

QTEST_MAIN(TestPassStatus)
#include "tst_passstatus.moc"
