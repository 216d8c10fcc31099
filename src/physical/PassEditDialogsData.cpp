/*
 * Runs the queries behind the choice lists of the edit dialogs and returns each result as a string
 * list with a marker in front. Two of the lists share one loop over the rows; the locations have a
 * loop of their own because some rows must be left out. The functions keep no state, so each call
 * reads the database again.
 */
#include "physical/PassEditDialogsData.h"

#include "physical/PassStatus.h"

namespace {

// The marker is in the list before a row is read, so an empty result still gives one entry to
// choose.
QStringList withMarker(const QString& marker, db::Recordset rs, const QString& field) {
    QStringList entries{marker};
    for (; !rs.eof(); rs.moveNext())
        entries << rs.field(field).toString();
    return entries;
}

} // namespace

const QString kLocationsOfferedSql =
    QStringLiteral(" select distinct location from SubSystem where physicalSystemID = ? order by location");

QStringList locationsOffered(db::Database& db, qint16 passId) {
    db::Recordset rs = db.openRecordset(kLocationsOfferedSql, {passId});
    QStringList entries{kUndefined};
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value location = rs.field(0);
        // The marker already heads the list, so a stored one is skipped: null, "Cellar" and
        // "undefined" give "undefined", "Cellar".
        if (location.isNull() || location.toString() == kUndefined)
            continue;
        entries << location.toString();
    }
    return entries;
}

QStringList subSystemNamesOffered(db::Database& db, qint16 passId) {
    return withMarker(kNotAllocated,
                      db.openRecordset(QStringLiteral(" select subsystemId as oid , name as nome  "
                                                      " from  SubSystem  "
                                                      " where physicalSystemID = ? order by name "),
                                       {passId}),
                      QStringLiteral("nome"));
}

QStringList modulesOfferedFor(db::Database& db, qint16 passId, const QString& elementID) {
    // An element with no allocation in this sub-set joins to no module and gets the marker alone.
    // The distinct works on ID and name together, so two modules of the same name are both listed.
    return withMarker(
        kNotAllocated,
        db.openRecordset(QStringLiteral(" select distinct MM.moduleId as oid , MM.name as nome  \r\n"
                                        " from Module as MM inner join \r\n"
                                        " RelationSubsystemElement as RSSE on (MM.SubSystemID=RSSE.SubSystemID) "
                                        " where RSSE.elementID = ? and RSSE.SubSystemID in "
                                        " (select subsystemid from subsystem where physicalsystemid = ?)"
                                        " order by MM.name "),
                         {elementID, passId}),
        QStringLiteral("nome"));
}
