/*
 * Resolves and compares paths by asking the file system, and replaces files by way of a locked
 * temporary one. A PassingFile is made and locked by its constructor, filled through path(), then
 * renamed by moveOnto() or deleted by remove(); a descriptor of -1 means that nothing is left to
 * clean up. removeLeftovers() takes the same flock to tell abandoned files from those in use.
 */
#include "platform/os/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool statOf(const QString& path, struct stat* st) { return !path.isEmpty() && ::stat(encoded(path).constData(), st) == 0; }

void unlinkQuietly(const QString& path) { ::unlink(encoded(path).constData()); }

// The folder's entry of a renamed file reaches the disk only with the folder itself.
void syncFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString resolvedTarget(const QString& path) {
    if (path.isEmpty())
        return QString();
    QString current = QFileInfo(path).absoluteFilePath();
    // A chain of links, bounded as the system bounds it.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            break;
        current = next;
    }
    const QFileInfo info(current);
    // Only the folder is made canonical, as canonicalFilePath() is empty for a file that does not
    // exist yet; the last name is then put back.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(current);
    return QDir::cleanPath(folder + u'/' + info.fileName());
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {}, sb {};
    if (statOf(a, &sa) && statOf(b, &sb))
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolvedTarget(a) == resolvedTarget(b);
}

int permissionBits(const QString& path) {
    struct stat st {};
    // The mask keeps the set-id and sticky bits with the permissions and drops the file type.
    return statOf(path, &st) ? int(st.st_mode & 07777) : -1;
}

int newFilePermissionBits() {
    // umask() tells the old mask only by setting a new one, so it is put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return int(0666 & ~mask);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QStringList databaseCompanions(const QString& path) {
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

PassingFile::PassingFile(const QString& folder, const QString& prefix) {
    const QString pattern = (folder.isEmpty() ? QString() : folder + u'/') + prefix + QStringLiteral("XXXXXX.tmp");
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Encoded afresh on each attempt, because mkostemps() writes the chosen name over the X's;
        // 4 is the length of ".tmp".
        QByteArray name = encoded(pattern);
        const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
        if (fd < 0) {
            error_ = systemReason(errno);
            return;
        }
        // Another instance's clean-up may have taken the file between its making and its lock;
        // then the name no longer leads to it.
        struct stat own {}, named {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool same = ::fstat(fd, &own) == 0 && ::stat(name.constData(), &named) == 0 &&
                          own.st_dev == named.st_dev && own.st_ino == named.st_ino;
        if (locked && same) {
            fd_ = fd;
            path_ = QFile::decodeName(name);
            return;
        }
        // A name that now leads to another file is left alone.
        if (same)
            ::unlink(name.constData());
        ::close(fd);
    }
    error_ = systemReason(EEXIST);
}

PassingFile::~PassingFile() { remove(); }

void PassingFile::remove() {
    if (fd_ < 0)
        return;
    // Unlinked while the descriptor is still open, so that the lock holds until the name is gone.
    unlinkQuietly(path_);
    for (const QString& companion : databaseCompanions(path_))
        unlinkQuietly(companion);
    ::close(fd_);
    fd_ = -1;
}

bool PassingFile::moveOnto(const QString& target, int permissions, QString* why, const QStringList& obsolete) {
    auto failed = [why](int error) {
        if (why)
            *why = systemReason(error);
        return false;
    };
    if (fd_ < 0)
        return failed(EBADF);
    // Mode and data must reach the disk before the rename, or a crash could leave the target's
    // name on an incomplete file.
    if (::fchmod(fd_, mode_t(permissions)) != 0 || ::fsync(fd_) != 0)
        return failed(errno);
    // A file already missing counts as removed. This comes before the rename because SQLite would
    // take an old journal beside the new file for that file's own.
    for (const QString& file : obsolete)
        if (::unlink(encoded(file).constData()) != 0 && errno != ENOENT)
            return failed(errno);
    // rename() works only within one file system, hence a temporary file in the target's folder.
    if (::rename(encoded(path_).constData(), encoded(target).constData()) != 0)
        return failed(errno);
    syncFolder(QFileInfo(target).absolutePath());
    ::close(fd_);
    // From here remove() and the destructor do nothing, as the file now belongs to the target's
    // name.
    fd_ = -1;
    return true;
}

void removeLeftovers(const QString& folder, const QString& prefix) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The group captures a companion's suffix: with prefix "out", "outa1B2c3.tmp-wal" gives "-wal"
    // and "outa1B2c3.tmp" gives an empty string. The first loop takes the main files, the second
    // the companions.
    const QRegularExpression own(QStringLiteral("^%1[A-Za-z0-9]{6}\\.tmp(-journal|-wal|-shm)?$")
                                     .arg(QRegularExpression::escape(prefix)));
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const auto m = own.match(name);
        if (!m.hasMatch() || !m.captured(1).isEmpty())
            continue;
        const QString path = dir.filePath(name);
        // O_NOFOLLOW makes a symbolic link of a matching name fail to open, so it is skipped.
        const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A file that a living program holds is its work in progress.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkQuietly(path);
        ::close(fd);
    }
    // Journals whose file has gone, with it just now or earlier.
    for (const QString& name : names) {
        const auto m = own.match(name);
        // Cutting the suffix gives the main file's name, looked up on the disk now and not in the
        // earlier listing; companions of a file still held therefore stay.
        if (m.hasMatch() && !m.captured(1).isEmpty() && !dir.exists(name.chopped(m.capturedLength(1))))
            unlinkQuietly(dir.filePath(name));
    }
}

} // namespace os
