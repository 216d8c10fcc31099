#include "platform/db/Backup.h"

#include "platform/db/Database.h"
#include "platform/os/Files.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db {

void copyDatabaseInto(Database& source, const QString& path) {
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    QString why;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.handle(), "main");
        if (backup) {
            // All pages in one step. A lock that another program holds on the source for a moment
            // is waited for by the source connection's busy timeout, as its own statements are.
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finished;
        } else {
            rc = sqlite3_errcode(copy);
        }
        if (rc != SQLITE_OK) {
            why = fileFailureReason(copy, rc);
            if (why.isEmpty())
                why = QString::fromUtf8(sqlite3_errmsg(copy));
        }
    } else {
        why = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    }
    sqlite3_close_v2(copy);
    const int primary = rc & 0xff;
    // The copy is a new file that no one else knows of: a lock can only be the source's.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw DbError(QStringLiteral("Az adatbázis-állományt egy másik program zárolja: %1").arg(source.path()),
                      DbErrorKind::Busy);
    if (rc != SQLITE_OK)
        throw DbError(why.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : why);
}

void backupDatabase(Database& source, const QString& path) {
    const QString failed = QStringLiteral("Az adatbázis nem másolható ide: %1\n%2");
    const QString target = os::resolvedTarget(path);
    // A name of our own in the destination folder, so that the final move stays on one volume.
    const QString folder = QFileInfo(target).absolutePath(), prefix = QStringLiteral("velmo_copy_");
    os::removeLeftovers(folder, prefix);
    os::PassingFile passing(folder, prefix);
    if (!passing.isOpen())
        throw DbError(failed.arg(path, passing.errorString()));
    try {
        copyDatabaseInto(source, passing.path());
    } catch (const DbError& e) {
        if (e.kind() == DbErrorKind::Busy)
            throw;
        throw DbError(failed.arg(path, e.message()));
    }
    // The copy may be read by whom the source may be read by, and by no one else.
    const int bits = os::permissionBits(source.path());
    QString why;
    if (!passing.moveOnto(target, bits < 0 ? 0600 : bits, &why, os::databaseCompanions(target)))
        throw DbError(failed.arg(path, why));
}

} // namespace db
