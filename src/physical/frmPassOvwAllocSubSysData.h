#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

// The database work of the allocation to sub-systems.
//
// While the step is open the allocation being edited lives in two scratch tables of the database,
// "__aux1" for the functions and "__aux2" for the data stores: one row per element with its ID
// (function_datastore) and the name, not the key, of its sub-system or "not allocated" (module).
// The step's OK turns the names back into keys within the physical sub-set and writes
// RelationSubsystemElement.

// The two grids of the step, each over its scratch table.
enum class AllocationGrid { Functions, Datastores };

inline const QString kFunctionTable = QStringLiteral("__aux1");
inline const QString kDatastoreTable = QStringLiteral("__aux2");
// Holds the stored allocation by sub-system name while the other two are filled; dropped at once.
inline const QString kAllocationTmpTable = QStringLiteral("__tmp");

QString allocationTable(AllocationGrid grid);
// The headings of the grid's two columns: "Function ID" or "Data Store ID", then "Subsystem".
QStringList allocationHeadings(AllocationGrid grid);

// One grid row: the element and its sub-system's name, or "not allocated".
struct AllocationRow {
    QString elementID;
    QString subsystem;
    bool operator==(const AllocationRow&) const = default;
};
using AllocationRows = std::vector<AllocationRow>;

// Whether the physical sub-set has at least one sub-system.
bool passHasSubSystems(db::Database& database, qint16 passId);

// Makes "__aux1", "__aux2" and "__tmp" anew (a table of the name left behind is dropped first),
// fills "__aux1" with every function and "__aux2" with every data store of the functional sub-set
// architectureSubsetID, each with the current name of the sub-system of the physical sub-set it is
// allocated to, or "not allocated", and drops "__tmp". An element listed or allocated twice keeps
// one row (the first allocation the database returns). One transaction.
void fillAllocationTables(db::Database& database, qint16 passId, const QString& architectureSubsetID);

// The rows of the grid's scratch table, by element ID.
AllocationRows readAllocationRows(db::Database& database, AllocationGrid grid);

// No row of either grid stands at "not allocated" (exactly so written). A name that no sub-system
// bears passes.
bool isAllocationComplete(const AllocationRows& functions, const AllocationRows& datastores);
// The OK is refused while an element is not allocated and the physical sub-set has sub-systems.
bool allocationRefused(bool hasSubSystems, const AllocationRows& functions, const AllocationRows& datastores);

// The key of the physical sub-set's sub-system of that name (trimmed of leading and trailing
// blanks, letter case ignored); an empty text when it has none. Two of the same name: the first the database
// returns.
QString getSubSystemIDBySubSystemName(db::Database& database, qint16 passId, const QString& name);

// Whether a grid cell may take the name: a sub-system of the physical sub-set bears it, or it is
// the marker "not allocated" and markerAllowed is set (a choice in the allocation dialog; a pasted
// marker is looked up like any other name).
bool acceptsSubsystemName(db::Database& database, qint16 passId, const QString& name, bool markerAllowed);

// Makes the grid's scratch table anew from the rows the grid shows when the table is gone (another
// window dropped it); true when it did. A table that is there is left as it is.
bool restoreAllocationTable(db::Database& database, AllocationGrid grid, const AllocationRows& shown);

// Writes the element's sub-system name (trimmed of leading and trailing blanks, as the look-up
// trims it) into the grid's scratch table and returns the row as the
// table holds it afterwards (the grid shows that). When the table is gone it is first made anew
// from `shown`. An element the table does not hold comes back with an empty subsystem.
AllocationRow writeAllocationRow(db::Database& database, AllocationGrid grid, const AllocationRows& shown,
                                 const QString& elementID, const QString& subsystem);

// The OK's save, one transaction (nested in the caller's, when there is one): the allocation rows of
// every sub-system of the physical sub-set are deleted; one row is written for each scratch row that
// names a sub-system of the physical sub-set (for each of them when two bear the name); an element's
// allocations to modules of the physical sub-set go when the module's sub-system is no longer the
// element's; and both scratch tables are emptied. A scratch table that is gone is first made anew
// from the grid's rows. The status the step raises with it is the route's (PassRoute), written by
// the step base in the same transaction. A failure throws DbError and leaves everything as it was.
void saveAllocation(db::Database& database, qint16 passId, const AllocationRows& functions,
                    const AllocationRows& datastores);

// The statements whose column "descr" the step shows for the selected element; each takes the
// element ID as its one parameter.
namespace allocationDescr {
extern const QString kFunction;
// The data store's ID less its first letter (the leading "D").
extern const QString kDatastore;
} // namespace allocationDescr
