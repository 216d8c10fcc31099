/*
 * Builds each report in two forms: a preview text with padded columns and a total line, and a file
 * with a header line and one row per record. The public functions hand an append or write function
 * to built() or saved(), which make the string or the ReportFile; data flow reports take a
 * parallel path because they also need a DataflowKind. The previews measure their columns through
 * ColumnTexts before printing, while the files go straight through the recordset. The all-selected
 * report runs the same section functions on one shared string or file, so a section function may
 * only add to what it is given and must not clear or close it.
 */
#include "reports/Reports.h"

#include "platform/db/Database.h"

namespace reports {

namespace {

// A missing column counts as null, so that a row test leaves the row out.
bool isNull(const db::Recordset& rows, int column) {
    // The test for a negative column has to come first: it keeps field() from being called with an
    // index that names no column.
    return column < 0 || rows.field(column).isNull();
}

const QString kUserNeedsQuery = QStringLiteral("qryRepSelectedUN");

// ---- Functions -------------------------------------------------------------------------------

// The columns a function entry is made of, in the order functionTexts reads them.
enum FunctionColumn : size_t { kFunctionId, kUserNeedId, kFunctionName, kFunctionDescription };

// The list must follow the order of FunctionColumn, because the enum values serve as indexes into
// the result. A column added to one has to be added at the same place in the other.
ColumnTexts functionTexts(db::Recordset& rows) {
    return ColumnTexts(
        rows, {columnOf(rows, QStringLiteral("functionID")), columnOf(rows, QStringLiteral("userNeedID")),
               columnOf(rows, QStringLiteral("Name")), columnOf(rows, QStringLiteral("Description"))});
}

// One function with the user needs of its neighbouring rows.
struct FunctionEntry {
    // These are views, not copies: they point at text held elsewhere, so the ColumnTexts being
    // folded must outlive the entry. Only userNeeds is a string of its own, since it is put
    // together from several rows.
    QStringView id, name, description;
    QString userNeeds;
};

// Folds neighbouring rows of the same function (compared exactly) into one entry each and hands
// every entry to deliver, in row order.
template <class Deliver> void foldFunctions(const ColumnTexts& rows, Deliver deliver) {
    FunctionEntry entry;
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        const QStringView id = rows.at(row, kFunctionId);
        const QStringView userNeed = rows.at(row, kUserNeedId);
        // Rows (F1, U1), (F1, U2), (F2, U3) give F1 with "U1, U2" and then F2 with "U3". Only the
        // row before counts: if F1 came back after F2 it would start a second entry, so the query
        // has to return a function's rows side by side. The row > 0 test matters when the first id
        // is empty, as that would equal the still empty entry.id and be joined to an entry never
        // begun.
        if (row > 0 && id == entry.id) {
            entry.userNeeds += QStringLiteral(", ");
            entry.userNeeds += userNeed;
            continue;
        }
        // A new id closes the entry before it; at row 0 there is none to close. This must happen
        // before the fields below are overwritten.
        if (row > 0)
            deliver(entry);
        entry.id = id;
        // Name and description come from the first row of a function; the rows that follow it add
        // only their user need.
        entry.name = rows.at(row, kFunctionName);
        entry.description = rows.at(row, kFunctionDescription);
        entry.userNeeds.resize(0); // its room kept from entry to entry
        entry.userNeeds += userNeed;
    }
    // The last entry has no later row to close it, so it is delivered here. Without rows nothing
    // is delivered at all.
    if (rows.rowCount() > 0)
        deliver(entry);
}

// ---- Data flows ------------------------------------------------------------------------------

struct DataflowKind {
    QString query;
    QString title;
    // Whether the heading line with "Description" ends in a tab in the preview. It touches the
    // heading only, neither the rows nor the file.
    bool tabAfterDescription;
};
// The three kinds differ in query, title and that tab. Preview and file of a kind share its query,
// so both start from the same rows.
const DataflowKind kSelectedDataflows{QStringLiteral("qryRepSelectedDF"),
                                      QStringLiteral("Selected Data Flows"), true};
const DataflowKind kUnselectedOfFunctions{QStringLiteral("qryUnselectedDataflowsOfSelectedFunctions"),
                                          QStringLiteral("Unselected Data Flows of the selected Functions"),
                                          false};
const DataflowKind kUnselectedOfDatastores{QStringLiteral("qryUnselectedDataflowsOfSelectedDatastores"),
                                           QStringLiteral("Unselected Data Flows of the selected Datastores"),
                                           false};

void appendDataflows(QString& out, const DataflowKind& kind, db::Database* database, const ReportKeys& keys) {
    // The previews call runFassQuery without an error slot, whereas the writers pass
    // file.errorSlot() so that a failure can reach the SaveResult.
    db::Recordset rows = runFassQuery(database, kind.query, keys.fassId);
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    // The columns are numbered through both lists: 0 name, 1 parent, 2 description, 3 target. The
    // first list holds those whose text is read back from texts in the loop; of the second only
    // lengths are used here, and the text itself comes from the recordset.
    const ColumnTexts texts(rows, {cName, cParentId}, {cDescription, cTargetId});
    // The minimum is the length of the column's heading: 4 for "Name", 6 for "Parent", 11 for
    // "Description". With a longest name of 2 characters the column is 4 wide, with one of 9 it is
    // 9 wide.
    const int wName = qMax(texts.longest(0), 4);
    const int wParent = qMax(texts.longest(1), 6);
    const int wDescription = qMax(texts.longest(2), 11);
    out += makeFassTitle(kind.title, keys.fassName);
    out += padRight(QStringLiteral("Name"), wName) + kTab + padRight(QStringLiteral("Parent"), wParent) +
           kTab + QStringLiteral("Target") + kCrLf;
    out += padRight(QStringLiteral("Description"), wDescription);
    if (kind.tabAfterDescription)
        out += kTab;
    out += kCrLf + kCrLf;
    // An estimate made once to spare repeated growth: 10 rows with widths 9 and 6 ask for 10 * (9
    // + 6 + 8) = 230 characters, plus the descriptions, the targets and 64 for the end. A wrong
    // figure would cost time or memory, not change the text.
    reserveMore(out, texts.rowCount() * (wName + wParent + 8) + texts.total(2) + texts.total(3) + 64);
    QString scratch;
    // Two sources advance in step: texts by row number and the recordset by moveNext(). Leaving
    // out either step, or skipping a row with continue past the increment of one of them, would
    // pair a name with another row's description.
    for (qsizetype row = 0; row < texts.rowCount(); ++row, rows.moveNext()) {
        appendPaddedColumns(out, texts, row, {{0, wName}, {1, wParent}});
        appendField(out, rows, cTargetId, scratch);
        out += kCrLf;
        appendField(out, rows, cDescription, scratch);
        out += kCrLfTwice;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" Data Flows)"));
}

// Serves the single reports; the all-selected preview calls appendDataflows directly on its shared
// text instead.
QString previewDataflows(const DataflowKind& kind, db::Database* database, const ReportKeys& keys) {
    QString out;
    appendDataflows(out, kind, database, keys);
    return out;
}

void writeDataflows(ReportFile& file, const DataflowKind& kind, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, kind.query, keys.fassId, file.errorSlot());
    // The header goes out before any row, so a query without rows still leaves a file with its
    // header. The cells below must keep this order, in which "Acronym" stands for the Name column.
    file.writeLine(QStringLiteral("Acronym;Description;Parent;Target"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Rows without a name are left out of the file, while the preview prints and counts them,
        // so the preview's total can be higher than the number of rows in the file.
        if (isNull(rows, cName))
            continue;
        file.cell(rows, cName, DoubledQuotes);
        file.cell(rows, cDescription, DoubledQuotes | CrLfToBlank);
        file.cell(rows, cParentId, DoubledQuotes);
        file.cell(rows, cTargetId, DoubledQuotes);
        file.endRow();
    }
}

SaveResult saveDataflows(const DataflowKind& kind, db::Database* database, const ReportKeys& keys,
                         const QString& fileName) {
    ReportFile file(fileName);
    // Without an open file the query is not run at all; close() is still called, as it yields the
    // result in both cases.
    if (file.isOpen())
        writeDataflows(file, kind, database, keys);
    return file.close();
}

// ---- Terminators and actors ------------------------------------------------------------------

// One block of the preview: its heading, one line per row and its total.
void appendNamedBlock(QString& out, db::Recordset& rows, const QString& keyField, const QString& heading,
                      const QString& label) {
    const int cKey = columnOf(rows, keyField);
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const ColumnTexts texts(rows, {cKey}, {cName});
    // The heading sets the least width, 8 for "Actor Id" and 13 for "Terminator Id", so the "Name"
    // heading stays in line with the names below even when all keys are short.
    const int width = qMax(texts.longest(0), static_cast<int>(heading.size()));
    out += padRight(heading, width) + kTab + QStringLiteral("Name") + kCrLf + kCrLf;
    reserveMore(out, texts.rowCount() * (width + 3) + texts.total(1) + 64);
    QString scratch;
    for (qsizetype row = 0; row < texts.rowCount(); ++row, rows.moveNext()) {
        appendPaddedColumns(out, texts, row, {{0, width}});
        appendField(out, rows, cName, scratch);
        out += kCrLf;
    }
    out += totalLine(rows.recordCount(), label);
}

// Writes the rows only; the caller writes the header first. Unlike the other writers it tests no
// column for null, so each row of the query gets a line.
void writeNamedRows(ReportFile& file, db::Recordset& rows, const QString& keyField) {
    const int cKey = columnOf(rows, keyField);
    const int cName = columnOf(rows, QStringLiteral("Name"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        file.cell(rows, cKey);
        file.cell(rows, cName);
        file.endRow();
    }
}

// The builders and writers below, appending to the all-selected report's one text and one file.

void appendSelectedUN(QString& out, db::Database* database, const ReportKeys& keys) {
    out += makeFassTitle(QStringLiteral("Selected User Needs"), keys.fassName);
    db::Recordset rows = runFassQuery(database, kUserNeedsQuery, keys.fassId);
    const int cUserNeedID = columnOf(rows, QStringLiteral("userNeedID"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const ColumnTexts texts(rows, {cUserNeedID}, {cDescription});
    // The column headed "Name" holds the userNeedID here, hence the minimum of 4.
    const int width = qMax(texts.longest(0), 4);
    out += padRight(QStringLiteral("Name"), width) + kCrLf + QStringLiteral("Description") + kCrLf + kCrLf;
    // The 6 covers the line breaks of one entry: 2 characters after the number and 4 after the
    // description.
    reserveMore(out, texts.rowCount() * (width + 6) + texts.total(1) + 64);
    QString scratch;
    for (qsizetype row = 0; row < texts.rowCount(); ++row, rows.moveNext()) {
        appendPadded(out, texts.at(row, 0), width);
        out += kCrLf;
        appendField(out, rows, cDescription, scratch);
        out += kCrLfTwice;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" User needs)"));
}

void writeSelectedUN(ReportFile& file, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, kUserNeedsQuery, keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Number;Description"));
    const int cUserNeedID = columnOf(rows, QStringLiteral("userNeedID"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Both columns must have a value for the row to be written. Should the query lack one of
        // them altogether, isNull holds for every row and only the header remains.
        if (isNull(rows, cUserNeedID) || isNull(rows, cDescription))
            continue;
        file.cell(rows, cUserNeedID, DoubledQuotes);
        file.cell(rows, cDescription, DoubledQuotes | CrLfToBlank);
        file.endRow();
    }
}

// Reads one query with a row per function and user need and folds it, where the file version needs
// two queries. The widths are measured over the unfolded rows, which gives the same result because
// repeated texts do not change a maximum.
void appendSelectedFunctions(QString& out, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, QStringLiteral("qryRepSelectedFunctions"), keys.fassId);
    const ColumnTexts texts = functionTexts(rows);
    const int wId = qMax(texts.longest(kFunctionId), 2);
    const int wName = qMax(texts.longest(kFunctionName), 4);
    const int wDescription = qMax(texts.longest(kFunctionDescription), 11);
    out += makeFassTitle(QStringLiteral("Selected Functions"), keys.fassName);
    out += padRight(QStringLiteral("Id"), wId) + kTab + padRight(QStringLiteral("Name"), wName) + kTab +
           QStringLiteral("User Needs") + kCrLf;
    out += padRight(QStringLiteral("Description"), wDescription) + kCrLf + kCrLf;
    // A row per function and user need: room for every row's line, more than the entries take.
    reserveMore(out, texts.rowCount() * (wId + wName + 16) + texts.total(kFunctionDescription) + 64);
    // Counted by hand because recordCount() would count rows: a function with three user needs
    // fills three rows but is one function in the total.
    int entries = 0;
    foldFunctions(texts, [&](const FunctionEntry& e) {
        appendPadded(out, e.id, wId);
        out += kTab;
        appendPadded(out, e.name, wName);
        out += kTab;
        out += e.userNeeds;
        out += kCrLf;
        out += e.description;
        out += kCrLfTwice;
        ++entries;
    });
    out += totalLine(entries, QStringLiteral(" Functions)"));
}

// Writes the functions in two parts under one header: first those with user needs, folded to one
// row each, then those from a second query for functions without any. The file is therefore not in
// one common order of functions.
void writeSelectedFunctions(ReportFile& file, db::Database* database, const ReportKeys& keys) {
    db::Recordset withNeeds =
        runFassQuery(database, QStringLiteral("qryRepSelectedF_UN"), keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Number;Name;Description;User Needs"));
    // The ColumnTexts is a temporary that lives until foldFunctions has returned, so the views in
    // each entry stay valid while the cells are written. Keeping an entry beyond the callback
    // would leave them dangling.
    foldFunctions(functionTexts(withNeeds), [&](const FunctionEntry& e) {
        file.cell(e.id, DoubledQuotes);
        file.cell(e.name, DoubledQuotes);
        file.cell(e.description, DoubledQuotes | CrLfToBlank);
        file.cell(e.userNeeds, DoubledQuotes);
        file.endRow();
    });
    // Uses the same error slot as the first query, and runs whatever became of that one.
    db::Recordset without =
        runFassQuery(database, QStringLiteral("qryRepSelectedF_noUN"), keys.fassId, file.errorSlot());
    const int cFunctionID = columnOf(without, QStringLiteral("functionID"));
    const int cName = columnOf(without, QStringLiteral("Name"));
    const int cDescription = columnOf(without, QStringLiteral("Description"));
    for (without.moveFirst(); !without.eof(); without.moveNext()) {
        file.cell(without, cFunctionID, DoubledQuotes);
        file.cell(without, cName, DoubledQuotes);
        file.cell(without, cDescription, DoubledQuotes | CrLfToBlank);
        // Fills the "User Needs" column, so that these rows have four cells like the folded ones
        // above.
        file.cell(u" - ");
        file.endRow();
    }
}

void appendSelectedDatastores(QString& out, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, QStringLiteral("qryRepSelectedDS"), keys.fassId);
    const int cDatastoreID = columnOf(rows, QStringLiteral("datastoreID"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const ColumnTexts texts(rows, {cDatastoreID, cName}, {cDescription});
    // Columns 0 and 1 are the id and the name, with the lengths of their headings "Id" and "Name"
    // as minimum; column 2, the description, is not padded and needs only its total for the
    // estimate below.
    const int wId = qMax(texts.longest(0), 2);
    const int wName = qMax(texts.longest(1), 4);
    out += makeFassTitle(QStringLiteral("Selected Data Stores"), keys.fassName);
    out += padRight(QStringLiteral("Id"), wId) + kTab + padRight(QStringLiteral("Name"), wName) + kCrLf;
    out += QStringLiteral("Description") + kCrLf + kCrLf;
    reserveMore(out, texts.rowCount() * (wId + wName + 7) + texts.total(2) + 64);
    QString scratch;
    for (qsizetype row = 0; row < texts.rowCount(); ++row, rows.moveNext()) {
        // The name ends its line and is appended apart from the id, matching the heading line,
        // which has no tab after "Name".
        appendPaddedColumns(out, texts, row, {{0, wId}});
        appendPadded(out, texts.at(row, 1), wName);
        out += kCrLf;
        appendField(out, rows, cDescription, scratch);
        out += kCrLfTwice;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" Data Stores)"));
}

void writeSelectedDatastores(ReportFile& file, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows =
        runFassQuery(database, QStringLiteral("qryRepSelectedDS"), keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Number;Name;Description"));
    const int cDatastoreID = columnOf(rows, QStringLiteral("datastoreID"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // A row needs an id and a description to be written; a missing name does not leave it out.
        if (isNull(rows, cDatastoreID) || isNull(rows, cDescription))
            continue;
        file.cell(rows, cDatastoreID, DoubledQuotes);
        file.cell(rows, cName, DoubledQuotes | CrLfToBlank);
        file.cell(rows, cDescription, DoubledQuotes | CrLfToBlank);
        file.endRow();
    }
}

// Two separate lists in one text, each with its own query, title, column width and total, so the
// names of the actors and of the terminators may start at different columns.
void appendSelectedTerminatorsAndActors(QString& out, db::Database* database, const ReportKeys& keys) {
    db::Recordset actors = runFassQuery(database, QStringLiteral("qrySelectedActors"), keys.fassId);
    out += makeFassTitle(QStringLiteral("Selected Actors"), keys.fassName);
    appendNamedBlock(out, actors, QStringLiteral("actorID"), QStringLiteral("Actor Id"), QStringLiteral(" Actors)"));
    db::Recordset terminators = runFassQuery(database, QStringLiteral("qrySelectedTerminators"), keys.fassId);
    out +=
        kCrLf + kCrLf + makeFassTitle(QStringLiteral("Selected Terminators"), keys.fassName) + kCrLf + kCrLf;
    appendNamedBlock(out, terminators, QStringLiteral("terminatorID"), QStringLiteral("Terminator Id"),
                     QStringLiteral(" Terminators)"));
}

void writeSelectedTerminatorsAndActors(ReportFile& file, db::Database* database, const ReportKeys& keys) {
    file.writeLine(QStringLiteral("Actor ID;Name"));
    db::Recordset actors =
        runFassQuery(database, QStringLiteral("qrySelectedActors"), keys.fassId, file.errorSlot());
    writeNamedRows(file, actors, QStringLiteral("actorID"));
    // Two lines without text part the actors from the terminators, which follow as a table with a
    // header of their own.
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Terminator ID;Name"));
    db::Recordset terminators =
        runFassQuery(database, QStringLiteral("qrySelectedTerminators"), keys.fassId, file.errorSlot());
    writeNamedRows(file, terminators, QStringLiteral("terminatorID"));
}

using Appender = void (*)(QString& out, db::Database* database, const ReportKeys& keys);
using SectionWriter = void (*)(ReportFile& file, db::Database* database, const ReportKeys& keys);

// Starts each single report from an empty string, so the append functions can be shared with
// previewFassAll, where the string already holds earlier sections.
QString built(Appender append, db::Database* database, const ReportKeys& keys) {
    QString out;
    append(out, database, keys);
    return out;
}

// The counterpart of saveDataflows for writers that need no DataflowKind: the writer runs only on
// an open file, and close() gives the result either way.
SaveResult saved(SectionWriter write, db::Database* database, const ReportKeys& keys, const QString& fileName) {
    ReportFile file(fileName);
    if (file.isOpen())
        write(file, database, keys);
    return file.close();
}

} // namespace

QString previewFassSelectedUN(db::Database* database, const ReportKeys& keys) {
    return built(&appendSelectedUN, database, keys);
}
SaveResult saveFassSelectedUN(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    return saved(&writeSelectedUN, database, keys, fileName);
}
QString previewFassSelectedFunctions(db::Database* database, const ReportKeys& keys) {
    return built(&appendSelectedFunctions, database, keys);
}
SaveResult saveFassSelectedFunctions(db::Database* database, const ReportKeys& keys,
                                     const QString& fileName) {
    return saved(&writeSelectedFunctions, database, keys, fileName);
}
QString previewFassSelectedDatastores(db::Database* database, const ReportKeys& keys) {
    return built(&appendSelectedDatastores, database, keys);
}
SaveResult saveFassSelectedDatastores(db::Database* database, const ReportKeys& keys,
                                      const QString& fileName) {
    return saved(&writeSelectedDatastores, database, keys, fileName);
}

// The data flow reports go round built() and saved(), whose function pointers have no parameter
// for the kind.
QString previewFassSelectedDataflows(db::Database* database, const ReportKeys& keys) {
    return previewDataflows(kSelectedDataflows, database, keys);
}
SaveResult saveFassSelectedDataflows(db::Database* database, const ReportKeys& keys,
                                     const QString& fileName) {
    return saveDataflows(kSelectedDataflows, database, keys, fileName);
}
QString previewFassUnselectedDataflowsOfSelectedFunctions(db::Database* database, const ReportKeys& keys) {
    return previewDataflows(kUnselectedOfFunctions, database, keys);
}
SaveResult saveFassUnselectedDataflowsOfSelectedFunctions(db::Database* database, const ReportKeys& keys,
                                                          const QString& fileName) {
    return saveDataflows(kUnselectedOfFunctions, database, keys, fileName);
}
QString previewFassUnselectedDataflowsOfSelectedDatastores(db::Database* database, const ReportKeys& keys) {
    return previewDataflows(kUnselectedOfDatastores, database, keys);
}
SaveResult saveFassUnselectedDataflowsOfSelectedDatastores(db::Database* database, const ReportKeys& keys,
                                                           const QString& fileName) {
    return saveDataflows(kUnselectedOfDatastores, database, keys, fileName);
}

QString previewFassSelectedTerminatorsAndActors(db::Database* database, const ReportKeys& keys) {
    return built(&appendSelectedTerminatorsAndActors, database, keys);
}
SaveResult saveFassSelectedTerminatorsAndActors(db::Database* database, const ReportKeys& keys,
                                                const QString& fileName) {
    return saved(&writeSelectedTerminatorsAndActors, database, keys, fileName);
}

// The all-selected report is one text and one file: each section appends to them.
QString previewFassAll(db::Database* database, const ReportKeys& keys) {
    const QString gap = kCrLf + kCrLf + kCrLf;
    QString out;
    // The entries of a braced list in a range-for must all have one type. The plus sign turns the
    // lambda, which captures nothing, into a plain function pointer like its neighbours; without
    // it the list would not compile. The order here is the order of the sections in the text.
    for (Appender append : {&appendSelectedUN, &appendSelectedFunctions, &appendSelectedDatastores,
                            +[](QString& text, db::Database* d, const ReportKeys& k) {
                                appendDataflows(text, kSelectedDataflows, d, k);
                            },
                            &appendSelectedTerminatorsAndActors}) {
        append(out, database, keys);
        // Follows every section, the last one too, so the whole text ends with three line breaks.
        out += gap;
    }
    return out;
}

SaveResult saveFassAll(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    const struct {
        const char* section;
        // Because this member has a declared type, the lambda for the data flows converts to a
        // function pointer by itself and needs no plus sign, unlike the list in previewFassAll. It
        // must stay without captures for that.
        SectionWriter write;
    } sections[] = {
        {"Selected User Needs,", &writeSelectedUN},
        {"Selected Functions,", &writeSelectedFunctions},
        {"Selected Data Stores,", &writeSelectedDatastores},
        {"Selected Data Flows,",
         [](ReportFile& file, db::Database* d, const ReportKeys& k) { writeDataflows(file, kSelectedDataflows, d, k); }},
        {"Selected Terminators And Actors,", &writeSelectedTerminatorsAndActors},
    };
    // One file for every section: a file that cannot be opened ends the report before any query,
    // a query that fails leaves its rows out (the first failure is kept) and the other sections whole.
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    bool first = true;
    for (const auto& s : sections) {
        // The separator line stands between sections only: five sections get four of them, with
        // none before the first or after the last.
        if (!first)
            file.writeLine(QStringLiteral(",,"));
        first = false;
        file.writeLine(QString::fromUtf8(s.section));
        // Each writer adds its own header and rows below the section's title and leaves the file
        // open for the next; closing it is left to the end of this function.
        s.write(file, database, keys);
    }
    return file.close();
}

} // namespace reports
