#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The lists of the four edit dialogs of the physical steps, each with its marker first. They read
// the physical sub-set the calling step works on; every value is bound.

// The sub-system dialog: "undefined", then the distinct locations of the sub-set's sub-systems by
// location, without a null and without "undefined" itself (compared exactly, so "Undefined" is
// listed when it is the spelling stored).
QStringList locationsOffered(db::Database& db, qint16 passId);
// The statement it reads them with (the sub-set's key bound).
extern const QString kLocationsOfferedSql;

// The allocation and module dialogs: "not allocated", then the names of the sub-set's sub-systems
// by name (a name borne twice is listed twice).
QStringList subSystemNamesOffered(db::Database& db, qint16 passId);

// The module-allocation dialog: "not allocated", then the modules of the sub-system to which the
// element is allocated in this sub-set, by name.
QStringList modulesOfferedFor(db::Database& db, qint16 passId, const QString& elementID);
