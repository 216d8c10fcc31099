#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// The work of the database-selection dialog that needs no widget: which drives, folders and
// database files the lists show, and what OK does with the chosen path.
namespace dbsel {

// A drive of the drive list: a drive letter's root on Windows; on Linux the root "/" and the
// root of every mounted volume.
struct Drive {
    QString root;  // native form: "C:\", "/", "/media/usb"
    QString label; // the volume's name, may be empty
};

// The drives of the machine, "/" (or the first letter) first.
QList<Drive> drives();
// Tests give the drive list a fixed set of drives; an empty function restores the real one.
void setDriveSource(std::function<QList<Drive>()> source);

// The entry the drive list shows for a drive ("c: [DATA]" on Windows, "/media/usb [USB]" on Linux).
QString driveEntry(const Drive& drive);
// The drive as the dialog names it: its letter and colon on Windows, its root on Linux.
QString driveName(const QString& root);
// The folder the folder list moves to when its drive is chosen: the drive's current folder on
// Windows, the volume's root on Linux.
QString driveFolder(const QString& name);
// The root of the drive that holds folder, from the given drives (the longest root that is a
// leading part of it); an empty text when none does.
QString driveOfFolder(const QList<Drive>& drives, const QString& folder);

// A folder's path as the folder list shows it: absolute, native separators, no trailing
// separator except at a root.
QString folderPath(const QString& folder);
// The folders from the root down to folder, folder included.
QStringList folderChain(const QString& folder);
// The visible sub-folders of folder, sorted by name without regard to case.
QStringList subfolders(const QString& folder);
// The files of folder whose names match "*.mdb" (letter case ignored), sorted by name.
QStringList databaseFiles(const QString& folder);
// The path the file list's click puts into the text box: folder, a separator and the file's name,
// normalised (at a root the separators collapse into one).
QString filePathIn(const QString& folder, const QString& fileName, QChar separator);
QString filePathIn(const QString& folder, const QString& fileName);

// Whether OK goes on with the path: a file exists there. A folder does not count, nor does a
// device or pipe, which could not be a database and might block on reading.
bool namesFile(const QString& path);

// Makes path the current database and databasePath. When the file cannot be opened (not a
// database, damaged, locked, or a path too short for openDatabase), databasePath goes back to its
// earlier value, the open database stays as it was, and the DbError passes to the caller.
void openChosenDatabase(const QString& path);

// The confirmation shown once the database is open.
QString confirmationText(const QString& path);

// Thrown when the path could not be recorded in the configuration file; the message says why.
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Records path as the value of "fullPathName" in section "Database" of the configuration file,
// which is read and written back whole: everything else in it stays as the file model keeps it.
// A file that cannot be read, or that lacks the section or the key, throws RecordError and is
// left as it was; so does one that cannot be written, unless the failure came after it was opened.
void saveDatabasePath(const QString& configPath, const QString& path);

// The text of the " Hiba " box when recording failed.
QString recordFailedText(const QString& configPath, const QString& reason);

} // namespace dbsel
