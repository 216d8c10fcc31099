#include "reports/Reports.h"

#include "platform/db/Database.h"

#include <QStringBuilder>

namespace reports {

namespace {

// A missing column counts as null, so that a row test leaves the row out.
bool isNull(const db::Recordset& rows, int column) {
    return column < 0 || rows.field(column).isNull();
}

const QString kUserNeedsQuery = QStringLiteral("qryRepSelectedUN");

// ---- Functions -------------------------------------------------------------------------------

// One function with the user needs of its neighbouring rows.
struct FunctionEntry {
    QString id, name, description, userNeeds;
};

// Folds neighbouring rows of the same function (compared exactly) into one entry each and hands
// every entry to deliver, in row order.
template <class Deliver> void foldFunctions(db::Recordset& rows, Deliver deliver) {
    bool started = false;
    FunctionEntry entry;
    const int cFunctionID = columnOf(rows, QStringLiteral("functionID"));
    const int cUserNeedID = columnOf(rows, QStringLiteral("userNeedID"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString id = text(rows, cFunctionID);
        const QString userNeed = text(rows, cUserNeedID);
        if (started && id == entry.id) {
            entry.userNeeds += QStringLiteral(", ") % userNeed;
            continue;
        }
        if (started)
            deliver(entry);
        started = true;
        entry = {id, text(rows, cName), text(rows, cDescription), userNeed};
    }
    if (started)
        deliver(entry);
}

// ---- Data flows ------------------------------------------------------------------------------

struct DataflowKind {
    QString query;
    QString title;
    bool tabAfterDescription;
};
const DataflowKind kSelectedDataflows{QStringLiteral("qryRepSelectedDF"),
                                      QStringLiteral("Selected Data Flows"), true};
const DataflowKind kUnselectedOfFunctions{QStringLiteral("qryUnselectedDataflowsOfSelectedFunctions"),
                                          QStringLiteral("Unselected Data Flows of the selected Functions"),
                                          false};
const DataflowKind kUnselectedOfDatastores{QStringLiteral("qryUnselectedDataflowsOfSelectedDatastores"),
                                           QStringLiteral("Unselected Data Flows of the selected Datastores"),
                                           false};

QString previewDataflows(const DataflowKind& kind, db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, kind.query, keys.fassId);
    const int wName = qMax(maxFieldLen(rows, QStringLiteral("name")), 4);
    const int wDescription = qMax(maxFieldLen(rows, QStringLiteral("description")), 11);
    const int wParent = qMax(maxFieldLen(rows, QStringLiteral("parentid")), 6);
    QString out = makeFassTitle(kind.title, keys.fassName);
    out += padRight(QStringLiteral("Name"), wName) + kTab + padRight(QStringLiteral("Parent"), wParent) +
           kTab + QStringLiteral("Target") + kCrLf;
    out += padRight(QStringLiteral("Description"), wDescription);
    if (kind.tabAfterDescription)
        out += kTab;
    out += kCrLf + kCrLf;
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        out += padRight(text(rows, cName), wName) % kTab % padRight(text(rows, cParentId), wParent) % kTab %
               text(rows, cTargetId) % kCrLf;
        out += text(rows, cDescription) % kCrLf % kCrLf;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" Data Flows)"));
    return out;
}

SaveResult saveDataflows(const DataflowKind& kind, db::Database* database, const ReportKeys& keys,
                         const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    db::Recordset rows = runFassQuery(database, kind.query, keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Acronym;Description;Parent;Target"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const int cParentId = columnOf(rows, QStringLiteral("parentId"));
    const int cTargetId = columnOf(rows, QStringLiteral("targetId"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (isNull(rows, cName))
            continue;
        file.writeQuotedCells({csvField(text(rows, cName)), csvField(crLfToBlank(text(rows, cDescription))),
                               csvField(text(rows, cParentId)), csvField(text(rows, cTargetId))});
    }
    return file.close();
}

// ---- Terminators and actors ------------------------------------------------------------------

// One block of the preview: its heading, one line per row and its total.
QString namedBlock(db::Recordset& rows, const QString& keyField, const QString& heading,
                   const QString& label) {
    const int width = qMax(maxFieldLen(rows, keyField), static_cast<int>(heading.size()));
    QString out = padRight(heading, width) + kTab + QStringLiteral("Name") + kCrLf + kCrLf;
    const int cKey = columnOf(rows, keyField);
    const int cName = columnOf(rows, QStringLiteral("Name"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        out += padRight(text(rows, cKey), width) % kTab % text(rows, cName) % kCrLf;
    out += totalLine(rows.recordCount(), label);
    return out;
}

void writeNamedRows(ReportFile& file, db::Recordset& rows, const QString& keyField) {
    const int cKey = columnOf(rows, keyField);
    const int cName = columnOf(rows, QStringLiteral("Name"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        file.writeQuotedCells({text(rows, cKey), text(rows, cName)});
}

} // namespace

QString previewFassSelectedUN(db::Database* database, const ReportKeys& keys) {
    QString out = makeFassTitle(QStringLiteral("Selected User Needs"), keys.fassName);
    db::Recordset rows = runFassQuery(database, kUserNeedsQuery, keys.fassId);
    const int width = qMax(maxFieldLen(rows, QStringLiteral("userNeedID")), 4);
    out += padRight(QStringLiteral("Name"), width) + kCrLf + QStringLiteral("Description") + kCrLf + kCrLf;
    const int cUserNeedID = columnOf(rows, QStringLiteral("userNeedID"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        out += padRight(text(rows, cUserNeedID), width) % kCrLf;
        out += text(rows, cDescription) % kCrLf % kCrLf;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" User needs)"));
    return out;
}

SaveResult saveFassSelectedUN(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    db::Recordset rows = runFassQuery(database, kUserNeedsQuery, keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Number;Description"));
    const int cUserNeedID = columnOf(rows, QStringLiteral("userNeedID"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (isNull(rows, cUserNeedID) || isNull(rows, cDescription))
            continue;
        file.writeQuotedCells(
            {csvField(text(rows, cUserNeedID)), csvField(crLfToBlank(text(rows, cDescription)))});
    }
    return file.close();
}

QString previewFassSelectedFunctions(db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, QStringLiteral("qryRepSelectedFunctions"), keys.fassId);
    const int wId = qMax(maxFieldLen(rows, QStringLiteral("functionID")), 2);
    const int wName = qMax(maxFieldLen(rows, QStringLiteral("name")), 4);
    const int wDescription = qMax(maxFieldLen(rows, QStringLiteral("Description")), 11);
    QString out = makeFassTitle(QStringLiteral("Selected Functions"), keys.fassName);
    out += padRight(QStringLiteral("Id"), wId) + kTab + padRight(QStringLiteral("Name"), wName) + kTab +
           QStringLiteral("User Needs") + kCrLf;
    out += padRight(QStringLiteral("Description"), wDescription) + kCrLf + kCrLf;
    int entries = 0;
    foldFunctions(rows, [&](const FunctionEntry& e) {
        out += padRight(e.id, wId) % kTab % padRight(e.name, wName) % kTab % e.userNeeds % kCrLf;
        out += e.description % kCrLf % kCrLf;
        ++entries;
    });
    out += totalLine(entries, QStringLiteral(" Functions)"));
    return out;
}

SaveResult saveFassSelectedFunctions(db::Database* database, const ReportKeys& keys,
                                     const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    db::Recordset withNeeds =
        runFassQuery(database, QStringLiteral("qryRepSelectedF_UN"), keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Number;Name;Description;User Needs"));
    foldFunctions(withNeeds, [&](const FunctionEntry& e) {
        file.writeQuotedCells(
            {csvField(e.id), csvField(e.name), csvField(crLfToBlank(e.description)), csvField(e.userNeeds)});
    });
    db::Recordset without =
        runFassQuery(database, QStringLiteral("qryRepSelectedF_noUN"), keys.fassId, file.errorSlot());
    const int cFunctionID = columnOf(without, QStringLiteral("functionID"));
    const int cName = columnOf(without, QStringLiteral("Name"));
    const int cDescription = columnOf(without, QStringLiteral("Description"));
    for (without.moveFirst(); !without.eof(); without.moveNext())
        file.writeQuotedCells({csvField(text(without, cFunctionID)), csvField(text(without, cName)),
                               csvField(crLfToBlank(text(without, cDescription))), QStringLiteral(" - ")});
    return file.close();
}

QString previewFassSelectedDatastores(db::Database* database, const ReportKeys& keys) {
    db::Recordset rows = runFassQuery(database, QStringLiteral("qryRepSelectedDS"), keys.fassId);
    const int wId = qMax(maxFieldLen(rows, QStringLiteral("datastoreID")), 2);
    const int wName = qMax(maxFieldLen(rows, QStringLiteral("name")), 4);
    QString out = makeFassTitle(QStringLiteral("Selected Data Stores"), keys.fassName);
    out += padRight(QStringLiteral("Id"), wId) + kTab + padRight(QStringLiteral("Name"), wName) + kCrLf;
    out += QStringLiteral("Description") + kCrLf + kCrLf;
    const int cDatastoreID = columnOf(rows, QStringLiteral("datastoreID"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        out += padRight(text(rows, cDatastoreID), wId) % kTab % padRight(text(rows, cName), wName) % kCrLf;
        out += text(rows, cDescription) % kCrLf % kCrLf;
    }
    out += totalLine(rows.recordCount(), QStringLiteral(" Data Stores)"));
    return out;
}

SaveResult saveFassSelectedDatastores(db::Database* database, const ReportKeys& keys,
                                      const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    db::Recordset rows =
        runFassQuery(database, QStringLiteral("qryRepSelectedDS"), keys.fassId, file.errorSlot());
    file.writeLine(QStringLiteral("Number;Name;Description"));
    const int cDatastoreID = columnOf(rows, QStringLiteral("datastoreID"));
    const int cDescription = columnOf(rows, QStringLiteral("Description"));
    const int cName = columnOf(rows, QStringLiteral("Name"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (isNull(rows, cDatastoreID) || isNull(rows, cDescription))
            continue;
        file.writeQuotedCells({csvField(text(rows, cDatastoreID)), csvField(crLfToBlank(text(rows, cName))),
                               csvField(crLfToBlank(text(rows, cDescription)))});
    }
    return file.close();
}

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
    db::Recordset actors = runFassQuery(database, QStringLiteral("qrySelectedActors"), keys.fassId);
    QString out = makeFassTitle(QStringLiteral("Selected Actors"), keys.fassName);
    out +=
        namedBlock(actors, QStringLiteral("actorID"), QStringLiteral("Actor Id"), QStringLiteral(" Actors)"));
    db::Recordset terminators = runFassQuery(database, QStringLiteral("qrySelectedTerminators"), keys.fassId);
    out +=
        kCrLf + kCrLf + makeFassTitle(QStringLiteral("Selected Terminators"), keys.fassName) + kCrLf + kCrLf;
    out += namedBlock(terminators, QStringLiteral("terminatorID"), QStringLiteral("Terminator Id"),
                      QStringLiteral(" Terminators)"));
    return out;
}

SaveResult saveFassSelectedTerminatorsAndActors(db::Database* database, const ReportKeys& keys,
                                                const QString& fileName) {
    ReportFile file(fileName);
    if (!file.isOpen())
        return file.close();
    file.writeLine(QStringLiteral("Actor ID;Name"));
    db::Recordset actors =
        runFassQuery(database, QStringLiteral("qrySelectedActors"), keys.fassId, file.errorSlot());
    writeNamedRows(file, actors, QStringLiteral("actorID"));
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Terminator ID;Name"));
    db::Recordset terminators =
        runFassQuery(database, QStringLiteral("qrySelectedTerminators"), keys.fassId, file.errorSlot());
    writeNamedRows(file, terminators, QStringLiteral("terminatorID"));
    return file.close();
}

QString previewFassAll(db::Database* database, const ReportKeys& keys) {
    const QString gap = kCrLf + kCrLf + kCrLf;
    return previewFassSelectedUN(database, keys) + gap + previewFassSelectedFunctions(database, keys) + gap +
           previewFassSelectedDatastores(database, keys) + gap +
           previewFassSelectedDataflows(database, keys) + gap +
           previewFassSelectedTerminatorsAndActors(database, keys) + gap;
}

SaveResult saveFassAll(db::Database* database, const ReportKeys& keys, const QString& fileName) {
    const struct {
        const char* section;
        Writer writer;
    } sections[] = {
        {"Selected User Needs,", &saveFassSelectedUN},
        {"Selected Functions,", &saveFassSelectedFunctions},
        {"Selected Data Stores,", &saveFassSelectedDatastores},
        {"Selected Data Flows,", &saveFassSelectedDataflows},
        {"Selected Terminators And Actors,", &saveFassSelectedTerminatorsAndActors},
    };
    SaveResult all;
    bool first = true;
    // Keeps the first failure; a file that cannot be opened or written ends the report there.
    auto step = [&all](const SaveResult& result) {
        const bool fileFailed = result.status == SaveResult::OpenFailed || result.status == SaveResult::WriteFailed;
        if (fileFailed || all.status == SaveResult::Written)
            all = result;
        return !fileFailed;
    };
    for (const auto& s : sections) {
        if (!first && !step(appendLineToFile(fileName, QStringLiteral(",,"))))
            return all;
        first = false;
        if (!step(appendLineToFile(fileName, QString::fromUtf8(s.section))))
            return all;
        if (!step(s.writer(database, keys, fileName)))
            return all;
    }
    return all;
}

} // namespace reports
