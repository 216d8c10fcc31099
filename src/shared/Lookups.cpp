/*
 * Answers small read-only questions about the stored elements: a key for a name, a name for a key,
 * whether a row exists, and description texts for a box. Most single values pass through
 * firstField, which opens the query, reads one column and closes it; the existence checks use
 * hasRows. The forms without a database argument call currentDb first, so they throw when no
 * database is open. The functions that fill a text box fetch the whole text before they touch the
 * box.
 */
#include "shared/Lookups.h"

#include "shared/DatabaseSession.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

#include <exception>

namespace {

// Only the first row is read. No row, a null or a column that cannot be read all give an empty
// text, while a query that fails to open throws. Long values come back shortened by
// readFieldAndClose.
QString firstField(db::Database& database, const QString& sql, const db::Params& params,
                   const QString& column) {
    return readFieldAndClose(database.openRecordset(sql, params), column);
}

// The statement must name its key column "oid" and have exactly one placeholder, for the name. A
// mistyped alias would not raise an error; it would look like a name that was not found.
QString keyByName(db::Database& database, const QString& sql, const QString& name) {
    return firstField(database, sql, {sqlValue(name)}, QStringLiteral("oid"));
}

} // namespace

QString getDatastoreIDByName(db::Database& database, const QString& name) {
    return keyByName(database, QStringLiteral(" select datastoreID as oid  from Datastore  where name = ?"),
                     name);
}

QString getDatastoreIDByName(const QString& name) {
    return getDatastoreIDByName(currentDb(), name);
}

QString getDataflowIDByName(db::Database& database, const QString& name) {
    return keyByName(database, QStringLiteral(" select dataflowID as oid  from Dataflow  where name = ?"),
                     name);
}

QString getDataflowIDByName(const QString& name) {
    return getDataflowIDByName(currentDb(), name);
}

QString getPhysicalSystemIDByName(db::Database& database, const QString& name) {
    return keyByName(database,
                     QStringLiteral(" select physicalSystemID as oid  from PhysicalSystem  where name = ?"),
                     name);
}

QString getPhysicalSystemIDByName(const QString& name) {
    return getPhysicalSystemIDByName(currentDb(), name);
}

QString getArchitectureSubsetIDByName(db::Database& database, const QString& name) {
    return keyByName(
        database,
        QStringLiteral(" select architectureSubsetID as oid  from architectureSubset  where name = ?"), name);
}

QString getArchitectureSubsetIDByName(const QString& name) {
    return getArchitectureSubsetIDByName(currentDb(), name);
}

QString getPhysicalSystemName(db::Database& database, const QString& physicalSystemID) {
    // The key is bound as text; the numeric column converts it, so "7" finds row 7.
    return firstField(database,
                      QStringLiteral(" select `name`  from PhysicalSystem  where physicalSystemID = ? "),
                      {physicalSystemID}, QStringLiteral("name"));
}

QString getPhysicalSystemName(const QString& physicalSystemID) {
    return getPhysicalSystemName(currentDb(), physicalSystemID);
}

// Unlike the key look-ups, this does not pass the name through sqlValue, so surrounding blanks
// take part in the comparison.
bool architectureSubsetNameExists(db::Database& database, const QString& name) {
    return hasRows(database, QStringLiteral("SELECT * FROM ArchitectureSubset WHERE NAME=?"), {name});
}

bool architectureSubsetNameExists(const QString& name) {
    return architectureSubsetNameExists(currentDb(), name);
}

bool physicalSystemNameExists(db::Database& database, const QString& name) {
    return hasRows(database, QStringLiteral("SELECT * FROM PhysicalSystem WHERE NAME=?"), {name});
}

bool physicalSystemNameExists(const QString& name) {
    return physicalSystemNameExists(currentDb(), name);
}

// The join needs both a physical system that refers to the sub-set and a status of at least 9. A
// sub-set with status 8 gives false even when a physical system refers to it.
bool isUsedByPhysicalSystem(db::Database& database, const QString& architectureSubsetID) {
    return hasRows(
        database,
        QStringLiteral(
            "select PhysicalSystem.name, ArchitectureSubset.Status "
            "from PhysicalSystem, ArchitectureSubset "
            "where PhysicalSystem.architectureSubsetID = ArchitectureSubset.architectureSubsetID and "
            "ArchitectureSubset.ArchitectureSubsetID= ? and ArchitectureSubset.status>=9"),
        {architectureSubsetID});
}

bool isUsedByPhysicalSystem(const QString& architectureSubsetID) {
    return isUsedByPhysicalSystem(currentDb(), architectureSubsetID);
}

// The statement must return its text in a column called "descr"; under another name the box ends
// up empty without any error.
void showDescription(const QString& sql, const TextBox& txt, const db::Params& params, FailedDescription failed) {
    if (sql.isEmpty()) {
        txt.setText(QString());
        return;
    }
    QString text;
    try {
        // currentDb is called inside the try, so having no open database is handled like a failed
        // query.
        text = firstField(currentDb(), sql, params, QStringLiteral("descr"));
    } catch (const std::exception&) {
        if (failed == FailedDescription::Empty)
            txt.setText(QString());
        return;
    }
    // Outside the try, so only failures of the reading are swallowed, not those of the box itself.
    txt.setText(text);
}

// There is no try here, unlike in showDescription: a failing query leaves through the argument,
// before setText is called.
void showFassDescription(const QString& name, const TextBox& txt) {
    txt.setText(firstField(
        currentDb(), QStringLiteral(" select description as descr  from ArchitectureSubset  where name = ?"),
        {sqlValue(name)}, QStringLiteral("descr")));
}

QString userNeedsOfFunctionText(db::Database& database, const QString& functionID) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(
            "SELECT UserNeed.userneedID, UserNeed.description FROM UserNeed,RelationUserNeedFunction "
            "WHERE RelationUserNeedFunction.functionID = ? "
            "AND RelationUserNeedFunction.userNeedID=UserNeed.userNeedID  ORDER BY UserNeed.userneedID"),
        {functionID});
    QString text;
    // Fields are read by position, so the order of the selected columns matters: 0 is the ID, 1
    // the description. ID 3 with "Fast reply" gives "3 : Fast reply" and a line break, also after
    // the last row. A null description leaves the part after the colon empty. fieldText does not
    // shorten, so long descriptions appear in full.
    for (; !rs.eof(); rs.moveNext())
        text +=
            fieldText(rs.field(0)) + QStringLiteral(" : ") + fieldText(rs.field(1)) + QStringLiteral("\r\n");
    rs.close();
    return text;
}

QString userNeedsOfFunctionText(const QString& functionID) {
    return userNeedsOfFunctionText(currentDb(), functionID);
}

// The text is complete before the box is written, so it never shows a partly read list.
void showUserNeedsOfFunction(const QString& functionID, const TextBox& txt) {
    txt.setText(userNeedsOfFunctionText(functionID));
}
