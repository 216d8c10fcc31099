#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace db {

class Database;

// Copies every page of an open database into the empty file at `path`, through SQLite's backup
// interface: the copy is taken under a read lock of its own, so the source connection stays open
// and usable and its file is not changed. A lock that another program holds on the source for a
// moment is waited for as the source's own statements wait. Throws DbError when the copy cannot be
// written: of kind Busy when the source is held by another program, of kind Failed otherwise, with
// the system's reason alone (no right to write there, a full disk). The file may then hold part of
// a copy.
void copyDatabaseInto(Database& source, const QString& path);

// Writes a complete copy of an open database into the file at `path`. The copy is made whole
// beside `path` under a passing name, written to the disk and moved onto `path` only then, so an
// existing file there is replaced at once or not at all. Its permission bits are the source
// file's. Throws DbError as copyDatabaseInto does, also when the passing file cannot be made (no
// such folder, a name too long); nothing is then left behind and `path` is as it was. Passing files
// that a killed copy left in the folder are removed first.
void backupDatabase(Database& source, const QString& path);

} // namespace db
