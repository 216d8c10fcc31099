#pragma once

#include "reports/ReportFormat.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

// The eleven report kinds. Each has a preview builder, which returns the whole report text (lines
// ended by CR LF, columns separated by a TAB), and a file writer, which appends the kind's header
// and row lines to a file. Both read the stored queries of db/queries/reports.sql with the key of
// the current functional sub-set (the functional kinds) or physical sub-set (the physical kinds).
//
// A builder never fails: a missing database, query or column leaves out what it cannot read, and
// it still returns its title and heading lines. A writer that cannot open its file writes nothing
// and says so in its result; a query it cannot run leaves its rows out and makes the result
// Incomplete. Neither writes to the database, shows a box or reads the run state.
namespace reports {

using Builder = QString (*)(db::Database* database, const ReportKeys& keys);
using Writer = SaveResult (*)(db::Database* database, const ReportKeys& keys, const QString& fileName);

// The user needs chosen for the functional sub-set, with their descriptions. The file leaves out
// a user need without a key or a description.
QString previewFassSelectedUN(db::Database* database, const ReportKeys& keys);
SaveResult saveFassSelectedUN(db::Database* database, const ReportKeys& keys, const QString& fileName);

// The chosen functions, one entry per function with the user needs that call for it. The file
// lists the functions with user needs first, then those without, with " - " for the list.
QString previewFassSelectedFunctions(db::Database* database, const ReportKeys& keys);
SaveResult saveFassSelectedFunctions(db::Database* database, const ReportKeys& keys, const QString& fileName);

// The chosen data stores with names and descriptions. The file leaves out a data store without a
// key or a description.
QString previewFassSelectedDatastores(db::Database* database, const ReportKeys& keys);
SaveResult saveFassSelectedDatastores(db::Database* database, const ReportKeys& keys,
                                      const QString& fileName);

// Data flows: those chosen for the sub-set, and those not chosen at an end of its chosen functions
// or data stores. The file leaves out a data flow without a name.
QString previewFassSelectedDataflows(db::Database* database, const ReportKeys& keys);
SaveResult saveFassSelectedDataflows(db::Database* database, const ReportKeys& keys, const QString& fileName);
QString previewFassUnselectedDataflowsOfSelectedFunctions(db::Database* database, const ReportKeys& keys);
SaveResult saveFassUnselectedDataflowsOfSelectedFunctions(db::Database* database, const ReportKeys& keys,
                                                          const QString& fileName);
QString previewFassUnselectedDataflowsOfSelectedDatastores(db::Database* database, const ReportKeys& keys);
SaveResult saveFassUnselectedDataflowsOfSelectedDatastores(db::Database* database, const ReportKeys& keys,
                                                           const QString& fileName);

// The chosen actors, then the chosen terminators, each with its name.
QString previewFassSelectedTerminatorsAndActors(db::Database* database, const ReportKeys& keys);
SaveResult saveFassSelectedTerminatorsAndActors(db::Database* database, const ReportKeys& keys,
                                                const QString& fileName);

// The five reports above in one: user needs, functions, data stores, chosen data flows, actors
// and terminators. The file gives each its section line and puts ",," between two sections. A
// file that cannot be opened stops it at once, so the failure is reported once.
QString previewFassAll(db::Database* database, const ReportKeys& keys);
SaveResult saveFassAll(db::Database* database, const ReportKeys& keys, const QString& fileName);

// The functions and the data stores allocated to the physical sub-set's sub-systems, with the
// sub-system's name and location and the module the element is in.
QString previewPassFunctions(db::Database* database, const ReportKeys& keys);
SaveResult savePassFunctions(db::Database* database, const ReportKeys& keys, const QString& fileName);
QString previewPassDatastores(db::Database* database, const ReportKeys& keys);
SaveResult savePassDatastores(db::Database* database, const ReportKeys& keys, const QString& fileName);

// The physical sub-set's physical data flows with the functional data flows each carries.
QString previewPassDataflows(db::Database* database, const ReportKeys& keys);
SaveResult savePassDataflows(db::Database* database, const ReportKeys& keys, const QString& fileName);

// A report kind with the main-window item that opens it, the report window's caption and its
// builder and writer.
struct ReportKind {
    QString kind;     // "FassSelectedUN", ...
    QString menuItem; // "menuToolsRepFassUN", ...
    QString caption;
    Builder preview;
    Writer save;
};

// The eleven kinds, in the order of the report window's table.
const QList<ReportKind>& reportKinds();
// The kind of that name, compared without regard to case; nullptr for none.
const ReportKind* findReportKind(const QString& kind);

} // namespace reports
