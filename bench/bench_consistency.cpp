// Times the consistency check on the sample reference architecture repeated 1, 10 and 100 times,
// beside the bare time of its ten stored queries run straight through SQLite on the same file.
//
// Two sub-sets on each database: "ALL" has every element and data flow chosen (few findings),
// "HALF" every other function, data store, actor and data flow (a finding for most elements).
//
//   bench_consistency [scale ...]      (default: 1 10 100)

#include "StepBench.h"
#include "TestSupport.h"
#include "functional/FassConsistency.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSession.h"

#include <QApplication>

namespace {

using namespace bench;

// The stored queries of the check, in its order, with the name their parameter has.
const std::vector<std::pair<QString, QString>> kChecks = {
    {QStringLiteral("qryFwithoutDF"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryDSwithoutDF"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryTwithoutDF"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryAwithouDF"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryMissingFunctUnderDF"), QStringLiteral("archSubsetId")},
    {QStringLiteral("qryMissingDStoresUnderDF"), QStringLiteral("archSubsetId")},
    {QStringLiteral("qryMissTerminatorsUnderDF"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryMissActorsUnderDF"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryFCountDFOne"), QStringLiteral("Architecture Subset ID")},
    {QStringLiteral("qryDCountDFOne"), QStringLiteral("Architecture Subset ID")},
};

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

    BareSql bare(database.path());
    QStringList checks;
    for (const auto& check : kChecks)
        checks << storedSql(bare, check.first);
    for (const char* id : {"ALL", "HALF"}) {
        QString report;
        compare(
            QStringLiteral("consistency check %1").arg(QLatin1String(id)),
            [&] { report = checkFassConsistency(currentDb(), QLatin1String(id)); },
            [&] {
                for (const QString& sql : checks)
                    bare.run(sql, {{QLatin1String(id)}});
            });
        out << QStringLiteral("  %1 report lines\n").arg(report.count(QStringLiteral("\r\n")));
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    benchOffscreen();
    QApplication app(argc, argv);
    for (int scale : benchScales(argc, argv))
        runScale(scale);
    return 0;
}
