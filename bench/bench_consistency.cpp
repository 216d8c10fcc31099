// Times the consistency check and the terminator and actor step on the sample reference
// architecture repeated 1, 10 and 100 times.
//
// Two sub-sets on each database: "ALL" has every element and data flow chosen (few findings),
// "HALF" every other function, data store, actor and data flow (a finding for most elements). The
// step is opened on "HALF" at status 7 (every element not chosen on offer) and in mode "modify"
// (the elements of the chosen data flows), then every root is checked, added and saved with OK,
// which also opens the overview.

#include "BenchSupport.h"
#include "TestSupport.h"
#include "functional/FassConsistency.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelTerminsActors.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QPushButton>

namespace {

using namespace bench;

void makeSubsets() {
    exec("insert into ArchitectureSubset values ('ALL', 'All', '', 7)");
    exec("insert into RelationArchitectureFunction select 'ALL', functionID from \"Function\"");
    exec("insert into RelationArchitectureDatastore select 'ALL', datastoreID from Datastore");
    exec("insert into RelationArchitectureTerminator select 'ALL', terminatorID from Terminator");
    exec("insert into RelationArchitectureActor select 'ALL', actorID from Actor");
    exec("insert into RelationArchitectureDataflow select 'ALL', dataflowID from Dataflow");

    exec("insert into ArchitectureSubset values ('HALF', 'Half', '', 7)");
    exec("insert into RelationArchitectureFunction select 'HALF', functionID from \"Function\" where rowid % "
         "2 = 0");
    exec("insert into RelationArchitectureDatastore select 'HALF', datastoreID from Datastore where rowid % "
         "2 = 0");
    exec("insert into RelationArchitectureActor select 'HALF', actorID from Actor where rowid % 2 = 0");
    exec("insert into RelationArchitectureDataflow select 'HALF', dataflowID from Dataflow where dataflowID "
         "% 2 = 0");
}

void runScale(int scale) {
    const ScaledDatabase database(scale, "bench.mdb");
    makeSubsets();
    out << "scale " << scale << ": " << count("select count(*) from \"Function\"") << " functions, "
        << count("select count(*) from Dataflow") << " data flows, "
        << count("select count(*) from Terminator") << " terminators, " << count("select count(*) from Actor")
        << " actors (database built in " << qRound(database.buildMs()) << " ms)\n";

    for (const char* id : {"ALL", "HALF"}) {
        QString report;
        const double ms = timed([&] { report = checkFassConsistency(id); });
        out << QString("  consistency check %1: %2 ms, %3 report lines\n")
                   .arg(id, -4)
                   .arg(ms, 0, 'f', 1)
                   .arg(report.count("\r\n"));
    }

    FakeMainWindow main;
    ScriptedBoxes boxes; // no box may come up
    runState().currentFassId = "HALF";

    for (const OpenMode mode : {OpenMode::None, OpenMode::Modify}) {
        frmFassSelTerminsActors* step = nullptr;
        const double opening = timed([&] {
            step = &ui::dialog<frmFassSelTerminsActors>();
            step->initForm(runState().currentFassId, mode);
        });
        auto* tree = step->findChild<ui::TreeView*>("treeUNs");
        const int nodes = tree->count();
        const double adding = timed([&] {
            for (const QString& root : tree->rootKeys())
                tree->setChecked(root, true);
            step->findChild<QPushButton*>("btnAdd")->click();
        });
        const int items = step->findChild<ui::ListBox*>("lstDest")->count();
        const double removing = timed([&] {
            step->findChild<QPushButton*>("btnSelectAll")->click();
            step->findChild<QPushButton*>("btnRemove")->click();
        });
        const int back = tree->count();
        for (const QString& root : tree->rootKeys())
            tree->setChecked(root, true);
        step->findChild<QPushButton*>("btnAdd")->click();
        const double saving = timed([&] { step->findChild<QPushButton*>("btnOk")->click(); });
        out << QString("  terminator step (%1): opening %2 ms (%3 nodes), adding all %4 ms (%5 items), "
                       "removing all %6 ms (%7 nodes back), OK with overview %8 ms\n")
                   .arg(mode == OpenMode::None ? "all not chosen" : "connected")
                   .arg(opening, 0, 'f', 1)
                   .arg(nodes)
                   .arg(adding, 0, 'f', 1)
                   .arg(items)
                   .arg(removing, 0, 'f', 1)
                   .arg(back)
                   .arg(saving, 0, 'f', 1);
        delete ui::existingDialog<frmFassSelTerminsActors>();
        delete ui::existingDialog<frmFassOverviewErrors>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next round starts from the same offer.
        exec("delete from RelationArchitectureTerminator where architectureSubsetID = 'HALF'");
        exec("delete from RelationArchitectureActor where architectureSubsetID = 'HALF'");
        exec("insert into RelationArchitectureActor select 'HALF', actorID from Actor where rowid % 2 = 0");
    }
    if (!boxes.ok())
        out << "  unexpected: " << boxes.report() << "\n";
    out.flush();
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
    QApplication app(argc, argv);
    for (int scale : benchScales(argc, argv))
        runScale(scale);
    return 0;
}
