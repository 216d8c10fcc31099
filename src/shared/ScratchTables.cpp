/*
 * Keeps the allocation of functions and data stores to sub-systems in work tables, where it can be
 * edited by sub-system name before it is stored by key. fill loads the stored allocation, rows and
 * write read and change it, and writeAllocation turns the names back into keys. make creates the
 * tables, directly or through fill and rebuild, so one of these must have run before rows,
 * writeAllocation or empty. The state lives in the database alone: a handle holds just a pointer,
 * so two handles on one database work on the same tables.
 */
#include "shared/ScratchTables.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "shared/DatabaseSession.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

#include <stdexcept>

namespace {

// Drops the table; false when that failed (for one, because there was no such table).
bool dropOne(db::Database& database, const QString& table) {
    // Only a DbError counts as a failed drop; another exception goes on to the caller. Thanks to
    // this a missing table does not stop drop or fill.
    try {
        database.executeRaw(QStringLiteral(" drop table ") + table);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// Writes rows into a table just made; a repeated element keeps its first row.
void insertRows(db::Database& database, const QString& table, const AllocationRows& rows) {
    const QString insert =
        QStringLiteral(" insert into %1 (function_datastore, module) values (?, ?) ").arg(table);
    for (const AllocationRow& row : rows)
        database.execute(insert, {row.elementID, row.subsystem});
}

QString idColumn(AllocationGrid grid) {
    return grid == AllocationGrid::Functions ? QStringLiteral("functionId") : QStringLiteral("datastoreId");
}

} // namespace

QString allocationTable(AllocationGrid grid) {
    return grid == AllocationGrid::Functions ? kFunctionTable : kDatastoreTable;
}

// The handle does not own the database and must not be used after it is closed. With none open,
// the private constructor leaves the pointer null, which drop accepts and database() turns into a
// DbError.
ScratchTables ScratchTables::ofOpenDatabase() {
    return hasDatabase() ? ScratchTables(currentDb()) : ScratchTables();
}

db::Database& ScratchTables::database() const {
    if (!database_)
        throw db::DbError(QStringLiteral("Nincs megnyitott adatbázis."));
    return *database_;
}

bool ScratchTables::make(const QString& table) const {
    // A table name cannot be bound as a parameter, so it is pasted into the statements below; this
    // check limits it to the three known names.
    if (table != kFunctionTable && table != kDatastoreTable && table != kAllocationTmpTable)
        throw std::invalid_argument("not a scratch table");
    db::Database& db = database();
    // If the old table is there but cannot be dropped, existed is false and the create below fails
    // on the name still in use, so old rows are never taken for a new table.
    const bool existed = db.tableExists(table) && dropOne(db, table);
    // NOCASE on the key makes "f1" and "F1" the same element. On module it lets a sub-system be
    // found by name whatever the letter case.
    db.executeRaw(QStringLiteral(" create table ") + table + QStringLiteral(" ( \r\n") +
                  QStringLiteral("   function_datastore  varchar(50) COLLATE NOCASE ") +
                  QStringLiteral(" not null constraint pk_") + table + QStringLiteral(" primary key") +
                  QStringLiteral(" , \r\n") + QStringLiteral("   module varchar(50) COLLATE NOCASE \r\n") +
                  QStringLiteral(" ) \r\n\r\n"));
    return existed;
}

int ScratchTables::drop() const {
    // Without a database there is no table to drop; that is no failure to report either.
    if (!database_)
        return 0;
    int dropped = 0;
    // Each table is tried on its own. After a fill that dropped __tmp, for example, the other two
    // still go and the result is 2.
    for (const QString& table : {kFunctionTable, kDatastoreTable, kAllocationTmpTable})
        dropped += dropOne(*database_, table) ? 1 : 0;
    return dropped;
}

void ScratchTables::fill(qint16 passId, const QString& architectureSubsetID) const {
    db::Database& db = database();
    // Making and filling belong together: if a statement throws before the commit, the tables are
    // not left half filled.
    db::Transaction transaction(db);
    make(kFunctionTable);
    make(kDatastoreTable);
    make(kAllocationTmpTable);

    // Every element of the functional sub-set, not allocated yet.
    db.execute(QStringLiteral(" insert into __aux1 (function_datastore, module)  \r\n"
                              " select functionID as function_datastore, ? as module \r\n"
                              " from \r\n     RelationArchitectureFunction \r\n"
                              " where \r\n     architectureSubsetID = ?  \r\n"),
               {kNotAllocated, architectureSubsetID});
    // Data stores start at the marker too, because the update further down touches only elements
    // that have a stored allocation.
    db.execute(QStringLiteral(" insert into __aux2 (function_datastore, module) "
                              "select datastoreID as function_datastore, ? as module "
                              "from RelationArchitectureDatastore where architectureSubsetID = ?"),
               {kNotAllocated, architectureSubsetID});
    // The stored allocation of the physical sub-set, by the sub-systems' current names.
    db.execute(QStringLiteral(" insert into __tmp (function_datastore, module)  \r\n"
                              " select RSSE.elementID as function_datastore, SS.name as module \r\n"
                              " from \r\n     RelationSubsystemElement as RSSE inner join \r\n"
                              "     Subsystem as SS on (RSSE.subsystemID=SS.subsystemID) \r\n"
                              " where \r\n SS.physicalSystemID = ?\r\n"),
               {passId});
    // One __tmp serves both tables, as RelationSubsystemElement holds functions and data stores
    // alike. With F1 and F2 in __aux1 and F2 "Pump", D1 "Tank" in __tmp, F2 becomes "Pump", F1
    // stays "not allocated" and D1 is passed over until the turn of __aux2.
    for (const QString& table : {kFunctionTable, kDatastoreTable})
        db.execute(QStringLiteral(" update %1 set module = __tmp.module from __tmp "
                                  " where %1.function_datastore = __tmp.function_datastore ")
                       .arg(table));
    dropOne(db, kAllocationTmpTable);
    transaction.commit();
}

// The order follows the key's NOCASE collation, so "a2" comes before "B1". Fields are read by
// position, which keeps the loop the same for both grids although the ID column's name differs.
AllocationRows ScratchTables::rows(AllocationGrid grid) const {
    db::Recordset rs = database().openRecordset(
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

int ScratchTables::notAllocatedFunctions() const {
    db::Database& db = database();
    if (!db.tableExists(kFunctionTable))
        return 0;
    // The marker holds no % or _, so "like" compares the whole text and ignores letter case. A
    // value that cannot be read comes back as an empty text, which toInt turns into 0.
    const QString n = readFieldAndClose(
        db.openRecordset(QStringLiteral(" select count(*) as qty  from __aux1 where module like ? "),
                         {kNotAllocated}),
        QStringLiteral("qty"));
    return n.toInt();
}

bool ScratchTables::rebuild(AllocationGrid grid, const AllocationRows& shown) const {
    db::Database& db = database();
    const QString table = allocationTable(grid);
    if (db.tableExists(table))
        return false;
    // The new table and its rows are committed together; an empty table left behind would pass the
    // existence check above next time and never be refilled.
    db::Transaction transaction(db);
    make(table);
    insertRows(db, table, shown);
    transaction.commit();
    return true;
}

AllocationRow ScratchTables::write(AllocationGrid grid, const AllocationRows& shown, const QString& elementID,
                                   const QString& subsystem) const {
    db::Database& db = database();
    db::Transaction transaction(db);
    // shown matters only when the table is gone; otherwise the table's own rows count, even where
    // the grid shows something else. The update needs the table, so this comes first.
    rebuild(grid, shown);
    const QString table = allocationTable(grid);
    // Blanks are trimmed because writeAllocation later matches the name with "=": " Pump" would
    // not find the sub-system "Pump".
    db.execute(QStringLiteral(" update %1 set module = ? where function_datastore = ? ").arg(table),
               {sqlValue(subsystem), elementID});
    transaction.commit();
    // Only the written row can have changed, so only that row is read back.
    db::Recordset rs = db.openRecordset(
        QStringLiteral(" select function_datastore, module from %1 where function_datastore = ? ").arg(table),
        {elementID});
    // This fallback stands when the update matched no row; otherwise the ID comes back as the
    // table spells it.
    AllocationRow row{elementID, QString()};
    if (!rs.eof())
        row = {fieldText(rs.field(0)), fieldText(rs.field(1))};
    rs.close();
    return row;
}

// Only adds rows and opens no transaction, so a caller that wants both inserts or neither must
// hold one. If F1 stands at "Pump" and sub-system 12 of passId bears that name, the row (F1, 12)
// is written. A sub-system renamed since fill no longer matches its old name.
void ScratchTables::writeAllocation(qint16 passId) const {
    db::Database& db = database();
    for (const QString& table : {kFunctionTable, kDatastoreTable})
        db.execute(QStringLiteral(" insert into RelationSubsystemElement (elementID, subsystemID) "
                                  " select aux.function_datastore, SS.subsystemID from %1 as aux "
                                  "     inner join SubSystem as SS on (aux.module = SS.name and "
                                  "SS.physicalSystemID = ? )")
                       .arg(table),
                   {passId});
}

// Both tables must exist, since deleting from a missing table is an error.
void ScratchTables::empty() const {
    db::Database& db = database();
    db.executeRaw(QStringLiteral(" delete from __aux1 "));
    db.executeRaw(QStringLiteral(" delete from __aux2 "));
}
