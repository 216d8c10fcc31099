#pragma once

#include "platform/db/Database.h"

#include <QString>

// The status column of the functional and the physical sub-sets.

// The `status` field of the first row `sql` returns; -1 when there is no such row or the value is
// unusable.
qint16 readStatus(const QString& sql, const db::Params& params = {});
qint16 getArchitectureSubsetStatus(const QString& architectureSubsetID);
qint16 getCurrentFassStatus();
qint16 getPhysicalSystemStatus(const QString& physicalSystemID);
void setCurrentFassStatus(qint16 status);
void setCurrentPassStatus(qint16 status);
