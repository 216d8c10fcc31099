#pragma once

#include <QString>

namespace db {
class Database;
}

// Deleting a physical sub-set with everything under it: the links of its physical data flows, its
// physical data flows, the element allocations of its modules, its modules, the element
// allocations of its sub-systems, its sub-systems and its own PhysicalSystem row. Its key by its
// name and its name by its key are the shared look-ups' (getPhysicalSystemIDByName,
// getPhysicalSystemName in shared/Lookups.h).

// The question the delete dialog asks before deleting, with the sub-set's stored name.
inline const QString kDeletePhysicalSystemTitle = QStringLiteral("Törlés megerősítése");
QString deletePhysicalSystemQuestion(const QString& name);

// Deletes the physical sub-set with that key (its decimal text) without asking: whoever calls it
// has asked already, or deletes it as part of a larger deletion. An empty key does nothing.
//
// The whole deletion is one transaction (nested in the caller's, when there is one): when any
// statement fails, or a row cannot be deleted, a DbError reaches the caller and nothing of the
// deletion stays. Every row goes, however many there are.
void deletePhysicalSystem(db::Database& database, const QString& physicalSystemID);
