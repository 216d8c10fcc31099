#include "platform/ui/GridTable.h"

#include "platform/db/Database.h"

namespace ui {

GridTable gridTable(db::Recordset& rs) {
    GridTable table;
    const int n = rs.fieldCount();
    for (int c = 0; c < n; ++c)
        table.headings << rs.fieldName(c);
    table.rows.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << rs.field(c).toString();
        table.rows.push_back(std::move(row));
    }
    return table;
}

GridTable readGridTable(db::Database& db, const QString& sql, const db::Params& params) {
    db::Recordset rs = db.openRecordset(sql, params);
    return gridTable(rs);
}

} // namespace ui
