// The allocation to sub-systems without its window: the scratch tables built from the stored
// allocation, the sub-system look-up by name, a row's edit, the OK's refusal and the save.
#include "TestSupport.h"
#include "physical/PassRoute.h"
#include "physical/PassStatus.h"
#include "physical/WorkFixture.h"
#include "physical/frmPassOvwAllocSubSysData.h"
#include "shared/DatabaseSession.h"
#include "shared/ScratchTables.h"

#include <QtTest>

namespace {

// Some SQL strings further down spell this key as a literal 7, so a new value has to be changed
// there as well.
constexpr qint16 kPass = 7;

// The scratch tables of the test's database.
ScratchTables scratchTables() {
    // The helper is built afresh from currentDb() at each call, so what carries over between calls
    // in a test is the content of the scratch tables, not an object.
    return currentDb();
}
constexpr qint16 kOtherPass = 8;

// "element=subsystem" for every row, in grid order.
QStringList texts(const AllocationRows& rows) {
    QStringList out;
    for (const AllocationRow& row : rows)
        out << row.elementID + u'=' + row.subsystem;
    return out;
}

// The OK's write: the allocation saved with the status the route gives the step, one transaction.
// Returns the status the step keeps.
qint16 saveWithStatus(qint16 statusAtOpening, const AllocationRows& functions, const AllocationRows& datastores) {
    // Both writes sit in one transaction. If saveAllocation() throws, control leaves before the
    // status is touched and before commit(), and the rollback takes back the rows already written.
    // failedSaveKeepsEverything() rests on this.
    db::Transaction transaction(currentDb());
    saveAllocation(currentDb(), kPass, functions, datastores);
    const qint16 kept = raisePassStepStatus(currentDb(), kPass, PassStep::AllocSubSystems, statusAtOpening);
    transaction.commit();
    return kept;
}

// The reverse of texts(). The split is at the first equals sign and the rest is kept whole, so
// "F1=A" becomes element F1 with sub-system A.
AllocationRows rowsOf(const QStringList& pairs) {
    AllocationRows rows;
    for (const QString& pair : pairs)
        rows.push_back({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
    return rows;
}

} // namespace

// Each test function, and each data row of one, gets its own database from init(). The usual path
// is: store an allocation, let fill() build the scratch tables from it, change rows with write(),
// read them back with rows() and hand them to saveWithStatus(). stored() and statusOf() then read
// the permanent tables. The steps are joined by the database alone, so their order matters: rows
// stored after fill() would not show in the grids.
class TestAllocSubSysData : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void openingReplacesTablesLeftBehind();
    void refusal_data();
    void refusal();
    void subsystemLookUp_data();
    void subsystemLookUp();
    void writeRow_data();
    void writeRow();
    void tableDroppedMeanwhileIsRestored();
    void save_data();
    void save();
    void moveDropsModuleAllocationOfOldSubsystem();
    void failedSaveKeepsEverything();

private:
    // The sorted "element|subsystem" rows of the stored allocation of the test's physical sub-sets.
    QStringList stored() const;
    // The status comes back as text, which is why the tests compare it with strings such as "3".
    QString statusOf(qint16 pass) const {
        return db_->scalar("select status from PhysicalSystem where physicalSystemID = ?", {pass});
    }

    // Declared before fx_, which is built on *db_: members are destroyed in reverse order, so the
    // fixture goes first even without cleanup().
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
};

// Functions F1.1.1 F1.1.2 F1.1.3 F1.2.1 F2.1.1 and data stores D1 D2 in ArchA. Physical sub-set 7
// on it with sub-systems "Pump station" (S1), "Elosztó hálózat" (S2) and "O'Neill \"HQ\"" (S3);
// physical sub-set 8 on the same functional sub-set with its own sub-system S8, also called
// "Pump station".
void TestAllocSubSysData::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    fx_->addFass("ArchA", "Water network", 9, {0, 5, 0, 2, 0, 0});
    // The fourth value is the status. Sub-set 7 starts at 1, low enough for the OK to raise it,
    // and sub-set 8 at 4, which save() checks is left alone.
    fx_->insert("PhysicalSystem", {kPass, "Plant", "", 1, "ArchA"});
    fx_->insert("PhysicalSystem", {kOtherPass, "Other plant", "", 4, "ArchA"});
    fx_->insert("SubSystem", {"S1", kPass, "Pump station", "undefined"});
    fx_->insert("SubSystem", {"S2", kPass, "Elosztó hálózat", "undefined"});
    fx_->insert("SubSystem", {"S3", kPass, "O'Neill \"HQ\"", "undefined"});
    // The same name as S1 on purpose: a look-up by name that left out the physical sub-set would
    // find both.
    fx_->insert("SubSystem", {"S8", kOtherPass, "Pump station", "undefined"});
    // This row belongs to sub-set 8 and must outlive each save of sub-set 7, so "F1.1.1|S8" closes
    // the expected lists of stored rows.
    fx_->insert("RelationSubsystemElement", {"F1.1.1", "S8"});
}

void TestAllocSubSysData::cleanup() {
    fx_.reset();
    db_.reset();
}

QStringList TestAllocSubSysData::stored() const {
    QStringList rows;
    // Rows of both physical sub-sets are read, so damage to the other one shows. The sort is by
    // sub-system first: "D2|S1" comes before "D1|S2", and expected lists must follow that order.
    db::Recordset rs = currentDb().openRecordset(
        "select elementID, subsystemID from RelationSubsystemElement order by subsystemID, elementID");
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + u'|' + rs.field(1).toString();
    return rows;
}

void TestAllocSubSysData::opening_data() {
    QTest::addColumn<QStringList>("allocation"); // stored rows "element|subsystemID" of pass 7
    QTest::addColumn<QString>("fass");           // the functional sub-set the step reads
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QStringList>("datastores");

    const QString na = kNotAllocated;
    QTest::newRow("nothing stored") << QStringList{} << "ArchA"
                                    << QStringList{"F1.1.1=" + na, "F1.1.2=" + na, "F1.1.3=" + na,
                                                   "F1.2.1=" + na, "F2.1.1=" + na}
                                    << QStringList{"D1=" + na, "D2=" + na};
    // The stored allocation holds sub-system IDs and the grid shows names: "F1.1.2|S2" opens as
    // "F1.1.2=Elosztó hálózat".
    QTest::newRow("stored, by the sub-systems' present names")
        << QStringList{"F1.1.2|S2", "F2.1.1|S3", "D2|S1"} << "ArchA"
        << QStringList{"F1.1.1=" + na, "F1.1.2=Elosztó hálózat", "F1.1.3=" + na, "F1.2.1=" + na,
                       "F2.1.1=O'Neill \"HQ\""}
        << QStringList{"D1=" + na, "D2=Pump station"};
    // Element IDs compare without regard to letter case, as in every other table.
    QTest::newRow("an allocation spelt in another letter case")
        << QStringList{"f1.1.3|S1", "d1|S2"} << "ArchA"
        << QStringList{"F1.1.1=" + na, "F1.1.2=" + na, "F1.1.3=Pump station", "F1.2.1=" + na, "F2.1.1=" + na}
        << QStringList{"D1=Elosztó hálózat", "D2=" + na};
    // The first expected function is only a placeholder, replaced in opening(), which recognises
    // this row by its tag. Change the tag in both places or the row fails.
    QTest::newRow("an element allocated twice keeps one row")
        << QStringList{"F1.1.1|S1", "F1.1.1|S2", "D1|S3"} << "ArchA"
        << QStringList{"F1.1.1=" + na, "F1.1.2=" + na, "F1.1.3=" + na, "F1.2.1=" + na, "F2.1.1=" + na}
        << QStringList{"D1=O'Neill \"HQ\"", "D2=" + na};
    // The list of elements comes from the functional sub-set and the stored rows only supply
    // names, so F3.1.1 and D3 add nothing.
    QTest::newRow("an element no longer in the functional sub-set is not shown")
        << QStringList{"F3.1.1|S1", "D3|S1"} << "ArchA"
        << QStringList{"F1.1.1=" + na, "F1.1.2=" + na, "F1.1.3=" + na, "F1.2.1=" + na, "F2.1.1=" + na}
        << QStringList{"D1=" + na, "D2=" + na};
    QTest::newRow("no functional sub-set")
        << QStringList{"F1.1.1|S1"} << "" << QStringList{} << QStringList{};
}

void TestAllocSubSysData::opening() {
    QFETCH(QStringList, allocation);
    QFETCH(QString, fass);
    QFETCH(QStringList, functions);
    QFETCH(QStringList, datastores);
    // These go in before fill(), which reads the stored allocation once to build the tables.
    for (const QString& row : allocation)
        fx_->insert("RelationSubsystemElement", {row.section(u'|', 0, 0), row.section(u'|', 1)});

    scratchTables().fill(kPass, fass);

    const AllocationRows f = scratchTables().rows(AllocationGrid::Functions);
    const AllocationRows d = scratchTables().rows(AllocationGrid::Datastores);
    // Either name is accepted for F1.1.1. The value found is then copied into the expectation, so
    // the comparison below still checks that there is one row for it and that the other four are
    // right.
    if (QTest::currentDataTag() == QLatin1String("an element allocated twice keeps one row")) {
        // Which of the two rows the database returns first is its own affair.
        QVERIFY(f[0].subsystem == "Pump station" || f[0].subsystem == "Elosztó hálózat");
        functions[0] = texts(f)[0];
    }
    QCOMPARE(texts(f), functions);
    QCOMPARE(texts(d), datastores);
    // The third table is a working table of fill() and must be gone when it returns; this is also
    // why drop() later counts two tables and not three.
    QVERIFY(!currentDb().tableExists(kAllocationTmpTable));
}

void TestAllocSubSysData::openingReplacesTablesLeftBehind() {
    // A crash left the three tables behind, one of them of another shape.
    db_->exec(
        "create table __aux1 (function_datastore varchar(50) primary key, module varchar(50), extra int)");
    db_->exec("insert into __aux1 values ('F9.9.9', 'Gone', 1)");
    scratchTables().make(kDatastoreTable);
    db_->exec("insert into __aux2 values ('D9', 'Gone')");
    scratchTables().make(kAllocationTmpTable);
    db_->exec("insert into __tmp values ('F1.1.1', 'Gone')");
    fx_->insert("RelationSubsystemElement", {"F1.1.2", "S1"});

    // fill() has to replace the tables and not merely add to them: F9.9.9 and D9 would otherwise
    // stay in the grids, and the old three-column __aux1 would refuse rows of two values.
    scratchTables().fill(kPass, "ArchA");

    const QString na = kNotAllocated;
    QCOMPARE(
        texts(scratchTables().rows(AllocationGrid::Functions)),
        (QStringList{"F1.1.1=" + na, "F1.1.2=Pump station", "F1.1.3=" + na, "F1.2.1=" + na, "F2.1.1=" + na}));
    QCOMPARE(texts(scratchTables().rows(AllocationGrid::Datastores)),
             (QStringList{"D1=" + na, "D2=" + na}));
    QVERIFY(!currentDb().tableExists(kAllocationTmpTable));
    // The new tables compare their keys without regard to letter case.
    db_->exec("insert or ignore into __aux1 values ('f1.1.1', 'x')");
    // 'f1.1.1' collides with the key F1.1.1 and is ignored, which leaves the five functions. With
    // a case-sensitive key the count would be 6.
    QCOMPARE(db_->count("select count(*) from __aux1"), 5);
}

void TestAllocSubSysData::refusal_data() {
    QTest::addColumn<bool>("hasSubSystems");
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QStringList>("datastores");
    // The two results are separate because an incomplete allocation is refused only if there is a
    // sub-system to allocate to.
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("refused");
    const QString na = kNotAllocated;
    QTest::newRow("all allocated") << true << QStringList{"F1=A", "F2=B"} << QStringList{"D1=A"} << true
                                   << false;
    QTest::newRow("a function left") << true << QStringList{"F1=A", "F2=" + na} << QStringList{"D1=A"}
                                     << false << true;
    QTest::newRow("a data store left")
        << true << QStringList{"F1=A"} << QStringList{"D1=" + na} << false << true;
    // The one case where both results are false: the allocation is incomplete, yet refusing the OK
    // would leave the user no way to satisfy it.
    QTest::newRow("left, but no sub-system to allocate to")
        << false << QStringList{"F1=" + na} << QStringList{"D1=" + na} << false << false;
    QTest::newRow("no data stores at all") << true << QStringList{"F1=A"} << QStringList{} << true << false;
    // Completeness means that no row bears the marker, so empty lists are complete.
    QTest::newRow("nothing at all") << true << QStringList{} << QStringList{} << true << false;
    // Only the marker itself counts; a name no sub-system bears passes.
    QTest::newRow("the marker in other letter case")
        << true << QStringList{"F1=Not Allocated"} << QStringList{} << true << false;
    QTest::newRow("a name no sub-system bears")
        << true << QStringList{"F1=Gone"} << QStringList{} << true << false;
}

void TestAllocSubSysData::refusal() {
    QFETCH(bool, hasSubSystems);
    QFETCH(QStringList, functions);
    QFETCH(QStringList, datastores);
    QFETCH(bool, complete);
    QFETCH(bool, refused);
    QCOMPARE(isAllocationComplete(rowsOf(functions), rowsOf(datastores)), complete);
    QCOMPARE(allocationRefused(hasSubSystems, rowsOf(functions), rowsOf(datastores)), refused);
}

// Three answers are checked for each name: the ID found, acceptance from the dialog and acceptance
// of a paste. They agree except for the marker, which has no ID but may be chosen in the dialog to
// take an allocation back.
void TestAllocSubSysData::subsystemLookUp_data() {
    QTest::addColumn<qint16>("pass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("accepted");      // from the dialog
    QTest::addColumn<bool>("pasteAccepted"); // from the clipboard
    QTest::newRow("as stored") << kPass << "Pump station"
                               << "S1" << true << true;
    // SQLite's built-in NOCASE folds ASCII letters only, so Ó and Á match ó and á only if the
    // look-up folds case by a wider rule.
    QTest::newRow("other letter case, Hungarian letters") << kPass << "ELOSZTÓ HÁLÓZAT"
                                                          << "S2" << true << true;
    QTest::newRow("apostrophe and quotes") << kPass << "O'Neill \"HQ\""
                                           << "S3" << true << true;
    QTest::newRow("with blanks around it") << kPass << "  Pump station "
                                           << "S1" << true << true;
    // With kPass this name gives S1, with kOtherPass S8: the physical sub-set is part of the
    // search.
    QTest::newRow("the same name in the other physical sub-set") << kOtherPass << "Pump station"
                                                                 << "S8" << true << true;
    QTest::newRow("a name no sub-system bears") << kPass << "Reservoir"
                                                << "" << false << false;
    QTest::newRow("blanks only") << kPass << "   "
                                 << "" << false << false;
    // Pasting the marker is refused although the dialog accepts it. The exact spelling counts:
    // "Not Allocated" below is treated like an unknown name and refused from both sources.
    QTest::newRow("the marker") << kPass << kNotAllocated << "" << true << false;
    QTest::newRow("the marker in other letter case") << kPass << "Not Allocated"
                                                     << "" << false << false;
}

void TestAllocSubSysData::subsystemLookUp() {
    QFETCH(qint16, pass);
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(bool, accepted);
    QFETCH(bool, pasteAccepted);
    QCOMPARE(getSubSystemIDBySubSystemName(currentDb(), pass, name), id);
    // The last argument tells whether the marker is allowed: true for the dialog, false for the
    // clipboard.
    QCOMPARE(acceptsSubsystemName(currentDb(), pass, name, true), accepted);
    QCOMPARE(acceptsSubsystemName(currentDb(), pass, name, false), pasteAccepted);
}

void TestAllocSubSysData::writeRow_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    const QString na = kNotAllocated;
    const int f = int(AllocationGrid::Functions), d = int(AllocationGrid::Datastores);
    // writeRow() stores F1.1.1 under S2 before filling, so the function grid opens with "Elosztó
    // hálózat" in its first row, and a write to F1.1.2 must leave that as it is.
    QTest::newRow("a function") << f << "F1.1.2"
                                << "Pump station"
                                << QStringList{"F1.1.1=Elosztó hálózat", "F1.1.2=Pump station",
                                               "F1.1.3=" + na, "F1.2.1=" + na, "F2.1.1=" + na};
    QTest::newRow("back to not allocated")
        << f << "F1.1.1" << na
        << QStringList{"F1.1.1=" + na, "F1.1.2=" + na, "F1.1.3=" + na, "F1.2.1=" + na, "F2.1.1=" + na};
    QTest::newRow("a data store, the name trimmed")
        << d << "D2"
        << " O'Neill \"HQ\" " << QStringList{"D1=" + na, "D2=O'Neill \"HQ\""};
    // The element is found without regard to case, but the row keeps its own spelling: writing to
    // "d1" changes D1 and adds no second row.
    QTest::newRow("the element in other letter case")
        << d << "d1"
        << "Pump station" << QStringList{"D1=Pump station", "D2=" + na};
    // The name must come back whole, all 60 characters. No sub-system bears it either: write()
    // takes the text as given, and checking names is the task of acceptsSubsystemName().
    const QString longName = QString(60, u'ő');
    QTest::newRow("a name over 50 characters")
        << d << "D1" << longName << QStringList{"D1=" + longName, "D2=" + na};
}

void TestAllocSubSysData::writeRow() {
    QFETCH(int, grid);
    QFETCH(QString, element);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    fx_->insert("RelationSubsystemElement", {"F1.1.1", "S2"});
    scratchTables().fill(kPass, "ArchA");
    const auto g = AllocationGrid(grid);
    const AllocationRows before = scratchTables().rows(g);

    // The rows as shown go along so that write() can rebuild a table that has vanished; here the
    // table stands and they are not needed for that. The result must equal the row as read back,
    // trimmed name included.
    const AllocationRow written = scratchTables().write(g, before, element, name);

    const AllocationRows after = scratchTables().rows(g);
    QCOMPARE(texts(after), rows);
    const auto it = std::find_if(after.begin(), after.end(), [&](const AllocationRow& r) {
        return r.elementID.compare(element, Qt::CaseInsensitive) == 0;
    });
    // This has to come before the comparison, which dereferences the iterator.
    QVERIFY(it != after.end());
    QCOMPARE(written, *it);
}

void TestAllocSubSysData::tableDroppedMeanwhileIsRestored() {
    scratchTables().fill(kPass, "ArchA");
    scratchTables().write(AllocationGrid::Functions, {}, "F1.1.1", "Pump station");
    // These lists become the only copy of the unsaved edit to F1.1.1: it is not in the stored
    // allocation, and the drop below removes the table that holds it.
    const AllocationRows shown = scratchTables().rows(AllocationGrid::Functions);
    const AllocationRows shownStores = scratchTables().rows(AllocationGrid::Datastores);
    // Another window leaves its step by confirmExit, which drops the scratch tables.
    QCOMPARE(scratchTables().drop(), 2);

    // write() finds no table, rebuilds it from the rows shown and then changes F1.1.2. Had it
    // refilled from the stored allocation, F1.1.1 would be back at the marker.
    const AllocationRow row =
        scratchTables().write(AllocationGrid::Functions, shown, "F1.1.2", "Elosztó hálózat");
    QCOMPARE(row, (AllocationRow{"F1.1.2", "Elosztó hálózat"}));
    const QString na = kNotAllocated;
    QCOMPARE(texts(scratchTables().rows(AllocationGrid::Functions)),
             (QStringList{"F1.1.1=Pump station", "F1.1.2=Elosztó hálózat", "F1.1.3=" + na, "F1.2.1=" + na,
                          "F2.1.1=" + na}));

    // The save restores the data stores' table the same way, so no allocation is lost.
    AllocationRows functions = scratchTables().rows(AllocationGrid::Functions);
    for (AllocationRow& r : functions)
        r.subsystem = "Pump station";
    // The rows in memory and the table are given the same name, so the expected result holds
    // whichever of the two the save takes the functions from.
    db_->exec("update __aux1 set module = 'Pump station'");
    // The data stores' table is still missing at this point, because write() restored only the
    // functions' one. D1 and D2 can therefore reach the stored allocation only through the rows
    // passed in.
    AllocationRows stores = shownStores;
    stores[0].subsystem = "Pump station";
    stores[1].subsystem = "Elosztó hálózat";
    saveWithStatus(1, functions, stores);
    QCOMPARE(stored(), (QStringList{"D1|S1", "F1.1.1|S1", "F1.1.2|S1", "F1.1.3|S1", "F1.2.1|S1", "F2.1.1|S1",
                                    "D2|S2", "F1.1.1|S8"}));
}

void TestAllocSubSysData::save_data() {
    QTest::addColumn<QStringList>("before");  // stored rows "element|subsystemID" added to the fixture
    QTest::addColumn<QStringList>("scratch"); // "element=name" written into the scratch tables
    QTest::addColumn<QString>("sql");         // a change made in another window before the OK
    QTest::addColumn<qint16>("statusAtOpening");
    QTest::addColumn<QStringList>("after"); // the whole RelationSubsystemElement afterwards
    QTest::addColumn<QString>("status");    // of the physical sub-set afterwards

    const QStringList all{"F1.1.1=Pump station",   "F1.1.2=Pump station", "F1.1.3=Elosztó hálózat",
                          "F1.2.1=O'Neill \"HQ\"", "F2.1.1=Pump station", "D1=Elosztó hálózat",
                          "D2=Pump station"};
    // The same seven pairs by ID, in the order of stored(): S1 gets D2, F1.1.1, F1.1.2 and F2.1.1,
    // S2 gets D1 and F1.1.3, S3 gets F1.2.1. The last row is the fixture's own for sub-set 8.
    const QStringList allRows{"D2|S1", "F1.1.1|S1", "F1.1.2|S1", "F2.1.1|S1",
                              "D1|S2", "F1.1.3|S2", "F1.2.1|S3", "F1.1.1|S8"};
    QTest::newRow("one row per element, status raised to 3")
        << QStringList{} << all << "" << qint16(1) << allRows << "3";
    // The stored status and the one at opening are both 5, so the step has nothing to raise.
    QTest::newRow("status 3 or more stays")
        << QStringList{} << all << "update PhysicalSystem set status = 5 where physicalSystemID = 7"
        << qint16(5) << allRows << "5";
    // F3.1.1 is in neither grid, yet its row goes: the save clears the allocation of all the
    // sub-systems of this physical sub-set, not just the rows of elements it is about to write.
    QTest::newRow("the earlier allocation and rows of gone elements are replaced")
        << QStringList{"F1.1.1|S2", "D1|S3", "F3.1.1|S1"} << all << "" << qint16(1) << allRows << "3";
    // Five elements are left unallocated and the status still rises to 3. The save does not test
    // completeness; that is decided beforehand by allocationRefused().
    QTest::newRow("names in other letter case find their sub-system")
        << QStringList{} << QStringList{"F1.1.1=PUMP STATION", "D1=elosztó HÁLÓZAT"} << "" << qint16(1)
        << QStringList{"F1.1.1|S1", "D1|S2", "F1.1.1|S8"} << "3";
    // F1.1.2 was stored under S1 and ends with no row: the old one is cleared and "Reservoir"
    // leads to no sub-system, so nothing replaces it.
    QTest::newRow("not allocated and unknown names write nothing")
        << QStringList{"F1.1.2|S1"} << QStringList{"F1.1.1=" + kNotAllocated, "F1.1.2=Reservoir"} << ""
        << qint16(1) << QStringList{"F1.1.1|S8"} << "3";
    // Names are turned into IDs at the save and not when the row is edited. With S1 gone, "Pump
    // station" matches nothing in this sub-set, and S8 of the other one is not taken instead.
    QTest::newRow("a sub-system deleted meanwhile")
        << QStringList{} << QStringList{"F1.1.1=Pump station", "D1=Pump station"}
        << "delete from SubSystem where subsystemID = 'S1'" << qint16(1) << QStringList{"F1.1.1|S8"} << "3";
    // The match by name gives one stored row per sub-system found, so F1.1.1 lands under both S1
    // and S4. Code that reads the allocation has to cope with an element that occurs twice.
    QTest::newRow("two sub-systems of one name each get the element")
        << QStringList{} << QStringList{"F1.1.1=Pump station"}
        << "insert into SubSystem values ('S4', 7, 'Pump station', 'undefined')" << qint16(1)
        << QStringList{"F1.1.1|S1", "F1.1.1|S4", "F1.1.1|S8"} << "3";
}

void TestAllocSubSysData::save() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, scratch);
    QFETCH(QString, sql);
    QFETCH(qint16, statusAtOpening);
    QFETCH(QStringList, after);
    QFETCH(QString, status);
    for (const QString& row : before)
        fx_->insert("RelationSubsystemElement", {row.section(u'|', 0, 0), row.section(u'|', 1)});
    scratchTables().fill(kPass, "ArchA");
    for (const QString& pair : scratch) {
        const QString element = pair.section(u'=', 0, 0);
        // The first letter picks the grid: F for functions, anything else for data stores.
        const AllocationGrid grid =
            element.startsWith(u'F') ? AllocationGrid::Functions : AllocationGrid::Datastores;
        scratchTables().write(grid, {}, element, pair.section(u'=', 1));
    }
    // Run after the scratch rows are written and before the save, so the change meets an
    // allocation that was edited without knowing of it.
    if (!sql.isEmpty())
        db_->exec(sql);
    const AllocationRows functions = scratchTables().rows(AllocationGrid::Functions);
    const AllocationRows datastores = scratchTables().rows(AllocationGrid::Datastores);

    const qint16 kept = saveWithStatus(statusAtOpening, functions, datastores);

    QCOMPARE(stored(), after);
    QCOMPARE(statusOf(kPass), status);
    // A raised status is reported as 3. Otherwise the value handed in comes back: 5 at opening
    // gives 5.
    QCOMPARE(kept, status == "3" ? qint16(3) : statusAtOpening);
    QCOMPARE(statusOf(kOtherPass), QString("4"));
    // The scratch tables stay, empty.
    QCOMPARE(db_->count("select count(*) from __aux1"), 0);
    QCOMPARE(db_->count("select count(*) from __aux2"), 0);
}

// Modules M1 of S1 and M2 of S2, M8 of the other physical sub-set's S8, each with elements placed.
void TestAllocSubSysData::moveDropsModuleAllocationOfOldSubsystem() {
    fx_->insert("Module", {"M1", "Pumps", "S1"});
    fx_->insert("Module", {"M2", "Pipes", "S2"});
    fx_->insert("Module", {"M8", "Pumps", "S8"});
    // The first entry is spelt out as a tuple to fix the element type; the braced ones after it
    // convert to that type.
    for (const auto& [element, sub, module] :
         {std::tuple{"F1.1.1", "S1", "M1"}, {"F1.1.2", "S1", "M1"}, {"D1", "S2", "M2"}, {"D2", "S2", "M2"}}) {
        fx_->insert("RelationSubsystemElement", {element, sub});
        fx_->insert("RelationModuleElement", {element, module});
    }
    // The same function in a module of the other sub-set. Clearing by element alone would wrongly
    // remove this row.
    fx_->insert("RelationModuleElement", {"F1.1.1", "M8"});
    scratchTables().fill(kPass, "ArchA");
    // F1.1.1 moves to S2, F1.1.2 stays in S1, D1 loses its sub-system, D2 stays in S2.
    scratchTables().write(AllocationGrid::Functions, {}, "F1.1.1", "Elosztó hálózat");
    scratchTables().write(AllocationGrid::Datastores, {}, "D1", kNotAllocated);

    saveWithStatus(1, scratchTables().rows(AllocationGrid::Functions),
                   scratchTables().rows(AllocationGrid::Datastores));

    // M1 belongs to S1, so F1.1.1 loses it on moving to S2, while F1.1.2 stays and keeps it. D1
    // loses M2 along with its sub-system, and D2 keeps it.
    QCOMPARE(tableRows("RelationModuleElement"),
             (QSet<QString>{"RelationModuleElement|F1.1.2|M1", "RelationModuleElement|D2|M2",
                            "RelationModuleElement|F1.1.1|M8"}));
}

void TestAllocSubSysData::failedSaveKeepsEverything() {
    fx_->insert("Module", {"M1", "Pumps", "S1"});
    fx_->insert("RelationSubsystemElement", {"F1.1.1", "S1"});
    fx_->insert("RelationModuleElement", {"F1.1.1", "M1"});
    scratchTables().fill(kPass, "ArchA");
    scratchTables().write(AllocationGrid::Functions, {}, "F1.1.1", "Elosztó hálózat");
    scratchTables().write(AllocationGrid::Datastores, {}, "D2", "Pump station");
    // Taken after the scratch edits and before the save, so it shows the state the rollback must
    // bring back.
    const QSet<QString> work = workRows();
    const QStringList functions = texts(scratchTables().rows(AllocationGrid::Functions));
    const QStringList datastores = texts(scratchTables().rows(AllocationGrid::Datastores));
    // The data stores' insert fails after the functions' rows went in.
    db_->exec("create trigger refuse before insert on RelationSubsystemElement when new.elementID like 'D%' "
              "begin select raise(abort, 'refused'); end");

    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             saveWithStatus(1, rowsOf(functions), rowsOf(datastores)));

    QCOMPARE(workRows(), work);
    QCOMPARE(statusOf(kPass), QString("1"));
    // A successful save empties the scratch tables, so this shows that the emptying is undone too
    // and the user's edits are still there for another try.
    QCOMPARE(texts(scratchTables().rows(AllocationGrid::Functions)), functions);
    QCOMPARE(texts(scratchTables().rows(AllocationGrid::Datastores)), datastores);
}

// No GUI application is created, so the test runs without a display; a slot that used a widget
// would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestAllocSubSysData)
#include "tst_allocsubsys_data.moc"
