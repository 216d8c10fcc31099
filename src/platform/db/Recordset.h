#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;

// The rows of a query, read whole when it was opened. A record set on "select * from <table> ..."
// can also edit, update and delete its current row.
class Recordset {
public:
    Recordset() = default;

    int recordCount() const { return liveRows_; }
    bool eof() const { return current_ >= static_cast<int>(rows_.size()); }
    void moveFirst();
    void moveNext();

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    // The current row's value, by name (letter case ignored) or position from 0.
    Value field(const QString& name) const;
    Value field(int index) const;
    // The whole column, convenient for filling lists.
    QStringList column(const QString& name) const;

    bool isUpdatable() const { return !table_.isEmpty(); }
    // edit() starts changing the current row, setField() changes a field, update() saves the
    // row; moving to another row first drops the unsaved changes.
    void edit();
    void setField(const QString& name, const Value& value);
    void update();
    void deleteCurrent();
    void close();

private:
    friend class Database;
    friend class QueryDef;
    struct Row {
        std::vector<Value> values;
        qint64 rowid = 0;
        bool deleted = false;
    };
    const Row& currentRow() const;
    void cancelEdit();
    int columnIndex(const QString& name) const;

    Database* db_ = nullptr;
    QString table_;
    QStringList columns_;
    QHash<QString, int> index_; // lower-case column name -> position
    std::vector<Row> rows_;
    int current_ = 0;
    int liveRows_ = 0;
    bool editing_ = false;
    QHash<int, Value> pending_;
};

} // namespace db
