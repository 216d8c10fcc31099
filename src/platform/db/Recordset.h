#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

struct sqlite3_stmt;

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
    // Makes the row read at place `row` current (from 0, a deleted row counted), for reading rows
    // out of order; the place after the last is the end (eof()). Throws DbError for any other.
    void moveTo(int row);

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    // The position of a field from 0, its name's letter case ignored; -1 when there is none.
    // Looked up once, it reads the rows by position without a look-up by name per row.
    int fieldIndex(const QString& name) const;
    // The current row's value, by name (letter case ignored) or position from 0. The value
    // stays valid until the record set moves, changes or closes: the values of one row are made
    // as they are asked for, in the places of the row's before (a text in the room of the text
    // before), so that a whole table read row by row holds one row's values at a time.
    const Value& field(const QString& name) const;
    const Value& field(int index) const;
    // The current row's value by position as text, without making a value of it: a view of
    // `scratch`, into which the text is converted (its room reused from field to field), or of the
    // value an update wrote; empty for NULL. Valid until `scratch` is used again or the record set
    // moves. Reading whole columns of text this way makes no string per field.
    QStringView text(int index, QString& scratch) const;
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
    // A field as read: its kind, and its number, its text in the text store, or its place among
    // the blobs.
    struct Cell {
        FieldType type = FieldType::Null;
        int size = 0; // a text's bytes
        union {
            qint64 integer;
            double real;
            const char* text; // UTF-8, as SQLite gave it
            qsizetype blob;
        };
        Cell() : integer(0) {}
    };
    // The texts of every row as SQLite gave them, in blocks that never move.
    struct TextStore {
        std::vector<std::unique_ptr<char[]>> blocks;
        char* free = nullptr;
        char* end = nullptr;
        // A copy of the n bytes at text, kept in the store.
        const char* keep(const char* text, qsizetype n);
    };

    qint64 readCell(sqlite3_stmt* stmt, int i);
    // The current row's first cell (its fields follow in column order).
    qsizetype currentCell() const;
    // What update() wrote into the cell, or null when it wrote nothing there.
    const Value* written(qsizetype cell) const;
    // The cell's value: as update() wrote it, or made from the cell as read.
    Value valueOf(qsizetype cell) const;
    void cancelEdit();
    int columnIndex(const QString& name) const;

    Database* db_ = nullptr;
    QString table_;
    QStringList columns_;
    QHash<QString, int> index_; // lower-case column name -> position
    // Every row's fields in one run, row after row, fieldCount() each; the values update() wrote,
    // by cell, which stand in for the cells as read; the values made of the current row's fields
    // as they were asked for; the editable record set's row ids and deleted marks, one a row.
    std::vector<Cell> cells_;
    std::shared_ptr<TextStore> texts_;
    std::vector<QByteArray> blobs_;
    QHash<qsizetype, Value> written_;
    mutable std::vector<Value> rowValues_;
    mutable std::vector<int> rowValueRows_; // the row each of rowValues_ was made of, -1 for none
    std::vector<qint64> rowids_;
    std::vector<bool> deleted_;
    int rowCount_ = 0;
    int current_ = 0;
    int liveRows_ = 0;
    bool editing_ = false;
    QHash<int, Value> pending_;
};

} // namespace db
