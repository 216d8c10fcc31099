/*
 * Builds three reports on one physical system, two allocations (functions, data stores) and the
 * data flows, each as a preview text or as lines appended to a file. The two allocations share one
 * pair of routines driven by a constant AllocationKind, while the data flows have their own pair.
 * A preview reads the whole record set once to learn the column widths, then goes over it again to
 * lay out padded lines and a total. A save needs no widths, so it opens its file first, runs the
 * query and streams the rows as quoted cells in a single pass.
 */
#include "reports/Reports.h"

#include "platform/db/Database.h"


namespace reports {

namespace {

// What tells the two allocation reports apart.
struct AllocationKind {
    QString query;
    // Looked up by name in the result of the query above, so they have to match its column names;
    // columnOf gives -1 for a missing one, and the column then reads as empty.
    QString idField, nameField;
    QString title;
    QString elementHeading;
    bool padLastHeading; // the second heading line ends with "Name" filled to the name width
    // Goes straight after the count, so it brings its own leading blank and the closing
    // parenthesis: 12 rows give "(tot. 12 Functions)".
    QString totalLabel;
    QString fileHeader;
};

// The values are matched to the members by position. Nearly all are strings, so two of them
// swapped would still compile.
const AllocationKind kFunctions{
    QStringLiteral("qry_ReportFunctionsAllocatedToSubsystemAndModules"),
    QStringLiteral("Function_ID"),
    QStringLiteral("Function_name"),
    QStringLiteral("Allocation of Functions to Sub-system"),
    QStringLiteral("Function"),
    true,
    QStringLiteral(" Functions)"),
    QStringLiteral("Sub-system Name;Sub-system Location;Function Id;Function Name")};
const AllocationKind kDatastores{
    QStringLiteral("qry_ReportDatastoresAllocatedToSubsystemAndModules"),
    QStringLiteral("Datastore_ID"),
    QStringLiteral("Datastore_name"),
    QStringLiteral("Allocation of Data Stores to Sub-system"),
    QStringLiteral("Data Store"),
    false,
    QStringLiteral(" Data stores)"),
    QStringLiteral("Sub-system Name;Sub-system Location;Data Store Id;Data Store Name")};

const QString kSubsystemName = QStringLiteral("SubSystem_name");
const QString kSubsystemLocation = QStringLiteral("SubSystem_location");
const QString kModuleName = QStringLiteral("Module_name");

// Without an error slot, a failed query leaves an empty record set and the preview shows just
// headings and a zero total; a query stopped at its time limit throws out of here.
QString previewAllocation(const AllocationKind& kind, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runPassQuery(database, kind.query, keys.passId);
    const int cSubsystemName = columnOf(rows, kSubsystemName);
    const int cSubsystemLocation = columnOf(rows, kSubsystemLocation);
    const int cId = columnOf(rows, kind.idField);
    const int cElementName = columnOf(rows, kind.nameField);
    const int cModuleName = columnOf(rows, kModuleName);
    // The order here sets the indexes used below: 0 to 3 are kept and can be read with at(), 4 is
    // the module name, which is only measured. Asking at() for 4 would land on the next row's
    // first text.
    const ColumnTexts texts(rows, {cSubsystemName, cSubsystemLocation, cId, cElementName}, {cModuleName});
    // Each width is at least the length of its heading, so "Name", "Location" and the others are
    // not cut when the data is shorter or there are no rows.
    const int wSubsystem = qMax(texts.longest(0), 4);
    const int wLocation = qMax(texts.longest(1), 8);
    const int wId = qMax(texts.longest(2), static_cast<int>(kind.elementHeading.size()));
    const int wName = qMax(texts.longest(3), 4);
    // Pads the heading only; the module name ends its line and is appended unpadded.
    const int wModule = qMax(texts.longest(4), 6);
    QString out = makePassTitle(kind.title, keys.passName);
    out += padRight(QStringLiteral("Sub-system"), wSubsystem + wLocation) + kTab +
           padRight(kind.elementHeading, wId + wName) + kTab + kTab +
           padRight(QStringLiteral("Module"), wModule) + kCrLf;
    out += padRight(QStringLiteral("Name"), wSubsystem) + kTab +
           padRight(QStringLiteral("Location"), wLocation) + kTab + padRight(QStringLiteral("Id"), wId) +
           kTab + (kind.padLastHeading ? padRight(QStringLiteral("Name"), wName) : QStringLiteral("Name")) +
           kCrLf;
    out += kCrLf;
    // Each row takes its four widths plus 6 characters: four TABs and the CR LF. Widths of 12, 8,
    // 8 and 20 over 10 rows make 540, to which come the module names at their full stored length
    // and 64 for the total line.
    reserveMore(out, texts.rowCount() * (wSubsystem + wLocation + wId + wName + 6) + texts.total(4) + 64);
    QString scratch;
    // The record set must advance together with row: the padded columns come from texts, but the
    // module name is read from the current record. ColumnTexts left it on the first row.
    for (qsizetype row = 0; row < texts.rowCount(); ++row, rows.moveNext()) {
        appendPaddedColumns(out, texts, row, {{0, wSubsystem}, {1, wLocation}, {2, wId}, {3, wName}});
        appendField(out, rows, cModuleName, scratch);
        out += kCrLf;
    }
    out += totalLine(rows.recordCount(), kind.totalLabel);
    return out;
}

// The file is opened for appending, so saving twice to one path adds a second header and set of
// rows after the first.
SaveResult saveAllocation(const AllocationKind& kind, db::Database* database, const ReportKeys& keys,
                          const QString& fileName) {
    ReportFile file(fileName);
    // close() on a file that did not open reports OpenFailed, and the query is not run at all.
    if (!file.isOpen())
        return file.close();
    // With the error slot even a timeout does not throw: the header is still written, no rows
    // follow, and close() reports Incomplete.
    db::Recordset rows = runPassQuery(database, kind.query, keys.passId, file.errorSlot());
    file.writeLine(kind.fileHeader);
    // The values go into their cells as stored: no doubling of quotes, no trimming.
    const int cSubsystemName = columnOf(rows, kSubsystemName);
    const int cSubsystemLocation = columnOf(rows, kSubsystemLocation);
    const int cId = columnOf(rows, kind.idField);
    const int cElementName = columnOf(rows, kind.nameField);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // The cells must keep the order of the names in fileHeader. The module name is left out of
        // the file.
        file.cell(rows, cSubsystemName);
        file.cell(rows, cSubsystemLocation);
        file.cell(rows, cId);
        file.cell(rows, cElementName);
        file.endRow();
    }
    // Writes out what is still buffered, so the status is known only here; a failed write takes
    // precedence over a failed query.
    return file.close();
}

const QString kPhysicalDataflowsQuery = QStringLiteral("qryRepPDF");

} // namespace

QString previewPassFunctions(db::Database* database, const ReportKeys& keys) {
    return previewAllocation(kFunctions, database, keys);
}
SaveResult savePassFunctions(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    return saveAllocation(kFunctions, database, keys, fileName);
}
QString previewPassDatastores(db::Database* database, const ReportKeys& keys) {
    return previewAllocation(kDatastores, database, keys);
}
SaveResult savePassDatastores(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    return saveAllocation(kDatastores, database, keys, fileName);
}

// Each flow takes two lines, its five padded columns and then its description, followed by an
// empty line.
QString previewPassDataflows(db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runPassQuery(database, kPhysicalDataflowsQuery, keys.passId);
    const int cParentLocation = columnOf(rows, QStringLiteral("parentlocationname"));
    const int cTargetLocation = columnOf(rows, QStringLiteral("targetlocationname"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const ColumnTexts texts(rows, {cParentLocation, cTargetLocation, cName, cParentId, cTargetId},
                            {cDescription});
    // Six is the length of "Parent" and of "Target". If no location is longer, the two widths add
    // up to 12 and the 18-character heading over them comes out as "Physical Dat".
    const int wParent = qMax(texts.longest(0), 6);
    const int wTarget = qMax(texts.longest(1), 6);
    const int wName = qMax(texts.longest(2), 4);
    const int wSource = qMax(texts.longest(3), 6);
    const int wDestination = qMax(texts.longest(4), 11);
    QString out = makePassTitle(QStringLiteral("Physical Data Flow"), keys.passName);
    // Over the two location columns; cut to them when they are narrower than the heading.
    out += padRight(QStringLiteral("Physical Data Flow"), wParent + wTarget) + kTab + kTab +
           QStringLiteral("Functional Data Flow") + kCrLf;
    out += padRight(QStringLiteral("Parent"), wParent) + kTab + padRight(QStringLiteral("Target"), wTarget) +
           kTab + padRight(QStringLiteral("Name"), wName) + kTab +
           padRight(QStringLiteral("Source"), wSource) + kTab +
           padRight(QStringLiteral("Destination"), wDestination) + kCrLf;
    out += QStringLiteral("Description") + kCrLf + kCrLf + kCrLf;
    // The 10 are four TABs and three CR LF pairs per flow. The description's stored length is an
    // upper bound, since turning CR LF into a blank only shortens it.
    reserveMore(out, texts.rowCount() * (wParent + wTarget + wName + wSource + wDestination + 10) +
                         texts.total(5) + 64);
    QString scratch;
    for (qsizetype row = 0; row < texts.rowCount(); ++row, rows.moveNext()) {
        appendPaddedColumns(out, texts, row, {{0, wParent}, {1, wTarget}, {2, wName}, {3, wSource}});
        // Appended separately because appendPaddedColumns puts a TAB after every column, and the
        // last one has none.
        appendPadded(out, texts.at(row, 4), wDestination);
        out += kCrLf;
        appendCrLfToBlank(out, rows, cDescription, scratch);
        out += kCrLfTwice;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" Dataflows)"));
    return out;
}

SaveResult savePassDataflows(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    db::Recordset rows = runPassQuery(database, kPhysicalDataflowsQuery, keys.passId, file.errorSlot());
    file.writeLine(QStringLiteral(
        "Physical Data Flow;Parent;Target;Functional Data Flow;Source;Destination;Description"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    // Read for the file only; the preview has no column for it.
    const int cPdname = columnOf(rows, QStringLiteral("pdname"));
    const int cParentLocation = columnOf(rows, QStringLiteral("parentlocationname"));
    const int cTargetLocation = columnOf(rows, QStringLiteral("targetlocationname"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        file.cell(rows, cPdname);
        file.cell(rows, cParentLocation);
        file.cell(rows, cTargetLocation);
        file.cell(rows, cName);
        file.cell(rows, cParentId);
        file.cell(rows, cTargetId);
        // Only the description is changed: its line breaks and its commas become blanks.
        file.cell(rows, cDescription, CrLfToBlank | CommaToBlank);
        file.endRow();
    }
    return file.close();
}

} // namespace reports
