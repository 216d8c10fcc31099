#pragma once

#include "physical/frmPassOvwModulesData.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

// The database work of the allocation to modules.

// The elements of the physical sub-set under the name they are grouped by (their module, or
// their sub-system while they have none), in the order of stored query "qryEleUnderSubWithModule".
std::vector<ElementUnderGroup> elementsUnderModules(db::Database& database, qint16 passId);

// One row of the allocation grid: an element and the name of its module, or "not allocated".
struct ModuleAllocationRow {
    QString elementID;
    QString moduleName;
};

// One row per row of stored query "qry_ElementsAllocatedToModules", in its order.
std::vector<ModuleAllocationRow> moduleAllocations(db::Database& database, qint16 passId);

// The key of the module of that name (trimmed) that the element would take: of the physical
// sub-set's modules of that name, one in the sub-system the element is allocated to comes first
// (the first by key), so a name that modules of several sub-systems bear finds the element's own;
// empty when no module of the physical sub-set bears the name.
QString moduleIDForElement(db::Database& database, qint16 passId, const QString& elementID, const QString& moduleName);

// Whether stored query "qry_AvailableModulesCanBeRelatedToElements" allows the element in the
// module.
bool elementCanBeAllocatedToModule(db::Database& database, qint16 passId, const QString& elementID,
                                   const QString& moduleID);

enum class AllocationChange {
    Unchanged, // the new name is the current one: nothing ran
    Written,   // the allocation was inserted, moved or deleted
    Refused,   // the stored query does not allow the element in the named module: nothing ran
};

// Moves the element from the module named currentName ("not allocated" for none) to the module
// named newName: inserts its RelationModuleElement row when it had none, moves the row when it
// had one, deletes it for "not allocated". Both names are looked up with moduleIDForElement.
AllocationChange changeModuleAllocation(db::Database& database, qint16 passId, const QString& elementID,
                                        const QString& currentName, const QString& newName);

// The refusal shown when the element may not go into the module.
QString moduleRefusalText(const QString& elementID, const QString& moduleName);
