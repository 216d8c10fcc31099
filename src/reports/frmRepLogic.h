#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The work of the report window that needs no widget: the default file name, the files a report
// may not be written over, and the emptying of the file before a writer appends to it.
namespace replogic {

// "report", the date in the locale's short format without its "/", the time in the locale's long
// format (hours, minutes, seconds; no time zone) without its "." and without its last two
// characters, ".csv". Day/month/year dates and hours.minutes.seconds times give
// report310120241405.csv for 31/01/2024 14.05.09; other separators stay.
QString defaultFileName(const QDateTime& now, const QLocale& locale);

// The default path in folder: the normalised folder, a separator unless it ends with one, the name.
struct DefaultPath {
    QString path;
    int nameStart = 0;  // where the name begins in path
    int nameLength = 0; // the name without ".csv"
};
DefaultPath defaultPath(const QString& folder, const QDateTime& now, const QLocale& locale);

// Why a report may not be written to path: it is the open database, its rollback journal or the
// program's configuration file, which emptying the file would destroy. An empty text when the path
// is none of them. Paths are compared as the file system resolves them (links and "..").
QString refusedPathText(const QString& path, const QString& databasePath, const QString& configPath);

// Creates the file at path empty, or cuts an existing one to nothing; a failure is ignored (the
// writer then reports that it cannot open the file).
void createEmptyFile(const QString& path);

} // namespace replogic
