#pragma once

#include "platform/db/DbError.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <chrono>
#include <memory>

struct sqlite3;

namespace db {

namespace detail {
class Lease;
class StatementCache;
struct Prepared;
enum class Form : quint8;
} // namespace detail

class Database;

// The box text when a query stored in the database file ran past its time limit and was stopped.
inline const QString kQueryTooLongText = QStringLiteral("A(z) \"%1\" lekérdezés túl sokáig futott, ezért a program leállította.");

// One action statement prepared once and run again and again with other values, as a save that
// writes row after row does. It runs as Database::execute runs its statement, and is reset after
// every run, so that it holds no lock between runs. It must not outlive its database.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();
    // Returns the number of rows changed.
    int execute(const Params& params = {});

private:
    friend class Database;
    Statement(Database& db, std::unique_ptr<detail::Lease> lease);

    Database* db_;
    std::unique_ptr<detail::Lease> lease_;
};

// One open database file. Opening never creates a file: a missing file, a folder, or a file that
// is not one of our databases fails with DbError and leaves the file as it was.
class Database {
public:
    // Opens an existing database file read-write. Throws DbError when that is not possible.
    static std::unique_ptr<Database> open(const QString& path);
    // Makes a new, empty database file (the database builder's only way in). Fails if the file exists.
    static std::unique_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    // Runs one action statement. A row that would break a key is skipped and the others are
    // written; any other failure throws. Returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs one statement as it is written (schema changes, statements that must not skip rows).
    int executeRaw(const QString& sql, const Params& params = {});
    // Prepares an action statement for many runs (see Statement).
    Statement prepare(const QString& sql);
    // Opens a record set: every row is read at once and the statement released.
    Recordset openRecordset(const QString& sql, const Params& params = {});
    // Fetches a stored query by its exact name. Throws DbError when there is none.
    QueryDef queryDef(const QString& name);

    // Writes a compact copy of the database into the missing or empty file at `path` (VACUUM
    // INTO): the same schema and rows in only the pages they need. Throws DbError when it cannot
    // be written (a full disk); the database itself is not changed.
    void compactInto(const QString& path);
    // The system's words for why the last failed statement could not use the file (a full disk,
    // an error of the device); empty when it failed for another reason.
    const QString& lastFileReason() const { return lastFileReason_; }

    bool tableExists(const QString& name);
    sqlite3* handle() const { return db_; }

    // Whose SQL a statement is: the program's own, or SQL stored in the database file, which may
    // only read (a record-set query) or only insert, update and delete (an action query).
    enum class Policy { Own, StoredRead, StoredAction };

    // How long a statement waits for another program's lock before it fails as busy.
    static constexpr int kBusyMilliseconds = 2000;

    // How long a statement stored in the database file may run before it is stopped: a query that
    // never ends would otherwise freeze the program. Far above the slowest stored query on the
    // largest databases the program is meant for (a few seconds); the program's own SQL has no limit.
    static constexpr std::chrono::milliseconds kStoredQueryTimeLimit{30000};
    void setStoredQueryTimeLimit(std::chrono::milliseconds limit) { storedQueryTimeLimit_ = limit; }

private:
    friend class QueryDef;
    friend class Statement;
    friend class Transaction;
    Database(sqlite3* handle, const QString& path);
    static void harden(sqlite3* handle);
    void checkOpened();
    void checkTransaction();
    DbError failure(int rc, const QString& text, bool timedOut = false);
    detail::Lease acquire(detail::Form form, const QString& sql);
    detail::Prepared prepareForm(detail::Form form, const QString& sql);
    int run(detail::Form form, const QString& sql, const Params& params, const QString& storedName = {});
    int runLease(detail::Lease& lease, const Params& params, const QString& storedName);
    Recordset query(detail::Form form, const QString& sql, const Params& params, const QString& storedName = {});
    int executeStored(const QString& name, const QString& sql, const Params& params);
    Recordset openStoredRecordset(const QString& name, const QString& sql, const Params& params);

    sqlite3* db_ = nullptr;
    QString path_;
    std::shared_ptr<detail::StatementCache> statements_;
    std::chrono::milliseconds storedQueryTimeLimit_ = kStoredQueryTimeLimit;
    int savepointDepth_ = 0;
    bool transactionLost_ = false; // a statement failed inside the open transaction
    QString lastFileReason_;
    Policy policy_ = Policy::Own;  // of the statement being prepared
};

// Rolls back unless committed: every user action that writes more than one statement runs in one.
// Transactions nest (savepoints), so a routine may open one inside its caller's. The outermost one
// takes the write lock when it begins; a failed statement inside fails it whole, and commit()
// then throws DbError (kind RolledBack) saying the change was not saved.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    void finish();

    Database& db_;
    QString name_;
    bool done_ = false;
};

// The system's words for a failure (rc) of SQLite's use of a file: a full disk, an error of the
// device. Empty for a failure of another kind.
QString fileFailureReason(sqlite3* handle, int rc);

// Makes a connection compare text and change its case as every connection of the program does:
// NOCASE folds every letter, not only A to Z, and lower() and upper() change every letter. Every
// database the program opens has it; a second connection to the same file that must sort and
// match alike (a bench's bare SQL) installs it too.
void installTextRules(sqlite3* handle);

} // namespace db
