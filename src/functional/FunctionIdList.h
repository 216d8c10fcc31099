#pragma once

#include "platform/ui/HashPlaces.h"

#include <QHash>
#include <QString>
#include <QStringList>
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
    bool contains(const QString& id) const { return chainOf(id, hashOf(id)) >= 0; }
    qsizetype count(const QString& id) const {
        const qsizetype chain = chainOf(id, hashOf(id));
        return chain < 0 ? 0 : chains_[static_cast<size_t>(chain)].count;
    }

    void reserve(qsizetype n) {
        items_.reserve(static_cast<size_t>(n));
        chains_.reserve(static_cast<size_t>(n));
        byId_.reserve(static_cast<size_t>(n));
    }
    void clear() {
        items_.clear();
        chains_.clear();
        freeChains_.clear();
        byId_.clear();
        live_ = 0;
    }
    void append(const QString& id) {
        const qsizetype at = static_cast<qsizetype>(items_.size());
        items_.push_back({id, kNone, true});
        const size_t hash = hashOf(id);
        const qsizetype found = chainOf(id, hash);
        if (found < 0) {
            byId_.insert(hash, newChain({hash, at, at, 1}));
        } else {
            Chain& chain = chains_[static_cast<size_t>(found)];
            items_[static_cast<size_t>(chain.last)].next = at;
            chain.last = at;
            ++chain.count;
        }
        ++live_;
    }
    void append(const QStringList& ids) {
        reserve(static_cast<qsizetype>(items_.size()) + ids.size());
        for (const QString& id : ids)
            append(id);
    }
    // Takes the first copy of `id` out; false when there is none.
    bool removeOne(const QString& id) {
        if (!takeFirst(id))
            return false;
        tidy();
        return true;
    }
    // Takes the first copy of each of these IDs out, one ID after the other as removeOne() would,
    // and says for each whether there was one; the list is tidied once at the end instead of as it
    // shrinks. IDs that are the list's own, in its order or the reverse, all go at once.
    std::vector<bool> removeEach(const QStringList& ids) {
        if (ids.size() == live_ && live_ > 0 && (sameAsItems(ids.cbegin(), ids.cend()) ||
                                                 sameAsItems(ids.crbegin(), ids.crend()))) {
            clear();
            return std::vector<bool>(static_cast<size_t>(ids.size()), true);
        }
        std::vector<bool> taken;
        taken.reserve(static_cast<size_t>(ids.size()));
        for (const QString& id : ids)
            taken.push_back(takeFirst(id));
        tidy();
        return taken;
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
    static constexpr qsizetype kNone = -1;
    struct Item {
        QString id;
        qsizetype next; // the next copy of the same ID, kNone for the last
        bool live;
    };
    // Where the copies of one ID stand: the first and last live copy, linked through Item::next.
    // The first copy's text is the chain's ID. A chain of no copies is a free slot.
    struct Chain {
        size_t hash = 0; // of the ID
        qsizetype first = kNone;
        qsizetype last = kNone;
        qsizetype count = 0;
    };

    // IDs are compared as written: the hash of the text itself.
    static size_t hashOf(const QString& id) { return qHash(id); }
    // The chain of `id`, found among those of the same hash by the text of its first copy; -1
    // when the ID has no copy.
    qsizetype chainOf(const QString& id, size_t hash) const {
        return byId_.find(hash, [&](qsizetype chain) {
            return items_[static_cast<size_t>(chains_[static_cast<size_t>(chain)].first)].id == id;
        });
    }
    qsizetype newChain(const Chain& chain) {
        if (!freeChains_.empty()) {
            const qsizetype slot = freeChains_.back();
            freeChains_.pop_back();
            chains_[static_cast<size_t>(slot)] = chain;
            return slot;
        }
        chains_.push_back(chain);
        return static_cast<qsizetype>(chains_.size()) - 1;
    }
    bool takeFirst(const QString& id) {
        const size_t hash = hashOf(id);
        const qsizetype found = chainOf(id, hash);
        if (found < 0)
            return false;
        Chain& chain = chains_[static_cast<size_t>(found)];
        Item& first = items_[static_cast<size_t>(chain.first)];
        first.live = false;
        if (--chain.count == 0) {
            byId_.remove(hash, found);
            chain = Chain();
            freeChains_.push_back(found);
        } else {
            chain.first = first.next;
        }
        --live_;
        return true;
    }
    // Whether the IDs from `id` on are the live items, in their order.
    template <class Iterator>
    bool sameAsItems(Iterator id, Iterator end) const {
        for (const Item& item : items_) {
            if (!item.live)
                continue;
            if (id == end || *id != item.id)
                return false;
            ++id;
        }
        return id == end;
    }
    void tidy() {
        if (live_ == 0)
            clear();
        else if (items_.size() > 64 && static_cast<qsizetype>(items_.size()) > 2 * live_)
            compact();
    }
    // Drops the copies taken out, so that the list never holds much more than it shows. Only a
    // chain's first copies are ever taken out, so every live copy links to a live one.
    void compact() {
        std::vector<qsizetype> moved(items_.size(), kNone);
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i].live)
                continue;
            moved[i] = static_cast<qsizetype>(kept);
            if (kept != i)
                items_[kept] = std::move(items_[i]);
            ++kept;
        }
        items_.resize(kept);
        for (Item& item : items_)
            if (item.next != kNone)
                item.next = moved[static_cast<size_t>(item.next)];
        for (Chain& chain : chains_) {
            if (chain.count == 0)
                continue;
            chain.first = moved[static_cast<size_t>(chain.first)];
            chain.last = moved[static_cast<size_t>(chain.last)];
        }
    }

    std::vector<Item> items_;
    std::vector<Chain> chains_;         // by slot; the free slots listed in freeChains_
    std::vector<qsizetype> freeChains_;
    ui::HashRows byId_;                 // chains_ by their IDs' hashes
    qsizetype live_ = 0;
};
