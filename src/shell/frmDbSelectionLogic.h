#pragma once

#include "platform/ui/FileLists.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// The work of the database-selection dialog that needs no widget: which drives, folders and
// database files the lists show, and what OK does with the chosen path.
namespace dbsel {

// The drive and folder lists are the shared ones of platform/ui.
using ui::Drive;
using ui::drives;
using ui::setDriveSource;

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
