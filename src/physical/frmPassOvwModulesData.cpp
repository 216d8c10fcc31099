/*
 * Reads and writes the modules of one physical sub-set, and lists the elements hung under named
 * groups, through SQL on the caller's open database. Nothing is kept between calls. Callers name
 * modules and sub-systems by their texts; insertModule and updateModule turn the sub-system's name
 * into a key through subSystemIDByName before they write. deleteModule works from a key instead,
 * which moduleIDOf can supply. A DbError is not caught here and reaches the caller.
 */
#include "physical/frmPassOvwModulesData.h"

#include "platform/db/Database.h"
#include "shared/Keys.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

// modulesOfPhysicalSystem reads the columns by position, so their order here must stay id, module,
// subsystem.
const QString kModuleGridSql = QStringLiteral(
    "select M.moduleID as id, M.name as module ,  SS.name as subsystem"
    " from Module as M  inner join "
    " Subsystem as SS on (M.subsystemID = SS.subsystemID) "
    " where SS.physicalSystemID = ?"
    " order by M.name");

std::vector<ElementUnderGroup> elementTreeRows(db::Database& database, const QString& queryName, qint16 passId) {
    db::QueryDef query = database.queryDef(queryName);
    query.setParameter(QStringLiteral("Physical System ID"), passId);
    const db::Recordset rs = query.openRecordset();
    // Read a column at a time: the field names are looked up once, not once a row.
    const QStringList groups = rs.column(QStringLiteral("Name"));
    // Both lists come from the same record set, so entry i of each belongs to the same row.
    const QStringList elements = rs.column(QStringLiteral("elementID"));
    std::vector<ElementUnderGroup> rows;
    rows.reserve(static_cast<size_t>(groups.size()));
    for (qsizetype i = 0; i < groups.size(); ++i)
        rows.push_back({trimBlanks(groups[i]), trimBlanks(elements[i])});
    return rows;
}

std::vector<ElementUnderGroup> elementsUnderSubSystems(db::Database& database, qint16 passId) {
    return elementTreeRows(database, QStringLiteral("qryEleUnderSub"), passId);
}

std::vector<ModuleRow> modulesOfPhysicalSystem(db::Database& database, qint16 passId) {
    std::vector<ModuleRow> rows;
    // openRecordset has already read all rows into memory, so no statement stays open during the
    // loop.
    for (db::Recordset rs = database.openRecordset(kModuleGridSql, {passId}); !rs.eof(); rs.moveNext())
        rows.push_back({fieldText(rs.field(0)), fieldText(rs.field(1)), fieldText(rs.field(2))});
    return rows;
}

QString subSystemIDByName(db::Database& database, qint16 passId, const QString& subSystemName) {
    return readFieldAndClose(
        database.openRecordset(QStringLiteral("select subsystemid from subsystem where name = ? and physicalSystemID = ?"),
                               {sqlValue(subSystemName), passId}),
        QStringLiteral("subsystemid"));
}

QString insertModule(db::Database& database, qint16 passId, const QString& name, const QString& subSystemName) {
    const QString cleanName = sqlValue(name);
    const QString subSystemID = subSystemIDByName(database, passId, subSystemName);
    return insertWithFreshKey(
        newModuleID,
        [&](const QString& candidate) {
            // execute turns this into INSERT OR IGNORE, so a key already taken raises no error but
            // changes 0 rows; the false result then asks for another candidate, while 1 means the
            // row is in. A row ignored for another broken constraint looks the same as a taken
            // key.
            return database.execute(
                       QStringLiteral("insert into Module (moduleid, name, subsystemid) values (?, ?, ?)"),
                       {candidate, cleanName, subSystemID}) == 1;
        },
        QStringLiteral("Nem sikerült új modulkulcsot képezni."));
}

int updateModule(db::Database& database, qint16 passId, const QString& oldName, const QString& newName,
                 const QString& subSystemName) {
    // Runs as UPDATE OR IGNORE: a row whose new values would break a unique key is skipped and not
    // counted, while a row saved with unchanged values still counts. The old name alone could
    // match other sub-sets' modules, hence the subquery.
    return database.execute(
        QStringLiteral("update Module set subsystemid = ?, name = ? "
                       "where name = ? and subsystemID in (select subsystemID from SubSystem where physicalSystemID = ?)"),
        {subSystemIDByName(database, passId, subSystemName), sqlValue(newName), sqlValue(oldName), passId});
}

// The alias in the select list fixes the column name under which the result is read.
QString moduleIDOf(db::Database& database, qint16 passId, const QString& moduleName, const QString& subSystemName) {
    return readFieldAndClose(
        database.openRecordset(QStringLiteral("select module.moduleid as moduleid from module inner join subsystem "
                                              "on module.subsystemid = subsystem.subsystemid "
                                              "where subsystem.name = ? and module.name = ? "
                                              "and subsystem.physicalSystemID = ?"),
                               {sqlValue(subSystemName), sqlValue(moduleName), passId}),
        QStringLiteral("moduleid"));
}

void deleteModule(db::Database& database, const QString& moduleID) {
    // One value is enough for the first delete too, since ?1 used twice is a single parameter.
    const db::Params key{moduleID};
    // If a delete throws, the transaction's destructor undoes the earlier ones.
    db::Transaction transaction(database);
    // The links go first: they find their flows through the module's key at either end.
    database.execute(QStringLiteral("delete from RelationDataflowPhysicalDataflow where physicalDataflowID in "
                                    "(select physicalDataflowID from PhysicalDataflow "
                                    "where parentLocationID = ?1 or targetLocationID = ?1)"),
                     key);
    database.execute(QStringLiteral("delete from PhysicalDataflow where parentLocationID = ?"), key);
    // A flow with this module at both ends went with the previous delete; this one takes those
    // that only arrive here.
    database.execute(QStringLiteral("delete from PhysicalDataflow where targetLocationID = ?"), key);
    database.execute(QStringLiteral("delete from RelationModuleElement where moduleID = ?"), key);
    database.execute(QStringLiteral("delete from Module where moduleID = ?"), key);
    transaction.commit();
}

// In SQL, joining text with NULL gives NULL, so without ifnull a missing description would hide
// the name as well; with it, name "A" and no description show as "A - ".
QString elementDescriptionSql(const QString& elementID) {
    switch (elementKindOf(elementID)) {
    case ElementKind::Function:
        return QStringLiteral(" select ifnull(name,'') || ' - ' || ifnull(description,'') as descr  from Function \r\n"
                              " where functionId = ? ");
    case ElementKind::DataStore:
        return QStringLiteral(" select ifnull(name,'') || ' - ' || ifnull(description,'') as descr from Datastore \r\n"
                              " where datastoreId = ? ");
    case ElementKind::Other:
        break;
    }
    return QString();
}
