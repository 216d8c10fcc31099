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
