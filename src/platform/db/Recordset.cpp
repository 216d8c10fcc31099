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

int Recordset::fieldIndex(const QString& name) const {
    return index_.value(name.toLower(), -1);
}

int Recordset::columnIndex(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(name));
    return i;
}

const Value* Recordset::currentRow() const {
    if (current_ < 0 || eof())
        throw DbError(QStringLiteral("Nincs aktuális rekord."));
    if (!deleted_.empty() && deleted_[current_])
        throw DbError(QStringLiteral("Az aktuális rekord törölve lett."));
    return values_.data() + static_cast<qsizetype>(current_) * fieldCount();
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
    return currentRow()[index];
}

QStringList Recordset::column(const QString& name) const {
    const int i = columnIndex(name);
    QStringList out;
    out.reserve(liveRows_);
    const int n = fieldCount();
    for (int row = 0; row < rowCount_; ++row)
        if (deleted_.empty() || !deleted_[row])
            out << values_[static_cast<size_t>(row) * n + i].toString();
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
    Value* row = values_.data() + static_cast<qsizetype>(current_) * fieldCount();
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
        for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it)
            row[it.key()] = it.value();
    }
    editing_ = false;
    pending_.clear();
}

void Recordset::deleteCurrent() {
    if (!isUpdatable())
        throw DbError(QStringLiteral("A rekordhalmaz nem módosítható."));
    currentRow(); // throws when there is no current row
    db_->executeRaw(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(table_), {rowids_[current_]});
    deleted_[current_] = true;
    --liveRows_;
    editing_ = false;
}

void Recordset::close() {
    values_.clear();
    rowids_.clear();
    deleted_.clear();
    rowCount_ = 0;
    liveRows_ = 0;
    current_ = 0;
    editing_ = false;
}

} // namespace db
