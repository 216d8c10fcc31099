/*
 * Opens, hands out and closes the one database connection, which is held in the run state.
 */
#include "shared/DatabaseSession.h"

#include "shared/Paths.h"
#include "shared/RunState.h"

db::Database& currentDb() {
    if (!runState().currentDb)
        throw db::DbError(QStringLiteral("Nincs megnyitott adatbázis."));
    // Do not keep this reference across closeDatabase or a successful openDatabase, as both make
    // the run state let go of the object.
    return *runState().currentDb;
}

bool hasDatabase() { return runState().currentDb != nullptr; }

void openDatabase(const QString& path) {
    if (path.size() < 5)
        return;
    runState().databasePath = normalizePath(path);
    // The new connection replaces the earlier one only once it has opened.
    runState().currentDb = db::Database::open(path);
}

void closeDatabase() {
    if (!runState().currentDb)
        throw db::DbError(QStringLiteral("Nincs megnyitott adatbázis."));
    runState().currentDb.reset();
}
