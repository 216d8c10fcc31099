// The module step's database work: modules added, renamed and deleted with what hangs on them,
// the status its OK leaves, and the tree of allocated elements.
#include "TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassOvwModulesData.h"
#include "shared/DatabaseSession.h"
#include "shared/ScratchTables.h"

#include <QtTest>

// Every slot works on a fresh database with two physical sub-sets, 7 and 8, that share a
// functional sub-set and a sub-system name. The functions under test take the key of a sub-set and
// mostly find sub-systems by name, so the slots act on 7 and use 8 to show that nothing leaks
// across. Results are read back with plain SQL or with the module list.
class TestModules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statusAtOk_data();
    void statusAtOk();
    void insertsUnderTheNamedSubSystem_data();
    void insertsUnderTheNamedSubSystem();
    void renameMovesEveryModuleOfThatNameInThisSubSetOnly();
    void deleteTakesAllocationsFlowsAndLinks();
    void findsTheModuleOfTheRow();
    void treeListsAllocatedElementsUnderTheirSubSystems();
    void exitCountsTheUnallocatedScratchRows();

private:
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
};

void TestModules::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    fx_->insert("ArchitectureSubset", {"ArchX", "Pumping", "", 9});
    fx_->insert("PhysicalSystem", {7, "Pumping station", "", 3, "ArchX"});
    fx_->insert("SubSystem", {"Sub-P", 7, "Plant", "undefined"});
    fx_->insert("SubSystem", {"Sub-O", 7, "O'Neill's office", "undefined"});
    fx_->insert("PhysicalSystem", {8, "Second station", "", 3, "ArchX"});
    // "Plant" exists in both sub-sets, as Sub-P and Sub-8, so a look-up by name alone would be
    // ambiguous.
    fx_->insert("SubSystem", {"Sub-8", 8, "Plant", "undefined"});
}

void TestModules::cleanup() {
    fx_.reset();
    db_.reset();
}

// The rule behind the rows: an opening status below 4 becomes 4 if the grid lists modules and 5 if
// it lists none, and from 4 upwards it stays. So 3 with two modules gives 4, but 5 with three
// modules remains 5.
void TestModules::statusAtOk_data() {
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("modules"); // listed in the grid
    QTest::addColumn<int>("expected");
    QTest::newRow("3, with modules: 4") << 3 << 2 << 4;
    QTest::newRow("3, none: 5") << 3 << 0 << 5;
    QTest::newRow("1, one module: 4") << 1 << 1 << 4;
    QTest::newRow("1, none: 5") << 1 << 0 << 5;
    QTest::newRow("4 stays, also without modules") << 4 << 0 << 4;
    QTest::newRow("5 stays, also with modules") << 5 << 3 << 5;
    QTest::newRow("6 stays") << 6 << 1 << 6;
}

void TestModules::statusAtOk() {
    QFETCH(int, opening);
    QFETCH(int, modules);
    QFETCH(int, expected);
    // The status stored now is what the step read on opening, or what it wrote over it.
    db_->exec("update PhysicalSystem set status = ? where physicalSystemID = 7", {opening});
    // The number of modules is the caller's: the Module table is empty here, so the status follows
    // the argument and not a count in the database.
    QCOMPARE(raisePassStepStatus(currentDb(), 7, PassStep::Modules, qint16(opening), modules), qint16(expected));
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 7"), expected);
    QCOMPARE(db_->count("select status from PhysicalSystem where physicalSystemID = 8"), 3);
}

void TestModules::insertsUnderTheNamedSubSystem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subSystem");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedSub");
    QTest::addColumn<int>("listed");
    QTest::newRow("a sub-system of this sub-set") << "Pump control" << "Plant" << "Pump control" << "Sub-P" << 1;
    QTest::newRow("trimmed, found in other letter case")
        << "  Pump control " << "PLANT" << "Pump control" << "Sub-P" << 1;
    QTest::newRow("apostrophes") << "O'Hara's unit" << "O'Neill's office" << "O'Hara's unit" << "Sub-O" << 1;
    // The module is stored all the same. It is not listed because a module reaches its physical
    // sub-set through its sub-system.
    QTest::newRow("not allocated: no sub-system, not listed") << "Loose" << kNotAllocated << "Loose" << "" << 0;
    QTest::newRow("a typed name no sub-system bears") << "Loose" << "Nowhere" << "Loose" << "" << 0;
}

void TestModules::insertsUnderTheNamedSubSystem() {
    QFETCH(QString, name);
    QFETCH(QString, subSystem);
    QFETCH(QString, storedName);
    QFETCH(QString, storedSub);
    QFETCH(int, listed);
    const QString key = insertModule(currentDb(), 7, name, subSystem);
    QVERIFY(key.startsWith("Mod"));
    // Name and sub-system are joined in SQL, where a NULL in either would make the whole result
    // NULL and fail the comparison.
    QCOMPARE(db_->scalar("select name || '|' || subsystemID from Module where moduleID = ?", {key}),
             storedName + "|" + storedSub);
    const std::vector<ModuleRow> rows = modulesOfPhysicalSystem(currentDb(), 7);
    QCOMPARE(int(rows.size()), listed);
    // Without this guard rows[0] would read past the end of an empty list in the cases with
    // nothing listed.
    if (listed)
        QCOMPARE(rows[0].id, key);
    // A sub-system of the same name in another physical sub-set is never taken.
    QVERIFY(modulesOfPhysicalSystem(currentDb(), 8).empty());
}

void TestModules::renameMovesEveryModuleOfThatNameInThisSubSetOnly() {
    fx_->insert("Module", {"Mod-1", "Valve", "Sub-P"});
    fx_->insert("Module", {"Mod-2", "Valve", "Sub-O"});
    fx_->insert("Module", {"Mod-3", "Meter", "Sub-P"});
    fx_->insert("Module", {"Mod-8", "Valve", "Sub-8"});
    // The old name is the only key within the sub-set, so Mod-1 under "Plant" changes as well as
    // Mod-2, and both end up under the sub-system given. The new name is trimmed and the result is
    // the number of modules changed.
    QCOMPARE(updateModule(currentDb(), 7, "Valve", " Gate ", "O'Neill's office"), 2);
    // The inner select fixes the order, on which the concatenated text depends.
    QCOMPARE(db_->scalar("select group_concat(moduleID || '=' || name || '@' || subsystemID, ' ') from "
                         "(select * from Module order by moduleID)"),
             QString("Mod-1=Gate@Sub-O Mod-2=Gate@Sub-O Mod-3=Meter@Sub-P Mod-8=Valve@Sub-8"));
    const std::vector<ModuleRow> rows = modulesOfPhysicalSystem(currentDb(), 7);
    QCOMPARE(int(rows.size()), 3);
    // The two modules now called "Gate" sort before it, so "Meter" is third.
    QCOMPARE(rows[2].name, QString("Meter")); // by name
    QCOMPARE(rows[2].subSystem, QString("Plant"));
}

void TestModules::deleteTakesAllocationsFlowsAndLinks() {
    fx_->insert("Module", {"Mod-1", "Valve", "Sub-P"});
    fx_->insert("Module", {"Mod-2", "Meter", "Sub-P"});
    fx_->insert("RelationModuleElement", {"F1", "Mod-1"});
    fx_->insert("RelationModuleElement", {"F2", "Mod-2"});
    // Mod-1 is the source of flow 1 and the destination of flow 2, while flow 3 does not touch it.
    // Deleting the module must catch both ends.
    fx_->insert("PhysicalDataflow", {1, "Mod-1", "Valve", "Mod-2", "Meter", 7, "P00001"});
    fx_->insert("PhysicalDataflow", {2, "T1", "Customer", "Mod-1", "Valve", 7, "P00002"});
    fx_->insert("PhysicalDataflow", {3, "Mod-2", "Meter", "T1", "Customer", 7, "P00003"});
    for (int pdf : {1, 2, 3})
        fx_->insert("RelationDataflowPhysicalDataflow", {pdf, 100 + pdf});
    deleteModule(currentDb(), "Mod-1");
    QCOMPARE(tableRows("Module"), QSet<QString>{"Module|Mod-2|Meter|Sub-P"});
    QCOMPARE(tableRows("RelationModuleElement"), QSet<QString>{"RelationModuleElement|F2|Mod-2"});
    QCOMPARE(db_->scalar("select group_concat(physicalDataflowID) from PhysicalDataflow"), QString("3"));
    QCOMPARE(tableRows("RelationDataflowPhysicalDataflow"), QSet<QString>{"RelationDataflowPhysicalDataflow|3|103"});
}

void TestModules::findsTheModuleOfTheRow() {
    fx_->insert("Module", {"Mod-1", "Valve", "Sub-P"});
    fx_->insert("Module", {"Mod-2", "Valve", "Sub-O"});
    fx_->insert("Module", {"Mod-8", "Valve", "Sub-8"});
    // Two modules of sub-set 7 are called "Valve", so the name of the sub-system decides: Mod-2
    // and not Mod-1.
    QCOMPARE(moduleIDOf(currentDb(), 7, "Valve", "O'Neill's office"), QString("Mod-2"));
    QCOMPARE(moduleIDOf(currentDb(), 8, "Valve", "Plant"), QString("Mod-8"));
    // No match gives an empty ID and not an error, so a caller has to test for it.
    QCOMPARE(moduleIDOf(currentDb(), 7, "Valve", "Nowhere"), QString());
    QCOMPARE(moduleIDOf(currentDb(), 7, "", ""), QString());
}

void TestModules::treeListsAllocatedElementsUnderTheirSubSystems() {
    fx_->insert("RelationSubsystemElement", {"F2", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"D1", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"F1", "Sub-O"});
    // F3 lies under the other "Plant". Grouping by name without the physical sub-set would list it
    // here.
    fx_->insert("RelationSubsystemElement", {"F3", "Sub-8"});
    QStringList rows;
    for (const ElementUnderGroup& e : elementsUnderSubSystems(currentDb(), 7))
        rows << e.group + "/" + e.elementID;
    // Sorted by sub-system name and then by element, whatever the order of insertion.
    QCOMPARE(rows, (QStringList{"O'Neill's office/F1", "Plant/D1", "Plant/F2"}));
}

void TestModules::exitCountsTheUnallocatedScratchRows() {
    // Leaving the step must work without scratch tables too, so a missing one counts as 0 and does
    // not throw.
    QCOMPARE(ScratchTables(currentDb()).notAllocatedFunctions(), 0); // no scratch table
    ScratchTables(currentDb()).make("__aux1");
    // The marker is counted in any letter case here, so F1 and F3 make 2. The check for a complete
    // allocation differs: it compares the exact spelling.
    db_->exec("insert into __aux1 values ('F1', 'not allocated'), ('F2', 'Plant'), ('F3', 'NOT ALLOCATED')");
    QCOMPARE(ScratchTables(currentDb()).notAllocatedFunctions(), 2);
}

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
