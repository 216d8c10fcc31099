#pragma once

#include <QString>

namespace db {
class Database;
}

// Scratch tables of the allocation step: function_datastore (key) and module, both compared
// without regard to letter case, as every other text column.

// Drops the table; false when that failed (for one, because there was no such table).
bool dropTable(db::Database& database, const QString& name);
// Creates the table anew and empty, dropping one of the name first; true when there was one.
bool createAuxTable(db::Database& database, const QString& name);

// The same on the open database.
bool dropTable(const QString& name);
bool createAuxTable(const QString& name);
