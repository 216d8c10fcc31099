#include "reports/Reports.h"

#include "platform/db/Database.h"

#include <QStringBuilder>

namespace reports {

namespace {

// What tells the two allocation reports apart.
struct AllocationKind {
    QString query;
    QString idField, nameField;
    QString title;
    QString elementHeading;
    bool padLastHeading; // the second heading line ends with "Name" filled to the name width
    QString totalLabel;
    QString fileHeader;
};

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

QString previewAllocation(const AllocationKind& kind, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runPassQuery(database, kind.query, keys.passId);
    const int wSubsystem = qMax(maxFieldLen(rows, kSubsystemName), 4);
    const int wLocation = qMax(maxFieldLen(rows, kSubsystemLocation), 8);
    const int wId = qMax(maxFieldLen(rows, kind.idField), static_cast<int>(kind.elementHeading.size()));
    const int wName = qMax(maxFieldLen(rows, kind.nameField), 4);
    const int wModule = qMax(maxFieldLen(rows, kModuleName), 6);
    QString out = makePassTitle(kind.title, keys.passName);
    out += padRight(QStringLiteral("Sub-system"), wSubsystem + wLocation) + kTab +
           padRight(kind.elementHeading, wId + wName) + kTab + kTab +
           padRight(QStringLiteral("Module"), wModule) + kCrLf;
    out += padRight(QStringLiteral("Name"), wSubsystem) + kTab +
           padRight(QStringLiteral("Location"), wLocation) + kTab + padRight(QStringLiteral("Id"), wId) +
           kTab + (kind.padLastHeading ? padRight(QStringLiteral("Name"), wName) : QStringLiteral("Name")) +
           kCrLf;
    out += kCrLf;
    const int cSubsystemName = columnOf(rows, kSubsystemName);
    const int cSubsystemLocation = columnOf(rows, kSubsystemLocation);
    const int cId = columnOf(rows, kind.idField);
    const int cElementName = columnOf(rows, kind.nameField);
    const int cModuleName = columnOf(rows, kModuleName);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        out += padRight(text(rows, cSubsystemName), wSubsystem) % kTab %
               padRight(text(rows, cSubsystemLocation), wLocation) % kTab % padRight(text(rows, cId), wId) %
               kTab % padRight(text(rows, cElementName), wName) % kTab % text(rows, cModuleName) % kCrLf;
    out += totalLine(rows.recordCount(), kind.totalLabel);
    return out;
}

SaveResult saveAllocation(const AllocationKind& kind, db::Database* database, const ReportKeys& keys,
                          const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    db::Recordset rows = runPassQuery(database, kind.query, keys.passId, file.errorSlot());
    file.writeLine(kind.fileHeader);
    // The values go into their cells as stored: no doubling of quotes, no trimming.
    const int cSubsystemName = columnOf(rows, kSubsystemName);
    const int cSubsystemLocation = columnOf(rows, kSubsystemLocation);
    const int cId = columnOf(rows, kind.idField);
    const int cElementName = columnOf(rows, kind.nameField);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        file.writeQuotedCells({text(rows, cSubsystemName), text(rows, cSubsystemLocation), text(rows, cId),
                               text(rows, cElementName)});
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

QString previewPassDataflows(db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runPassQuery(database, kPhysicalDataflowsQuery, keys.passId);
    const int wParent = qMax(maxFieldLen(rows, QStringLiteral("parentlocationname")), 6);
    const int wTarget = qMax(maxFieldLen(rows, QStringLiteral("targetlocationname")), 6);
    const int wName = qMax(maxFieldLen(rows, QStringLiteral("name")), 4);
    const int wSource = qMax(maxFieldLen(rows, QStringLiteral("parentId")), 6);
    const int wDestination = qMax(maxFieldLen(rows, QStringLiteral("targetId")), 11);
    QString out = makePassTitle(QStringLiteral("Physical Data Flow"), keys.passName);
    // Over the two location columns; cut to them when they are narrower than the heading.
    out += padRight(QStringLiteral("Physical Data Flow"), wParent + wTarget) + kTab + kTab +
           QStringLiteral("Functional Data Flow") + kCrLf;
    out += padRight(QStringLiteral("Parent"), wParent) + kTab + padRight(QStringLiteral("Target"), wTarget) +
           kTab + padRight(QStringLiteral("Name"), wName) + kTab +
           padRight(QStringLiteral("Source"), wSource) + kTab +
           padRight(QStringLiteral("Destination"), wDestination) + kCrLf;
    out += QStringLiteral("Description") + kCrLf + kCrLf + kCrLf;
    const int cParentLocation = columnOf(rows, QStringLiteral("parentlocationname"));
    const int cTargetLocation = columnOf(rows, QStringLiteral("targetlocationname"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        out += padRight(text(rows, cParentLocation), wParent) % kTab %
               padRight(text(rows, cTargetLocation), wTarget) % kTab % padRight(text(rows, cName), wName) %
               kTab % padRight(text(rows, cParentId), wSource) % kTab %
               padRight(text(rows, cTargetId), wDestination) % kCrLf;
        out += crLfToBlank(text(rows, cDescription)) % kCrLf % kCrLf;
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
    const int cPdname = columnOf(rows, QStringLiteral("pdname"));
    const int cParentLocation = columnOf(rows, QStringLiteral("parentlocationname"));
    const int cTargetLocation = columnOf(rows, QStringLiteral("targetlocationname"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Only the description is changed: its line breaks and its commas become blanks.
        QString description = crLfToBlank(text(rows, cDescription));
        description.replace(u',', u' ');
        file.writeQuotedCells({text(rows, cPdname), text(rows, cParentLocation), text(rows, cTargetLocation),
                               text(rows, cName), text(rows, cParentId), text(rows, cTargetId), description});
    }
    return file.close();
}

} // namespace reports
