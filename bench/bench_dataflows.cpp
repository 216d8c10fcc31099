// Times the data-flow, data-store and further data-flow steps on the sample architecture repeated
// 1, 10 and 100 times: each step opens, every offered item is moved across, its save alone is
// timed as the step makes it (the sub-set's check, then its statements in one transaction; the
// median of five), and OK saves and opens the next step; then the data-flow and data-store steps
// are opened again with everything saved preloaded and saved once more. The functions of every
// copy of area F1 are chosen, by SQL. Each line gives the bare time of the same statements run
// straight through SQLite on the same file.
//
//   bench_dataflows [scale ...]      (default: 1 10 100)
#include "StepBench.h"
#include "TestSupport.h"
#include "functional/DataStepData.h"
#include "functional/frmFassAdditionDF.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <cstdio>

namespace {

using namespace bench;

// Both sides of each comparison, and countOf, bind this one sub-set key, so the program and the
// plain SQL work on the same rows.
const QString kFass = QStringLiteral("Arch-bench");
// The data-flow step and the further data-flow step both save into this table, so both pass this
// list to compareSave.
const QStringList kFlowTable{QStringLiteral("RelationArchitectureDataflow")};
const QStringList kStoreTable{QStringLiteral("RelationArchitectureDatastore")};

// Binds the sub-set's key to the query's single placeholder, so a query that counts a whole table
// still needs one: "? is not null" holds for every row. The result is the first column of the
// first row, or 0 when there is no row.
int countOf(const QString& sql) {
    db::Recordset rs = currentDb().openRecordset(sql, {kFass});
    return rs.eof() ? 0 : rs.field(0).toInt();
}

void press(QWidget* dialog, const char* name) {
    clickButton(*dialog, QLatin1String(name));
}
// The name must be the list's object name in the dialog: findChild returns null when nothing
// matches, and the callers use the result directly.
ui::ListBox* listOf(QWidget* dialog, const char* name) {
    return dialog->findChild<ui::ListBox*>(QLatin1String(name));
}
// These are the texts the list shows, not keys. They go through keysOf or storeKeysOf before a
// statement can use them.
QStringList chosenOf(QWidget* dialog) {
    return listOf(dialog, "lstDest")->itemTexts();
}

// Goes into a comparison's label, which is built before the timed work starts. An "add all" line
// therefore gives the sizes before the move, for example (offered 12, chosen 0).
QString sizes(QWidget* dialog) {
    return QStringLiteral("(offered %1, chosen %2)")
        .arg(listOf(dialog, "lstOrig")->count())
        .arg(listOf(dialog, "lstDest")->count());
}

// Fetches a dialog that an earlier OK has opened, so it is called only after that OK has been
// pressed.
template <class T> T* opened() {
    return ui::existingDialog<T>();
}

// Turns keys into decimal text for jsonList and keeps their order, which the inserts follow.
QStringList numbers(const QList<qlonglong>& keys) {
    QStringList texts;
    for (qlonglong key : keys)
        texts << QString::number(key);
    return texts;
}

// The statements of the three steps, read once from the file for the bare connection.
struct Sql {
    // Reading all the texts here keeps the look-up of stored queries out of every bare time. The
    // save closures hold this object by reference, so it must outlive them.
    explicit Sql(BareSql& bare)
        : flowOffer(storedSql(bare, QStringLiteral("qryIdentifiedDataflows"))),
          flowsChosen(storedSql(bare, QStringLiteral("qrySelectedDataflows"))),
          flowDelete(storedSql(bare, QStringLiteral("qryDeleteDataflow"))),
          storeOffer(storedSql(bare, QStringLiteral("qryIdentifiedDatastores"))),
          storesChosen(storedSql(bare, QStringLiteral("qrySelectedDatastores"))),
          storeDelete(storedSql(bare, QStringLiteral("qryDeleteDatastorefromArch"))),
          moreOffer(storedSql(bare, QStringLiteral("qryIdentifyNewDFfromDS"))),
          terminatorOffer(storedSql(bare, QStringLiteral("qryTreeViewAllTerminators"))),
          terminatorsChosen(storedSql(bare, QStringLiteral("qrySelectedTandA"))) {}
    QString flowOffer, flowsChosen, flowDelete, storeOffer, storesChosen, storeDelete, moreOffer,
        terminatorOffer, terminatorsChosen;
};

// One statement inserts the whole list. For an array, the key of json_each is the position, so a
// list of 7 and 3 inserts 7 first, each beside the sub-set's key in ?1. "or ignore" passes over a
// row that would break a unique key, such as a data flow already saved.
const QString kInsertFlows =
    QStringLiteral("insert or ignore into RelationArchitectureDataflow (architectureSubsetID, "
                   "dataflowID) select ?1, value from json_each(?2) order by key");
const QString kInsertStores = QStringLiteral("insert or ignore into RelationArchitectureDatastore "
                                             "(architectureSubsetID, datastoreID) select ?1, value from "
                                             "json_each(?2) order by key");
// Looks the data flow up by its name, where the further data-flow step looks it up by dataflowID.
const QString kFlowDescription =
    QStringLiteral(" select name, description, parentID, targetID  from Dataflow  where name = ?");

// Moving items across shows the description of the current one a few times.
std::function<void()> bareDescriptions(BareSql& bare, const QString& sql, const QString& key) {
    return [&bare, sql, key] {
        for (int i = 0; i < 3; ++i)
            bare.run(sql, {{key}});
    };
}

// The data-flow step's save: the names' keys, the sub-set's rows deleted, the keys inserted.
std::function<void()> bareFlowSave(BareSql& bare, const Sql& sql, const QStringList& names,
                                   const QList<qlonglong>& keys) {
    // The lists are encoded here, when the closure is made, so the bare time holds only SQL. They
    // are captured by value because these locals end with the function, while bare and sql are
    // references and must still exist when the closure runs.
    const QString nameList = jsonList(names), keyList = jsonList(numbers(keys));
    return [&bare, &sql, nameList, keyList] {
        // Gives one row for each name, in list order, with the key found for the name without its
        // outer spaces and the key for the name as it stands. A name that is not found gives null
        // rather than losing its row, and "limit 1" settles for one key when several data flows
        // share a name.
        bare.run(QStringLiteral(
                     "select (select d.dataflowID from Dataflow as d where d.name = trim(j.value, ' ') "
                     "limit 1) as trimmed, (select d.dataflowID from Dataflow as d where d.name = j.value "
                     "limit 1) as asGiven from json_each(?) as j order by j.key"),
                 {{nameList}});
        // The delete must come before the insert. The insert only adds, so a data flow no longer
        // in the list would otherwise stay chosen. The last argument is the status the sub-set is
        // raised to, here 4.
        bareSave(bare, kFass, {{sql.flowDelete, {kFass}}, {kInsertFlows, {kFass, keyList}}}, 4);
    };
}

// The data-store step's save: the keys checked, the sub-set's rows deleted, the keys inserted.
std::function<void()> bareStoreSave(BareSql& bare, const Sql& sql, const QStringList& keys) {
    const QString keyList = jsonList(keys);
    return [&bare, &sql, keyList] {
        // Returns the positions of the keys that have no row in Datastore, so a valid list returns
        // nothing. If only the third key were missing, the result would be 2, as positions start
        // at 0.
        bare.run(QStringLiteral(
                     "select j.key from json_each(?) as j where not exists (select 1 from Datastore as t "
                     "where t.datastoreID = j.value) order by j.key"),
                 {{keyList}});
        bareSave(bare, kFass, {{sql.storeDelete, {kFass}}, {kInsertStores, {kFass, keyList}}}, 5);
    };
}

// The further data-flow step's save: the keys checked and inserted beside the saved ones.
std::function<void()> bareMoreSave(BareSql& bare, const QList<qlonglong>& keys) {
    const QString keyList = jsonList(numbers(keys));
    return [&bare, keyList] {
        bare.run(QStringLiteral(
                     "select j.key from json_each(?) as j where not exists (select 1 from Dataflow as t "
                     "where t.dataflowID = j.value) order by j.key"),
                 {{keyList}});
        // No delete goes with this insert, unlike the other two saves: both data-flow steps share
        // one table, and deleting would remove what the first step saved.
        bareSave(bare, kFass, {{kInsertFlows, {kFass, keyList}}}, 6);
    };
}

// Needs the open database, as a data-flow item carries only a name. The bare closures get these
// keys ready made, while the name query in bareFlowSave stands for the cost of the look-up.
QList<qlonglong> keysOf(const QStringList& names) {
    return dataflowKeysByName(currentDb(), names);
}

// Takes each key out of the item's own text, without a query.
QStringList storeKeysOf(const QStringList& items) {
    QStringList keys;
    for (const QString& item : items)
        keys << datastoreKeyFromItem(item);
    return keys;
}

// The comparisons depend on each other and must keep this order: each OK saves the rows the next
// step starts from and opens the dialog that the next block fetches.
void runScale(int scale) {
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    // The sub-set starts at status 3, which the function step's save leaves behind, because the
    // first step timed here is the one that follows it.
    currentDb().execute(QStringLiteral("insert into ArchitectureSubset values (?, 'Bench', '', 3)"), {kFass});
    // Chooses functions by the start of their key, so F1.1.1 is taken and F2.1 is not.
    currentDb().execute(
        QStringLiteral("insert into RelationArchitectureFunction select ?, functionID from \"Function\" "
                       "where functionID like 'F1%'"),
        {kFass});
    runState().currentFassId = kFass;
    out << QStringLiteral("scale %1: functions %2, data flows %3, data stores %4 (database built in %5 ms)\n")
               .arg(scale)
               .arg(countOf(QStringLiteral(
                   "select count(*) from RelationArchitectureFunction where architectureSubsetID = ?")))
               .arg(countOf(QStringLiteral("select count(*) from Dataflow where ? is not null")))
               .arg(countOf(QStringLiteral("select count(*) from Datastore where ? is not null")))
               .arg(qRound(database.buildMs()));
    // A second connection to the same file. It is declared after the database and so destroyed
    // before it.
    BareSql bare(database.path());
    const Sql sql(bare);

    // The dialog is fetched before the comparison, so the time of opening covers initForm alone.
    frmFassSelDataFlows* flows = &ui::dialog<frmFassSelDataFlows>();
    compare(
        QStringLiteral("data-flow step: open"), [&] { flows->initForm(kFass, OpenMode::Modify); },
        [&] { bare.run(sql.flowOffer, {{kFass}}); });
    // Selects every offered item for btnAdd to move. It is pressed outside the comparison, so
    // selecting is not part of the time.
    press(flows, "btnSelOrig");
    compare(
        QStringLiteral("data-flow step: add all ") + sizes(flows), [&] { press(flows, "btnAdd"); },
        bareDescriptions(bare, kFlowDescription, QStringLiteral("Validated readings")));
    // Read after the move and before OK, while the dialog still shows the choice. Both sides then
    // save exactly this list.
    QStringList names = chosenOf(flows);
    QList<qlonglong> keys = keysOf(names);
    compareSave(
        QStringLiteral("data-flow step: save %1 data flows").arg(names.size()), bare, kFass, kFlowTable,
        [&] {
            // Calls the step's own save functions instead of pressing OK, so the dialog stays open
            // and the save can be repeated for each round.
            stepSave(kFass, [&](db::Database& db) {
                // The names are looked up again inside the timed save, although keys already holds
                // the result, because the step does this work as part of saving.
                const QList<qlonglong> saved = dataflowKeysByName(db, names);
                deleteDataflowChoice(db, kFass);
                insertDataflows(db, kFass, saved);
                // The number is the status the sub-set had when the step opened: 3 here, then 4
                // and 5 in the two steps after it.
                raiseArchitectureSubsetStatus(db, kFass, 3, ArchitectureSubsetStatus::dataflowsSaved);
            });
        },
        bareFlowSave(bare, sql, names, keys), kSaveRounds);
    compareSave(
        QStringLiteral("data-flow step: OK (save, data-store step opens)"), bare, kFass, kFlowTable,
        [&] { press(flows, "btnOk"); },
        [&, save = bareFlowSave(bare, sql, names, keys)] {
            // This closure was made in the capture list, before timing began, so encoding the
            // lists is not counted. The offer follows it, in the order in which OK saves and the
            // next step opens.
            save();
            bare.run(sql.storeOffer, {{kFass}});
        });

    frmFassSelDataStores* stores = opened<frmFassSelDataStores>();
    press(stores, "btnSelOrig");
    compare(
        QStringLiteral("data-store step: add all ") + sizes(stores), [&] { press(stores, "btnAdd"); },
        bareDescriptions(bare, datastoreDescriptionSql(), QStringLiteral("D1")));
    QStringList storeKeys = storeKeysOf(chosenOf(stores));
    compareSave(
        QStringLiteral("data-store step: save %1 data stores").arg(storeKeys.size()), bare, kFass,
        kStoreTable,
        [&] {
            stepSave(kFass, [&](db::Database& db) {
                // The chosen items are read from the dialog in every round, so it must still be
                // open here.
                requireDatastores(db, storeKeys, chosenOf(stores));
                writeDatastoreChoice(db, kFass, storeKeys);
                raiseArchitectureSubsetStatus(db, kFass, 4, ArchitectureSubsetStatus::datastoresSaved);
            });
        },
        bareStoreSave(bare, sql, storeKeys), kSaveRounds);
    compareSave(
        QStringLiteral("data-store step: OK (save, further step opens)"), bare, kFass, kStoreTable,
        [&] { press(stores, "btnOk"); },
        [&, save = bareStoreSave(bare, sql, storeKeys)] {
            save();
            bare.run(sql.moreOffer, {{kFass}});
        });

    frmFassAdditionDF* more = opened<frmFassAdditionDF>();
    press(more, "btnSelOrig");
    compare(
        QStringLiteral("further data-flow step: add all ") + sizes(more), [&] { press(more, "btnAdd"); },
        bareDescriptions(bare,
                         QStringLiteral(" select description as descr  from Dataflow  where dataflowID = ?"),
                         QStringLiteral("6")));
    // Further data flows are listed by name like the first ones, so their keys come from the same
    // look-up.
    const QList<qlonglong> moreKeys = keysOf(chosenOf(more));
    compareSave(
        QStringLiteral("further data-flow step: save %1 data flows").arg(moreKeys.size()), bare, kFass,
        kFlowTable,
        [&] {
            stepSave(kFass, [&](db::Database& db) {
                requireDataflows(db, moreKeys, chosenOf(more));
                insertDataflows(db, kFass, moreKeys);
                raiseArchitectureSubsetStatus(db, kFass, 5,
                                              ArchitectureSubsetStatus::additionalDataflowsSaved);
            });
        },
        bareMoreSave(bare, moreKeys), kSaveRounds);
    compareSave(
        QStringLiteral("further data-flow step: OK (save, terminator step opens)"), bare, kFass, kFlowTable,
        [&] { press(more, "btnOk"); },
        [&, save = bareMoreSave(bare, moreKeys)] {
            save();
            // The terminator step reads two lists as it opens, so two queries stand beside it.
            bare.run(sql.terminatorOffer, {{kFass}});
            bare.run(sql.terminatorsChosen, {{kFass}});
        });
    settle();

    // Fetched anew, as the earlier pointer belongs to the dialog that was left with OK. This
    // opening uses OpenMode::None and reads the saved flows besides the offer, where the first one
    // read only the offer.
    flows = &ui::dialog<frmFassSelDataFlows>();
    compare(
        QStringLiteral("data-flow step again: open with the saved flows"),
        [&] { flows->initForm(kFass, OpenMode::None); },
        [&] {
            bare.run(sql.flowsChosen, {{kFass}});
            bare.run(sql.flowOffer, {{kFass}});
        });
    out << QStringLiteral("  %1\n").arg(sizes(flows));
    // The list is read again because it can now also hold flows saved by the further step. With
    // the old names the bare save would write fewer rows than the program.
    names = chosenOf(flows);
    keys = keysOf(names);
    compareSave(
        QStringLiteral("data-flow step again: OK (save, data-store step opens)"), bare, kFass, kFlowTable,
        [&] { press(flows, "btnOk"); },
        [&, save = bareFlowSave(bare, sql, names, keys)] {
            save();
            // Data stores are already saved by now, so the data-store step reads its chosen list
            // too, which the first pass did not need.
            bare.run(sql.storesChosen, {{kFass}});
            bare.run(sql.storeOffer, {{kFass}});
        });
    stores = opened<frmFassSelDataStores>();
    out << QStringLiteral("  %1\n").arg(sizes(stores));
    storeKeys = storeKeysOf(chosenOf(stores));
    compareSave(
        QStringLiteral("data-store step again: OK (save, further step opens)"), bare, kFass, kStoreTable,
        [&] { press(stores, "btnOk"); },
        [&, save = bareStoreSave(bare, sql, storeKeys)] {
            save();
            bare.run(sql.moreOffer, {{kFass}});
        });
    // These figures come from the database rather than the dialogs, so they show what was really
    // saved. The status goes through countOf as well, which returns the first field whatever the
    // query selects.
    out << QStringLiteral("  saved: %1 data flows, %2 data stores, status %3\n")
               .arg(countOf(QStringLiteral(
                   "select count(*) from RelationArchitectureDataflow where architectureSubsetID = ?")))
               .arg(countOf(QStringLiteral(
                   "select count(*) from RelationArchitectureDatastore where architectureSubsetID = ?")))
               .arg(countOf(
                   QStringLiteral("select status from ArchitectureSubset where architectureSubsetID = ?")));

    // The dialogs go while the database is still open, and the next scale starts with new ones.
    // Deleting a null pointer does nothing, so a dialog that no longer exists needs no test.
    delete opened<frmFassSelDataFlows>();
    delete opened<frmFassSelDataStores>();
    delete opened<frmFassAdditionDF>();
    delete opened<frmFassSelTerminsActors>();
    settle();
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchSetUp();
    QApplication app(argc, argv);
    // Read after QApplication is built, which takes Qt's own options out of argc and argv, so they
    // are not met among the scales.
    const QList<int> scales = benchScales(argc, argv);

    // Declared after the application and so destroyed before it, as Qt widgets must not outlive
    // it.
    FakeMainWindow main;
    ScriptedBoxes boxes; // no box is expected; any that comes is reported below
    for (int scale : scales)
        runScale(scale);
    // Checked once, after the last scale, so a box that came at scale 1 does not stop the later
    // timings but still makes the program return 1.
    if (!boxes.ok()) {
        std::fprintf(stderr, "unexpected message boxes:\n%s\n", boxes.report().constData());
        return 1;
    }
    return 0;
}
