// The physical data-flow step's window: derived on opening, its grid, the carried flows of the
// selected row, the buttons that cannot be used, and a failing derivation said in a box.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/PassRoute.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassNamingPhysDFData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Delivers pending deleteLater() requests at once. They would otherwise wait for the event loop,
// and a closed window would still exist when the test looks for it or when its database is taken
// down.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Opens the step by the same route call the program has for it, then fetches the window from the
// dialog registry. The derivation runs during this call, so the fixture's rows must be in place
// before it.
frmPassNamingPhysDF* openStep(qint16 passId) {
    openPassStep(PassStep::PhysDataflows, passId);
    flushDeletes();
    return ui::existingDialog<frmPassNamingPhysDF>();
}

ui::Grid* gridOf(QWidget* step) { return step->findChild<ui::Grid*>("dbgPhysDF"); }

} // namespace

// Qt Test runs init() before and cleanup() after each test, so every test opens the step on a
// fresh database with physical sub-set 7 at status 4 and no flows of its own.
class TestPhysDataflowsStep : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensDerivedAndNamed();
    void selectedRowShowsItsCarriedFlows();
    void onlyOkCanBeUsedAndItOnlyCloses();
    void failedDerivationIsSaidAndWritesNothing();

private:
    std::unique_ptr<TestDatabase> db_;
    // Built on *db_, so it is created after the database and released before it.
    std::unique_ptr<WorkFixture> fx_;
    std::unique_ptr<FakeMainWindow> main_;
};

// Sub-set 7 on "ArchX": F9.1 in module "Pump control" of Plant, F9.2 and F9.3 in Plant itself;
// flows 9001, 9002 run from F9.1 to F9.2, 9003 from T1 to F9.3.
void TestPhysDataflowsStep::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    main_ = std::make_unique<FakeMainWindow>();
    fx_->insert("ArchitectureSubset", {"ArchX", "Pumping", "", 9});
    // 9001 and 9002 share both ends and so merge into one physical flow carrying two; 9003 starts
    // at a terminator and gives the second. That is why the grid is expected to hold two flows.
    for (const auto& [id, from, to] : {std::tuple{9001, "F9.1", "F9.2"}, {9002, "F9.1", "F9.2"}, {9003, "T1", "F9.3"}}) {
        fx_->insert("Dataflow", {id, QStringLiteral("Flow %1").arg(id), "", from, to});
        fx_->insert("RelationArchitectureDataflow", {"ArchX", id});
    }
    fx_->insert("PhysicalSystem", {7, "Pumping station", "", 4, "ArchX"});
    fx_->insert("SubSystem", {"Sub-P", 7, "Plant", "undefined"});
    fx_->insert("Module", {"Mod-PC", "Pump control", "Sub-P"});
    for (const char* element : {"F9.1", "F9.2", "F9.3"})
        fx_->insert("RelationSubsystemElement", {element, "Sub-P"});
    // Only F9.1 gets a module, which then stands as the flow's end in place of Plant. F9.2 and
    // F9.3 have just the sub-system, so their end is Plant itself.
    fx_->insert("RelationModuleElement", {"F9.1", "Mod-PC"});
    // The keys the derivation gives start at 41.
    fx_->insert("PhysicalDataflow", {40, "x", "x", "y", "y", 8, "Other"});
    // Shared run state outlives a single test, so it is set anew here. The OK test checks that
    // closing the step leaves both values as they are.
    runState().currentPassId = 7;
    setCurrentPassName("Pumping station");
}

void TestPhysDataflowsStep::cleanup() {
    // The step windows must be gone, deferred deletions included, before the main window and the
    // database they work with are released.
    closePassSteps();
    flushDeletes();
    main_.reset();
    fx_.reset();
    db_.reset();
}

void TestPhysDataflowsStep::opensDerivedAndNamed() {
    frmPassNamingPhysDF* step = openStep(7);
    QVERIFY(step && step->isVisible());
    QCOMPARE(step->windowTitle(), kPhysDFCaption);
    ui::Grid* grid = gridOf(step);
    QVERIFY(grid->isVisible());
    // Row 0 is the heading, so three rows mean two flows.
    QCOMPARE(grid->rows(), 3);
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join(u'|');
    }
    // By name; the keys follow the order of the ends' names.
    QCOMPARE(rows, (QStringList{"41|T1|Customer|Sub-P|Plant|7|P00041", "42|Mod-PC|Pump control|Sub-P|Plant|7|P00042"}));
    QCOMPARE(grid->textMatrix(0, 7), QString("pdName"));
    QCOMPARE(grid->colWidth(0), 0);
    // Column 0 is hidden and the other seven share the width equally. The half-unit tolerance
    // covers rounding: a width of 7003 gives 1000.43 each, stored as 1000.
    for (int c = 1; c <= 7; ++c)
        QVERIFY(std::abs(grid->colWidth(c) - grid->widthTwips() / 7.0) <= 0.5);
    // The fixture wrote 4; opening the step alone must have raised it.
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), 6);
}

void TestPhysDataflowsStep::selectedRowShowsItsCarriedFlows() {
    frmPassNamingPhysDF* step = openStep(7);
    ui::Grid* grid = gridOf(step);
    auto* descr = step->findChild<QPlainTextEdit*>("txtDescr");
    // Starts on row 1 so that Down really changes the row. Row 1 is the flow from T1, carrying
    // 9003, and row 2 the one from Pump control, carrying 9001 and 9002.
    grid->setCurrentCell(1, 1);
    QCOMPARE(input::focus(grid), grid->view());
    input::click(Qt::Key_Down); // a user's move: row 2
    QCOMPARE(descr->toPlainText().remove(u'\r'), kCarriedDataflowsHeading + "\nFlow 9001\nFlow 9002\n");
    input::click(Qt::Key_Up);
    QCOMPARE(descr->toPlainText().remove(u'\r'), kCarriedDataflowsHeading + "\nFlow 9003\n");
}

void TestPhysDataflowsStep::onlyOkCanBeUsedAndItOnlyCloses() {
    // A QPointer turns null when its object is destroyed, so the check after the click proves that
    // the window was deleted and not merely hidden.
    QPointer<frmPassNamingPhysDF> step = openStep(7);
    QVERIFY(!step->findChild<QPushButton*>("btnQuit")->isEnabled());
    QVERIFY(!step->findChild<QPushButton*>("btnRefresh")->isEnabled());
    // Taken after opening, because opening itself writes the flows and the status; any difference
    // later comes from OK.
    const QSet<QString> before = workRows();
    clickButton(*step, "btnSubmit");
    flushDeletes();
    QVERIFY(!step);
    QCOMPARE(workRows(), before);
    QCOMPARE(runState().currentPassName, QString("Pumping station"));
    QCOMPARE(runState().currentPassId, qint16(7));
}

void TestPhysDataflowsStep::failedDerivationIsSaidAndWritesNothing() {
    // A first, successful opening leaves flows behind that the failing one must not lose.
    openStep(7);
    closePassSteps();
    flushDeletes();
    // Set back below 6, so that a status raised in spite of the failure would show up in the row
    // comparison.
    db_->exec("update PhysicalSystem set status = 5 where physicalSystemID = 7");
    const QSet<QString> before = workRows();
    db_->exec("update StoredQuery set sqlText = 'INSERT INTO RelationDataflowPhysicalDataflow "
              "SELECT physicalDataflowID, missingColumn FROM PhysicalDataflow' where name = 'qryAppendPDFRelation'");
    QStringList texts;
    // Answers the box in the user's place and keeps its title and first line; the text after the
    // first line break is not compared. The lambda refers to the local list, so it is removed
    // again right after the opening.
    ui::setResponder([&](const QString& text, const QString& title, ui::Buttons) {
        texts << title + "|" + text.section("\r\n", 0, 0);
        return ui::Answer::Ok;
    });
    frmPassNamingPhysDF* step = openStep(7);
    ui::setResponder(nullptr);
    QCOMPARE(texts, QStringList{" Hiba |" + kDerivationFailedText});
    QCOMPARE(workRows(), before);
    // The earlier flows are still listed.
    QCOMPARE(gridOf(step)->rows(), 3);
}

QTEST_MAIN(TestPhysDataflowsStep)
#include "tst_physdataflowsstep.moc"
