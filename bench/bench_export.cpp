// Times the export of one functional sub-set with its physical sub-sets on scaled reference
// architectures, beside the bare work of the same result through plain SQLite calls: a file copy
// of the database, the same statements that reduce the copy in one transaction, and the
// compaction into a new file. Prints the size of the exported file beside the working file's.
//
// Each database holds ten functional sub-sets, each with half of every kind of element chosen,
// and three physical sub-sets on each: ten sub-systems with three modules each, every function
// and data store allocated to a sub-system and to a module, a physical data flow for every fourth
// chosen data flow with two functional data flows each.

#include "BenchSupport.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "reports/frmExportData.h"
#include "shared/DatabaseSession.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace bench;

qint64 workRows(db::Database& database) {
    qint64 n = 0;
    for (const QString& table : kExportTables)
        n += count(database, "select count(*) from " + table);
    return n;
}

void makeWork() {
    db::Transaction tx(currentDb());
    const QStringList kinds[] = {{"RelationArchitectureUserNeed", "userNeedID", "UserNeed"},
                                 {"RelationArchitectureFunction", "functionID", "\"Function\""},
                                 {"RelationArchitectureDataflow", "dataflowID", "Dataflow"},
                                 {"RelationArchitectureDatastore", "datastoreID", "Datastore"},
                                 {"RelationArchitectureTerminator", "terminatorID", "Terminator"},
                                 {"RelationArchitectureActor", "actorID", "Actor"}};
    for (int s = 1; s <= 10; ++s) {
        const QString fass = QStringLiteral("S%1").arg(s);
        exec(QStringLiteral("insert into ArchitectureSubset values ('%1', 'Sub-set %2', 'Bench', 9)").arg(fass).arg(s));
        for (const QStringList& k : kinds)
            exec(QStringLiteral("insert into %1 select '%2', %3 from %4 where (rowid + %5) % 2 = 0")
                     .arg(k[0], fass, k[1], k[2])
                     .arg(s));
        for (int p = 1; p <= 3; ++p) {
            exec(QStringLiteral("insert into PhysicalSystem (name, description, status, architectureSubsetID) "
                                "values ('P%1-%2', 'Bench', 6, '%3')")
                     .arg(s)
                     .arg(p)
                     .arg(fass));
            const QString id = QString::number(count(currentDb(), "select max(physicalSystemID) from PhysicalSystem"));
            const QString sub = "'Sub-" + id + "-'";
            exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10) "
                 "insert into SubSystem select " + sub + " || i, " + id + ", 'Subsystem ' || i, 'undefined' from n");
            exec("insert into RelationSubsystemElement select functionID, " + sub +
                 " || (1 + rowid % 10) from RelationArchitectureFunction where architectureSubsetID = '" + fass + "'");
            exec("insert into RelationSubsystemElement select datastoreID, " + sub +
                 " || (1 + rowid % 10) from RelationArchitectureDatastore where architectureSubsetID = '" + fass + "'");
            exec("insert into Module select 'Mod-' || S.subsystemID || '-' || k.i, 'Module ' || k.i, S.subsystemID "
                 "from SubSystem S, (select 1 as i union all select 2 union all select 3) k where S.physicalSystemID = " +
                 id);
            exec("insert into RelationModuleElement select elementID, 'Mod-' || subsystemID || '-' || (1 + rowid % 3) "
                 "from RelationSubsystemElement where subsystemID like " + sub + " || '%'");
            exec("insert into PhysicalDataflow (parentLocationID, parentLocationName, targetLocationID, "
                 "targetLocationName, physicalSystemID, pdName) select " + sub + " || '1', 'Subsystem 1', " + sub +
                 " || '2', 'Subsystem 2', " + id +
                 ", null from RelationArchitectureDataflow where architectureSubsetID = '" + fass +
                 "' and rowid % 4 = 0");
            exec("insert into RelationDataflowPhysicalDataflow select physicalDataflowID, physicalDataflowID * 2 + k.i "
                 "from PhysicalDataflow, (select 0 as i union all select 1) k where physicalSystemID = " + id);
        }
    }
    tx.commit();
}

struct NoProgress : ExportProgress {
    void tableStarted(const QString&) override {}
};

void runScale(int scale) {
    const ScaledDatabase database(scale, "bench.mdb");
    const QString& path = database.path();
    makeWork();
    const qint64 before = workRows(currentDb());

    // The bare work: the same statements, in one transaction, on a plain copy of the file.
    QString script = QStringLiteral("BEGIN;\n");
    for (const QString& sql : exportPruneScript())
        script += QString(sql).replace("?1", "'S1'") + ";\n";
    script += QStringLiteral("COMMIT;\n");

    // Each side three times; the best of each shows the work rather than the machine's moods.
    double ours = 1e300, bare = 1e300;
    qint64 kept = 0, bareKept = 0, copySize = 0, bareSize = 0;
    for (int round = 0; round < 3; ++round) {
        const QString destination = database.filePath("export.mdb");
        const QString copied = database.filePath("bare.mdb");
        const QString compacted = database.filePath("bare-compact.mdb");
        QFile::remove(destination);
        QFile::remove(copied);
        QFile::remove(compacted);
        NoProgress progress;
        ExportResult result;
        ours = std::min(ours, timed([&] { result = exportSubset(currentDb(), destination, "S1", progress); }));
        if (result.outcome != ExportResult::Outcome::Done)
            out << "  export failed: " << result.detail << "\n";
        bare = std::min(bare, timed([&] {
                            QFile::copy(path, copied);
                            BareSql sql(copied);
                            sql.exec(script);
                            sql.exec("VACUUM INTO '" + compacted + "'");
                        }));
        kept = workRows(*db::Database::open(destination));
        bareKept = workRows(*db::Database::open(compacted));
        copySize = QFileInfo(destination).size();
        bareSize = QFileInfo(compacted).size();
    }
    out << QString("scale %1: %2 work rows, %3 kept (bare SQL keeps %4); exported file %5 MB of a %6 MB working "
                   "file (bare SQL %7 MB)\n")
               .arg(scale)
               .arg(before)
               .arg(kept)
               .arg(bareKept)
               .arg(copySize / 1048576.0, 0, 'f', 2)
               .arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 2)
               .arg(bareSize / 1048576.0, 0, 'f', 2);
    line(QString("export of one sub-set, scale %1, %2 MB of %3 MB")
             .arg(scale)
             .arg(copySize / 1048576.0, 0, 'f', 2)
             .arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 2),
         ours, bare);
    resetRunState();
}

} // namespace

int main(int argc, char** argv) {
    return runBench<QApplication>(argc, argv, runScale);
}
