// Times the terminator and actor step on the sample reference architecture repeated 1, 10 and 100
// times, on a sub-set of every other function, data store, actor and data flow at status 7. The
// step is opened with every element not chosen on offer and in mode "modify" (the elements of the
// chosen data flows), each opening timed five times (the median given); every root is checked and
// added, given back and added again; the save alone is timed as the step makes it (the sub-set's
// check, then its statements in one transaction); and OK saves and opens the overview of errors,
// which runs the consistency check. Each line gives the bare time of the same statements run
// straight through SQLite on the same file.
//
//   bench_terminators [scale ...]      (default: 1 10 100)

#include "StepBench.h"
#include "TestSupport.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelTerminsActorsData.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

namespace {

using namespace bench;

const QString kFass = QStringLiteral("HALF");
const QStringList kTables{QStringLiteral("RelationArchitectureTerminator"),
                          QStringLiteral("RelationArchitectureActor")};

void press(QWidget* step, const char* name) {
    clickButton(*step, QLatin1String(name));
}

void addEveryRoot(QWidget* step) {
    auto* tree = step->findChild<ui::TreeView*>("treeUNs");
    for (const QString& root : tree->rootKeys())
        tree->setChecked(root, true);
    press(step, "btnAdd");
}

// The save: the sub-set's terminators and actors deleted, the list inserted, each kind into its table.
std::function<void()> bareSaving(BareSql& bare, const QStringList& items) {
    QStringList terminators, actors;
    for (const QString& item : items)
        (isActorItem(item) ? actors : terminators) << item;
    const QString terminatorList = jsonList(terminators), actorList = jsonList(actors);
    return [&bare, terminatorList, actorList] {
        bareSave(
            bare, kFass,
            {{QStringLiteral("delete from RelationArchitectureTerminator where architectureSubsetID = ?"),
              {kFass}},
             {QStringLiteral("delete from RelationArchitectureActor where architectureSubsetID = ?"),
              {kFass}},
             {QStringLiteral("insert or ignore into RelationArchitectureTerminator (architectureSubsetID, "
                             "terminatorID) select ?1, value from json_each(?2) order by key"),
              {kFass, terminatorList}},
             {QStringLiteral(
                  "insert or ignore into RelationArchitectureActor (architectureSubsetID, actorID) "
                  "select ?1, value from json_each(?2) order by key"),
              {kFass, actorList}}},
            7);
    };
}

void runScale(int scale) {
    const ScaledDatabase database(scale, "bench.mdb");
    makeHalfSubset();
    out << "scale " << scale << ": " << count("select count(*) from Dataflow") << " data flows, "
        << count("select count(*) from Terminator") << " terminators, " << count("select count(*) from Actor")
        << " actors (database built in " << qRound(database.buildMs()) << " ms)\n";
    BareSql bare(database.path());
    QStringList checks;
    for (const QString& name : kConsistencyQueries)
        checks << storedSql(bare, name);
    const QString unchosenTerminators = storedSql(bare, QStringLiteral("qryTVUnselTerminators"));
    const QString unchosenActors = storedSql(bare, QStringLiteral("qryTVUnselActors"));
    const QString connected = storedSql(bare, QStringLiteral("qryTreeViewAllTerminators"));
    const QString chosen = storedSql(bare, QStringLiteral("qrySelectedTandA"));
    const QString description = elementDescriptionSql(false);

    FakeMainWindow main;
    ScriptedBoxes boxes; // no box may come up
    // The program's main window has laid out its texts long before any step opens, which loads
    // the font database (about 10 ms, once a process); here the step would be the first window of
    // the process, so the fonts are loaded before the timings, as the main window would have.
    QFontMetrics(QApplication::font()).height();
    runState().currentFassId = kFass;

    for (const OpenMode mode : {OpenMode::None, OpenMode::Modify}) {
        const QString what =
            mode == OpenMode::None ? QStringLiteral("all not chosen") : QStringLiteral("connected");
        frmFassSelTerminsActors* step = nullptr;
        compareOpen(
            QStringLiteral("terminator step (%1): open").arg(what),
            [&] {
                step = &ui::dialog<frmFassSelTerminsActors>();
                step->initForm(kFass, mode);
            },
            [&] {
                boxes.expect(kAskSaveWorkText, ui::kAppTitle, ui::Answer::No);
                step->close();
                settle();
            },
            [&] {
                // The sub-set's status, then each stored query's text looked up and run.
                bare.run(QStringLiteral(" select status  FROM ArchitectureSubset   where architectureSubsetID = ? "),
                         {{kFass}});
                const auto stored = [&](const QString& name, const QString& sql) {
                    bare.run(QStringLiteral("select parameters, sqlText from StoredQuery where name = ?"), {{name}});
                    bare.run(sql, {{kFass}});
                };
                if (mode == OpenMode::None) {
                    stored(QStringLiteral("qryTVUnselTerminators"), unchosenTerminators);
                    stored(QStringLiteral("qryTVUnselActors"), unchosenActors);
                } else {
                    stored(QStringLiteral("qryTreeViewAllTerminators"), connected);
                }
                stored(QStringLiteral("qrySelectedTandA"), chosen);
            });
        compare(
            QStringLiteral("terminator step (%1): add all").arg(what), [&] { addEveryRoot(step); },
            [&] { bare.run(description, {{QStringLiteral("T1")}}); });
        const QStringList items = step->findChild<ui::ListBox*>("lstDest")->itemTexts();
        compare(
            QStringLiteral("terminator step (%1): remove all").arg(what),
            [&] {
                press(step, "btnSelectAll");
                press(step, "btnRemove");
            },
            [&] { bare.run(description, {{QStringLiteral("T1")}}); });
        addEveryRoot(step);
        compareSave(
            QStringLiteral("terminator step (%1): save %2 items").arg(what).arg(items.size()), bare, kFass,
            kTables,
            [&] {
                stepSave(kFass, [&](db::Database& db) {
                    saveTerminatorsAndActors(db, kFass, items);
                    raiseArchitectureSubsetStatus(db, kFass, 7,
                                                  ArchitectureSubsetStatus::terminatorsActorsSaved);
                });
            },
            bareSaving(bare, items), kSaveRounds);
        compareSave(
            QStringLiteral("terminator step (%1): OK with the overview opening").arg(what), bare, kFass,
            kTables, [&] { press(step, "btnOk"); },
            [&, save = bareSaving(bare, items)] {
                save();
                for (const QString& sql : checks)
                    bare.run(sql, {{kFass}});
            });
        delete ui::existingDialog<frmFassSelTerminsActors>();
        delete ui::existingDialog<frmFassOverviewErrors>();
        settle();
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
    return runBench<QApplication>(argc, argv, runScale);
}
