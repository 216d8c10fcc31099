/*
 * Tests, opens and records the database path chosen in the dialog, and builds the texts that go
 * with it, without touching a widget. openChosenDatabase changes the shared RunState, while
 * saveDatabasePath changes just the configuration file. Failures reach the caller as two exception
 * types, DbError for opening and RecordError for recording, so it can tell them apart.
 */
#include "shell/frmDbSelectionLogic.h"

#include "platform/db/DbError.h"
#include "shared/DatabaseSession.h"
#include "shared/Paths.h"
#include "shared/RunState.h"
#include "shell/config/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace dbsel {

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
    // A missing section comes back as null, while a missing key below arrives as an IniError, so
    // the two need different checks.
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
    // The two-argument arg fills both places in one pass, so a %2 inside the path is not replaced
    // by the reason.
    return QStringLiteral(
               "Az adatbázis helyét nem sikerült beírni a konfigurációs állományba (%1).\r\n\r\n%2")
        .arg(configPath, reason);
}

} // namespace dbsel
