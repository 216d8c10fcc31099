#include "platform/db/Backup.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace db {

namespace {

// Removes the passing copy and the journal SQLite may have left beside it.
void removeCopy(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

void backupDatabase(Database& source, const QString& path) {
    const QFileInfo target(path);
    const QString failed = QStringLiteral("Az adatbázis nem másolható ide: %1\n%2");

    // A name of our own in the destination folder, so that the final move stays on one volume.
    QString passing;
    {
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/velmo_copy_XXXXXX.tmp"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw DbError(failed.arg(path, reserve.errorString()));
        passing = reserve.fileName();
        // The copy is an ordinary file for its owner's group and others to read, as a file copy is.
        reserve.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
    }

    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(passing.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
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
        if (rc != SQLITE_OK)
            why = QString::fromUtf8(sqlite3_errmsg(copy));
    } else {
        why = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    }
    sqlite3_close_v2(copy);
    if (rc != SQLITE_OK) {
        removeCopy(passing);
        throw DbError(failed.arg(path, why.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : why));
    }

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(passing.toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), ec);
    if (ec) {
        removeCopy(passing);
        throw DbError(failed.arg(path, QString::fromStdString(ec.message())));
    }
}

} // namespace db
