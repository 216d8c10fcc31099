#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

#include "reports/ReportFormat.h"

// The work of the report window that needs no widget: the default file name, the files a report
// may not be written over, and the save that empties the file and lets a writer append to it.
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
// is none of them. Files are compared as files (hard and symbolic links, ".."), as the export does.
QString refusedPathText(const QString& path, const QString& databasePath, const QString& configPath);

// The beginning of the names of the report save's passing files in the report's folder.
inline const QString kReportPassingPrefix = QStringLiteral("velmo_report_");

// Saves a report at path as the report window does: the file emptied, then the writer's lines
// appended. Both take effect at once: the writer appends to a passing file beside path, which takes
// the place of path's target (through a symbolic link, the file it leads to) in one rename once it is
// written whole, with the old file's permission bits. An existing file that cannot be written, or a
// folder where no file can be made, is OpenFailed with the normalised path, as a writer reports it;
// a file that cannot be written whole is WriteFailed with the system's reason. After any of these,
// or a kill, the old file is as it was; passing files that a killed save left are removed by the
// next save into that folder. The writer's own result (Written, or Incomplete for a query that
// failed) comes back once the file is in place.
reports::SaveResult writeReport(const QString& path, const std::function<reports::SaveResult(const QString&)>& writer);

} // namespace replogic
