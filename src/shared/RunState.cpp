#include "shared/RunState.h"

#include "platform/os/Os.h"
#include "shared/MainWindowLink.h"

#include <QFile>
#include <QFileInfo>

RunState& runState() {
    static RunState state;
    return state;
}

db::Database& currentDb() {
    if (!runState().currentDb)
        throw db::DbError(QStringLiteral("Nincs megnyitott adatbázis."));
    return *runState().currentDb;
}

bool hasDatabase() { return runState().currentDb != nullptr; }

void openDatabase(const QString& path) {
    if (path.size() < 5)
        return;
    runState().databasePath = normalizePath(path);
    // The new connection replaces the earlier one only once it has opened.
    runState().currentDb = db::Database::open(path);
}

void closeDatabase() {
    if (!runState().currentDb)
        throw db::DbError(QStringLiteral("Nincs megnyitott adatbázis."));
    runState().currentDb.reset();
}

qint16 readStatus(const QString& sql, const db::Params& params) {
    db::Recordset rs = currentDb().openRecordset(sql, params);
    if (rs.eof())
        return -1;
    const db::Value v = rs.field(QStringLiteral("status"));
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (v.isNull() || !ok || number < -32768 || number > 32767)
        return -1;
    return static_cast<qint16>(qRound(number));
}

qint16 getArchitectureSubsetStatus(const QString& architectureSubsetID) {
    return readStatus(QStringLiteral(" select status  FROM ArchitectureSubset   where architectureSubsetID = ? "),
                      {architectureSubsetID});
}

qint16 getCurrentFassStatus() { return getArchitectureSubsetStatus(runState().currentFassId); }

qint16 getPhysicalSystemStatus(const QString& physicalSystemID) {
    return readStatus(QStringLiteral(" select status FROM PhysicalSystem   where physicalSystemID = ? "),
                      {physicalSystemID.toLongLong()});
}

void setCurrentFassStatus(qint16 status) {
    db::Recordset rs = currentDb().openRecordset(
        QStringLiteral(" SELECT * FROM ArchitectureSubset  \r\n where architectureSubsetID = ?  "), {runState().currentFassId});
    if (rs.eof())
        return;
    rs.edit();
    rs.setField(QStringLiteral("status"), status);
    rs.update();
}

void setCurrentPassStatus(qint16 status) {
    currentDb().execute(QStringLiteral(" update PhysicalSystem set   \r\n   status = ?     where physicalSystemID = ?  "),
                        {status, runState().currentPassId});
}

void setCurrentFassName(const QString& name) {
    runState().currentFassName = name;
    MainWindowLink* main = mainWindow();
    if (!main)
        return;
    if (name.isEmpty()) {
        main->setStatusPanelText(2, QString());
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), true);
    } else {
        main->setStatusPanelText(2, QStringLiteral("Current Sub-set Functional Viewpoint: \"%1\" ").arg(name));
    }
}

void setCurrentPassName(const QString& name) {
    runState().currentPassName = name;
    MainWindowLink* main = mainWindow();
    if (!main)
        return;
    if (name.isEmpty()) {
        main->setStatusPanelText(2, QString());
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), true);
    } else {
        main->setStatusPanelText(2, QStringLiteral("Current Phys. Spec. Sys.: \"%1\" ").arg(name));
    }
}

void resetCurrentFass() {
    runState().currentFassId.clear();
    runState().currentFassName.clear();
    refreshStatusBar();
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), false);
}

void resetCurrentPass() {
    runState().currentPassId = -1;
    runState().currentPassName.clear();
    refreshStatusBar();
}

void refreshStatusBar() {
    MainWindowLink* main = mainWindow();
    if (main && main->isMenuItemChecked(QStringLiteral("menuVis"))) {
        main->setStatusBarVisible(false);
        main->setStatusBarVisible(true);
    }
}

bool canOpenFile(const QString& path, const QString& mode) {
    if (mode.compare(QLatin1String("input"), Qt::CaseInsensitive) != 0)
        return false;
    if (QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

QString normalizePath(const QString& path, QChar separator) {
    // Blanks only, as the path may legitimately hold other white space.
    qsizetype begin = 0, end = path.size();
    while (begin < end && path[begin] == u' ')
        ++begin;
    while (end > begin && path[end - 1] == u' ')
        --end;
    QString s = path.mid(begin, end - begin);

    bool network = false;
    if (separator == u'\\' && s.startsWith(QLatin1String("\\\\")) && s.size() > 2) {
        network = true;
        s.remove(0, 2);
    }
    s.replace(u'\\', u'/');
    for (int pass = 0; pass < 10; ++pass) {
        const qsizetype before = s.size();
        s.replace(QLatin1String("//"), QLatin1String("/"));
        if (s.size() == before)
            break;
    }
    s.replace(QLatin1String("/./"), QLatin1String("/"));
    s.replace(u'/', separator);
    if (network)
        s.prepend(QStringLiteral("\\\\"));
    return s;
}

QString normalizePath(const QString& path) { return normalizePath(path, os::nativeSeparator()); }

bool dropTable(const QString& name) {
    try {
        currentDb().executeRaw(QStringLiteral(" drop table ") + name);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool createAuxTable(const QString& name) {
    bool existed = false;
    try {
        currentDb().openRecordset(QStringLiteral(" select count(*) from ") + name);
        currentDb().executeRaw(QStringLiteral(" drop table ") + name);
        existed = true;
    } catch (const db::DbError&) {
    }
    currentDb().executeRaw(QStringLiteral(" create table ") + name + QStringLiteral(" ( \r\n") +
                           QStringLiteral("   function_datastore  varchar(50) ") + QStringLiteral(" not null constraint pk_") +
                           name + QStringLiteral(" primary key") + QStringLiteral(" , \r\n") +
                           QStringLiteral("   module varchar(50) \r\n") + QStringLiteral(" ) \r\n\r\n"));
    return existed;
}
