#pragma once

#include "platform/db/Database.h"

#include <QString>

// The database the program works on, held in the run state.

// The open database; throws DbError when none is open.
db::Database& currentDb();
bool hasDatabase();

// Records the path (normalised) in databasePath and opens the file named by the argument as the
// database. A path of fewer than 5 characters is ignored. A failure to open throws DbError and
// leaves the earlier connection in place.
void openDatabase(const QString& path);
void closeDatabase();
