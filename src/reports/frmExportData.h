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
        CopyFailed,    // no copy could be written or put in place (the disk, the folder)
        WorkingInUse,  // another program holds the working database, which could not be read
        CopyNotOpened, // the copy was written but could not be opened to be reduced
        PruneFailed,   // the copy could not be reduced, compacted or checked
    };
    Outcome outcome = Outcome::Done;
    QString detail; // the database layer's or the system's message for a failure
};

// The beginning of the names of the export's passing files in the destination folder.
inline const QString kExportPassingPrefix = QStringLiteral("velmo_export_");

// Exports the functional sub-set `architectureSubsetID` of the open working database into a new
// file at `destination` (through a symbolic link, into the file it leads to). The new file is made
// whole beside the destination under passing names of the export's own: the working file is
// copied (it stays open and unchanged), the copy's work tables are reduced, in one transaction, to
// the rows of that functional sub-set and of every physical sub-set built on it with their
// sub-systems, modules, allocations and physical data flows, the result is compacted into the
// pages those rows need, checked and written to the disk. Only then does it take the
// destination's place, in one rename, after the journal files of the destination's name are
// removed (they belong to the file it replaces). In the rows kept, a null text becomes an empty
// text; every other value stays as it is. The new file's permission bits are the working file's.
// On any failure the destination is as it was and the passing files are gone; those that a killed
// export left in the folder are removed first.
ExportResult exportSubset(db::Database& working, const QString& destination, const QString& architectureSubsetID,
                          ExportProgress& progress);
