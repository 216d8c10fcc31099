/*
 * Keeps idle prepared statements ready for reuse, a list holding them by recency and a hash
 * finding a list entry from its key. take() hands a statement out, a Lease carries it, and give()
 * puts it back or finalizes it.
 */
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

namespace db::detail {

Prepared StatementCache::take(const StatementKey& key) {
    const auto it = index_.constFind(key);
    if (it == index_.constEnd())
        return {};
    const auto entry = *it;
    Prepared prepared = std::move(entry->prepared);
    // The list iterator was copied out first, because erasing the hash entry ends the life of what
    // it points to.
    index_.erase(it);
    order_.erase(entry);
    return prepared;
}

void StatementCache::give(const StatementKey& key, Prepared prepared) {
    sqlite3_reset(prepared.stmt);
    sqlite3_clear_bindings(prepared.stmt);
    // A second statement of the same text, prepared while the first was in use, is not kept twice.
    if (key.sql.size() > kLongestText || index_.contains(key)) {
        sqlite3_finalize(prepared.stmt);
        return;
    }
    order_.push_front({key, std::move(prepared)});
    index_.insert(key, order_.begin());
    if (order_.size() > static_cast<size_t>(kCapacity)) {
        // The index goes first, since the key is read from the list entry about to be dropped.
        index_.remove(order_.back().key);
        sqlite3_finalize(order_.back().prepared.stmt);
        order_.pop_back();
    }
}

void StatementCache::clear() {
    for (const Entry& entry : order_)
        sqlite3_finalize(entry.prepared.stmt);
    order_.clear();
    index_.clear();
}

void Lease::reset() {
    sqlite3_reset(prepared_.stmt);
    sqlite3_clear_bindings(prepared_.stmt);
}

void Lease::release() {
    if (!prepared_.stmt)
        return;
    if (const auto cache = cache_.lock())
        cache->give(key_, std::move(prepared_));
    else
        sqlite3_finalize(prepared_.stmt);
    // With stmt null again, the destructor's release() after an explicit one does nothing.
    prepared_ = {};
}

} // namespace db::detail
