#pragma once

#include "platform/db/Database.h"
#include "platform/ui/GridTable.h"

#include <QString>
#include <QStringList>

// The database work of the sub-system step. Every function works on the physical sub-set or the
// sub-system it is given; names and locations are trimmed of blanks and bound, never pasted.

namespace subSystemSql {
// The grid's rows, by name; the one parameter is the physical sub-set's key.
inline const QString kGrid = QStringLiteral(" select subsystemID, physicalSystemID, name , location"
                                            " from Subsystem "
                                            " where physicalSystemID = ? order by name ");
// key, name, location, physical sub-set.
inline const QString kInsert = QStringLiteral(
    "insert into SubSystem (subsystemid, name, location, physicalSystemID) values (?, ?, ?, ?)");
// name, location, physical sub-set, key.
inline const QString kUpdate = QStringLiteral(
    "update SubSystem set name = ?, location = ? where physicalSystemID = ? and subsystemID = ?");
// Deleting one sub-system, in this order, each with the sub-system's key as its one parameter:
// its modules' element allocations, the links of the physical data flows that end at one of its
// modules, those flows, its modules, its own element allocations, itself. The modules are found
// through Module, so Module is emptied only after everything found through it.
inline const QStringList kDelete = {
    QStringLiteral("delete from RelationModuleElement where moduleID in "
                   "(select moduleID from module where module.subsystemid = ?)"),
    QStringLiteral("delete from RelationDataflowPhysicalDataflow where physicalDataflowID in "
                   "(select physicalDataflowID from PhysicalDataflow where parentLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?1) or targetLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?1))"),
    QStringLiteral("delete from PhysicalDataflow where parentLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?)"),
    QStringLiteral("delete from PhysicalDataflow where targetLocationID in "
                   "(select moduleID from Module where Module.subsystemid = ?)"),
    QStringLiteral("delete from Module where subsystemid = ?"),
    QStringLiteral("delete from relationsubsystemelement where subsystemid = ?"),
    QStringLiteral("delete from subsystem where subsystemid = ?"),
};
} // namespace subSystemSql

// Grid columns, by position (0 is the grid's row-selector column).
inline constexpr int kSubSystemKeyCol = 1;
inline constexpr int kSubSystemNameCol = 3;
inline constexpr int kSubSystemLocationCol = 4;

// The grid's rows for the physical sub-set, headed by the query's column names.
ui::GridTable subSystemGrid(db::Database& db, qint16 passId);

// Adds a sub-system and returns its new key. A key drawn in the same second as a stored one can
// repeat it; then another is drawn until the row is in. Throws DbError when no free key comes.
QString insertSubSystem(db::Database& db, qint16 passId, const QString& name, const QString& location);

// Renames and relocates the sub-system `key` of the physical sub-set; returns the rows changed
// (0 when there is no such sub-system in it).
int updateSubSystem(db::Database& db, qint16 passId, const QString& key, const QString& name,
                    const QString& location);

// Deletes the sub-system `key` with everything that hangs on it (subSystemSql::kDelete) as one
// transaction, nested in the caller's when there is one. Physical data flows that end at the
// sub-system itself stay until the data-flow step derives them anew.
void deleteSubSystem(db::Database& db, const QString& key);
