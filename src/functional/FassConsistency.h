#pragma once

#include <QString>

namespace db {
class Database;
}

// The consistency report of a functional sub-set: errors (chosen elements that none of the chosen
// data flows is associated with, chosen data flows whose end elements were not chosen) and
// warnings (chosen functions and data stores with only one chosen data flow).
//
// The text: three tabs, "Detected errors:", two CR LF, the error block, two CR LF, three tabs,
// "Detected warnings:", two CR LF, the warning block. A block is its lines, each ending with CR LF,
// or "None." when it has none. Ten stored queries give the lines, in the order they return rows.
// Writes nothing. A missing stored query, parameter or column throws DbError.
QString checkFassConsistency(db::Database& database, const QString& architectureSubsetID);
