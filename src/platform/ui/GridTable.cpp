#include "platform/ui/GridTable.h"

#include "platform/db/Database.h"

namespace ui {

namespace {

// A value's text; a text value is shared as it is, without a conversion.
QString text(const db::Value& value) {
    if (value.metaType().id() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    return value.toString();
}

} // namespace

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
            row << text(rs.field(c));
        table.rows.push_back(std::move(row));
    }
    return table;
}

GridTable readGridTable(db::Database& db, const QString& sql, const db::Params& params) {
    db::Recordset rs = db.openRecordset(sql, params);
    return gridTable(rs);
}

} // namespace ui
