#include "platform/db/Recordset.h"

#include "platform/db/Database.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace db {

// Moving to another row drops an edit that was not saved with update(), as DAO does, so that
// its values are never written into the row moved to.
void Recordset::moveFirst() {
    cancelEdit();
    current_ = 0;
}

void Recordset::moveNext() {
    if (eof())
        throw DbError(QStringLiteral("Nincs aktuális rekord."));
    cancelEdit();
    ++current_;
}

void Recordset::moveTo(int row) {
    if (row < 0 || row > rowCount_)
        throw DbError(QStringLiteral("Nincs %1. rekord.").arg(row));
    cancelEdit();
    current_ = row;
}

void Recordset::cancelEdit() {
    editing_ = false;
    pending_.clear();
}

QString Recordset::fieldName(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Nincs %1. mező.").arg(index));
    return columns_[index];
}

FieldType Recordset::fieldType(int index) const {
    switch (field(index).typeId()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Real;
    case QMetaType::QString:
        return FieldType::Text;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Null;
    }
}

int Recordset::fieldIndex(const QString& name) const {
    return index_.value(name.toLower(), -1);
}

int Recordset::columnIndex(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(name));
    return i;
}

// One field of the row SQLite stands on, kept as a cell; returns what it holds in memory.
qint64 Recordset::readCell(sqlite3_stmt* stmt, int i) {
    Cell& cell = cells_.emplace_back();
    // The field is looked up in the statement once and read from the value SQLite hands out: each
    // sqlite3_column_ call looks the field up anew. The value is read on the statement's own
    // thread, which is all SQLite asks of such a value on a connection used by one thread at a
    // time (as the program's are).
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cell.type = FieldType::Integer;
        cell.integer = sqlite3_value_int64(value);
        return 32;
    case SQLITE_FLOAT:
        cell.type = FieldType::Real;
        cell.real = sqlite3_value_double(value);
        return 32;
    case SQLITE_BLOB:
        cell.type = FieldType::Blob;
        cell.blob = static_cast<qsizetype>(blobs_.size());
        blobs_.emplace_back(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
        return 32 + blobs_.back().size();
    case SQLITE_NULL:
        return 32;
    default: {
        const char* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
        cell.type = FieldType::Text;
        cell.size = sqlite3_value_bytes(value);
        cell.text = texts_->keep(utf8, cell.size);
        return 32 + 2 * qint64(cell.size);
    }
    }
}

qsizetype Recordset::currentCell() const {
    if (current_ < 0 || eof())
        throw DbError(QStringLiteral("Nincs aktuális rekord."));
    if (!deleted_.empty() && deleted_[current_])
        throw DbError(QStringLiteral("Az aktuális rekord törölve lett."));
    return static_cast<qsizetype>(current_) * fieldCount();
}

const char* Recordset::TextStore::keep(const char* text, qsizetype n) {
    if (n == 0)
        return ""; // an empty text, not a missing one
    if (end - free < n) {
        // Blocks grow with the record set, so that a record set of one row takes little room
        // and a large one few blocks.
        constexpr qsizetype kFirst = 256;
        constexpr qsizetype kLargest = 256 * 1024;
        const qsizetype grown = blocks.empty() ? kFirst : std::min<qsizetype>(kLargest, 2 * (end - blocks.back().get()));
        const qsizetype size = std::max(n, grown);
        blocks.emplace_back(new char[static_cast<size_t>(size)]);
        free = blocks.back().get();
        end = free + size;
    }
    char* kept = free;
    std::memcpy(kept, text, static_cast<size_t>(n));
    free += n;
    return kept;
}

namespace {
// Whether the n bytes at text are all below 128, looked at eight at a time.
bool isAscii(const char* text, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, sizeof word);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// A text's UTF-8 converted as Qt converts it (a leading byte-order mark dropped, a broken
// sequence replaced) into `into`, in its own room, which grows only for a longer text (and is new
// only when `into` shares it). Most texts are plain ASCII, whose UTF-8 bytes are its characters:
// widened without a decoder.
void readText(const char* utf8, int size, QString& into) {
    if (isAscii(utf8, size)) {
        into = QLatin1StringView(utf8, size);
        return;
    }
    into.resize(size); // a UTF-8 text is never shorter than its UTF-16 form
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(into.data(), QByteArrayView(utf8, size));
    into.truncate(end - into.constData());
}

QString textOf(const char* utf8, int size) {
    QString text;
    readText(utf8, size, text);
    return text;
}
} // namespace

const Value* Recordset::written(qsizetype cell) const {
    if (written_.isEmpty())
        return nullptr;
    const auto it = written_.constFind(cell);
    return it == written_.constEnd() ? nullptr : &*it;
}

Value Recordset::valueOf(qsizetype cell) const {
    if (const Value* value = written(cell))
        return *value;
    const Cell& c = cells_[static_cast<size_t>(cell)];
    switch (c.type) {
    case FieldType::Integer:
        return Value(static_cast<qlonglong>(c.integer));
    case FieldType::Real:
        return Value(c.real);
    case FieldType::Text:
        return Value(textOf(c.text, c.size));
    case FieldType::Blob:
        return Value(blobs_[static_cast<size_t>(c.blob)]);
    case FieldType::Null:
        break;
    }
    return Value();
}

const Value& Recordset::field(const QString& name) const {
    return field(columnIndex(name));
}

const Value& Recordset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Nincs %1. mező.").arg(index));
    if (editing_) {
        const auto it = pending_.constFind(index);
        if (it != pending_.constEnd())
            return *it;
    }
    const qsizetype cell = currentCell() + index;
    if (const Value* value = written(cell))
        return *value;
    // One value a field, made of the current row when first asked for; a value made of another
    // row is made again in its place, a text into the room of the text it held (no new string
    // unless the old one is longer-lived than the row, as a copy a caller kept).
    if (rowValues_.empty()) {
        rowValues_.resize(static_cast<size_t>(fieldCount()));
        rowValueRows_.assign(static_cast<size_t>(fieldCount()), -1);
    }
    Value& value = rowValues_[static_cast<size_t>(index)];
    int& madeOf = rowValueRows_[static_cast<size_t>(index)];
    if (madeOf != current_) {
        const Cell& c = cells_[static_cast<size_t>(cell)];
        if (c.type == FieldType::Text) {
            if (value.typeId() != QMetaType::QString)
                value = Value(QString());
            readText(c.text, c.size, *static_cast<QString*>(value.data()));
        } else {
            value = valueOf(cell);
        }
        madeOf = current_;
    }
    return value;
}

QStringView Recordset::text(int index, QString& scratch) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Nincs %1. mező.").arg(index));
    const qsizetype cell = currentCell() + index;
    const Cell& c = cells_[static_cast<size_t>(cell)];
    if ((editing_ && pending_.contains(index)) || written(cell)) {
        const Value& value = field(index);
        if (value.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(value.constData());
        scratch = value.toString();
        return scratch;
    }
    switch (c.type) {
    case FieldType::Text: {
        readText(c.text, c.size, scratch);
        return scratch;
    }
    case FieldType::Null:
        return QStringView();
    case FieldType::Integer: {
        char digits[24];
        const auto made = std::to_chars(digits, digits + sizeof digits, c.integer);
        scratch = QLatin1StringView(digits, made.ptr);
        return scratch;
    }
    default:
        scratch = valueOf(cell).toString();
        return scratch;
    }
}

QStringList Recordset::column(const QString& name) const {
    const int i = columnIndex(name);
    QStringList out;
    out.reserve(liveRows_);
    const int n = fieldCount();
    for (int row = 0; row < rowCount_; ++row) {
        if (!deleted_.empty() && deleted_[row])
            continue;
        const qsizetype cell = static_cast<qsizetype>(row) * n + i;
        const Cell& c = cells_[static_cast<size_t>(cell)];
        if (c.type == FieldType::Text && !written(cell))
            out << textOf(c.text, c.size);
        else
            out << valueOf(cell).toString();
    }
    return out;
}

void Recordset::edit() {
    if (!isUpdatable())
        throw DbError(QStringLiteral("A rekordhalmaz nem módosítható."));
    currentCell();
    editing_ = true;
    pending_.clear();
}

void Recordset::setField(const QString& name, const Value& value) {
    if (!editing_)
        throw DbError(QStringLiteral("A mező csak szerkesztés közben írható: %1").arg(name));
    pending_.insert(columnIndex(name), value);
}

void Recordset::update() {
    if (!editing_)
        throw DbError(QStringLiteral("Nincs folyamatban szerkesztés."));
    const qsizetype row = currentCell(); // throws when there is no current row
    if (!pending_.isEmpty()) {
        QStringList sets;
        Params params;
        for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it) {
            sets << QStringLiteral("\"%1\" = ?").arg(columns_[it.key()]);
            params << it.value();
        }
        params << rowids_[current_];
        db_->executeRaw(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(table_, sets.join(QStringLiteral(", "))),
                        params);
        // The written values stand in for the cells as read; a NULL written makes the cell NULL.
        for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it) {
            const qsizetype cell = row + it.key();
            if (it.value().isValid())
                written_.insert(cell, it.value());
            else {
                written_.remove(cell);
                cells_[static_cast<size_t>(cell)] = Cell();
            }
        }
        // The values made of this row before are no longer what it holds.
        std::fill(rowValueRows_.begin(), rowValueRows_.end(), -1);
    }
    editing_ = false;
    pending_.clear();
}

void Recordset::deleteCurrent() {
    if (!isUpdatable())
        throw DbError(QStringLiteral("A rekordhalmaz nem módosítható."));
    currentCell(); // throws when there is no current row
    db_->executeRaw(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(table_), {rowids_[current_]});
    deleted_[current_] = true;
    --liveRows_;
    editing_ = false;
}

void Recordset::close() {
    cells_.clear();
    texts_.reset();
    blobs_.clear();
    written_.clear();
    rowValues_.clear();
    rowValueRows_.clear();
    rowids_.clear();
    deleted_.clear();
    rowCount_ = 0;
    liveRows_ = 0;
    current_ = 0;
    editing_ = false;
}

} // namespace db
