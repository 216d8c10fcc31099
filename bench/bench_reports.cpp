// Times each report kind's preview and save on scaled reference architectures, beside the bare
// work of the same rows: the sqlite3 shell running the kind's stored queries and writing their
// rows to a ";"-separated file, started as a process, measured side by side. The shell's time
// includes its start (some milliseconds), which is most of it at scale 1.
//
// Each database holds one functional sub-set with every user need, function, data store,
// terminator and actor chosen and every other data flow (so that the reports of the data flows not
// chosen have rows too), and one physical sub-set on it: twenty sub-systems with three modules
// each, every function and data store allocated to a sub-system and every function to a module,
// and a physical data flow for every chosen data flow, carrying it and its neighbour.

#include "BenchSupport.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "reports/Reports.h"
#include "reports/frmRepLogic.h"
#include "shared/DatabaseSession.h"

#include <QApplication>
#include <QFile>

#include <algorithm>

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

// A sqlite3 shell script that writes the rows of the queries, with their column names, to csv as
// ";"-separated lines with CR LF ends.
QString shellScript(const QStringList& queries, const QString& csv) {
    QString script = ".headers on\n.mode csv\n.separator \";\" \"\\r\\n\"\n.output '" + csv + "'\n";
    for (const QString& name : queries) {
        db::Recordset rs =
            currentDb().openRecordset("select sqlText from StoredQuery where name = ?", {name});
        QString sql = rs.field(0).toString();
        sql.replace("{Architecture Subset ID}", "'ALL'").replace("{Physical System ID}", "1");
        script += sql + ";\n";
    }
    return script + ".output stdout\n";
}

int lineCount(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return static_cast<int>(f.readAll().count("\r\n"));
}

void runScale(int scale) {
    const ScaledDatabase database(scale, "bench.mdb");
    makeWork();
    out << "scale " << scale << ": " << count("select count(*) from UserNeed") << " user needs, "
        << count("select count(*) from \"Function\"") << " functions, "
        << count("select count(*) from Datastore") << " data stores, "
        << count("select count(*) from Dataflow") << " data flows ("
        << count("select count(*) from RelationArchitectureDataflow") << " chosen), "
        << count("select count(*) from RelationDataflowPhysicalDataflow") << " physical data-flow links\n";
    out << QString("  %1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg("kind", -44)
               .arg("lines", 13)
               .arg("preview", 9)
               .arg("sqlite3", 9)
               .arg("ratio", 6)
               .arg("save", 9)
               .arg("sqlite3", 9)
               .arg("ratio", 6);

    const reports::ReportKeys keys{"ALL", "Everything", 1, "Physical"};
    const QString report = database.filePath("report.csv");
    const QString bare = database.filePath("bare.csv");
    const QString previewScript = database.filePath("preview.sql");
    const QString fileScript = database.filePath("file.sql");
    for (const KindQueries& k : kQueries) {
        const reports::ReportKind* kind = reports::findReportKind(k.kind);
        for (const auto& [scriptPath, queries] :
             {std::pair{previewScript, k.preview}, std::pair{fileScript, k.file}}) {
            QFile f(scriptPath);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(shellScript(queries, bare).toUtf8());
        }
        // Each side three times, the best of each: the work rather than the machine's moods.
        double preview = 1e300, save = 1e300, barePreview = 1e300, bareSave = 1e300;
        int lines = 0;
        for (int round = 0; round < 3; ++round) {
            QString text;
            preview = std::min(preview, timed([&] { text = kind->preview(&currentDb(), keys); }));
            lines = static_cast<int>(text.count("\r\n"));
            barePreview = std::min(barePreview, timedProcess("sqlite3", {database.path()}, previewScript));
            reports::SaveResult result;
            save = std::min(save, timed([&] {
                                replogic::createEmptyFile(report);
                                result = kind->save(&currentDb(), keys, report);
                            }));
            if (result.status != reports::SaveResult::Written)
                out << "  save failed: " << result.error << "\n";
            bareSave = std::min(bareSave, timedProcess("sqlite3", {database.path()}, fileScript));
        }
        out << QString("  %1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(QString::fromLatin1(k.kind), -44)
                   .arg(QString("%1/%2").arg(lines).arg(lineCount(report)), 13)
                   .arg(preview, 6, 'f', 1)
                   .arg(barePreview, 9, 'f', 1)
                   .arg(ratio(preview, barePreview), 6, 'f', 2)
                   .arg(save, 9, 'f', 1)
                   .arg(bareSave, 9, 'f', 1)
                   .arg(ratio(save, bareSave), 6, 'f', 2);
    }
    out.flush();
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
    QApplication app(argc, argv);
    bench::out << "Times in ms; lines: preview text / file.\n";
    for (int scale : benchScales(argc, argv))
        runScale(scale);
    return 0;
}
