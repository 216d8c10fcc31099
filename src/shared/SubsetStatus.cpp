/*
 * Reads and writes the progress number of functional and physical sub-sets. The reading functions
 * all end in readStatus, which turns whatever the column holds into a qint16 or -1. The forms
 * without a database add the open one, and the "current" ones also take their key from runState(),
 * so they follow a change of current sub-set.
 */
#include "shared/SubsetStatus.h"

#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

qint16 readStatus(db::Database& database, const QString& sql, const db::Params& params) {
    db::Recordset rs = database.openRecordset(sql, params);
    if (rs.eof())
        return -1;
    const db::Value v = rs.field(QStringLiteral("status"));
    bool ok = false;
    const double number = v.toDouble(&ok);
    // The range is checked before the cast, so 40000 gives -1 instead of wrapping to another
    // number. A fraction within range is rounded: 2.6 reads as 3.
    if (v.isNull() || !ok || number < -32768 || number > 32767)
        return -1;
    return static_cast<qint16>(qRound(number));
}

qint16 readStatus(const QString& sql, const db::Params& params) {
    return readStatus(currentDb(), sql, params);
}

qint16 architectureSubsetStatus(db::Database& database, const QString& architectureSubsetID) {
    return readStatus(
        database, QStringLiteral(" select status  FROM ArchitectureSubset   where architectureSubsetID = ? "),
        {architectureSubsetID});
}

bool raiseArchitectureSubsetStatus(db::Database& database, const QString& architectureSubsetID, qint16 known,
                                   ArchitectureSubsetStatus target) {
    // The comparison uses known alone; the row is not read. With known 3, dataflowsSaved writes 4;
    // with known 4 it writes nothing. An unreadable status, -1, is below every target. True means
    // the statement ran, not that a row matched.
    if (known >= statusValue(target))
        return false;
    database.execute(
        QStringLiteral("update ArchitectureSubset set status = ? where architectureSubsetID = ?"),
        {statusValue(target), architectureSubsetID});
    return true;
}

qint16 getArchitectureSubsetStatus(const QString& architectureSubsetID) {
    return architectureSubsetStatus(currentDb(), architectureSubsetID);
}

qint16 getCurrentFassStatus() {
    return getArchitectureSubsetStatus(runState().currentFassId);
}

// Text that is no whole number converts to 0, so the query then looks for key 0.
qint16 physicalSystemStatus(db::Database& database, const QString& physicalSystemID) {
    return readStatus(database,
                      QStringLiteral(" select status FROM PhysicalSystem   where physicalSystemID = ? "),
                      {physicalSystemID.toLongLong()});
}

qint16 getPhysicalSystemStatus(const QString& physicalSystemID) {
    return physicalSystemStatus(currentDb(), physicalSystemID);
}

// Unlike raiseArchitectureSubsetStatus, this sets the value as given, lower ones too. A missing
// row is passed over without an error.
void setCurrentFassStatus(qint16 status) {
    db::Recordset rs = currentDb().openRecordset(
        QStringLiteral(" SELECT * FROM ArchitectureSubset  \r\n where architectureSubsetID = ?  "),
        {runState().currentFassId});
    if (rs.eof())
        return;
    rs.edit();
    rs.setField(QStringLiteral("status"), status);
    rs.update();
}

void setCurrentPassStatus(qint16 status) {
    currentDb().execute(
        QStringLiteral(" update PhysicalSystem set   \r\n   status = ?     where physicalSystemID = ?  "),
        {status, runState().currentPassId});
}
