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
    bool eof() const { return current_ >= rowCount_; }
    void moveFirst();
    void moveNext();

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    // The position of a field from 0, its name's letter case ignored; -1 when there is none.
    // Looked up once, it reads the rows by position without a look-up by name per row.
    int fieldIndex(const QString& name) const;
    // The current row's value, by name (letter case ignored) or position from 0. The value
    // stays valid until the record set moves, changes or closes.
    const Value& field(const QString& name) const;
    const Value& field(int index) const;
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
    // The current row's first value (its values follow in column order).
    const Value* currentRow() const;
    void cancelEdit();
    int columnIndex(const QString& name) const;

    Database* db_ = nullptr;
    QString table_;
    QStringList columns_;
    QHash<QString, int> index_; // lower-case column name -> position
    // Every row's values in one run, row after row, fieldCount() values each; the editable record
    // set's row ids and deleted marks beside them, one a row.
    std::vector<Value> values_;
    std::vector<qint64> rowids_;
    std::vector<bool> deleted_;
    int rowCount_ = 0;
    int current_ = 0;
    int liveRows_ = 0;
    bool editing_ = false;
    QHash<int, Value> pending_;
};

} // namespace db
