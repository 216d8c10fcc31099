#include "reports/frmRepLogic.h"

#include "platform/os/Os.h"
#include "shared/Keys.h"
#include "shared/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace replogic {

QString defaultFileName(const QDateTime& now, const QLocale& locale) {
    QString date = locale.toString(now.date(), QLocale::ShortFormat);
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
    return {base + name, static_cast<int>(base.size()), static_cast<int>(name.size()) - 4};
}

namespace {
// The file as the file system resolves it; for a file that does not exist, its cleaned absolute path.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool samePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return !a.isEmpty() && !b.isEmpty() && resolved(a).compare(resolved(b), cs) == 0;
}
} // namespace

QString refusedPathText(const QString& path, const QString& databasePath, const QString& configPath) {
    if (path.isEmpty())
        return QString();
    const QString tail = QStringLiteral(", ezért a riport nem írható bele.");
    if (samePath(path, databasePath))
        return QStringLiteral("A(z) ") + path + QStringLiteral(" a megnyitott adatbázis") + tail;
    if (!databasePath.isEmpty() && samePath(path, databasePath + QStringLiteral("-journal")))
        return QStringLiteral("A(z) ") + path + QStringLiteral(" a megnyitott adatbázis naplóállománya") +
               tail;
    if (samePath(path, configPath))
        return QStringLiteral("A(z) ") + path + QStringLiteral(" a program konfigurációs állománya") + tail;
    return QString();
}

void createEmptyFile(const QString& path) {
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

} // namespace replogic
