#pragma once

#include "shared/ScratchTables.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

// The database work of the allocation to sub-systems.
//
// While the step is open the allocation being edited lives in the scratch tables (ScratchTables):
// one row per element with the name, not the key, of its sub-system or "not allocated". The step's
// OK turns the names back into keys within the physical sub-set and writes
// RelationSubsystemElement.

// The headings of the grid's two columns: "Function ID" or "Data Store ID", then "Subsystem".
QStringList allocationHeadings(AllocationGrid grid);

// Whether the physical sub-set has at least one sub-system.
bool passHasSubSystems(db::Database& database, qint16 passId);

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

// The OK's save, one transaction (nested in the caller's, when there is one): the allocation rows of
// every sub-system of the physical sub-set are deleted; one row is written for each scratch row that
// names a sub-system of the physical sub-set (for each of them when two bear the name); an element's
// allocations to modules of the physical sub-set go when the module's sub-system is no longer the
// element's; and both scratch tables are emptied. A scratch table that is gone is first made anew
// from the grid's rows. The status the step raises with it is the route's (PassRoute), written by
// the step base in the same transaction. A failure throws DbError and leaves everything as it was.
void saveAllocation(const ScratchTables& scratch, qint16 passId, const AllocationRows& functions,
                    const AllocationRows& datastores);

// The statements whose column "descr" the step shows for the selected element; each takes the
// element ID as its one parameter.
namespace allocationDescr {
extern const QString kFunction;
// The data store's ID less its first letter (the leading "D").
extern const QString kDatastore;
} // namespace allocationDescr
