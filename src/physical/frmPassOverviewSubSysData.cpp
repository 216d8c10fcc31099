/*
 * Reads and changes the sub-systems of a physical sub-set through fixed SQL with bound values.
 * Reading, inserting and updating take one statement for each run, while a deletion works through
 * a whole list inside a transaction. Nothing is remembered between calls, so each function depends
 * only on its arguments and the database it is handed.
 */
#include "physical/frmPassOverviewSubSysData.h"

#include "shared/Keys.h"
#include "shared/TextHelpers.h"

const QString subSystemSql::kGrid = QStringLiteral(" select subsystemID, physicalSystemID, name , location"
                                                   " from Subsystem "
                                                   " where physicalSystemID = ? order by name ");
const QString subSystemSql::kInsert = QStringLiteral(
    "insert into SubSystem (subsystemid, name, location, physicalSystemID) values (?, ?, ?, ?)");
const QString subSystemSql::kUpdate = QStringLiteral(
    "update SubSystem set name = ?, location = ? where physicalSystemID = ? and subsystemID = ?");
// The statement that looks at both ends of a flow numbers its parameter ?1, so the single key
// bound by deleteSubSystem fills both places; two plain marks would ask for two values.
const QStringList subSystemSql::kDelete = {
    QStringLiteral("delete from RelationModuleElement where moduleID in "
                   "(select moduleID from module where module.subsystemid = ?)"),
    QStringLiteral("delete from RelationDataflowPhysicalDataflow where physicalDataflowID in "
                   "(select physicalDataflowID from PhysicalDataflow where parentLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?1) or targetLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?1))"),
    QStringLiteral("delete from PhysicalDataflow where parentLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?)"),
    QStringLiteral("delete from PhysicalDataflow where targetLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?)"),
    QStringLiteral("delete from Module where subsystemid = ?"),
    QStringLiteral("delete from relationsubsystemelement where subsystemid = ?"),
    QStringLiteral("delete from subsystem where subsystemid = ?"),
};

db::Recordset subSystemGrid(db::Database& db, qint16 passId) {
    return db.openRecordset(subSystemSql::kGrid, {passId});
}

QString insertSubSystem(db::Database& db, qint16 passId, const QString& name, const QString& location) {
    const QString cleanName = sqlValue(name);
    const QString cleanLocation = sqlValue(location);
    // Only a count of exactly one inserted row ends the search for a key. The texts are prepared
    // before it, so a repeated try changes nothing but the candidate.
    return insertWithFreshKey(
        newSubSystemID,
        [&](const QString& candidate) {
            return db.execute(subSystemSql::kInsert, {candidate, cleanName, cleanLocation, passId}) == 1;
        },
        QStringLiteral("Nem sikerült új alrendszer-kulcsot képezni."));
}

int updateSubSystem(db::Database& db, qint16 passId, const QString& key, const QString& name,
                    const QString& location) {
    // Marks are filled by position, so passId must stand before key here, unlike in the function's
    // own parameter list.
    return db.execute(subSystemSql::kUpdate, {sqlValue(name), sqlValue(location), passId, key});
}

void deleteSubSystem(db::Database& db, const QString& key) {
    db::Transaction transaction(db);
    for (const QString& sql : subSystemSql::kDelete)
        db.execute(sql, {key});
    // Reached only when the whole list has run; an exception from a statement leaves the function
    // before the commit.
    transaction.commit();
}
