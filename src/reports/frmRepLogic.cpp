/*
 * Proposes a dated file name, names the files a report must not replace, and carries out the save.
 * A caller asks refusedPathText first, because writeReport does not check for those files itself.
 * The save lets the writer fill a passing file and renames it onto the target, so a failed write
 * never touches the old report.
 */
#include "reports/frmRepLogic.h"

#include "platform/os/Files.h"
#include "platform/os/Os.h"
#include "shared/Keys.h"
#include "shared/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace replogic {

QString defaultFileName(const QDateTime& now, const QLocale& locale) {
    QString date = locale.toString(now.date(), QLocale::ShortFormat);
    // A "/" left in the date would be read as a folder separator; 31/01/2024 becomes 31012024.
    date.remove(u'/');
    QString time = locale.toString(now.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    time.remove(u'.');
    time.chop(2);
    return QStringLiteral("report") + date + time + QStringLiteral(".csv");
}

DefaultPath defaultPath(const QString& folder, const QDateTime& now, const QLocale& locale) {
    QString base = normalizePath(folder);
    if (!base.endsWith(os::nativeSeparator()))
        base += os::nativeSeparator();
    const QString name = defaultFileName(now, locale);
    // The length of base is also the index, from 0, where the name begins. The 4 is ".csv":
    // report310120241405.csv has 22 characters, of which 18 get selected.
    return {base + name, static_cast<int>(base.size()), static_cast<int>(name.size()) - 4};
}

QString refusedPathText(const QString& path, const QString& databasePath, const QString& configPath) {
    // An empty path is not refused here; writeReport answers it with OpenFailed.
    if (path.isEmpty())
        return QString();
    const QString tail = QStringLiteral(", ezért a riport nem írható bele.");
    if (os::sameFile(path, databasePath))
        return QStringLiteral("A(z) ") + path + QStringLiteral(" a megnyitott adatbázis") + tail;
    // Without the test for an empty databasePath, a file called just "-journal" would be compared.
    if (!databasePath.isEmpty() && os::sameFile(path, databasePath + QStringLiteral("-journal")))
        return QStringLiteral("A(z) ") + path + QStringLiteral(" a megnyitott adatbázis naplóállománya") +
               tail;
    if (os::sameFile(path, configPath))
        return QStringLiteral("A(z) ") + path + QStringLiteral(" a program konfigurációs állománya") + tail;
    return QString();
}

reports::SaveResult writeReport(const QString& path, const std::function<reports::SaveResult(const QString&)>& writer) {
    reports::SaveResult result;
    result.path = normalizePath(path);
    result.status = reports::SaveResult::OpenFailed;
    if (result.path.isEmpty())
        return result;
    const QString target = os::resolvedTarget(result.path);
    // Append matters in the trial opening below: WriteOnly alone would empty the file.
    const QFileInfo info(target);
    // An existing file is written only where it could have been opened for writing: a read-only
    // file or a folder stays as it is.
    if (info.exists() && (info.isDir() || !QFile(target).open(QIODevice::WriteOnly | QIODevice::Append)))
        return result;
    os::removeLeftovers(info.absolutePath(), kReportPassingPrefix);
    os::PassingFile passing(info.absolutePath(), kReportPassingPrefix);
    if (!passing.isOpen())
        return result;

    reports::SaveResult written = writer(passing.path());
    written.path = result.path;
    const QString failed = QStringLiteral("Az állomány írása nem sikerült: %1 (%2)");
    if (written.status == reports::SaveResult::WriteFailed)
        written.error = failed.arg(result.path, written.error);
    if (written.status == reports::SaveResult::OpenFailed || written.status == reports::SaveResult::WriteFailed)
        return written;
    // Read before the rename, which replaces the file these bits belong to. Incomplete gets this
    // far too, so a partial report is put in place.
    const int bits = os::permissionBits(target);
    QString why;
    if (!passing.moveOnto(target, bits < 0 ? os::newFilePermissionBits() : bits, &why)) {
        written.status = reports::SaveResult::WriteFailed;
        written.error = failed.arg(result.path, why);
    }
    return written;
}

} // namespace replogic
