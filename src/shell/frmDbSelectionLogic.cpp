#include "shell/frmDbSelectionLogic.h"

#include "platform/db/DbError.h"
#include "shared/DatabaseSession.h"
#include "shared/Paths.h"
#include "shared/RunState.h"
#include "shell/config/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace dbsel {

namespace {

std::function<QList<Drive>()>& driveSource() {
    static std::function<QList<Drive>()> source;
    return source;
}

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

QList<Drive> systemDrives() {
    QList<Drive> found;
    auto add = [&found](const QString& rootPath, const QString& label) {
        const QString root = QDir::toNativeSeparators(rootPath);
        for (const Drive& d : found)
            if (d.root.compare(root, kPathCase) == 0)
                return;
        found.push_back({root, label});
    };
#ifndef Q_OS_WIN
    add(QStringLiteral("/"), QString());
#endif
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        // Containers bind single files as mount points; only folders can be browsed.
        if (!QFileInfo(volume.rootPath()).isDir())
            continue;
        add(volume.rootPath(), volume.name());
    }
    std::sort(found.begin(), found.end(), [](const Drive& a, const Drive& b) {
        const QString sep(QDir::separator());
        if ((a.root == sep) != (b.root == sep))
            return a.root == sep;
        return a.root.compare(b.root, Qt::CaseInsensitive) < 0;
    });
    return found;
}

} // namespace

QList<Drive> drives() {
    return driveSource() ? driveSource()() : systemDrives();
}

void setDriveSource(std::function<QList<Drive>()> source) {
    driveSource() = std::move(source);
}

QString driveEntry(const Drive& drive) {
#ifdef Q_OS_WIN
    QString entry = drive.root.left(2).toLower();
#else
    QString entry = drive.root;
#endif
    if (!drive.label.isEmpty())
        entry += QStringLiteral(" [%1]").arg(drive.label);
    return entry;
}

QString driveName(const QString& root) {
#ifdef Q_OS_WIN
    return root.left(2);
#else
    return root;
#endif
}

QString driveFolder(const QString& name) {
#ifdef Q_OS_WIN
    // "C:" alone names the drive's current folder.
    return folderPath(QFileInfo(name).absoluteFilePath());
#else
    return folderPath(name);
#endif
}

QString driveOfFolder(const QList<Drive>& drives, const QString& folder) {
    const QString path = folderPath(folder);
    const QString sep(QDir::separator());
    QString best;
    for (const Drive& d : drives) {
        QString root = d.root;
        const bool inside = path.compare(root, kPathCase) == 0 ||
                            path.startsWith(root.endsWith(sep) ? root : root + sep, kPathCase);
        if (inside && root.size() > best.size())
            best = root;
    }
    return best;
}

QString folderPath(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

QStringList folderChain(const QString& folder) {
    QStringList chain;
    QDir dir(folderPath(folder));
    chain.prepend(folderPath(dir.absolutePath()));
    while (dir.cdUp())
        chain.prepend(folderPath(dir.absolutePath()));
    return chain;
}

QStringList subfolders(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList databaseFiles(const QString& folder) {
    // Without QDir::CaseSensitive the pattern ignores letter case, as the file system of the
    // database's home platform does.
    return QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString filePathIn(const QString& folder, const QString& fileName, QChar separator) {
    return normalizePath(folder + separator + fileName, separator);
}

QString filePathIn(const QString& folder, const QString& fileName) {
    return filePathIn(folder, fileName, QDir::separator());
}

bool namesFile(const QString& path) {
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

void openChosenDatabase(const QString& path) {
    RunState& state = runState();
    const QString earlier = state.databasePath;
    // openDatabase passes over a path this short without opening anything; treated here as a
    // file that cannot be opened, so the box never names a database that is not the open one.
    if (path.size() < 5)
        throw db::DbError(QStringLiteral("Az adatbázis nem nyitható meg: %1").arg(path));
    state.databasePath = path;
    try {
        openDatabase(path);
    } catch (const db::DbError&) {
        state.databasePath = earlier;
        throw;
    }
}

QString confirmationText(const QString& path) {
    return QStringLiteral(" Aktuális adatbázis: \r\n\r\n    ") + path + QStringLiteral("     ");
}

void saveDatabasePath(const QString& configPath, const QString& path) {
    ini::iniFile file;
    try {
        file.Load(configPath);
    } catch (const ini::IniError& e) {
        throw RecordError(e.description());
    }
    const ini::SectionPtr section = file.Sections()->Item(QStringLiteral("Database"));
    if (!section)
        throw RecordError(QStringLiteral("A konfigurációs állományban nincs \"Database\" szakasz."));
    ini::KeyPtr key;
    try {
        key = section->Keys()->Item(QStringLiteral("fullPathName"));
    } catch (const ini::IniError&) {
        throw RecordError(QStringLiteral(
            "A konfigurációs állomány \"Database\" szakaszában nincs \"fullPathName\" kulcs."));
    }
    key->setValue(path);
    try {
        file.Save(); // back to the file it was loaded from
    } catch (const ini::IniError& e) {
        throw RecordError(e.description());
    }
}

QString recordFailedText(const QString& configPath, const QString& reason) {
    return QStringLiteral(
               "Az adatbázis helyét nem sikerült beírni a konfigurációs állományba (%1).\r\n\r\n%2")
        .arg(configPath, reason);
}

} // namespace dbsel
