#pragma once

#include "platform/db/DbError.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace db {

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
    // Opens a record set: every row is read at once and the statement released.
    Recordset openRecordset(const QString& sql, const Params& params = {});
    // Fetches a stored query by its exact name. Throws DbError when there is none.
    QueryDef queryDef(const QString& name);

    bool tableExists(const QString& name);
    sqlite3* handle() const { return db_; }

    // Whose SQL a statement is: the program's own, or SQL stored in the database file, which may
    // only read (a record-set query) or only insert, update and delete (an action query).
    enum class Policy { Own, StoredRead, StoredAction };

    // How long a statement waits for another program's lock before it fails as busy.
    static constexpr int kBusyMilliseconds = 2000;

private:
    friend class QueryDef;
    friend class Transaction;
    Database(sqlite3* handle, const QString& path);
    static void harden(sqlite3* handle);
    void checkOpened();
    void checkTransaction();
    DbError failure(int rc, const QString& text);
    int run(const QString& sql, const Params& params, Policy policy);
    Recordset query(const QString& sql, const Params& params, Policy policy);
    int executeStored(const QString& sql, const Params& params);
    Recordset openStoredRecordset(const QString& sql, const Params& params);

    sqlite3* db_ = nullptr;
    QString path_;
    int savepointDepth_ = 0;
    bool transactionLost_ = false; // a statement failed inside the open transaction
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

} // namespace db
