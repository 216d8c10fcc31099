// Deriving and naming the physical data flows of a physical sub-set from its allocations and the
// chosen functional data flows, checked against flows written out by hand.
#include "TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassNamingPhysDFData.h"
#include "shared/DatabaseSession.h"

#include <QtTest>

namespace {

// What the step writes when it opens: the derivation with the status the route gives the step, one
// transaction. Returns the status the sub-set then has.
qint16 deriveWithStatus(qint16 passId) {
    db::Transaction transaction(currentDb());
    derivePhysicalDataflows(currentDb(), passId);
    const qint16 status = raisePassStepStatus(currentDb(), passId, PassStep::PhysDataflows,
                                              readPassHeader(currentDb(), passId).header.status);
    transaction.commit();
    return status;
}

// The fixture: physical sub-set 7 on functional sub-set "ArchX".
//   sub-system Sub-P "Plant" with modules Mod-PC "Pump control" and Mod-TM "Telemetry";
//   sub-system Sub-O "Office" without modules.
//   F9.1 -> Pump control, F9.2 -> Telemetry, F9.3 in Plant without a module, D9 in Office,
//   F9.4 in Office with a left-over allocation to Pump control (a module of Plant), F9.5 in no
//   sub-system. Physical sub-set 8 on the same functional sub-set puts F9.1 and F9.3 in its own
//   module, which sub-set 7 must not see.
struct Flow {
    int id;
    const char* from;
    const char* to;
    bool chosen;
};
const Flow kFlows[] = {
    {9001, "F9.1", "F9.2", true},  // Pump control -> Telemetry
    {9002, "F9.2", "F9.1", true},  // Telemetry -> Pump control: the other direction, its own flow
    {9003, "F9.1", "F9.2", true},  // a second one between the same modules
    {9004, "F9.3", "D9", true},    // Plant -> Office
    {9005, "F9.4", "D9", true},    // inside Office: no physical flow
    {9006, "T1", "F9.1", true},    // a terminator -> Pump control
    {9007, "F9.4", "T1.1", true},  // Office -> an actor: the left-over module is not used
    {9008, "F9.5", "F9.1", true},  // an end in no sub-system: no physical flow
    {9009, "F9.1", "F9.3", false}, // not chosen
};

// "parent ID|parent name|target ID|target name|carried data flows" of every expected flow.
const QSet<QString> kExpected = {
    "Mod-PC|Pump control|Mod-TM|Telemetry|9001,9003",
    "Mod-TM|Telemetry|Mod-PC|Pump control|9002",
    "Sub-P|Plant|Sub-O|Office|9004",
    "T1|Customer|Mod-PC|Pump control|9006",
    "Sub-O|Office|T1.1|Household customer|9007",
};

} // namespace

class TestPhysDataflows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void derivesTheFlowsOfTheFixture();
    void secondDerivationReplacesTheFirst();
    void followsAChangedAllocation();
    void failureLeavesTheEarlierFlowsAndStatus();
    void statusGoesToSix_data();
    void statusGoesToSix();
    void names_data();
    void names();
    void namesOnlyItsOwnUnnamedFlows();
    void carriedFlowsText();
    void withoutSubSystemsOnlyTerminatorFlows();

private:
    // The derived flows of sub-set 7 in kExpected's form.
    QSet<QString> derived();
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
};

void TestPhysDataflows::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    fx_->insert("ArchitectureSubset", {"ArchX", "Pumping", "", 9});
    for (const Flow& f : kFlows) {
        fx_->insert("Dataflow", {f.id, QStringLiteral("Flow %1").arg(f.id), "", f.from, f.to});
        if (f.chosen)
            fx_->insert("RelationArchitectureDataflow", {"ArchX", f.id});
    }
    fx_->insert("PhysicalSystem", {7, "Pumping station", "", 4, "ArchX"});
    fx_->insert("SubSystem", {"Sub-P", 7, "Plant", "undefined"});
    fx_->insert("SubSystem", {"Sub-O", 7, "Office", "undefined"});
    fx_->insert("Module", {"Mod-PC", "Pump control", "Sub-P"});
    fx_->insert("Module", {"Mod-TM", "Telemetry", "Sub-P"});
    for (const auto& [element, sub] : {std::pair{"F9.1", "Sub-P"}, {"F9.2", "Sub-P"}, {"F9.3", "Sub-P"},
                                       {"D9", "Sub-O"}, {"F9.4", "Sub-O"}})
        fx_->insert("RelationSubsystemElement", {element, sub});
    for (const auto& [element, mod] : {std::pair{"F9.1", "Mod-PC"}, {"F9.2", "Mod-TM"}, {"F9.4", "Mod-PC"}})
        fx_->insert("RelationModuleElement", {element, mod});
    fx_->insert("PhysicalSystem", {8, "Second station", "", 4, "ArchX"});
    fx_->insert("SubSystem", {"Sub-8", 8, "Elsewhere", "undefined"});
    fx_->insert("Module", {"Mod-8", "Other module", "Sub-8"});
    fx_->insert("RelationSubsystemElement", {"F9.1", "Sub-8"});
    fx_->insert("RelationSubsystemElement", {"F9.3", "Sub-8"});
    fx_->insert("RelationModuleElement", {"F9.3", "Mod-8"});
}

void TestPhysDataflows::cleanup() {
    fx_.reset();
    db_.reset();
}

QSet<QString> TestPhysDataflows::derived() {
    QSet<QString> out;
    db::Recordset rs = currentDb().openRecordset(
        "select p.parentLocationID, p.parentLocationName, p.targetLocationID, p.targetLocationName, "
        "(select group_concat(dataflowID) from (select r.dataflowID from RelationDataflowPhysicalDataflow r "
        " where r.physicalDataflowID = p.physicalDataflowID order by r.dataflowID)) "
        "from PhysicalDataflow p where p.physicalSystemID = 7");
    for (; !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (int i = 0; i < 5; ++i)
            parts << rs.field(i).toString();
        out << parts.join(u'|');
    }
    return out;
}

void TestPhysDataflows::derivesTheFlowsOfTheFixture() {
    QCOMPARE(deriveWithStatus(7), qint16(6));
    QCOMPARE(derived(), kExpected);
    // Every flow is named from its own key, and no link points at a flow that is not there.
    QCOMPARE(db_->count("select count(*) from PhysicalDataflow where physicalSystemID = 7 "
                        "and pdName = printf('P%05d', physicalDataflowID)"),
             5);
    QCOMPARE(db_->count("select count(*) from RelationDataflowPhysicalDataflow where physicalDataflowID not in "
                        "(select physicalDataflowID from PhysicalDataflow)"),
             0);
    QCOMPARE(db_->count("select count(*) from PhysicalDataflow where physicalSystemID = 8"), 0);
}

void TestPhysDataflows::secondDerivationReplacesTheFirst() {
    deriveWithStatus(7);
    const QString firstKeys = db_->scalar("select group_concat(physicalDataflowID) from PhysicalDataflow");
    deriveWithStatus(8);
    const int linksOf8 = db_->count("select count(*) from RelationDataflowPhysicalDataflow");
    deriveWithStatus(7);
    QCOMPARE(derived(), kExpected);
    QCOMPARE(db_->count("select count(*) from RelationDataflowPhysicalDataflow"), linksOf8);
    // New keys, so new names: none of the first derivation's keys is left.
    for (const QString& key : firstKeys.split(u','))
        QCOMPARE(db_->count("select count(*) from PhysicalDataflow where physicalDataflowID = ?", {key.toInt()}), 0);
    QCOMPARE(db_->count("select count(*) from PhysicalDataflow where physicalSystemID = 7 "
                        "and pdName = printf('P%05d', physicalDataflowID)"),
             5);
}

void TestPhysDataflows::followsAChangedAllocation() {
    deriveWithStatus(7);
    // F9.2 leaves its module: it now stands in Plant itself.
    db_->exec("delete from RelationModuleElement where elementID = 'F9.2'");
    deriveWithStatus(7);
    QCOMPARE(derived(), (QSet<QString>{
                            "Mod-PC|Pump control|Sub-P|Plant|9001,9003",
                            "Sub-P|Plant|Mod-PC|Pump control|9002",
                            "Sub-P|Plant|Sub-O|Office|9004",
                            "T1|Customer|Mod-PC|Pump control|9006",
                            "Sub-O|Office|T1.1|Household customer|9007",
                        }));
}

void TestPhysDataflows::failureLeavesTheEarlierFlowsAndStatus() {
    deriveWithStatus(7);
    db_->exec("update PhysicalSystem set status = 4 where physicalSystemID = 7");
    const QSet<QString> before = workRows();
    db_->exec("update StoredQuery set sqlText = 'INSERT INTO RelationDataflowPhysicalDataflow "
              "SELECT physicalDataflowID, missingColumn FROM PhysicalDataflow "
              "WHERE physicalSystemID = {Physical System ID}' where name = 'qryAppendPDFRelation'");
    QVERIFY_THROWS_EXCEPTION(db::DbError, deriveWithStatus(7));
    QCOMPARE(workRows(), before);
}

void TestPhysDataflows::statusGoesToSix_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("3") << 3 << 6;
    QTest::newRow("4: modules defined") << 4 << 6;
    QTest::newRow("5: no modules") << 5 << 6;
    QTest::newRow("6 stays") << 6 << 6;
    QTest::newRow("a higher one stays") << 7 << 7;
}

void TestPhysDataflows::statusGoesToSix() {
    QFETCH(int, before);
    QFETCH(int, after);
    db_->exec("update PhysicalSystem set status = ?", {before});
    QCOMPARE(deriveWithStatus(7), qint16(after));
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), after);
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 8"), before);
}

void TestPhysDataflows::names_data() {
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("one digit") << qint64(7) << "P00007";
    QTest::newRow("two digits") << qint64(42) << "P00042";
    QTest::newRow("five digits") << qint64(99999) << "P99999";
    QTest::newRow("six digits, nothing cut") << qint64(123456) << "P123456";
}

void TestPhysDataflows::names() {
    QFETCH(qint64, key);
    QFETCH(QString, name);
    // A derivation whose first new key is `key`.
    db_->exec("insert into PhysicalDataflow values (?, 'T1', 'x', 'T2', 'y', 8, '  ')", {key - 1});
    deriveWithStatus(7);
    QCOMPARE(db_->scalar("select pdName from PhysicalDataflow where physicalDataflowID = ?", {key}), name);
}

void TestPhysDataflows::namesOnlyItsOwnUnnamedFlows() {
    db_->exec("insert into PhysicalDataflow values (50, 'a', 'a', 'b', 'b', 7, null)");
    db_->exec("insert into PhysicalDataflow values (51, 'a', 'a', 'b', 'b', 7, ' ')");
    db_->exec("insert into PhysicalDataflow values (52, 'a', 'a', 'b', 'b', 7, 'Kept')");
    db_->exec("insert into PhysicalDataflow values (53, 'a', 'a', 'b', 'b', 8, null)");
    db_->exec("insert into PhysicalDataflow values (54, 'a', 'a', 'b', 'b', 8, '')");
    QCOMPARE(namePhysicalDataflows(currentDb(), 7), 2);
    QCOMPARE(db_->scalar("select group_concat(ifnull(pdName, '-'), '|') from "
                         "(select pdName from PhysicalDataflow order by physicalDataflowID)"),
             QString("P00050|P00051|Kept|-|"));
}

void TestPhysDataflows::carriedFlowsText() {
    deriveWithStatus(7);
    const QString heading = kCarriedDataflowsHeading + "\r\n";
    QCOMPARE(carriedDataflowsText(currentDb(), 7, "Pump control", "Telemetry"),
             heading + "Flow 9001\r\nFlow 9003\r\n");
    QCOMPARE(carriedDataflowsText(currentDb(), 7, "Plant", "Office"), heading + "Flow 9004\r\n");
    // A flow that carries none, or ends that name no flow: the heading alone.
    db_->exec("insert into PhysicalDataflow values (null, 'T1', 'Customer', 'T2', 'O''Brien''s', 7, 'X')");
    QCOMPARE(carriedDataflowsText(currentDb(), 7, "Customer", "O'Brien's"), heading);
    QCOMPARE(carriedDataflowsText(currentDb(), 8, "Pump control", "Telemetry"), heading);
}

void TestPhysDataflows::withoutSubSystemsOnlyTerminatorFlows() {
    db_->exec("delete from RelationSubsystemElement where subsystemID in ('Sub-P', 'Sub-O')");
    db_->exec("insert into Dataflow values (9010, 'Flow 9010', '', 'T1', 'T1.1')");
    db_->exec("insert into RelationArchitectureDataflow values ('ArchX', 9010)");
    deriveWithStatus(7);
    QCOMPARE(derived(), QSet<QString>{"T1|Customer|T1.1|Household customer|9010"});
}

QTEST_MAIN(TestPhysDataflows)
#include "tst_physdataflows.moc"
