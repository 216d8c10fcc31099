#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace ui {

// A hash of a text that ignores letter case, as QString::compare(..., Qt::CaseInsensitive) does:
// texts that compare equal so hash alike. Made without a folded copy of the text.
size_t noCaseHash(QStringView text, size_t seed = 0) noexcept;
inline size_t noCaseHash(const QString& text, size_t seed = 0) noexcept {
    return noCaseHash(QStringView(text), seed);
}

// Numbered entries (places in the owner's own array) found by a hash of their key: an open-
// addressing table of (hash, entry) places that keeps no copy of a key. The owner tells whether an
// entry holds the key looked for, so that a look-up compares keys only where the hashes agree and
// the owner keeps its keys in whatever form it reads them. Entries are only ever added.
class HashPlaces {
public:
    // Room for this many entries in all without growing.
    void reserve(size_t entries) { grow(entries * 2); }
    void clear() {
        places_.clear();
        count_ = 0;
    }
    size_t size() const { return count_; }

    // The entry of that hash for which `holds(entry)` is true, or -1.
    template <class Holds>
    qsizetype find(size_t hash, Holds&& holds) const {
        if (places_.empty())
            return -1;
        const size_t mask = places_.size() - 1;
        for (size_t i = hash & mask; places_[i].entry >= 0; i = (i + 1) & mask)
            if (places_[i].hash == hash && holds(places_[i].entry))
                return places_[i].entry;
        return -1;
    }
    // Adds an entry whose key (of that hash) is not in the table yet.
    void insert(size_t hash, qsizetype entry) {
        if ((count_ + 1) * 2 > places_.size())
            grow((count_ + 1) * 2);
        put(hash, entry);
        ++count_;
    }

private:
    struct Place {
        size_t hash = 0;
        qsizetype entry = -1; // -1: the place is free
    };
    void put(size_t hash, qsizetype entry) {
        const size_t mask = places_.size() - 1;
        size_t i = hash & mask;
        while (places_[i].entry >= 0)
            i = (i + 1) & mask;
        places_[i] = {hash, entry};
    }
    void grow(size_t places) {
        size_t size = places_.size() < 16 ? 16 : places_.size();
        while (size < places)
            size *= 2;
        if (size == places_.size())
            return;
        std::vector<Place> old(size);
        old.swap(places_);
        for (const Place& place : old)
            if (place.entry >= 0)
                put(place.hash, place.entry);
    }

    std::vector<Place> places_; // a power of two of them, at most half in use
    size_t count_ = 0;
};

} // namespace ui
