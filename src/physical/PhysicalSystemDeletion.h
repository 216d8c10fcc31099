#pragma once

#include <QString>

namespace db {
class Database;
}

// Finding a physical sub-set and deleting it with everything under it: the links of its physical
// data flows, its physical data flows, the element allocations of its modules, its modules, the
// element allocations of its sub-systems, its sub-systems and its own PhysicalSystem row.

// The key (decimal text) of the physical sub-set with that name, trimmed and compared without
// regard to letter case; an empty text when no physical sub-set bears it.
QString physicalSystemIdByName(db::Database& database, const QString& name);
// The name of the physical sub-set with that key; an empty text when there is none.
QString physicalSystemName(db::Database& database, const QString& physicalSystemID);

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
