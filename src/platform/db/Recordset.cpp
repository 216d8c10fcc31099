#include "platform/db/Recordset.h"

#include "platform/db/Database.h"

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

int Recordset::columnIndex(const QString& name) const {
    const auto it = index_.constFind(name.toLower());
    if (it == index_.constEnd())
        throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(name));
    return *it;
}

const Recordset::Row& Recordset::currentRow() const {
    if (current_ < 0 || eof())
        throw DbError(QStringLiteral("Nincs aktuális rekord."));
    const Row& row = rows_[current_];
    if (row.deleted)
        throw DbError(QStringLiteral("Az aktuális rekord törölve lett."));
    return row;
}

Value Recordset::field(const QString& name) const {
    const int i = columnIndex(name);
    if (editing_ && pending_.contains(i))
        return pending_.value(i);
    return currentRow().values[i];
}

Value Recordset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Nincs %1. mező.").arg(index));
    if (editing_ && pending_.contains(index))
        return pending_.value(index);
    return currentRow().values[index];
}

QStringList Recordset::column(const QString& name) const {
    const int i = columnIndex(name);
    QStringList out;
    out.reserve(static_cast<qsizetype>(rows_.size()));
    for (const Row& row : rows_)
        if (!row.deleted)
            out << row.values[i].toString();
    return out;
}

void Recordset::edit() {
    if (!isUpdatable())
        throw DbError(QStringLiteral("A rekordhalmaz nem módosítható."));
    currentRow();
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
    currentRow(); // throws when there is no current row
    Row& row = rows_[current_];
    if (!pending_.isEmpty()) {
        QStringList sets;
        Params params;
        for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it) {
            sets << QStringLiteral("\"%1\" = ?").arg(columns_[it.key()]);
            params << it.value();
        }
        params << row.rowid;
        db_->executeRaw(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(table_, sets.join(QStringLiteral(", "))),
                        params);
        for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it)
            row.values[it.key()] = it.value();
    }
    editing_ = false;
    pending_.clear();
}

void Recordset::deleteCurrent() {
    if (!isUpdatable())
        throw DbError(QStringLiteral("A rekordhalmaz nem módosítható."));
    const Row& row = currentRow();
    db_->executeRaw(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(table_), {row.rowid});
    rows_[current_].deleted = true;
    --liveRows_;
    editing_ = false;
}

void Recordset::close() {
    rows_.clear();
    liveRows_ = 0;
    current_ = 0;
    editing_ = false;
}

} // namespace db
