#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace db {

class Database;

// Writes a complete copy of an open database into the file at `path`, through SQLite's backup
// interface: the copy is taken under a read lock of its own, so the source connection stays open
// and usable and its file is not changed. The copy is written beside `path` under a passing name
// and moved onto `path` only once it is whole, so an existing file there is replaced at once or
// not at all. Throws DbError when the copy cannot be written (no such folder, no right to write
// there, a name too long, a full disk); nothing is then left behind and `path` is as it was.
void backupDatabase(Database& source, const QString& path);

} // namespace db
