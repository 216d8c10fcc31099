/*
 * Checks and saves the allocation of functions and data stores to sub-systems. The small queries
 * and tests decide whether a name may enter a grid cell and whether the OK may go ahead;
 * saveAllocation then replaces the stored allocation from the scratch tables. Grid rows carry
 * sub-system names, so keys matter only in the look-up and in the save.
 */
#include "physical/frmPassOvwAllocSubSysData.h"

#include "physical/PassStatus.h"
#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

// Each part is wrapped in ifnull because joining text with a null gives null, which would lose the
// whole line when just the description is missing.
const QString allocationDescr::kFunction =
    QStringLiteral(" select ifnull(functionId,'') || ': ' || ifnull(`name`,'') "
                   "|| ' - ' || ifnull(`description`,'') as descr "
                   " from Function where functionId = ? ");
// substr counts from 1, so starting at 2 drops one character: ID "D12" with name "Orders" and no
// description gives "12: Orders - ".
const QString allocationDescr::kDatastore =
    QStringLiteral(" select ifnull(substr(datastoreId, 2),'') || ': ' || "
                   "ifnull(`name`,'') || ' - ' || ifnull(`description`,'') "
                   "as descr  from Datastore where datastoreId = ? ");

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

bool isAllocationComplete(const AllocationRows& functions, const AllocationRows& datastores) {
    // One row with the marker settles the answer for both lists. Two empty lists count as
    // complete, since there is nothing left to allocate.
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
    // The end test comes first because an empty result has no field to read; the text is taken out
    // before the recordset is closed.
    const QString id = rs.eof() ? QString() : fieldText(rs.field(0));
    rs.close();
    return id;
}

bool acceptsSubsystemName(db::Database& database, qint16 passId, const QString& name, bool markerAllowed) {
    if (markerAllowed && name == kNotAllocated)
        return true;
    return !getSubSystemIDBySubSystemName(database, passId, name).isEmpty();
}

void saveAllocation(const ScratchTables& scratch, qint16 passId, const AllocationRows& functions,
                    const AllocationRows& datastores) {
    db::Database& database = scratch.database();
    db::Transaction transaction(database);
    // A scratch table has to exist with its rows before writeAllocation reads it, so both are seen
    // to first.
    scratch.rebuild(AllocationGrid::Functions, functions);
    scratch.rebuild(AllocationGrid::Datastores, datastores);

    // Every allocation row of the physical sub-set's sub-systems, functions and data stores alike,
    // so that an element no longer part of the functional sub-set loses its row too.
    database.executeRaw(QStringLiteral(" delete from RelationSubsystemElement \r\n where "
                                       "   subsystemID in (select subsystemID from SubSystem where "
                                       "physicalSystemID = ?) "),
                        {passId});
    // Must follow the delete above, which would otherwise take the new rows too, and precede the
    // next one, which reads them. If F3 sits in a module of sub-system A and is now allocated to
    // B, no row joins A with F3, so its module placement goes.
    scratch.writeAllocation(passId);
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
    // Emptied only after the rows have been used, and before the commit, so the clearing belongs
    // to the same transaction as the save.
    scratch.empty();
    transaction.commit();
}
