#pragma once

#include <QString>
#include <vector>

namespace db {
class Database;
}

// The database work of the physical data-flow step.

// Derives the physical data flows of the physical sub-set anew, in one transaction: the stored
// queries "qryDeletePDFRelation", "qryDeletePDF", "qryAppendPDF" and "qryAppendPDFRelation" in
// that order, then every unnamed flow of the sub-set is named. The step raises its status with it
// (the route's, written by the step base in the same transaction). A failure throws DbError and
// leaves the earlier flows and names as they were.
void derivePhysicalDataflows(db::Database& database, qint16 passId);

// Gives every flow of the physical sub-set whose name is null or blank its name, "P" and its key
// padded with "0" on the left to five digits, a longer key not cut (42 -> "P00042", 123456 ->
// "P123456"); returns how many.
int namePhysicalDataflows(db::Database& database, qint16 passId);

// One row of the grid of physical data flows.
struct PhysicalDataflowRow {
    qint64 id = 0;
    QString parentID;
    QString parent;
    QString targetID;
    QString target;
    qint64 physicalSystemID = 0;
    QString name;
};

// The grid's statement; its one parameter is the physical sub-set's key.
extern const QString kPhysicalDataflowGridSql;
std::vector<PhysicalDataflowRow> physicalDataflows(db::Database& database, qint16 passId);

// The heading of the description box, before the carried flows.
inline const QString kCarriedDataflowsHeading =
    QStringLiteral("This physical data flow includes the following functional data flows:");

// The heading, CR LF, and the name of every functional data flow carried by the physical
// sub-set's flows between the two named ends, each followed by CR LF, by name.
QString carriedDataflowsText(db::Database& database, qint16 passId, const QString& parentName,
                             const QString& targetName);
