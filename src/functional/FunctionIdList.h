#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

// A list of function IDs in the order added, where an ID may stand more than once: the offer and
// the choice of the function step. Looking an ID up, counting it and taking its first copy out
// cost the same however long the list is, so that choosing or giving back thousands of functions
// stays linear. Compares with and converts to a QStringList of the same IDs in the same order.
class FunctionIdList {
public:
    FunctionIdList() = default;
    FunctionIdList(const QStringList& ids) { append(ids); }

    qsizetype size() const { return live_; }
    bool isEmpty() const { return live_ == 0; }
    bool contains(const QString& id) const { return positions_.contains(id); }
    qsizetype count(const QString& id) const {
        const auto it = positions_.constFind(id);
        return it == positions_.cend() ? 0 : static_cast<qsizetype>(it->size());
    }

    void reserve(qsizetype n) { items_.reserve(static_cast<size_t>(n)); }
    void clear() {
        items_.clear();
        positions_.clear();
        live_ = 0;
    }
    void append(const QString& id) {
        positions_[id].push_back(items_.size());
        items_.push_back({id, true});
        ++live_;
    }
    void append(const QStringList& ids) {
        for (const QString& id : ids)
            append(id);
    }
    // Takes the first copy of `id` out; false when there is none.
    bool removeOne(const QString& id) {
        const auto it = positions_.find(id);
        if (it == positions_.end())
            return false;
        items_[it->front()].live = false;
        it->pop_front();
        if (it->empty())
            positions_.erase(it);
        --live_;
        if (items_.size() > 64 && static_cast<qsizetype>(items_.size()) > 2 * live_)
            compact();
        return true;
    }

    QStringList toList() const {
        QStringList list;
        list.reserve(live_);
        for (const Item& item : items_)
            if (item.live)
                list.append(item.id);
        return list;
    }
    operator QStringList() const { return toList(); }
    friend bool operator==(const FunctionIdList& a, const QStringList& b) { return a.toList() == b; }
    friend bool operator==(const QStringList& a, const FunctionIdList& b) { return a == b.toList(); }
    friend bool operator==(const FunctionIdList& a, const FunctionIdList& b) {
        return a.toList() == b.toList();
    }

private:
    struct Item {
        QString id;
        bool live;
    };
    // Drops the copies taken out, so that the list never holds much more than it shows.
    void compact() {
        const QStringList ids = toList();
        clear();
        append(ids);
    }

    std::vector<Item> items_;
    QHash<QString, std::deque<size_t>> positions_; // where the copies of each ID stand, first first
    qsizetype live_ = 0;
};
