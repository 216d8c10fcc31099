#include "reports/frmExportData.h"

#include "platform/db/Backup.h"
#include "platform/db/Database.h"
#include "platform/os/Files.h"
#include "shared/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The rows of each work table that the copy keeps, ?1 being the functional sub-set's key: the
// sub-set itself, its physical sub-sets, and everything under any of those.
QString keptRows(const QString& table) {
    static const QString physicalSystems =
        QStringLiteral("SELECT physicalSystemID FROM PhysicalSystem WHERE architectureSubsetID = ?1");
    static const QString subsystems = QStringLiteral(
        "SELECT S.subsystemID FROM SubSystem AS S INNER JOIN PhysicalSystem AS P "
        "ON S.physicalSystemID = P.physicalSystemID WHERE P.architectureSubsetID = ?1");
    if (table == QLatin1String("SubSystem") || table == QLatin1String("PhysicalDataflow"))
        return QStringLiteral("physicalSystemID IN (%1)").arg(physicalSystems);
    if (table == QLatin1String("RelationSubsystemElement") || table == QLatin1String("Module"))
        return QStringLiteral("subsystemID IN (%1)").arg(subsystems);
    if (table == QLatin1String("RelationDataflowPhysicalDataflow"))
        return QStringLiteral(
            "physicalDataflowID IN (SELECT F.physicalDataflowID FROM PhysicalDataflow AS F INNER JOIN "
            "PhysicalSystem AS P ON F.physicalSystemID = P.physicalSystemID WHERE P.architectureSubsetID = ?1)");
    if (table == QLatin1String("RelationModuleElement"))
        return QStringLiteral(
            "moduleID IN (SELECT M.moduleID FROM Module AS M INNER JOIN SubSystem AS S ON M.subsystemID = "
            "S.subsystemID INNER JOIN PhysicalSystem AS P ON S.physicalSystemID = P.physicalSystemID WHERE "
            "P.architectureSubsetID = ?1)");
    // ArchitectureSubset, the six functional relation tables and PhysicalSystem.
    return QStringLiteral("architectureSubsetID = ?1");
}

// The columns of a table that hold text, by SQLite's rule for a declared type: one that names
// INT is a number, one that names CHAR, CLOB or TEXT is text. MEMO is text as well.
QStringList textColumns(db::Database& database, const QString& table) {
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {table});
    QStringList columns;
    for (; !rs.eof(); rs.moveNext()) {
        const QString type = rs.field(1).toString().toUpper();
        if (type.contains(QLatin1String("INT")))
            continue;
        if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
            type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("MEMO")))
            columns << rs.field(0).toString();
    }
    return columns;
}

// A kept row's null texts become empty texts.
void emptyNullTexts(db::Database& database, const QString& table) {
    const QStringList columns = textColumns(database, table);
    if (columns.isEmpty())
        return;
    QStringList sets, nulls;
    for (const QString& c : columns) {
        const QString quoted = u'"' + c + u'"';
        sets << QStringLiteral("%1 = ifnull(%1, '')").arg(quoted);
        nulls << quoted + QStringLiteral(" IS NULL");
    }
    database.executeRaw(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")),
                                                                        nulls.join(QStringLiteral(" OR "))));
}

// The rows of each of kExportTables, in their order: what the check compares.
QList<qint64> workRowCounts(db::Database& database) {
    QList<qint64> counts;
    for (const QString& table : kExportTables)
        counts << database.openRecordset(QStringLiteral("SELECT count(*) FROM main.%1").arg(table)).field(0).toLongLong();
    return counts;
}

} // namespace

QString exportKeepStatement(const QString& table) {
    return QStringLiteral("CREATE TEMP TABLE kept_%1 AS SELECT * FROM main.%1 WHERE %2").arg(table, keptRows(table));
}

QStringList exportRefillStatements(const QString& table) {
    // Emptied whole, which takes no time whatever its size, then given back the rows it keeps.
    return {QStringLiteral("DELETE FROM main.%1").arg(table),
            QStringLiteral("INSERT INTO main.%1 SELECT * FROM temp.kept_%1").arg(table),
            QStringLiteral("DROP TABLE temp.kept_%1").arg(table)};
}

QStringList exportPruneScript() {
    QStringList script;
    for (const QString& table : kExportTables)
        script << exportKeepStatement(table);
    for (const QString& table : kExportTables)
        script << exportRefillStatements(table);
    return script;
}

QString exportDestination(const QString& typed) {
    QString path = normalizePath(typed);
    if (path.right(4).toLower() != QLatin1String(".mdb"))
        path += QStringLiteral(".mdb");
    return path;
}

ExportRefusal checkExportDestination(const QString& destination, const QString& workingPath,
                                     const QString& configPath) {
    if (os::sameFile(destination, workingPath))
        return ExportRefusal::WorkingDatabase;
    if (os::sameFile(destination, configPath))
        return ExportRefusal::ConfigurationFile;
    const QFileInfo info(destination);
    if (info.isDir())
        return ExportRefusal::Folder;
    // Tried rather than read from the permission bits, which say less than the system decides.
    if (info.exists()) {
        QFile file(destination);
        if (!file.open(QIODevice::ReadWrite))
            return ExportRefusal::ReadOnlyFile;
    }
    return ExportRefusal::None;
}

ExportResult exportSubset(db::Database& working, const QString& destination, const QString& architectureSubsetID,
                          ExportProgress& progress) {
    using Outcome = ExportResult::Outcome;
    const QString target = os::resolvedTarget(destination);
    const QString folder = QFileInfo(target).absolutePath();
    os::removeLeftovers(folder, kExportPassingPrefix);
    // The whole copy, reduced in place, and the compact file made from it, which is the one that
    // takes the destination's place. Both in the destination folder, so that the move is a rename.
    os::PassingFile whole(folder, kExportPassingPrefix);
    os::PassingFile compact(folder, kExportPassingPrefix);
    const QString notWritten = QStringLiteral("Az adatbázis nem másolható ide: %1\n%2");
    if (!whole.isOpen() || !compact.isOpen())
        return {Outcome::CopyFailed,
                notWritten.arg(destination, whole.isOpen() ? compact.errorString() : whole.errorString())};

    try {
        db::copyDatabaseInto(working, whole.path());
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbErrorKind::Busy)
            return {Outcome::WorkingInUse, e.message()};
        return {Outcome::CopyFailed, notWritten.arg(destination, e.message())};
    }

    QList<qint64> kept;
    {
        std::unique_ptr<db::Database> copy;
        try {
            copy = db::Database::open(whole.path());
        } catch (const db::DbError& e) {
            return {Outcome::CopyNotOpened, e.message()};
        }
        try {
            // The rows set aside are a tenth of the work or so: memory holds them, and no temporary
            // folder has to be writable.
            copy->executeRaw(QStringLiteral("PRAGMA temp_store = MEMORY"));
            db::Transaction tx(*copy);
            // The rows to keep are set aside first, while every table still holds the rows that
            // decide what the others keep.
            for (const QString& table : kExportTables)
                copy->executeRaw(exportKeepStatement(table), {architectureSubsetID});
            for (const QString& table : kExportTables) {
                progress.tableStarted(table);
                for (const QString& sql : exportRefillStatements(table))
                    copy->executeRaw(sql);
                emptyNullTexts(*copy, table);
            }
            tx.commit();
            kept = workRowCounts(*copy);
            // The pages the emptied rows took stay in the reduced file; the compact one holds only
            // the pages its rows need.
            copy->compactInto(compact.path());
        } catch (const db::DbError& e) {
            // A disk that filled up is told in the system's words, with the file it was meant for.
            if (!copy->lastFileReason().isEmpty())
                return {Outcome::PruneFailed, notWritten.arg(destination, copy->lastFileReason())};
            return {Outcome::PruneFailed, e.message()};
        }
    }
    whole.remove();

    // The file that takes the destination's place opens as one of our databases, passes the
    // engine's check of its pages and holds every row the reduction kept.
    try {
        std::unique_ptr<db::Database> check = db::Database::open(compact.path());
        if (workRowCounts(*check) != kept)
            return {Outcome::PruneFailed, QStringLiteral("A tömörített másolat nem tartalmazza a megtartott sorokat.")};
    } catch (const db::DbError& e) {
        return {Outcome::PruneFailed, e.message()};
    }

    // Journals of the destination's name belong to the file being replaced; left there, the
    // engine would take them for the new file's and roll their pages into it.
    QStringList obsolete = os::databaseCompanions(target);
    const QString named = QFileInfo(destination).absoluteFilePath();
    if (named != target)
        obsolete += os::databaseCompanions(named);
    const int bits = os::permissionBits(working.path());
    QString why;
    if (!compact.moveOnto(target, bits < 0 ? 0600 : bits, &why, obsolete))
        return {Outcome::CopyFailed, notWritten.arg(destination, why)};
    return {Outcome::Done, {}};
}
