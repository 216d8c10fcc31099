#pragma once

#include <QString>

// Deleting a physical sub-set with everything under it: the links of its physical data flows,
// its physical data flows, the element allocations of its modules, its modules, the element
// allocations of its sub-systems, its sub-systems and its own PhysicalSystem row.
//
// The whole deletion is one transaction (nested in the caller's, when there is one): when any
// statement fails, or a row cannot be deleted, a DbError reaches the caller and nothing of the
// deletion stays. Every row goes, however many there are.

// The question asked before a deletion with confirm set.
inline const QString kDeletePhysicalSystemTitle = QStringLiteral("Törlés megerősítése");
QString deletePhysicalSystemQuestion(const QString& name);

// Deletes the physical sub-set with that key (its decimal text). With confirm set it first asks
// deletePhysicalSystemQuestion with the sub-set's name and does nothing on no. An empty key does
// nothing.
void deletePhysicalSystem(const QString& physicalSystemID, bool confirm);

// The same for the physical sub-set of that name (trimmed, letter case ignored). A name that no
// physical sub-set bears deletes nothing and asks nothing.
void deletePhysicalSystemByName(const QString& name, bool confirm);
