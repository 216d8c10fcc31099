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

void makeSubsets() {
    exec("insert into ArchitectureSubset values ('ALL', 'All', '', 7)");
    exec("insert into RelationArchitectureFunction select 'ALL', functionID from \"Function\"");
    exec("insert into RelationArchitectureDatastore select 'ALL', datastoreID from Datastore");
    exec("insert into RelationArchitectureTerminator select 'ALL', terminatorID from Terminator");
    exec("insert into RelationArchitectureActor select 'ALL', actorID from Actor");
    exec("insert into RelationArchitectureDataflow select 'ALL', dataflowID from Dataflow");

    makeHalfSubset();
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
    for (const QString& name : kConsistencyQueries)
        checks << storedSql(bare, name);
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
    return runBench<QApplication>(argc, argv, runScale);
}
