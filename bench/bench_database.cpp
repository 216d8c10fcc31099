// Times the database layer itself on databases of 1, 10 and 100 times the sample reference
// architecture: writing and deleting a row per user need one statement run at a time (as the
// step saves do), and reading one small record set per user need, each beside the same SQL run
// through plain SQLite calls on the same file; and reading whole tables in one record set each.
//   bench_database [scale ...]      (default: 1 10 100)
#include "BenchSupport.h"

#include <QApplication>

namespace {

using namespace bench;

const QString kInsert = QStringLiteral("insert into RelationArchitectureUserNeed (architectureSubsetID, userNeedID) values (?, ?)");
const QString kDelete = QStringLiteral("delete from RelationArchitectureUserNeed where architectureSubsetID = ? and userNeedID = ?");
const QString kRead = QStringLiteral("select * from UserNeed where userNeedID = ?");

// Every row of bindings run through the program's layer in one transaction, one call a row.
double programRun(const QList<QStringList>& bindings, const std::function<void(const QStringList&)>& runRow) {
    return timed([&] {
        db::Transaction tx(currentDb());
        for (const QStringList& row : bindings)
            runRow(row);
        tx.commit();
    });
}

double bareRun(BareSql& bare, const QString& sql, const QList<QStringList>& bindings) {
    return timed([&] {
        bare.exec(QStringLiteral("BEGIN IMMEDIATE"));
        bare.run(sql, bindings);
        bare.exec(QStringLiteral("COMMIT"));
    });
}

db::Params params(const QStringList& row) {
    db::Params values;
    for (const QString& v : row)
        values << v;
    return values;
}

void runScale(int scale) {
    const ScaledDatabase database(scale, QStringLiteral("velmo_s.mdb"));
    db::Database& d = currentDb();
    d.execute(QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchBench', 'Bench', NULL, 1)"));
    const QStringList needs = d.openRecordset(QStringLiteral("select userNeedID from UserNeed order by 1")).column(QStringLiteral("userNeedID"));
    QList<QStringList> pairs, ids;
    for (const QString& need : needs) {
        pairs << QStringList{QStringLiteral("ArchBench"), need};
        ids << QStringList{need};
    }
    BareSql bare(database.path());
    const QString clear = QStringLiteral("delete from RelationArchitectureUserNeed where architectureSubsetID = 'ArchBench'");
    const QString n = QString::number(needs.size());
    out << QStringLiteral("scale %1: %2 user needs\n").arg(scale).arg(needs.size());

    const double executing = programRun(pairs, [&](const QStringList& row) { d.execute(kInsert, params(row)); });
    d.execute(clear);
    // The layer's execute skips rows that break a key, as OR IGNORE does.
    QString ignoring = kInsert;
    ignoring.insert(6, QStringLiteral(" or ignore"));
    const double bareInsert = bareRun(bare, ignoring, pairs);
    bare.exec(clear);
    line(QStringLiteral("insert %1 rows, one execute a row").arg(n), executing, bareInsert);

    db::Statement insert = d.prepare(kInsert);
    const double preparedOnce = programRun(pairs, [&](const QStringList& row) { insert.execute(params(row)); });
    line(QStringLiteral("insert %1 rows, one prepared statement").arg(n), preparedOnce, bareInsert);

    const double deleting = programRun(pairs, [&](const QStringList& row) { d.execute(kDelete, params(row)); });
    bare.run(ignoring, pairs);
    const double bareDelete = bareRun(bare, kDelete, pairs);
    line(QStringLiteral("delete %1 rows, one execute a row").arg(n), deleting, bareDelete);

    qint64 read = 0;
    const double reading = timed([&] {
        for (const QStringList& row : ids)
            read += d.openRecordset(kRead, params(row)).recordCount();
    });
    const double bareReading = timed([&] { bare.run(kRead, ids); });
    line(QStringLiteral("open %1 record sets of one row").arg(n), reading, bareReading);
    if (read != needs.size())
        out << QStringLiteral("  read %1 rows, expected %2\n").arg(read).arg(needs.size());

    // Whole tables in one record set each, every field of every row looked at, as the steps'
    // trees and grids read them.
    for (const QString& table : {QStringLiteral("UserNeed"), QStringLiteral("Function"), QStringLiteral("DataFlow")}) {
        const QString sql = QStringLiteral("select * from %1 order by 1").arg(table);
        qint64 fields = 0;
        int rows = 0;
        const double whole = medianMs(5, [&](int) {
            db::Recordset rs = d.openRecordset(sql);
            rows = rs.recordCount();
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    fields += rs.field(i).isNull() ? 0 : 1;
        });
        const double bareWhole = medianMs(5, [&](int) { bare.run(sql); });
        line(QStringLiteral("read %1 rows of %2, every field").arg(rows).arg(table), whole, bareWhole);
    }
}

} // namespace

int main(int argc, char** argv) {
    return runBench<QApplication>(argc, argv, runScale);
}
