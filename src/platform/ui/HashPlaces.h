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

// Whether two texts are equal without regard to letter case, as QString::compare(...,
// Qt::CaseInsensitive) says. Keys found by their hash are mostly written alike: that plain
// comparison comes first, at a fraction of the cost of folding each character.
inline bool equalNoCase(QStringView a, QStringView b) noexcept {
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

// Entries (places in the owner's own array, or pointers to the owner's objects) found by a hash of
// their key: an open-addressing table of (hash, entry) places that keeps no copy of a key. The
// owner tells whether an entry holds the key looked for, so that a look-up compares keys only
// where the hashes agree and the owner keeps its keys in whatever form it has them. `kFree` is the
// entry no real entry is (-1, nullptr).
template <class Entry, Entry kFree>
class HashPlaces {
public:
    // Room for this many entries in all without growing.
    void reserve(size_t entries) { grow(entries * 2); }
    void clear() {
        places_.clear();
        count_ = 0;
    }
    size_t size() const { return count_; }

    // The entry of that hash for which `holds(entry)` is true, or kFree.
    template <class Holds>
    Entry find(size_t hash, Holds&& holds) const {
        if (places_.empty())
            return kFree;
        const size_t mask = places_.size() - 1;
        for (size_t i = hash & mask; places_[i].entry != kFree; i = (i + 1) & mask)
            if (places_[i].hash == hash && holds(places_[i].entry))
                return places_[i].entry;
        return kFree;
    }
    // Adds an entry whose key (of that hash) is not in the table yet.
    void insert(size_t hash, Entry entry) {
        if ((count_ + 1) * 2 > places_.size())
            grow((count_ + 1) * 2);
        put(hash, entry);
        ++count_;
    }
    // Takes the entry (of that hash) out; nothing when it is not in the table.
    void remove(size_t hash, Entry entry) {
        if (places_.empty())
            return;
        const size_t mask = places_.size() - 1;
        size_t i = hash & mask;
        while (places_[i].entry != entry) {
            if (places_[i].entry == kFree)
                return;
            i = (i + 1) & mask;
        }
        // The places after it that would no longer be found past the gap move back into it.
        for (size_t j = (i + 1) & mask; places_[j].entry != kFree; j = (j + 1) & mask) {
            const size_t home = places_[j].hash & mask;
            const bool staysPut = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!staysPut) {
                places_[i] = places_[j];
                i = j;
            }
        }
        places_[i] = Place();
        --count_;
    }

private:
    struct Place {
        size_t hash = 0;
        Entry entry = kFree;
    };
    void put(size_t hash, Entry entry) {
        const size_t mask = places_.size() - 1;
        size_t i = hash & mask;
        while (places_[i].entry != kFree)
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
            if (place.entry != kFree)
                put(place.hash, place.entry);
    }

    std::vector<Place> places_; // a power of two of them, at most half in use
    size_t count_ = 0;
};

// Places in an array of the owner's.
using HashRows = HashPlaces<qsizetype, qsizetype(-1)>;

} // namespace ui
