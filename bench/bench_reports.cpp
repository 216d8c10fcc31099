// Times each report kind on scaled reference architectures: building its preview text, showing
// it in the report window (offscreen) and saving its file, each beside the bare work of the same
// rows: the kind's stored queries read by name and run straight through SQLite on the same file
// with the same key, every column of every row read, and for the file the rows written out as
// ";"-separated lines with CR LF ends. The window's line also gives how much more the process's
// allocations hold while it shows the report, beside the size of the text (two bytes a character).
// A text and a window are each the median of three runs.
//
// Each database holds one functional sub-set with every user need, function, data store,
// terminator and actor chosen and every other data flow (so that the reports of the data flows not
// chosen have rows too), and one physical sub-set on it: twenty sub-systems with three modules
// each, every function and data store allocated to a sub-system and every function to a module,
// and a physical data flow for every chosen data flow, carrying it and its neighbour.
//
//   bench_reports [scale ...]      (default: 1 10 100)

#include "BenchSupport.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogRegistry.h"
#include "reports/Reports.h"
#include "reports/frmRep.h"
#include "reports/frmRepLogic.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QApplication>
#include <QFile>

#include <malloc.h>

namespace {

using namespace bench;

void makeWork() {
    db::Transaction tx(currentDb());
    exec("insert into ArchitectureSubset values ('ALL', 'Everything', 'Bench', 9)");
    exec("insert into RelationArchitectureUserNeed select 'ALL', userNeedID from UserNeed");
    exec("insert into RelationArchitectureFunction select 'ALL', functionID from \"Function\"");
    exec("insert into RelationArchitectureDatastore select 'ALL', datastoreID from Datastore");
    exec("insert into RelationArchitectureTerminator select 'ALL', terminatorID from Terminator");
    exec("insert into RelationArchitectureActor select 'ALL', actorID from Actor");
    exec("insert into RelationArchitectureDataflow select 'ALL', dataflowID from Dataflow where dataflowID % "
         "2 = 0");
    exec("insert into PhysicalSystem values (1, 'Physical', 'Bench', 6, 'ALL')");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
         "insert into SubSystem select 'Sub-' || i, 1, 'Subsystem ' || i, 'Site ' || (i % 7) from n");
    exec("insert into RelationSubsystemElement select functionID, 'Sub-' || (1 + rowid % 20) from "
         "\"Function\"");
    exec(
        "insert into RelationSubsystemElement select datastoreID, 'Sub-' || (1 + rowid % 20) from Datastore");
    exec(
        "insert into Module select 'Mod-' || s.subsystemID || '-' || k.i, 'Module ' || s.name || '/' || k.i, "
        "s.subsystemID from SubSystem s, (select 1 as i union all select 2 union all select 3) k");
    exec(
        "insert into RelationModuleElement select elementID, 'Mod-' || subsystemID || '-' || (1 + rowid % 3) "
        "from RelationSubsystemElement where elementID like 'F%'");
    exec("insert into PhysicalDataflow select dataflowID, 'Sub-1', 'Subsystem 1', 'Sub-2', 'Subsystem 2', 1, "
         "'P' || substr('0000' || dataflowID, -5) from RelationArchitectureDataflow where "
         "architectureSubsetID = 'ALL'");
    exec("insert into RelationDataflowPhysicalDataflow select physicalDataflowID, physicalDataflowID + k.i "
         "from PhysicalDataflow, (select 0 as i union all select 1) k");
    tx.commit();
}

// The stored queries each kind's preview and file read.
struct KindQueries {
    const char* kind;
    QStringList preview, file;
};

const QList<KindQueries> kQueries = {
    {"FassSelectedUN", {"qryRepSelectedUN"}, {"qryRepSelectedUN"}},
    {"FassSelectedFunctions", {"qryRepSelectedFunctions"}, {"qryRepSelectedF_UN", "qryRepSelectedF_noUN"}},
    {"FassSelectedDatastores", {"qryRepSelectedDS"}, {"qryRepSelectedDS"}},
    {"FassSelectedDataflows", {"qryRepSelectedDF"}, {"qryRepSelectedDF"}},
    {"FassUnselectedDataflowsOfSelectedFunctions",
     {"qryUnselectedDataflowsOfSelectedFunctions"},
     {"qryUnselectedDataflowsOfSelectedFunctions"}},
    {"FassUnselectedDataflowsOfSelectedDatastores",
     {"qryUnselectedDataflowsOfSelectedDatastores"},
     {"qryUnselectedDataflowsOfSelectedDatastores"}},
    {"FassAll",
     {"qryRepSelectedUN", "qryRepSelectedFunctions", "qryRepSelectedDS", "qryRepSelectedDF",
      "qrySelectedActors", "qrySelectedTerminators"},
     {"qryRepSelectedUN", "qryRepSelectedF_UN", "qryRepSelectedF_noUN", "qryRepSelectedDS",
      "qryRepSelectedDF", "qrySelectedActors", "qrySelectedTerminators"}},
    {"FassSelectedTerminatorsAndActors",
     {"qrySelectedActors", "qrySelectedTerminators"},
     {"qrySelectedActors", "qrySelectedTerminators"}},
    {"PassFunctions",
     {"qry_ReportFunctionsAllocatedToSubsystemAndModules"},
     {"qry_ReportFunctionsAllocatedToSubsystemAndModules"}},
    {"PassDatastores",
     {"qry_ReportDatastoresAllocatedToSubsystemAndModules"},
     {"qry_ReportDatastoresAllocatedToSubsystemAndModules"}},
    {"PassDataflows", {"qryRepPDF"}, {"qryRepPDF"}},
};

// A stored query as the program runs it: its text read from StoredQuery by name (the program
// reads it so each time it runs the query), the sub-set's key bound as ?1, as text for the
// functional queries and as a whole number for the physical ones.
struct BareQuery {
    sqlite3_stmt* stmt = nullptr;
    ~BareQuery() { sqlite3_finalize(stmt); }
};

void prepareStored(BareSql& bare, const QString& name, BareQuery& query) {
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(bare.handle(), "select parameters, sqlText from StoredQuery where name = ?", -1, &read,
                       nullptr);
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(read, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    QString sql;
    if (sqlite3_step(read) == SQLITE_ROW)
        sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)));
    sqlite3_finalize(read);
    const bool physical = sql.contains(QLatin1String("{Physical System ID}"));
    sql.replace(QLatin1String("{Architecture Subset ID}"), QLatin1String("?1"))
        .replace(QLatin1String("{Physical System ID}"), QLatin1String("?1"));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(bare.handle(), text.constData(), -1, &query.stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare SQL failed: %s\n%s\n", sqlite3_errmsg(bare.handle()), text.constData());
        std::exit(1);
    }
    if (physical)
        sqlite3_bind_int64(query.stmt, 1, 1);
    else
        sqlite3_bind_text(query.stmt, 1, "ALL", 3, SQLITE_STATIC);
}

// The queries' rows read bare, every column of every row.
void bareRead(BareSql& bare, const QStringList& names) {
    for (const QString& name : names) {
        BareQuery query;
        prepareStored(bare, name, query);
        const int n = sqlite3_column_count(query.stmt);
        while (sqlite3_step(query.stmt) == SQLITE_ROW)
            for (int c = 0; c < n; ++c)
                sqlite3_column_text(query.stmt, c);
    }
}

// The queries' rows written bare to a file: a line of column names, then a line a row, every
// field as its text, ";" between them and CR LF at the end.
void bareWrite(BareSql& bare, const QStringList& names, const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray line;
    for (const QString& name : names) {
        BareQuery query;
        prepareStored(bare, name, query);
        sqlite3_stmt* stmt = query.stmt;
        const int n = sqlite3_column_count(stmt);
        line.clear();
        for (int c = 0; c < n; ++c)
            line.append(c ? ";" : "").append(sqlite3_column_name(stmt, c));
        file.write(line.append("\r\n"));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            line.clear();
            for (int c = 0; c < n; ++c) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                line.append(c ? ";" : "").append(text ? text : "");
            }
            file.write(line.append("\r\n"));
        }
    }
}

// The memory the process holds in its allocations, in megabytes. Read from the allocator, so
// that no trimming of the heap is needed before a timed operation (which would make it fault in
// fresh pages where the text's own line reuses the heap as it stands).
double heldMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// How many times a text is built and a window shown, program and bare alike: the line gives the
// median.
constexpr int kRounds = 3;

void runScale(int scale) {
    const ScaledDatabase database(scale, "bench.mdb");
    makeWork();
    out << "scale " << scale << ": " << count("select count(*) from UserNeed") << " user needs, "
        << count("select count(*) from \"Function\"") << " functions, "
        << count("select count(*) from Datastore") << " data stores, "
        << count("select count(*) from Dataflow") << " data flows ("
        << count("select count(*) from RelationArchitectureDataflow") << " chosen), "
        << count("select count(*) from RelationDataflowPhysicalDataflow") << " physical data-flow links\n";
    RunState& state = runState();
    state.currentFassId = "ALL";
    state.currentFassName = "Everything";
    state.currentPassId = 1;
    state.currentPassName = "Physical";

    BareSql bare(database.path());
    const reports::ReportKeys keys{"ALL", "Everything", 1, "Physical"};
    const QString report = database.filePath("report.csv");
    const QString bareFile = database.filePath("bare.csv");
    for (const KindQueries& k : kQueries) {
        const reports::ReportKind* kind = reports::findReportKind(k.kind);
        const QString name = QString::fromLatin1(k.kind);

        QString text;
        const double building = medianMs(
            kRounds, [&](int) { text = kind->preview(&currentDb(), keys); },
            [&](int) {
                text.clear();
                text.squeeze();
            });
        const double bareBuilding = medianMs(kRounds, [&](int) { bareRead(bare, k.preview); });
        const qint64 lines = text.count("\r\n");
        const double textMb = static_cast<double>(text.size()) * 2 / (1024.0 * 1024.0);
        text.clear();
        text.squeeze();
        line(name + ": text (" + QString::number(lines) + " lines)", building, bareBuilding);

        // The window builds the text itself; the growth is what it holds once the report first
        // shows. It is shown again in a new window (the old one gone, untimed) for the median.
        std::vector<double> showings;
        double grown = 0;
        for (int round = 0; round < kRounds; ++round) {
            if (round > 0) {
                delete ui::existingDialog<frmRep>();
                settle();
            }
            const double before = heldMb();
            showings.push_back(timed([&] {
                ui::dialog<frmRep>().initForm(name);
                settle();
            }));
            if (round == 0)
                grown = heldMb() - before;
        }
        const double showing = medianOf(showings);
        line(name + ": preview window", showing, bareBuilding);
        out << QStringLiteral("  %1: preview window holds +%2 MB for a text of %3 MB (%4 times), shown in %5 times "
                              "the text's time\n")
                   .arg(name)
                   .arg(grown, 0, 'f', 1)
                   .arg(textMb, 0, 'f', 1)
                   .arg(ratio(grown, textMb), 0, 'f', 2)
                   .arg(ratio(showing, building), 0, 'f', 2)
            << Qt::flush;
        delete ui::existingDialog<frmRep>();
        settle();

        reports::SaveResult result;
        // As the window saves: into a passing file beside the report, renamed into place when whole.
        const double saving = timed([&] {
            result = replogic::writeReport(
                report, [&](const QString& file) { return kind->save(&currentDb(), keys, file); });
        });
        if (result.status != reports::SaveResult::Written)
            out << "  save failed: " << result.error << "\n";
        const double bareSaving = timed([&] { bareWrite(bare, k.file, bareFile); });
        line(name + ": save", saving, bareSaving);
    }
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchSetUp();
    QApplication app(argc, argv);
    FakeMainWindow main;
    ScriptedBoxes boxes; // no box is expected
    for (int scale : benchScales(argc, argv))
        runScale(scale);
    if (!boxes.ok()) {
        std::fprintf(stderr, "unexpected message boxes:\n%s\n", boxes.report().constData());
        return 1;
    }
    return 0;
}
