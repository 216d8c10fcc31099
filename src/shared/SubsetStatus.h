#pragma once

#include "platform/db/Database.h"

#include <QString>

// The status column of the functional and the physical sub-sets.

// The progress of a functional sub-set, kept in ArchitectureSubset.status: the last step finished.
// It only ever goes up. 8 is never written; a stored 8 reads as below 9 and as 7 or more, as the
// values around it do. A missing row or an unusable value reads -1, below every value.
enum class ArchitectureSubsetStatus : qint16 {
    architectureSubsetCreated = 1,
    userNeedsSaved = 2,
    functionsSaved = 3,
    dataflowsSaved = 4,
    datastoresSaved = 5,
    additionalDataflowsSaved = 6,
    terminatorsActorsSaved = 7,
    architectureSubsetComplete = 9,
};

constexpr qint16 statusValue(ArchitectureSubsetStatus status) {
    return static_cast<qint16>(status);
}

// The status of functional sub-set `architectureSubsetID`; -1 for a missing row or an unusable value.
qint16 architectureSubsetStatus(db::Database& database, const QString& architectureSubsetID);
// Writes `target` into the sub-set when `known` (the status its writer knows) is below it, and
// says whether it wrote. Throws DbError when the statement fails.
bool raiseArchitectureSubsetStatus(db::Database& database, const QString& architectureSubsetID, qint16 known,
                                   ArchitectureSubsetStatus target);

// The `status` field of the first row `sql` returns; -1 when there is no such row or the value is
// unusable.
qint16 readStatus(db::Database& database, const QString& sql, const db::Params& params = {});
// The status of physical sub-set `physicalSystemID` (its decimal text); -1 as above.
qint16 physicalSystemStatus(db::Database& database, const QString& physicalSystemID);

// The same on the open database, for the dialogs; the data functions use the forms above.
qint16 readStatus(const QString& sql, const db::Params& params = {});
qint16 getArchitectureSubsetStatus(const QString& architectureSubsetID);
qint16 getCurrentFassStatus();
qint16 getPhysicalSystemStatus(const QString& physicalSystemID);
void setCurrentFassStatus(qint16 status);
void setCurrentPassStatus(qint16 status);
