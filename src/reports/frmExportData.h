#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// The export writes a copy of the whole database file that keeps, of the work, only one
// functional sub-set with every physical sub-set built on it. The reference tables, the stored
// queries and the scratch tables reach the copy as they are.

// The fourteen work tables, in the order the export works on them.
inline const QStringList kExportTables = {
    QStringLiteral("ArchitectureSubset"),
    QStringLiteral("RelationArchitectureActor"),
    QStringLiteral("RelationArchitectureDataflow"),
    QStringLiteral("RelationArchitectureDatastore"),
    QStringLiteral("RelationArchitectureFunction"),
    QStringLiteral("RelationArchitectureTerminator"),
    QStringLiteral("RelationArchitectureUserNeed"),
    QStringLiteral("PhysicalSystem"),
    QStringLiteral("SubSystem"),
    QStringLiteral("RelationSubsystemElement"),
    QStringLiteral("Module"),
    QStringLiteral("PhysicalDataflow"),
    QStringLiteral("RelationDataflowPhysicalDataflow"),
    QStringLiteral("RelationModuleElement"),
};

// How the copy is reduced, statement by statement. ?1 stands for the functional sub-set's key.
// The rows of one of kExportTables that the copy keeps, set aside in a temporary table.
QString exportKeepStatement(const QString& table);
// The table emptied and filled again with the rows set aside.
QStringList exportRefillStatements(const QString& table);
// Every statement, in the order the export runs them: first each table's rows set aside, then
// each table refilled.
QStringList exportPruneScript();

// The file the export writes for a typed path: the path normalised, with ".mdb" appended unless
// its last four characters already are ".mdb" in any letter case. An empty path gives ".mdb", a
// file of that name in the current folder.
QString exportDestination(const QString& typed);

// Why a destination is refused before anything is written.
enum class ExportRefusal {
    None,
    WorkingDatabase,   // the working database file itself, also through a link
    ConfigurationFile, // the program's configuration file, also through a link
    Folder,            // a folder, not a file
    ReadOnlyFile,      // an existing file that may not be written
};
ExportRefusal checkExportDestination(const QString& destination, const QString& workingPath,
                                     const QString& configPath);

// What the export tells its caller as it goes.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // The export starts on one of kExportTables in the copy.
    virtual void tableStarted(const QString& table) = 0;
};

struct ExportResult {
    enum class Outcome {
        Done,
        CopyFailed,    // no copy was written; an existing file at the destination is as it was
        CopyNotOpened, // the copy is written whole but could not be opened to be reduced
        PruneFailed,   // the copy could not be reduced and has been removed
    };
    Outcome outcome = Outcome::Done;
    QString detail; // the database layer's message for a failure
};

// Exports the functional sub-set `architectureSubsetID` of the open working database into a new
// file at `destination`: the working file is copied whole (it stays open and unchanged), then the
// copy's work tables are reduced, in one transaction, to the rows of that functional sub-set and
// of every physical sub-set built on it with their sub-systems, modules, allocations and physical
// data flows. In the rows kept, a null text becomes an empty text; every other value stays as it
// is. An existing file at the destination is replaced.
ExportResult exportSubset(db::Database& working, const QString& destination, const QString& architectureSubsetID,
                          ExportProgress& progress);
