#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// What a Grid shows below its heading row, as plain texts: one heading per data column and one
// text per cell. The grid's hidden first column (row selectors) is not part of it, so headings[0]
// is the heading of grid column 1. A data function builds one of these and the grid shows it in
// one go.
struct GridTable {
    QStringList headings;
    QList<QStringList> rows; // each as long as headings
};

} // namespace ui
