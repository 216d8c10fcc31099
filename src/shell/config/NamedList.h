#pragma once

#include "shell/config/IniError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace ini {

// Names an item of a collection, as a caller of Item, Remove or Add's before and after gives it:
// a position counted from 1, a name (compared without regard to case) or nothing at all.
class Index {
public:
    Index() = default;
    Index(int position) : kind_(Kind::Position), position_(position) {}
    Index(const QString& name) : kind_(Kind::Name), name_(name) {}
    Index(const char* name) : kind_(Kind::Name), name_(QString::fromUtf8(name)) {}

    bool isNone() const { return kind_ == Kind::None; }
    bool isPosition() const { return kind_ == Kind::Position; }
    bool isName() const { return kind_ == Kind::Name; }
    int position() const { return position_; }
    const QString& name() const { return name_; }

private:
    enum class Kind { None, Position, Name };
    Kind kind_ = Kind::None;
    int position_ = 0;
    QString name_;
};

namespace detail {

// The ordered store behind Sections and Keys. An item is stored under its name only when no
// other item holds that name (case ignored); otherwise it is stored without a name and can be
// reached by position only. The name an item was stored under is kept even if the item is
// renamed later. Lookup by name goes through a hash, so files with many keys read in linear time.
template <class T> class NamedList {
public:
    using List = QList<std::shared_ptr<T>>;

    int count() const { return int(items_.size()); }
    const List& items() const { return items_; }
    std::shared_ptr<T> at(qsizetype i) const { return items_.at(i); }

    // The position (from 0) of the item the index names, or -1 when there is none.
    qsizetype find(const Index& index) const {
        if (index.isPosition()) {
            const int p = index.position();
            return p >= 1 && p <= count() ? p - 1 : -1;
        }
        if (index.isName()) {
            const auto it = byName_.constFind(fold(index.name()));
            return it == byName_.cend() ? -1 : items_.indexOf(it.value());
        }
        return -1;
    }

    std::shared_ptr<T> lookup(const Index& index) const {
        if (index.isName()) {
            return byName_.value(fold(index.name()));
        }
        const qsizetype i = find(index);
        return i < 0 ? nullptr : items_.at(i);
    }

    // Where an item goes when the caller names the item to put it before or after; the end
    // when neither is given. Naming both, or an item that does not exist, is an invalid argument.
    qsizetype insertionPoint(const Index& before, const Index& after, const QString& source) const {
        if (!before.isNone() && !after.isNone()) {
            throw IniError::invalidArgument(source);
        }
        if (!before.isNone()) {
            const qsizetype i = find(before);
            if (i < 0) {
                throw IniError::invalidArgument(source);
            }
            return i;
        }
        if (!after.isNone()) {
            const qsizetype i = find(after);
            if (i < 0) {
                throw IniError::invalidArgument(source);
            }
            return i + 1;
        }
        return items_.size();
    }

    // Stores the item under the name at the position; false (and nothing stored) when the name
    // is taken.
    bool insertNamed(qsizetype pos, const std::shared_ptr<T>& item, const QString& name) {
        QString key = fold(name);
        if (byName_.contains(key)) {
            return false;
        }
        byName_.insert(key, item);
        items_.insert(pos, item);
        keys_.insert(pos, std::move(key));
        return true;
    }

    void appendUnnamed(const std::shared_ptr<T>& item) {
        items_.append(item);
        keys_.append(std::nullopt);
    }

    void removeAt(qsizetype i) {
        if (keys_.at(i)) {
            byName_.remove(*keys_.at(i));
        }
        items_.removeAt(i);
        keys_.removeAt(i);
    }

    void clear() {
        items_.clear();
        keys_.clear();
        byName_.clear();
    }

private:
    static QString fold(const QString& name) { return name.toCaseFolded(); }

    List items_;
    QList<std::optional<QString>> keys_; // the folded name each item is stored under, if any
    QHash<QString, std::shared_ptr<T>> byName_;
};

} // namespace detail
} // namespace ini
