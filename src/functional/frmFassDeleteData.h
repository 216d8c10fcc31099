#pragma once

namespace db {
class Database;
}

#include <QList>
#include <QString>
#include <QStringList>

// The database side of deleting a functional sub-set.

// The names of every functional sub-set, in name order. A failing query throws DbError.
QStringList fassNamesForDeletion(db::Database& database);

// A physical sub-set built on a functional sub-set.
struct PhysicalSystemEntry {
    QString id; // decimal text of physicalSystemID
    QString name;
};

// How many physical sub-sets are built on the functional sub-set with that key, and which ones,
// in key order. Failing queries throw DbError.
int countPhysicalSystemsOf(db::Database& database, const QString& architectureSubsetID);
QList<PhysicalSystemEntry> physicalSystemsOf(db::Database& database, const QString& architectureSubsetID);

// The question asked before the deletion: the sub-set's name, then "?" alone when no physical
// sub-set is built on it (count below 1), else the physical sub-sets, numbered, the first nine of
// them followed by "     ...... " when there are more.
QString fassDeletionQuestion(const QString& name, int count, const QStringList& physicalNames);

// Deletes the functional sub-set with that key in one transaction: the physical sub-sets given
// (each with everything under it), any other PhysicalSystem row still built on it, its rows of the
// six relation tables and its ArchitectureSubset row, every row however many. When anything fails
// a DbError says why and nothing is deleted. An empty key deletes nothing.
void deleteArchitectureSubset(db::Database& database, const QString& architectureSubsetID,
                              const QList<PhysicalSystemEntry>& physicalSystems);

inline const QString kFassDeleteTitle = QStringLiteral(" Törlés megerősítése ");
