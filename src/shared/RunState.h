#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <memory>

// What the current sub-set keys hold when no sub-set is current. The functional key is empty at
// start and after a reset, and "-1" right after the current sub-set was deleted; the physical key
// is 0 at start, until the first reset, and -1 after a reset (as when a physical sub-set is
// completed).
inline const QString kNoFassId;
inline const QString kDeletedFassId = QStringLiteral("-1");
inline constexpr qint16 kPassIdAtStart = 0;
inline constexpr qint16 kNoPassId = -1;

// The run state: where the configuration and database files are, the open database and the
// functional and physical sub-set being worked on. One instance for the whole program. The
// sub-sets are written only through shared/CurrentSubset.
struct RunState {
    QString configFilePath;
    QString databasePath;
    std::unique_ptr<db::Database> currentDb;
    QString currentFassId = kNoFassId;
    QString currentFassName;
    qint16 currentPassId = kPassIdAtStart;
    QString currentPassName;
};

RunState& runState();
