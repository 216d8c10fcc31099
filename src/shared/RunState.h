#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <memory>

// The run state: where the configuration and database files are, the open database and the
// functional and physical sub-set being worked on. One instance for the whole program.
struct RunState {
    QString configFilePath;
    QString databasePath;
    std::unique_ptr<db::Database> currentDb;
    QString currentFassId;
    QString currentFassName;
    qint16 currentPassId = 0; // -1: none; 0 stands until the first reset
    QString currentPassName;
};

RunState& runState();

// The open database; throws DbError when none is open.
db::Database& currentDb();
bool hasDatabase();

// Records the path (normalised) in databasePath and opens the file named by the argument as the
// database. A path of fewer than 5 characters is ignored. A failure to open throws DbError and
// leaves the earlier connection in place.
void openDatabase(const QString& path);
void closeDatabase();

// Status of the current sub-sets; -1 when there is no such row or the value is unusable.
qint16 readStatus(const QString& sql, const db::Params& params = {});
qint16 getArchitectureSubsetStatus(const QString& architectureSubsetID);
qint16 getCurrentFassStatus();
qint16 getPhysicalSystemStatus(const QString& physicalSystemID);
void setCurrentFassStatus(qint16 status);
void setCurrentPassStatus(qint16 status);

// Making a sub-set current or forgetting it, mirrored in status-bar panel 2 and the menu.
void setCurrentFassName(const QString& name);
void setCurrentPassName(const QString& name);
void resetCurrentFass();
void resetCurrentPass();
void refreshStatusBar();

// Files and paths.
bool canOpenFile(const QString& path, const QString& mode);
// Trims a path, unifies its separators to `separator`, collapses runs of them and "/./", keeping a
// leading network prefix ("\\" followed by more) when the separator is "\".
QString normalizePath(const QString& path, QChar separator);
QString normalizePath(const QString& path); // with the platform's separator

// Scratch tables of the allocation step.
bool dropTable(const QString& name);
bool createAuxTable(const QString& name);
