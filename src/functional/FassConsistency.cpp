/*
 * Runs a fixed table of stored queries for one sub-set and turns the rows they return into a text
 * report. Each Check pairs a query with the function that words one of its rows and says whether
 * the line is an error or a warning. checkFassConsistency walks the table in order, gathers the
 * lines in two blocks and joins these under their headings.
 */
#include "functional/FassConsistency.h"

#include "platform/db/Database.h"
#include "shared/Records.h"

#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = u'"';
const QString kNoDataflows = QStringLiteral("  has no Data Flows associated with it.");
const QString kOneDataflow = QStringLiteral("  has only one Data Flow associated with it.");

QString quoted(const QString& text) {
    return kQuote + text + kQuote;
}

// The line of one row; an empty result adds nothing.
using LineOf = std::function<QString(const db::Recordset& row)>;

// `query` and `parameter` have to match the stored query. The parameter is kept per check because
// the queries name it differently: two take "archSubsetId", the others "Architecture Subset ID".
struct Check {
    const char* query;
    const char* parameter;
    bool warning;
    LineOf line;
};

QString column(const db::Recordset& row, const char* name) {
    return fieldText(row.field(QLatin1String(name)));
}

// "<kind><key> - "<name>"<tail>": checks 1 to 4, 9 and 10.
LineOf elementLine(const char* kind, const char* keyColumn, const QString& tail) {
    const QString prefix = QString::fromUtf8(kind);
    // Copies the prefix and the tail, but of keyColumn only the pointer, so callers must pass text
    // that outlives the table, as the string literals in checks() do. Key F1 with the name Count
    // gives: Function  F1 - "Count"  has no Data Flows associated with it.
    return [=](const db::Recordset& row) {
        return prefix + column(row, keyColumn) + QStringLiteral(" - ") + quoted(column(row, "Name")) + tail;
    };
}

// "Data Flow  "<flow>" needs <kind><key>" and, when the element has a name, " - "<name>"".
LineOf missingLine(const char* kind, const char* keyColumn, const char* nameColumn) {
    const QString needs = QStringLiteral(" needs ") + QString::fromUtf8(kind) + u' ';
    return [=](const db::Recordset& row) {
        QString line =
            QStringLiteral("Data Flow  ") + quoted(column(row, "dfName")) + needs + column(row, keyColumn);
        const QString name = column(row, nameColumn);
        // Without a name the line ends at the key: flow Order and function F2 give: Data Flow
        // "Order" needs Function F2. With the name Pay, - "Pay" follows.
        if (!name.isEmpty())
            line += QStringLiteral(" - ") + quoted(name);
        return line;
    };
}

// "Data Flow  "<flow>" needs <kind> "<entity>"": checks 7 and 8.
LineOf missingEntityLine(const char* kind) {
    const QString needs = QStringLiteral(" needs ") + QString::fromUtf8(kind) + u' ';
    return [=](const db::Recordset& row) {
        return QStringLiteral("Data Flow  ") + quoted(column(row, "dfName")) + needs +
               quoted(column(row, "entityID"));
    };
}

// Built on the first call and kept from then on. The order of the entries is the order of the
// lines within each block of the report.
const std::vector<Check>& checks() {
    static const std::vector<Check> all = {
        {"qryFwithoutDF", "Architecture Subset ID", false,
         elementLine("Function  ", "functionID", kNoDataflows)},
        {"qryDSwithoutDF", "Architecture Subset ID", false,
         elementLine("Data Store  ", "datastoreID", kNoDataflows)},
        {"qryTwithoutDF", "Architecture Subset ID", false,
         elementLine("Terminator  ", "terminatorID", kNoDataflows)},
        {"qryAwithouDF", "Architecture Subset ID", false, elementLine("Actor  ", "actorID", kNoDataflows)},
        {"qryMissingFunctUnderDF", "archSubsetId", false, missingLine("Function", "functionID", "fName")},
        {"qryMissingDStoresUnderDF", "archSubsetId", false,
         missingLine("Data Store", "datastoreID", "dsName")},
        // A terminator's key holds no "."; other rows of this query are not terminators.
        {"qryMissTerminatorsUnderDF", "Architecture Subset ID", false,
         [line = missingEntityLine("Terminator")](const db::Recordset& row) {
             // The empty text makes checkFassConsistency drop the row: an entityID of 2.1 gives no
             // line, while T3 is worded by missingEntityLine.
             return column(row, "entityID").contains(u'.') ? QString() : line(row);
         }},
        {"qryMissActorsUnderDF", "Architecture Subset ID", false, missingEntityLine("Actor")},
        {"qryFCountDFOne", "Architecture Subset ID", true,
         elementLine("Function  ", "functionID", kOneDataflow)},
        {"qryDCountDFOne", "Architecture Subset ID", true,
         elementLine("Data Store ", "datastoreID", kOneDataflow)},
    };
    return all;
}

} // namespace

QString checkFassConsistency(db::Database& database, const QString& architectureSubsetID) {
    QString errors, warnings;
    for (const Check& check : checks()) {
        db::QueryDef query = database.queryDef(QString::fromUtf8(check.query));
        query.setParameter(QString::fromUtf8(check.parameter), architectureSubsetID);
        db::Recordset rows = query.openRecordset();
        // A reference, so the lines below are appended straight to the block that the check
        // belongs to.
        QString& block = check.warning ? warnings : errors;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QString line = check.line(rows);
            if (!line.isEmpty())
                block += line + kCrLf;
        }
        rows.close();
        query.close();
    }
    // Decided only after all checks have run, because several of them add to the same block.
    if (errors.isEmpty())
        errors = QStringLiteral("None.");
    if (warnings.isEmpty())
        warnings = QStringLiteral("None.");
    // A filled block already ends with CR LF, so two blank lines stand between it and the warnings
    // heading; after "None." there is one.
    const QString tabs = QStringLiteral("\t\t\t");
    return tabs + QStringLiteral("Detected errors:") + kCrLf + kCrLf + errors + kCrLf + kCrLf + tabs +
           QStringLiteral("Detected warnings:") + kCrLf + kCrLf + warnings;
}
