#include "reports/frmExportData.h"

#include "platform/db/Backup.h"
#include "platform/db/Database.h"
#include "shared/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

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

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// The same file, by its canonical path or as another name of it (a symbolic or hard link).
bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    if (!ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath())
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), ec) && !ec;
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
    if (sameFile(destination, workingPath))
        return ExportRefusal::WorkingDatabase;
    if (sameFile(destination, configPath))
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
    try {
        db::backupDatabase(working, destination);
    } catch (const db::DbError& e) {
        return {Outcome::CopyFailed, e.message()};
    }

    std::unique_ptr<db::Database> copy;
    try {
        copy = db::Database::open(destination);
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
    } catch (const db::DbError& e) {
        // Nothing of the reduction stays; the unreduced copy goes as well, so that no file at the
        // destination passes for an export.
        copy.reset();
        QFile::remove(destination);
        QFile::remove(destination + QStringLiteral("-journal"));
        return {Outcome::PruneFailed, e.message()};
    }
    return {Outcome::Done, {}};
}
