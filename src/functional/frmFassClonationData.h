#pragma once

namespace db {
class Database;
}

#include <QString>

// The database side of copying a functional sub-set.

// The longest name a functional sub-set can have.
inline constexpr qint16 kFassNameLength = 50;

// The name as the copy (and creation) takes it from its text box: without leading blanks, cut to
// its first 50 characters, then without leading and trailing blanks.
QString fassNameFromInput(const QString& typed);

// The element column of one of the six relation tables; empty for any other table.
QString relationValueColumn(const QString& tableName);

// Copies into tableName the valueColumn of every row whose idColumn is sourceSubsetID, each as a
// new row whose idColumn is targetSubsetID. All values are read before the first is written; a
// null value is not copied, and a row the table already holds is skipped. Returns the number of
// rows written. A failing statement throws DbError.
int copyRelationRows(db::Database& database, const QString& tableName, const QString& sourceSubsetID,
                     const QString& targetSubsetID, const QString& idColumn, const QString& valueColumn);

// Makes the copy in one transaction: a new ArchitectureSubset row under a new key (through the
// stored query "qryInserttoArch") with the name, the description and status 1, and the source's
// rows of the six relation tables under the new key. Returns the new key. When anything fails a
// DbError says why and nothing of the copy stays.
QString copyArchitectureSubset(db::Database& database, const QString& sourceSubsetID, const QString& name,
                               const QString& description);
