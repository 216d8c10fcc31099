// The allocation to modules' database work: which module an element may take, and how each
// allowed change inserts, moves or deletes the element's one allocation row.
#include "TestSupport.h"
#include "physical/WorkFixture.h"
#include "physical/frmOvwAllocModulesData.h"
#include "shared/DatabaseSession.h"

#include <QtTest>

// Checks the database functions behind the allocation of elements to modules, with no window
// involved. Qt Test calls init before a test function and again before each of its data rows, so a
// change starts from a freshly built database and cannot leak into the next row. The change tests
// pass the element's present module and the chosen one to changeModuleAllocation, then read
// RelationModuleElement back as one sorted string such as "F1=Mod-PC F2=Mod-TM". The remaining
// tests call the queries that fill the grid and the tree, and the look-up from module name to key.
class TestAllocModules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changeAllocation_data();
    void changeAllocation();
    void sameNameInTwoSubSystems_data();
    void sameNameInTwoSubSystems();
    void gridShowsEachElementWithItsModule();
    void treeGroupsByModuleThenSubSystem();
    void moduleLookUpByName_data();
    void moduleLookUpByName();

private:
    // Declared before fx_, which keeps a reference to *db_: members are destroyed in reverse
    // order, so the fixture goes before its database.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
};

// Physical sub-set 7: Plant (Sub-P) with modules Pump control (Mod-PC) and Telemetry (Mod-TM),
// Office (Sub-O) with module Desk (Mod-DK). F1 and F2 in Plant, F1 in Pump control; D1 in Office;
// F4 in no sub-system. Physical sub-set 8 has a module "Pump control" of its own.
void TestAllocModules::init() {
    // The database has to exist first, because the fixture's constructor binds a reference to it.
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    fx_->insert("PhysicalSystem", {7, "Pumping station", "", 4, "ArchX"});
    fx_->insert("SubSystem", {"Sub-P", 7, "Plant", "undefined"});
    fx_->insert("SubSystem", {"Sub-O", 7, "Office", "undefined"});
    fx_->insert("Module", {"Mod-PC", "Pump control", "Sub-P"});
    fx_->insert("Module", {"Mod-TM", "Telemetry", "Sub-P"});
    fx_->insert("Module", {"Mod-DK", "Desk", "Sub-O"});
    fx_->insert("RelationSubsystemElement", {"F1", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"F2", "Sub-P"});
    fx_->insert("RelationSubsystemElement", {"D1", "Sub-O"});
    fx_->insert("RelationModuleElement", {"F1", "Mod-PC"});
    fx_->insert("PhysicalSystem", {8, "Second station", "", 4, "ArchX"});
    fx_->insert("SubSystem", {"Sub-8", 8, "Plant", "undefined"});
    fx_->insert("Module", {"Mod-8", "Pump control", "Sub-8"});
    // F2 now belongs to a sub-system in both physical sub-sets, and both have a "Plant" and a
    // "Pump control". A query that forgot to filter by sub-set would therefore give wrong results
    // in the tests below.
    fx_->insert("RelationSubsystemElement", {"F2", "Sub-8"});
}

void TestAllocModules::cleanup() {
    // Same order as destruction: the fixture refers to the database, so it is released first.
    fx_.reset();
    db_.reset();
}

void TestAllocModules::changeAllocation_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("result"); // AllocationChange
    QTest::addColumn<QString>("rows"); // RelationModuleElement afterwards
    // The enum values are turned into int because the result column is declared as int; the test
    // casts the function's return value in the same way.
    const int written = int(AllocationChange::Written), refused = int(AllocationChange::Refused),
              unchanged = int(AllocationChange::Unchanged);
    const QString start = "F1=Mod-PC";
    // F2 is in Sub-P and so is Mod-TM, so the pair is allowed and a second row appears beside
    // F1's.
    QTest::newRow("allowed, no module yet: inserted") << "F2" << kNotAllocated << "Telemetry" << written
                                                      << "F1=Mod-PC F2=Mod-TM";
    QTest::newRow("allowed, another module: moved") << "F1" << "Pump control" << "Telemetry" << written
                                                    << "F1=Mod-TM";
    QTest::newRow("name typed in other letter case") << "F2" << kNotAllocated << "TELEMETRY" << written
                                                     << "F1=Mod-PC F2=Mod-TM";
    // F1 had the one row in the table, so deleting it leaves an empty table and the expected
    // string is "".
    QTest::newRow("not allocated: deleted") << "F1" << "Pump control" << kNotAllocated << written << "";
    QTest::newRow("the same module: nothing") << "F1" << "Pump control" << "Pump control" << unchanged << start;
    // Desk is a real module of sub-set 7, but it lies in Sub-O while F2 is in Sub-P. The module's
    // existence is not enough.
    QTest::newRow("refused: a module of another sub-system") << "F2" << kNotAllocated << "Desk" << refused
                                                             << start;
    QTest::newRow("refused, and the element keeps its module") << "F1" << "Pump control" << "Desk" << refused
                                                               << start;
    QTest::newRow("refused: no module of that name") << "F2" << kNotAllocated << "Nowhere" << refused << start;
    QTest::newRow("refused: the element is in no sub-system") << "F4" << kNotAllocated << "Telemetry" << refused
                                                              << start;
    // D1 and Desk are both in Office. D1 sorts before F1, hence its place at the front of the
    // expected string.
    QTest::newRow("allowed in its own sub-system only") << "D1" << kNotAllocated << "Desk" << written
                                                        << "D1=Mod-DK F1=Mod-PC";
}

void TestAllocModules::changeAllocation() {
    QFETCH(QString, element);
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    QFETCH(int, result);
    QFETCH(QString, rows);
    QCOMPARE(int(changeModuleAllocation(currentDb(), 7, element, current, chosen)), result);
    // The inner select fixes the order of the pairs before they are joined. On an empty table
    // group_concat yields NULL, which ifnull turns into "" so that the deletion row can be
    // compared.
    QCOMPARE(db_->scalar("select ifnull(group_concat(elementID || '=' || moduleID, ' '), '') from "
                         "(select * from RelationModuleElement order by elementID)"),
             rows);
}

// Office gets a module "Telemetry" of its own: each element takes the one of its own sub-system,
// whichever the look-up by name alone would have found first.
void TestAllocModules::sameNameInTwoSubSystems_data() {
    QTest::addColumn<QString>("before"); // an allocation of D1 to Office's Telemetry, if any
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("rows");
    QTest::newRow("an Office element: Office's") << "" << "D1" << kNotAllocated << "Telemetry"
                                                 << "D1=Mod-TO F1=Mod-PC";
    QTest::newRow("a Plant element: Plant's") << "" << "F2" << kNotAllocated << "Telemetry" << "F1=Mod-PC F2=Mod-TM";
    QTest::newRow("moved within Plant") << "" << "F1" << "Pump control" << "Telemetry" << "F1=Mod-TM";
    // The current module is given by name, and two modules bear the name "Telemetry". D1's row
    // holds Mod-TO, so a deletion that resolved the name to Plant's Mod-TM would leave the row
    // behind.
    QTest::newRow("out of Office's: deleted") << "Mod-TO" << "D1" << "Telemetry" << kNotAllocated << "F1=Mod-PC";
    QTest::newRow("from Office's to Desk: moved, one row") << "Mod-TO" << "D1" << "Telemetry" << "Desk"
                                                           << "D1=Mod-DK F1=Mod-PC";
}

void TestAllocModules::sameNameInTwoSubSystems() {
    QFETCH(QString, before);
    QFETCH(QString, element);
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    QFETCH(QString, rows);
    // Added here and not in init, so that in the other tests "Telemetry" names a single module of
    // sub-set 7.
    fx_->insert("Module", {"Mod-TO", "Telemetry", "Sub-O"});
    if (!before.isEmpty())
        fx_->insert("RelationModuleElement", {"D1", before});
    // All five data rows describe allowed changes, so the expected result is fixed here and has no
    // column.
    QCOMPARE(int(changeModuleAllocation(currentDb(), 7, element, current, chosen)), int(AllocationChange::Written));
    // Sorting by moduleID as well keeps the string predictable if an element wrongly ends up with
    // two rows, for example "D1=Mod-DK D1=Mod-TO" after a move that inserted without removing.
    QCOMPARE(db_->scalar("select ifnull(group_concat(elementID || '=' || moduleID, ' '), '') from "
                         "(select * from RelationModuleElement order by elementID, moduleID)"),
             rows);
}

void TestAllocModules::gridShowsEachElementWithItsModule() {
    // A left-over allocation of D1 to a module of Plant is not D1's module in Office.
    fx_->insert("RelationModuleElement", {"D1", "Mod-TM"});
    QStringList rows;
    for (const ModuleAllocationRow& r : moduleAllocations(currentDb(), 7))
        rows << r.elementID + "=" + r.moduleName;
    // The full list is compared, so an element listed twice or left out fails too. F4 is absent
    // because no sub-system holds it.
    QCOMPARE(rows, (QStringList{"D1=not allocated", "F1=Pump control", "F2=not allocated"}));
    // No physical sub-set 9 exists in the fixture; the query must then return no rows.
    QCOMPARE(int(moduleAllocations(currentDb(), 9).size()), 0);
}

void TestAllocModules::treeGroupsByModuleThenSubSystem() {
    QStringList rows;
    for (const ElementUnderGroup& e : elementsUnderModules(currentDb(), 7))
        rows << e.group + "/" + e.elementID;
    // An element with a module stands under that module and is not repeated under its sub-system:
    // F1 appears under Pump control but not under Plant. Module groups come before sub-system
    // groups, and Telemetry and Desk, having no elements, are missing.
    QCOMPARE(rows, (QStringList{"Pump control/F1", "Office/D1", "Plant/F2"}));
}

void TestAllocModules::moduleLookUpByName_data() {
    QTest::addColumn<int>("pass");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // F4 is in no sub-system, yet the name still resolves to Mod-PC. Finding a module's key is
    // thus separate from allowing the allocation, which changeAllocation expects to be refused for
    // F4.
    QTest::newRow("its own sub-set's module") << 7 << "F4" << "Pump control" << "Mod-PC";
    QTest::newRow("the other sub-set's module of that name") << 8 << "F2" << "Pump control" << "Mod-8";
    QTest::newRow("trimmed, letter case ignored") << 7 << "F4" << " pump CONTROL " << "Mod-PC";
    QTest::newRow("not allocated names no module") << 7 << "F1" << kNotAllocated << "";
    // Desk exists in sub-set 7 alone, so a look-up for sub-set 8 must give an empty key.
    QTest::newRow("a module of another sub-set only") << 8 << "F2" << "Desk" << "";
}

void TestAllocModules::moduleLookUpByName() {
    QFETCH(int, pass);
    QFETCH(QString, element);
    QFETCH(QString, name);
    QFETCH(QString, key);
    // The data column is an int, so the sub-set number is narrowed to qint16 for the call; 7 and 8
    // fit.
    QCOMPARE(moduleIDForElement(currentDb(), qint16(pass), element, name), key);
}

QTEST_MAIN(TestAllocModules)
#include "tst_allocmodules.moc"
