#pragma once

#include "platform/db/Recordset.h"

#include <QString>

// A column of a record set read row after row by its name: its place is looked up once, at the
// first read, instead of by name on every row. A column the record set does not have fails as
// reading it by name does, at the same read.
class ColumnPlace {
public:
    explicit ColumnPlace(QString name) : name_(std::move(name)) {}
    const db::Value& of(const db::Recordset& rs) {
        if (index_ == kUnknown)
            index_ = rs.fieldIndex(name_);
        return index_ >= 0 ? rs.field(index_) : rs.field(name_);
    }

private:
    static constexpr int kUnknown = -2;
    QString name_;
    int index_ = kUnknown;
};
