#pragma once

#include "physical/PassStatus.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

// The database work of the module step. Every function takes the physical sub-set's key; names
// typed by the user are trimmed (sqlValue) and bound, never pasted into a statement.

// One row of an element tree: the element and the name of the group it hangs under, both trimmed.
struct ElementUnderGroup {
    QString group;
    QString elementID;
};

// The rows of an element tree: stored query `queryName`, with its parameter "Physical System ID"
// set to the physical sub-set, read in its order from its columns "Name" and "elementID".
std::vector<ElementUnderGroup> elementTreeRows(db::Database& database, const QString& queryName, qint16 passId);

// The elements allocated to the sub-systems of the physical sub-set, under their sub-system's
// name, in the order of stored query "qryEleUnderSub".
std::vector<ElementUnderGroup> elementsUnderSubSystems(db::Database& database, qint16 passId);

// One module of the grid.
struct ModuleRow {
    QString id;
    QString name;
    QString subSystem;
};

// The statement of the module grid: the modules whose sub-system belongs to the physical sub-set
// (bound to its one parameter), by name. A module without a sub-system is not listed.
extern const QString kModuleGridSql;
std::vector<ModuleRow> modulesOfPhysicalSystem(db::Database& database, qint16 passId);

// The key of the physical sub-set's first sub-system of that name; empty when there is none
// (which is how "not allocated" leaves a module without a sub-system).
QString subSystemIDByName(db::Database& database, qint16 passId, const QString& subSystemName);

// Inserts a module of that name (trimmed) under the named sub-system of the physical sub-set and
// returns its new key. A key drawn in the same second as a stored one can repeat it; then another
// is drawn until the row is in. Throws DbError when no free key comes.
QString insertModule(db::Database& database, qint16 passId, const QString& name, const QString& subSystemName);

// Renames and moves every module of the physical sub-set called oldName to newName under the
// named sub-system; modules of other physical sub-sets keep theirs. Returns how many changed.
int updateModule(db::Database& database, qint16 passId, const QString& oldName, const QString& newName,
                 const QString& subSystemName);

// The key of the module of that name in the named sub-system of the physical sub-set; empty when
// there is none.
QString moduleIDOf(db::Database& database, qint16 passId, const QString& moduleName, const QString& subSystemName);

// Deletes a module with everything that hangs on it, in one transaction: the physical data flows
// that end at it (with their links to the functional data flows), its element allocations and
// its own row.
void deleteModule(db::Database& database, const QString& moduleID);

// The statement whose column "descr" shows an element of the trees ("name - description"), with
// the element's ID as its one parameter: from Function for an ID beginning with "F", from
// Datastore for one beginning with "D"; an empty statement (nothing to show) for any other.
QString elementDescriptionSql(const QString& elementID);
