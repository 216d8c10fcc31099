// Times the allocation to sub-systems on the sample reference architecture repeated 1, 10 and 100
// times: a complete functional sub-set of every function and data store, a physical sub-set on it
// with 50 sub-systems and every element already allocated (round robin).
//
// - open: initForm, which makes the scratch tables from the stored allocation and fills both grids;
// - paste: Ctrl+C on the first function, then Ctrl+V on each of the next 1000 rows of the
//   functions grid (fewer when the sub-set has fewer functions), key by key as a user would;
// - save: OK, which writes the allocation with the status in one transaction and opens the module
//   step (the bare side runs the module step's reads too); and the save alone, through the step's
//   data function.
// Each is printed beside the bare time of the same statements run straight on the same database
// file through SQLite's own interface, so the ratio shows what the program adds.

#include "BenchSupport.h"
#include "TestSupport.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "physical/frmPassOvwModules.h"
#include "physical/frmPassOvwModulesData.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using namespace bench;

constexpr int kSubsystems = 50;
constexpr int kPastes = 1000;
constexpr qint16 kPass = 1;

// Bare SQLite: a second connection to the same file, made for each scale; every statement text
// run as it stands, rows stepped through and dropped.
BareSql* bareDb = nullptr;

void bare(const QString& sql) {
    bareDb->exec(sql);
}

void makeWork() {
    db::Database& db = currentDb();
    db.executeRaw("insert into ArchitectureSubset values ('ArchBench', 'Bench', '', 9)");
    db.executeRaw(
        "insert into RelationArchitectureFunction select 'ArchBench', functionID from \"Function\"");
    db.executeRaw("insert into RelationArchitectureDatastore select 'ArchBench', datastoreID from Datastore");
    db.executeRaw(
        "insert into PhysicalSystem (physicalSystemID, name, description, status, architectureSubsetID) "
        "values (1, 'Bench plant', '', 3, 'ArchBench')");
    for (int s = 1; s <= kSubsystems; ++s)
        db.executeRaw("insert into SubSystem values (?, 1, ?, 'undefined')",
                      {QString("Sub-%1").arg(s), QString("Subsystem %1").arg(s)});
    // Every element allocated, round robin over the sub-systems.
    db.executeRaw("insert into RelationSubsystemElement select e.id, 'Sub-' || (1 + e.n % 50) from "
                  "(select functionID as id, rowid as n from \"Function\" union all "
                  " select datastoreID, rowid from Datastore) as e");
}

// The step's check that its physical sub-set is still there, made as it opens and before each write.
void bareHeader() {
    bare("select name, architectureSubsetID, status from PhysicalSystem where physicalSystemID = 1");
}

// The opening's statements, run bare.
void bareOpening() {
    bareHeader();
    bare("select subsystemId from SubSystem where physicalSystemID = 1");
    bare("begin immediate");
    for (const char* t : {"__aux1", "__aux2", "__tmp"}) {
        bare(QString("drop table if exists %1").arg(t));
        bare(QString(
                 "create table %1 (function_datastore varchar(50) COLLATE NOCASE not null constraint pk_%1 "
                 "primary key, module varchar(50) COLLATE NOCASE)")
                 .arg(t));
    }
    bare("insert or ignore into __aux1 select functionID, 'not allocated' from RelationArchitectureFunction "
         "where architectureSubsetID = 'ArchBench'");
    bare(
        "insert or ignore into __aux2 select datastoreID, 'not allocated' from RelationArchitectureDatastore "
        "where architectureSubsetID = 'ArchBench'");
    bare("insert or ignore into __tmp select RSSE.elementID, SS.name from RelationSubsystemElement as RSSE "
         "inner join Subsystem as SS on (RSSE.subsystemID=SS.subsystemID) where SS.physicalSystemID = 1");
    for (const char* t : {"__aux1", "__aux2"})
        bare(QString("update or ignore %1 set module = __tmp.module from __tmp where %1.function_datastore = "
                     "__tmp.function_datastore")
                 .arg(t));
    bare("drop table __tmp");
    bare("commit");
    bare("select function_datastore, module from __aux1 order by function_datastore");
    bare("select function_datastore, module from __aux2 order by function_datastore");
}

void barePastes(const QStringList& elements) {
    for (const QString& e : elements) {
        bare(
            QString("select subsystemid from SubSystem where physicalSystemID = 1 and name = 'Subsystem 7'"));
        bare(QString("update or ignore __aux1 set module = 'Subsystem 7' where function_datastore = '%1'")
                 .arg(e));
        bare(QString("select function_datastore, module from __aux1 where function_datastore = '%1'").arg(e));
    }
}

// The save's statements; OK makes them after checking the sub-set in the same transaction.
void bareSave(bool checked) {
    bare("begin immediate");
    if (checked)
        bareHeader();
    for (const char* t : {"__aux1", "__aux2"})
        bare(QString("select 1 from sqlite_master where type = 'table' and name = '%1' collate nocase").arg(t));
    bare("delete from RelationSubsystemElement where subsystemID in (select subsystemID from SubSystem where "
         "physicalSystemID = 1)");
    for (const char* t : {"__aux1", "__aux2"})
        bare(QString("insert or ignore into RelationSubsystemElement (elementID, subsystemID) select "
                     "aux.function_datastore, SS.subsystemID from %1 as aux inner join SubSystem as SS on "
                     "(aux.module = SS.name and SS.physicalSystemID = 1)")
                 .arg(t));
    bare("delete from RelationModuleElement where moduleID in (select M.moduleID from Module as M inner join "
         "SubSystem as S on (M.subsystemID = S.subsystemID) where S.physicalSystemID = 1) and not exists "
         "(select 1 "
         "from Module as M2 inner join RelationSubsystemElement as R on (R.subsystemID = M2.subsystemID) "
         "where "
         "M2.moduleID = RelationModuleElement.moduleID and R.elementID = RelationModuleElement.elementID)");
    bare("delete from __aux1");
    bare("delete from __aux2");
    bare(
        "update PhysicalSystem set status = 3 where physicalSystemID = 1 and (status is null or status < 3)");
    bare("commit");
}

// OK: the save, then the module step opens (its sub-set checked, its tree's stored query looked up
// and run, its grid read).
void bareSaveAndModuleStep(const QString& treeSql) {
    bareSave(true);
    bareHeader();
    bare("select parameters, sqlText from StoredQuery where name = 'qryEleUnderSub'");
    bare(treeSql);
    bareDb->run(kModuleGridSql, {{QStringLiteral("1")}});
}

// A key pressed and released at the grid's view. The paste is timed over a thousand keys: sent
// through the window, each would also bring the window's repaint into the time of the paste.
void key(ui::Grid* grid, Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QTest::keyPress(grid->view(), k, modifiers);
    QTest::keyRelease(grid->view(), k, modifiers);
}

void runScale(int scale) {
    const ScaledDatabase database(scale, "velmo_s.mdb");
    makeWork();
    const int functions = count("select count(*) from \"Function\"");
    const int datastores = count("select count(*) from Datastore");
    out << "scale " << scale << ": " << functions << " functions, " << datastores << " data stores, "
        << kSubsystems << " sub-systems (database built in " << qRound(database.buildMs()) << " ms)\n";

    FakeMainWindow main;
    ScriptedBoxes boxes; // no box may come up
    runState().currentPassId = kPass;
    BareSql bareConnection(database.path());
    bareDb = &bareConnection;

    frmPassOvwAllocSubSys* step = nullptr;
    const double opening = timed([&] {
        step = &ui::dialog<frmPassOvwAllocSubSys>();
        step->initForm(kPass);
        settle();
    });
    const double bareOpen = timed(bareOpening);
    // The bare run made the tables anew; the step's own are made again so that both start alike.
    step->initForm(kPass);
    settle();

    auto* grid = step->findChild<ui::Grid*>("dbgFunc");
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    key(grid, Qt::Key_C, Qt::ControlModifier);
    const int pastes = std::min(kPastes, grid->rows() - 2);
    QStringList pasted;
    for (int r = 2; r < 2 + pastes; ++r)
        pasted << grid->textMatrix(r, 1);
    const double pasting = timed([&] {
        for (int r = 2; r < 2 + pastes; ++r) {
            grid->setCurrentCell(r, 2);
            key(grid, Qt::Key_V, Qt::ControlModifier);
        }
        settle();
    });
    const QString copied = grid->textMatrix(1, 2);
    const int written = count("select count(*) from __aux1 where module = '" + copied + "'");
    const double barePaste = timed([&] { barePastes(pasted); });
    // The bare pastes wrote another name; the step's pastes are written again so that OK saves them.
    for (const QString& e : pasted)
        currentDb().executeRaw("update __aux1 set module = ? where function_datastore = ?", {copied, e});

    const double saving = timed([&] {
        clickButton(*step, QStringLiteral("btnSubmit"));
        settle();
    });
    const int saved = count("select count(*) from RelationSubsystemElement");
    // The bare save runs on scratch tables filled again the same way.
    bareOpening();
    for (const QString& e : pasted)
        currentDb().executeRaw("update __aux1 set module = ? where function_datastore = ?", {copied, e});
    const QString treeSql = currentDb()
                                .openRecordset("select sqlText from StoredQuery where name = 'qryEleUnderSub'")
                                .field(0)
                                .toString()
                                .replace("{Physical System ID}", "1");
    const double bareSaving = timed([&] { bareSaveAndModuleStep(treeSql); });
    // The save alone, without the window and the module step that OK opens after it.
    bareOpening();
    for (const QString& e : pasted)
        currentDb().executeRaw("update __aux1 set module = ? where function_datastore = ?", {copied, e});
    const AllocationRows functionRows = ScratchTables(currentDb()).rows(AllocationGrid::Functions);
    const AllocationRows datastoreRows = ScratchTables(currentDb()).rows(AllocationGrid::Datastores);
    const double saveAlone =
        timed([&] { saveAllocation(currentDb(), kPass, functionRows, datastoreRows); });
    bareOpening();
    for (const QString& e : pasted)
        currentDb().executeRaw("update __aux1 set module = ? where function_datastore = ?", {copied, e});
    const double bareSaveAlone = timed([] { bareSave(false); });

    line(QStringLiteral("allocation to sub-systems: open"), opening, bareOpen);
    line(QStringLiteral("allocation to sub-systems: paste into %1 rows").arg(pastes), pasting, barePaste);
    line(QStringLiteral("allocation to sub-systems: OK (save, module step opens)"), saving, bareSaving);
    line(QStringLiteral("allocation to sub-systems: save"), saveAlone, bareSaveAlone);
    out << "  " << written << " rows hold the pasted name, " << saved << " allocation rows saved\n";
    if (!boxes.ok())
        out << "  unexpected: " << boxes.report() << "\n";
    out.flush();
    delete ui::existingDialog<frmPassOvwAllocSubSys>();
    delete ui::existingDialog<frmPassOvwModules>();
    settle();
    bareDb = nullptr;
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    return runBench<QApplication>(argc, argv, runScale);
}
