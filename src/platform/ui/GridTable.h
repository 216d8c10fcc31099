#pragma once

#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace ui {

// What a Grid shows below its heading row, as plain texts: one heading per data column and one
// text per cell. The grid's hidden first column (row selectors) is not part of it, so headings[0]
// is the heading of grid column 1. A data function builds one of these and the grid shows it in
// one go.
struct GridTable {
    QStringList headings;
    QList<QStringList> rows; // each as long as headings
};

// The record set's rows from its first, with its column names as headings; a null shows as an
// empty text, a number as its decimal text.
GridTable gridTable(db::Recordset& rs);
// The rows of a query run on the open database.
GridTable readGridTable(db::Database& db, const QString& sql, const db::Params& params = {});

} // namespace ui
