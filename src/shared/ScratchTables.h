#pragma once

#include <QString>
#include <vector>

namespace db {
class Database;
}

// The marker of an element with no sub-system or module, and of a module with no sub-system,
// exactly as shown and stored; never stored in the work tables themselves, only in the scratch
// tables and the lists.
inline const QString kNotAllocated = QStringLiteral("not allocated");

// The scratch tables of the allocation to sub-systems: while that step is open, "__aux1" holds the
// functions and "__aux2" the data stores of its functional sub-set, one row per element with its
// ID (function_datastore, the key) and the name, not the key, of its sub-system or "not
// allocated" (module); "__tmp" holds the stored allocation by sub-system name while the other two
// are filled. Every column compares without regard to letter case, as every other text column.
inline const QString kFunctionTable = QStringLiteral("__aux1");
inline const QString kDatastoreTable = QStringLiteral("__aux2");
inline const QString kAllocationTmpTable = QStringLiteral("__tmp");

// The two grids of the allocation step, each over its scratch table.
enum class AllocationGrid { Functions, Datastores };
// kFunctionTable or kDatastoreTable.
QString allocationTable(AllocationGrid grid);

// One row of a scratch table: the element and its sub-system's name, or "not allocated".
struct AllocationRow {
    QString elementID;
    QString subsystem;
    bool operator==(const AllocationRow&) const = default;
};
using AllocationRows = std::vector<AllocationRow>;

// The one owner of the scratch tables of one database: it makes, fills, checks, rebuilds and drops
// them, and every function that works on them takes it. It is a handle on the database (a
// function that takes one can be handed the database itself); ofOpenDatabase() gives the tables of
// the open database, or none when no database is open, on which drop() does nothing.
class ScratchTables {
public:
    ScratchTables(db::Database& database) : database_(&database) {}
    static ScratchTables ofOpenDatabase();

    // The database the tables are in; throws DbError for the handle of no database.
    db::Database& database() const;

    // Creates the table (one of the three) anew and empty, dropping one of the name first; true
    // when there was one.
    bool make(const QString& table) const;
    // Drops the three tables, skipping a missing one; the number dropped (0 without a database).
    int drop() const;

    // Makes the three tables anew, fills kFunctionTable with every function and kDatastoreTable
    // with every data store of the functional sub-set architectureSubsetID, each with the current
    // name of the sub-system of the physical sub-set passId it is allocated to, or "not
    // allocated", and drops kAllocationTmpTable again. An element listed or allocated twice keeps
    // one row (the first allocation the database returns). One transaction.
    void fill(qint16 passId, const QString& architectureSubsetID) const;

    // The rows of the grid's table, by element ID.
    AllocationRows rows(AllocationGrid grid) const;
    // How many rows of kFunctionTable stand at "not allocated" (letter case ignored); 0 when the
    // table is gone.
    int notAllocatedFunctions() const;

    // Makes the grid's table anew from the rows the grid shows when the table is gone (another
    // window dropped it); true when it did. A table that is there is left as it is.
    bool rebuild(AllocationGrid grid, const AllocationRows& shown) const;
    // Writes the element's sub-system name (trimmed of leading and trailing blanks) into the
    // grid's table, rebuilt from `shown` first when it is gone, and returns the row as the table
    // holds it afterwards. An element the table does not hold comes back with an empty subsystem.
    AllocationRow write(AllocationGrid grid, const AllocationRows& shown, const QString& elementID,
                        const QString& subsystem) const;
    // Writes the allocation the two tables hold into RelationSubsystemElement: names back to keys
    // within the physical sub-set passId, one row for each table row that names one of its
    // sub-systems (for each of them when two bear the name); "not allocated" and a name no
    // sub-system bears write nothing.
    void writeAllocation(qint16 passId) const;
    // Empties kFunctionTable and kDatastoreTable, which stay.
    void empty() const;

private:
    ScratchTables() = default;

    db::Database* database_ = nullptr;
};
