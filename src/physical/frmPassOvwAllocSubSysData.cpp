#include "physical/frmPassOvwAllocSubSysData.h"

#include "physical/PassStatus.h"
#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/ScratchTables.h"
#include "shared/TextHelpers.h"

const QString allocationDescr::kFunction =
    QStringLiteral(" select ifnull(functionId,'') || ': ' || ifnull(`name`,'') "
                   "|| ' - ' || ifnull(`description`,'') as descr "
                   " from Function where functionId = ? ");
const QString allocationDescr::kDatastore =
    QStringLiteral(" select ifnull(substr(datastoreId, 2),'') || ': ' || "
                   "ifnull(`name`,'') || ' - ' || ifnull(`description`,'') "
                   "as descr  from Datastore where datastoreId = ? ");

namespace {

QString idColumn(AllocationGrid grid) {
    return grid == AllocationGrid::Functions ? QStringLiteral("functionId") : QStringLiteral("datastoreId");
}

// Writes rows into a scratch table just made; a repeated element keeps its first row.
void insertRows(db::Database& database, const QString& table, const AllocationRows& rows) {
    const QString insert =
        QStringLiteral(" insert into %1 (function_datastore, module) values (?, ?) ").arg(table);
    for (const AllocationRow& row : rows)
        database.execute(insert, {row.elementID, row.subsystem});
}

} // namespace

QString allocationTable(AllocationGrid grid) {
    return grid == AllocationGrid::Functions ? kFunctionTable : kDatastoreTable;
}

QStringList allocationHeadings(AllocationGrid grid) {
    return {grid == AllocationGrid::Functions ? QStringLiteral("Function ID")
                                              : QStringLiteral("Data Store ID"),
            QStringLiteral("Subsystem")};
}

bool passHasSubSystems(db::Database& database, qint16 passId) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select subsystemId from  SubSystem where physicalSystemID = ? "), {passId});
    const bool any = !rs.eof();
    rs.close();
    return any;
}

void fillAllocationTables(db::Database& database, qint16 passId, const QString& architectureSubsetID) {
    db::Transaction transaction(database);
    createAuxTable(database, kFunctionTable);
    createAuxTable(database, kDatastoreTable);
    createAuxTable(database, kAllocationTmpTable);

    // Every element of the functional sub-set, not allocated yet.
    database.execute(QStringLiteral(" insert into __aux1 (function_datastore, module)  \r\n"
                                    " select functionID as function_datastore, ? as module \r\n"
                                    " from \r\n     RelationArchitectureFunction \r\n"
                                    " where \r\n     architectureSubsetID = ?  \r\n"),
                     {kNotAllocated, architectureSubsetID});
    database.execute(QStringLiteral(" insert into __aux2 (function_datastore, module) "
                                    "select datastoreID as function_datastore, ? as module "
                                    "from RelationArchitectureDatastore where architectureSubsetID = ?"),
                     {kNotAllocated, architectureSubsetID});
    // The stored allocation of the physical sub-set, by the sub-systems' current names.
    database.execute(QStringLiteral(" insert into __tmp (function_datastore, module)  \r\n"
                                    " select RSSE.elementID as function_datastore, SS.name as module \r\n"
                                    " from \r\n     RelationSubsystemElement as RSSE inner join \r\n"
                                    "     Subsystem as SS on (RSSE.subsystemID=SS.subsystemID) \r\n"
                                    " where \r\n SS.physicalSystemID = ?\r\n"),
                     {passId});
    for (const QString& table : {kFunctionTable, kDatastoreTable})
        database.execute(QStringLiteral(" update %1 set module = __tmp.module from __tmp "
                                        " where %1.function_datastore = __tmp.function_datastore ")
                             .arg(table));
    dropTable(database, kAllocationTmpTable);
    transaction.commit();
}

AllocationRows readAllocationRows(db::Database& database, AllocationGrid grid) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(
            " select function_datastore as %1, module as nome from %2 order by function_datastore ")
            .arg(idColumn(grid), allocationTable(grid)));
    AllocationRows rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({fieldText(rs.field(0)), fieldText(rs.field(1))});
    rs.close();
    return rows;
}

bool isAllocationComplete(const AllocationRows& functions, const AllocationRows& datastores) {
    for (const AllocationRows* rows : {&functions, &datastores})
        for (const AllocationRow& row : *rows)
            if (row.subsystem == kNotAllocated)
                return false;
    return true;
}

bool allocationRefused(bool hasSubSystems, const AllocationRows& functions,
                       const AllocationRows& datastores) {
    return hasSubSystems && !isAllocationComplete(functions, datastores);
}

QString getSubSystemIDBySubSystemName(db::Database& database, qint16 passId, const QString& name) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select subsystemid from SubSystem where physicalSystemID = ? and name = ? "),
        {passId, sqlValue(name)});
    const QString id = rs.eof() ? QString() : fieldText(rs.field(0));
    rs.close();
    return id;
}

bool acceptsSubsystemName(db::Database& database, qint16 passId, const QString& name, bool markerAllowed) {
    if (markerAllowed && name == kNotAllocated)
        return true;
    return !getSubSystemIDBySubSystemName(database, passId, name).isEmpty();
}

bool restoreAllocationTable(db::Database& database, AllocationGrid grid, const AllocationRows& shown) {
    const QString table = allocationTable(grid);
    if (database.tableExists(table))
        return false;
    db::Transaction transaction(database);
    createAuxTable(database, table);
    insertRows(database, table, shown);
    transaction.commit();
    return true;
}

AllocationRow writeAllocationRow(db::Database& database, AllocationGrid grid, const AllocationRows& shown,
                                 const QString& elementID, const QString& subsystem) {
    db::Transaction transaction(database);
    restoreAllocationTable(database, grid, shown);
    const QString table = allocationTable(grid);
    database.execute(QStringLiteral(" update %1 set module = ? where function_datastore = ? ").arg(table),
                     {sqlValue(subsystem), elementID});
    transaction.commit();
    // Only the written row can have changed, so only that row is read back.
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select function_datastore, module from %1 where function_datastore = ? ").arg(table),
        {elementID});
    AllocationRow row{elementID, QString()};
    if (!rs.eof())
        row = {fieldText(rs.field(0)), fieldText(rs.field(1))};
    rs.close();
    return row;
}

void saveAllocation(db::Database& database, qint16 passId, const AllocationRows& functions,
                    const AllocationRows& datastores) {
    db::Transaction transaction(database);
    restoreAllocationTable(database, AllocationGrid::Functions, functions);
    restoreAllocationTable(database, AllocationGrid::Datastores, datastores);

    // Every allocation row of the physical sub-set's sub-systems, functions and data stores alike,
    // so that an element no longer part of the functional sub-set loses its row too.
    database.executeRaw(QStringLiteral(" delete from RelationSubsystemElement \r\n where "
                                       "   subsystemID in (select subsystemID from SubSystem where "
                                       "physicalSystemID = ?) "),
                        {passId});
    // Names back to keys within the physical sub-set: "not allocated" and a name no sub-system
    // bears find no sub-system and write nothing.
    for (const QString& table : {kFunctionTable, kDatastoreTable})
        database.execute(QStringLiteral(" insert into RelationSubsystemElement (elementID, subsystemID) "
                                        " select aux.function_datastore, SS.subsystemID from %1 as aux "
                                        "     inner join SubSystem as SS on (aux.module = SS.name and "
                                        "SS.physicalSystemID = ? )")
                             .arg(table),
                         {passId});
    // An element placed in a module of one of the physical sub-set's sub-systems keeps that place
    // only while it stays allocated to the module's sub-system.
    database.executeRaw(
        QStringLiteral(" delete from RelationModuleElement where moduleID in "
                       " (select M.moduleID from Module as M inner join SubSystem as S "
                       "    on (M.subsystemID = S.subsystemID) where S.physicalSystemID = ?) "
                       " and not exists (select 1 from Module as M2 inner join RelationSubsystemElement as R "
                       "    on (R.subsystemID = M2.subsystemID) "
                       "  where M2.moduleID = RelationModuleElement.moduleID "
                       "    and R.elementID = RelationModuleElement.elementID) "),
        {passId});
    database.executeRaw(QStringLiteral(" delete from __aux1 "));
    database.executeRaw(QStringLiteral(" delete from __aux2 "));
    transaction.commit();
}
