#pragma once

#include <QString>
#include <QStringList>

// File probes and the safe replacement of a file: a new file is made whole beside the one it
// replaces, written to the disk, and only then moved onto it in one rename, so that a failure or a
// killed program leaves the earlier file as it was.
namespace os {

// The file that a path names: symbolic links followed to their end (also a link to a file that
// does not exist yet, which writing the path would create), "." and ".." resolved, made absolute.
QString resolvedTarget(const QString& path);

// True when a and b are one file: the same device and inode when both exist (hard and symbolic
// links alike), otherwise the same resolved name. An empty path is no file.
bool sameFile(const QString& a, const QString& b);

// The permission bits of a file (as in 0644), -1 when there is no such file.
int permissionBits(const QString& path);
// The bits a new file gets from the process's file creation mask (0666 less the mask).
int newFilePermissionBits();

// The system's own words for an error number ("No space left on device").
QString systemReason(int error);

// A file of the program's own naming, "<prefix>XXXXXX.tmp", in the folder where a new file is
// made before it takes the place of another. It is locked while this object lives, so that another
// instance of the program does not take it for a leftover. Unless moved into place, it is removed
// when this object goes, together with any journal a database engine left beside it.
class PassingFile {
public:
    PassingFile(const QString& folder, const QString& prefix);
    ~PassingFile();
    PassingFile(const PassingFile&) = delete;
    PassingFile& operator=(const PassingFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Why the file could not be made, in the system's words.
    const QString& errorString() const { return error_; }
    const QString& path() const { return path_; }

    // Writes the file's data to the disk, gives it `permissions` (bits as in 0644), removes the
    // files of `obsolete` (such as the journal of the file being replaced), moves the file onto
    // `target` in one rename and writes the folder's entry to the disk. False, with the system's
    // reason in *why, when a step fails; `target` is then as it was.
    bool moveOnto(const QString& target, int permissions, QString* why, const QStringList& obsolete = {});
    // Removes the file now.
    void remove();

private:
    int fd_ = -1;
    QString path_;
    QString error_;
};

// Removes the files of `prefix`'s naming in folder, with their journals, that no living
// PassingFile holds: the leftovers of a program that was killed while it made one.
void removeLeftovers(const QString& folder, const QString& prefix);

// The journal, WAL and shared-memory files that SQLite keeps beside a database file of this path.
QStringList databaseCompanions(const QString& path);

} // namespace os
