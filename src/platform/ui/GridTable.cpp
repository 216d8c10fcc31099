#include "platform/ui/GridTable.h"

#include "platform/db/Database.h"

#include <vector>

namespace ui {

namespace {

// A column's texts as the rows come: a text value is shared as it is, and a whole number that is
// the same as the row before's (a key every row repeats) shares that row's text instead of being
// converted again.
class ColumnTexts {
public:
    QString text(const db::Value& value) {
        switch (value.metaType().id()) {
        case QMetaType::QString:
            return *static_cast<const QString*>(value.constData());
        case QMetaType::LongLong: {
            const qlonglong number = *static_cast<const qlonglong*>(value.constData());
            if (!hasNumber_ || number != number_) {
                number_ = number;
                numberText_ = QString::number(number);
                hasNumber_ = true;
            }
            return numberText_;
        }
        default:
            return value.toString();
        }
    }

private:
    qlonglong number_ = 0;
    QString numberText_;
    bool hasNumber_ = false;
};

} // namespace

GridTable gridTable(db::Recordset& rs) {
    GridTable table;
    const int n = rs.fieldCount();
    for (int c = 0; c < n; ++c)
        table.headings << rs.fieldName(c);
    std::vector<ColumnTexts> columns(static_cast<size_t>(n));
    table.rows.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << columns[static_cast<size_t>(c)].text(rs.field(c));
        table.rows.push_back(std::move(row));
    }
    return table;
}

GridTable readGridTable(db::Database& db, const QString& sql, const db::Params& params) {
    db::Recordset rs = db.openRecordset(sql, params);
    return gridTable(rs);
}

} // namespace ui
