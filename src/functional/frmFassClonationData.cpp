/*
 * Writes a copy as one new sub-set row plus new relation rows under its key. Only the links are
 * duplicated: the copy points to the same elements as its source. copyArchitectureSubset holds the
 * transaction and calls the relation helpers for each table in turn. copyRelationRows opens no
 * transaction itself, so when a later table fails, the rows written for earlier ones are undone as
 * well.
 */
#include "functional/frmFassClonationData.h"

#include "functional/frmNewFASSData.h"
#include "platform/db/Database.h"
#include "shared/Keys.h"
#include "shared/RelationTables.h"
#include "shared/TextHelpers.h"

#include <vector>

QString fassNameFromInput(const QString& typed) {
    // Leading blanks go before the cut so that they do not use up the length. Three blanks and 50
    // letters keep all 50 letters; cutting first would leave only 47.
    qsizetype begin = 0;
    while (begin < typed.size() && typed[begin] == u' ')
        ++begin;
    QString name = typed.mid(begin);
    return sqlValue(name, kFassNameLength);
}

// An empty result is no usable column, and copyRelationRows would build a statement without one. A
// table added to getArchitectureRelationTables therefore needs its entry here too.
QString relationValueColumn(const QString& tableName) {
    static const struct {
        const char* table;
        const char* column;
    } columns[] = {
        {"RelationArchitectureUserNeed", "userNeedID"},     {"RelationArchitectureFunction", "functionID"},
        {"RelationArchitectureDataflow", "dataflowID"},     {"RelationArchitectureDatastore", "datastoreID"},
        {"RelationArchitectureTerminator", "terminatorID"}, {"RelationArchitectureActor", "actorID"},
    };
    for (const auto& c : columns)
        if (tableName.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.column);
    return QString();
}

int copyRelationRows(db::Database& database, const QString& tableName, const QString& sourceSubsetID,
                     const QString& targetSubsetID, const QString& idColumn, const QString& valueColumn) {
    // Placeholders can stand only for values, so the table and column names are joined into the
    // text and must be fixed names from the code. The keys and values are bound.
    db::Recordset rs =
        database.openRecordset(QStringLiteral(" select ") + valueColumn + QStringLiteral("  FROM ") +
                                   tableName + QStringLiteral(" where ") + idColumn + QStringLiteral(" = ? "),
                               {sourceSubsetID});
    std::vector<db::Value> values;
    values.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value value = rs.field(0);
        if (!value.isNull())
            values.push_back(value);
    }
    // Reading ends before the inserts begin, as they go to the same table and their rows must not
    // turn up among those being read.
    rs.close();

    const QString insert = QStringLiteral(" insert into ") + tableName + QStringLiteral(" ( ") + idColumn +
                           QStringLiteral(" , ") + valueColumn + QStringLiteral(" ) ") +
                           QStringLiteral(" values (?,?) ");
    // A skipped row adds 0, so five values of which the table already holds one return 4.
    int written = 0;
    for (const db::Value& value : values)
        written += database.execute(insert, {targetSubsetID, value});
    return written;
}

QString copyArchitectureSubset(db::Database& database, const QString& sourceSubsetID, const QString& name,
                               const QString& description) {
    db::Transaction transaction(database);

    // A key already given is drawn again, so that the copy never lands on another sub-set's rows.
    const QString key = insertArchitectureSubsetRow(
        database, name, description, QStringLiteral("Nem sikerült új kulcsot adni a funkcionális szerkezetnek."));
    // A copy starts at the first step, whatever status the insert gave it.
    database.execute(
        QStringLiteral("update ArchitectureSubset set status = 1 where architectureSubsetID = ?"), {key});

    const Collection tables = getArchitectureRelationTables();
    for (const QString& table : tables)
        copyRelationRows(database, table, sourceSubsetID, key, QStringLiteral("architectureSubsetID"),
                         relationValueColumn(table));
    // Reached only when every table has been copied; an exception before this line leaves the
    // transaction uncommitted.
    transaction.commit();
    return key;
}
