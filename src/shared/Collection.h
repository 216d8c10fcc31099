#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <type_traits>

// A failure of a keyed collection, numbered as VB numbers the same failures.
class CollectionError : public std::runtime_error {
public:
    enum Number { InvalidArgument = 5, DuplicateKey = 457 };
    CollectionError(Number number, const QString& message)
        : std::runtime_error(message.toStdString()), number_(number), message_(message) {}
    Number number() const { return number_; }
    const QString& message() const { return message_; }

private:
    Number number_;
    QString message_;
};

// An ordered collection of items, addressed by position from 1 and, for the items added with
// one, by a text key. Keys are unique and compared without regard to case, as VB's Collection
// compares them. Iteration follows the order of the items.
template <typename T> class KeyedCollection {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }

    // Adds an item at the end, under `key` unless it is empty. A key already taken throws
    // DuplicateKey and adds nothing.
    void add(const T& item, const QString& key = {}) {
        if (!key.isEmpty()) {
            const QString folded = key.toCaseFolded();
            if (index_.contains(folded))
                throw CollectionError(CollectionError::DuplicateKey,
                                      QStringLiteral("A kulcs már szerepel a gyűjteményben: %1").arg(key));
            index_.insert(folded, items_.size());
        }
        items_.append(item);
        keys_.append(key);
    }

    // The item at a position from 1, or under a key; anything not present throws InvalidArgument.
    const T& item(int position) const { return items_[checked(position)]; }
    T& item(int position) { return items_[checked(position)]; }
    const T& item(const QString& key) const { return items_[positionOf(key)]; }
    const T& operator[](int position) const { return item(position); }

    bool containsKey(const QString& key) const {
        return !key.isEmpty() && index_.contains(key.toCaseFolded());
    }
    // The key an item was added under; empty for an item without one.
    QString keyAt(int position) const { return keys_[checked(position)]; }

    // Removes the item at a position from 1, or under a key; the later items move up.
    void remove(int position) { removeAt(checked(position)); }
    void remove(const QString& key) { removeAt(positionOf(key)); }

    QList<T> items() const { return items_; }
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

private:
    qsizetype checked(int position) const {
        if (position < 1 || position > items_.size())
            throw CollectionError(CollectionError::InvalidArgument,
                                  QStringLiteral("Nincs %1. elem a gyűjteményben.").arg(position));
        return position - 1;
    }
    qsizetype positionOf(const QString& key) const {
        const auto it = key.isEmpty() ? index_.constEnd() : index_.constFind(key.toCaseFolded());
        if (it == index_.constEnd())
            throw CollectionError(CollectionError::InvalidArgument,
                                  QStringLiteral("Nincs ilyen kulcs a gyűjteményben: %1").arg(key));
        return *it;
    }
    void removeAt(qsizetype i) {
        if (!keys_[i].isEmpty())
            index_.remove(keys_[i].toCaseFolded());
        items_.removeAt(i);
        keys_.removeAt(i);
        // Only an item removed from the middle moves keyed items up; emptying from the end stays linear.
        if (i < items_.size())
            for (auto it = index_.begin(); it != index_.end(); ++it)
                if (*it > i)
                    --*it;
    }

    QList<T> items_;
    QStringList keys_;
    QHash<QString, qsizetype> index_; // case-folded key -> position from 0
};

// The collection of texts the dialogs keep: function IDs, names, keys.
using Collection = KeyedCollection<QString>;

// Removes every item, from the last position to the first. An absent collection is left alone.
template <typename T> void clearCollection(KeyedCollection<T>* col) {
    if (!col)
        return;
    for (int i = col->count(); i >= 1; --i)
        col->remove(i);
}
template <typename T> void clearCollection(KeyedCollection<T>& col) {
    clearCollection(&col);
}

// Removes the one item equal to value (letter case counts) that stands at the highest position;
// nothing happens when no item matches or the collection is absent.
template <typename T>
void removeFromCollection(const std::type_identity_t<T>& value, KeyedCollection<T>* col) {
    if (!col)
        return;
    for (int i = col->count(); i >= 1; --i) {
        if (col->item(i) == value) {
            col->remove(i);
            return;
        }
    }
}
template <typename T>
void removeFromCollection(const std::type_identity_t<T>& value, KeyedCollection<T>& col) {
    removeFromCollection(value, &col);
}
