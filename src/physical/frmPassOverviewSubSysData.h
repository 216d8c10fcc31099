#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The database work of the sub-system step. Every function works on the physical sub-set or the
// sub-system it is given; names and locations are trimmed of blanks and bound, never pasted.

namespace subSystemSql {
// The grid's rows, by name; the one parameter is the physical sub-set's key.
extern const QString kGrid;
// key, name, location, physical sub-set.
extern const QString kInsert;
// name, location, physical sub-set, key.
extern const QString kUpdate;
// Deleting one sub-system, in this order, each with the sub-system's key as its one parameter:
// its modules' element allocations, the links of the physical data flows that end at one of its
// modules, those flows, its modules, its own element allocations, itself. The modules are found
// through Module, so Module is emptied only after everything found through it.
extern const QStringList kDelete;
} // namespace subSystemSql

// Grid columns, by position (0 is the grid's row-selector column).
inline constexpr int kSubSystemKeyCol = 1;
inline constexpr int kSubSystemNameCol = 3;
inline constexpr int kSubSystemLocationCol = 4;

// The grid's rows for the physical sub-set, as the grid shows them (headed by the query's column
// names).
db::Recordset subSystemGrid(db::Database& db, qint16 passId);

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
