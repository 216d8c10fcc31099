#pragma once

// The database layer's own: the prepared statements a connection keeps for reuse.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <list>
#include <memory>

struct sqlite3_stmt;

namespace db::detail {

// How a statement's text is run. Each form is prepared, rewritten and kept apart from the others,
// so that SQL stored in the database file never runs on a statement prepared under the program's
// own rules, nor the other way round.
enum class Form : quint8 {
    Execute,      // the program's action statement, rows that break a key skipped
    Raw,          // the program's statement as it is written
    Query,        // the program's record set
    StoredAction, // an action query stored in the database file
    StoredQuery,  // a record-set query stored in the database file
};

inline bool isStored(Form form) { return form == Form::StoredAction || form == Form::StoredQuery; }

struct StatementKey {
    Form form = Form::Raw;
    QString sql; // as the caller wrote it, before any rewriting
    bool operator==(const StatementKey&) const = default;
};

inline size_t qHash(const StatementKey& key, size_t seed = 0) {
    return ::qHash(key.sql, seed) ^ static_cast<size_t>(key.form);
}

// A prepared statement with what was learnt from its text when it was prepared, so that the text
// is read and rewritten once, not on every run.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    QString table;              // a record set's one editable table, whose row id is read as the last column
    bool changesSchema = false; // creates, drops or alters something
    // A record set's field names as the statement last gave them (SQLite's own UTF-8 beside them,
    // to see whether a statement prepared again gives other names), and their look-up by lower
    // case; made on the statement's first read.
    QList<QByteArray> columnsUtf8;
    QStringList columns;
    QHash<QString, int> columnIndex;
    // The fields its last run read, room made for as many on the next (the same reads come back
    // in a step's opening and again after each edit).
    qsizetype lastCells = 0;
};

// The statements not in use, most recently used first, at most kCapacity of them. A statement is
// taken out while it runs, so that the same text run again meanwhile (reading while iterating)
// prepares a second one; given back, it is reset and its values cleared, so that no read lock
// lingers and no value stays bound.
class StatementCache {
public:
    static constexpr qsizetype kCapacity = 200;
    // Longer texts are one-off statements with values written into them; they are not kept.
    static constexpr qsizetype kLongestText = 16 * 1024;

    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement kept for key, now out of the cache; a null statement when none is kept.
    Prepared take(const StatementKey& key);
    void give(const StatementKey& key, Prepared prepared);
    // Finalizes every statement kept.
    void clear();
    qsizetype size() const { return index_.size(); }

private:
    struct Entry {
        StatementKey key;
        Prepared prepared;
    };
    std::list<Entry> order_;
    QHash<StatementKey, std::list<Entry>::iterator> index_;
};

// A statement taken from the cache for one use, or for as long as a db::Statement lives. It goes
// back to the cache when released or destroyed; if the connection has closed meanwhile, it is
// finalized instead.
class Lease {
public:
    Lease(const std::shared_ptr<StatementCache>& cache, StatementKey key, Prepared prepared)
        : cache_(cache), key_(std::move(key)), prepared_(std::move(prepared)) {}
    ~Lease() { release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    sqlite3_stmt* stmt() const { return prepared_.stmt; }
    const Prepared& prepared() const { return prepared_; }
    Prepared& prepared() { return prepared_; }
    Form form() const { return key_.form; }
    // Resets the statement (the caller has read what it needs of it) and gives it back.
    void release();
    // Makes the statement ready for another run without giving it back.
    void reset();

private:
    std::weak_ptr<StatementCache> cache_;
    StatementKey key_;
    Prepared prepared_;
};

} // namespace db::detail
