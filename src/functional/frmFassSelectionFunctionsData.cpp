#include "functional/frmFassSelectionFunctionsData.h"
#include "functional/FassRoute.h"

#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

namespace functionstep {

QString subtitleFor(OpenMode mode, qint16 status) {
    switch (fassOffer(mode, status)) {
    case FassOffer::Connected:
        return kSubtitleRelated;
    case FassOffer::AllNotChosen:
        return kSubtitleAll;
    case FassOffer::None:
        break;
    }
    return QString();
}

QString treeQueryFor(qint16 status) {
    if (status >= kAllFunctionsFrom)
        return kMissingQuery;
    if (status >= statusValue(ArchitectureSubsetStatus::userNeedsSaved))
        return kIdentifiedQuery;
    return QString();
}

bool loadsChosenFunctions(qint16 status) {
    return status > statusValue(ArchitectureSubsetStatus::userNeedsSaved);
}

std::vector<FunctionRow> offeredFunctions(db::Database& database, const QString& queryName,
                                          const QString& fassId) {
    db::QueryDef query = database.queryDef(queryName);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    db::Recordset rs = query.openRecordset();
    std::vector<FunctionRow> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({fieldText(rs.field(QStringLiteral("area_name"))),
                        fieldText(rs.field(QStringLiteral("functionalAreaID"))),
                        fieldText(rs.field(QStringLiteral("subAreaId"))),
                        fieldText(rs.field(QStringLiteral("functionID")))});
    rs.close();
    query.close();
    return rows;
}

QString areaKey(const QString& areaID) {
    return QStringLiteral("g_") + areaID;
}
QString subAreaKey(const QString& subAreaID) {
    return QStringLiteral("s_") + subAreaID;
}
QString functionKey(const QString& functionID) {
    return QStringLiteral("u_") + functionID;
}
QString areaText(const QString& areaID, const QString& areaName) {
    return areaID + QStringLiteral(" (") + areaName + u')';
}

namespace {

// The functionID column of every row, trimmed; a row whose ID is null or no text is skipped.
QStringList functionIDs(db::Recordset& rs) {
    QStringList ids;
    ids.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value value = rs.field(QStringLiteral("functionID"));
        if (value.isNull() || value.typeId() == QMetaType::QByteArray)
            continue;
        ids.append(trimBlanks(value.toString()));
    }
    rs.close();
    return ids;
}

} // namespace

QStringList chosenFunctions(db::Database& database, const QString& fassId) {
    db::QueryDef query = database.queryDef(kChosenQuery);
    query.setParameter(QStringLiteral("oidArchSubSet"), fassId);
    db::Recordset rs = query.openRecordset();
    return functionIDs(rs);
}

QStringList unassociatedFunctions(db::Database& database, const QString& fassId, const QString& subAreaID) {
    db::QueryDef query = database.queryDef(kUnassociatedQuery);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    query.setParameter(QStringLiteral("Sub Area ID"), subAreaID);
    db::Recordset rs = query.openRecordset();
    return functionIDs(rs);
}

bool listContainsText(const QStringList& items, const QString& text) {
    const QString wanted = trimBlanks(text).toLower();
    for (const QString& item : items)
        if (trimBlanks(item).toLower() == wanted)
            return true;
    return false;
}

QString subAreaOfNodeText(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() < 2)
        return trimBlanks(text);
    return trimBlanks(parts[0]) + u'.' + trimBlanks(parts[1]);
}

QString subAreaToExplore(const QString& text) {
    const QStringList parts = trimBlanks(text).split(u'.');
    if (parts.size() < 2)
        return text;
    return parts[0] + u'.' + parts[1];
}

QString exploreCaption(const QString& subAreaID, int count) {
    if (count <= 0)
        return QString();
    return QStringLiteral(" explore Sub-Area ") + subAreaID + QStringLiteral(" (") + QString::number(count) +
           QStringLiteral(" unassociated Function") +
           (count == 1 ? QStringLiteral(")") : QStringLiteral("s)"));
}

bool isAssociated(db::Database& database, const QString& fassId, qint16 status, const QString& functionID) {
    if (status >= kAllFunctionsFrom)
        return true;
    db::QueryDef query = database.queryDef(kIsUnassociatedQuery);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    query.setParameter(QStringLiteral("Function ID"), functionID);
    db::Recordset rs = query.openRecordset();
    bool associated = true;
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        // Exact text: a row that names the function in another letter case is another function.
        associated = fieldText(rs.field(QStringLiteral("functionID"))) != functionID;
    }
    rs.close();
    query.close();
    return associated;
}

std::optional<QString> subAreaOfFunction(db::Database& database, const QString& functionID) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select subAreaId from Function where functionId = ? "), {functionID});
    if (rs.eof())
        return std::nullopt;
    return readFieldAndClose(rs, QStringLiteral("subAreaId"));
}

QString areaOfSubArea(db::Database& database, const QString& subAreaID) {
    return readFieldAndClose(
        database.openRecordset(
            QStringLiteral(" select functionalAreaID from FunctionalSubArea where subAreaID = ? "),
            {subAreaID}),
        QStringLiteral("functionalAreaID"));
}

QString areaName(db::Database& database, const QString& areaID) {
    return readFieldAndClose(
        database.openRecordset(QStringLiteral(" select name from FunctionalArea where functionalAreaID = ? "),
                               {areaID}),
        QStringLiteral("name"));
}

QString describe(db::Database& database, DescriptionOf what, const QString& id, bool nullEmpties) {
    // "+" joins as Jet's text "+" does (a null part gives null), "&" as Jet's "&" (a null part is
    // an empty text).
    const QString joined = nullEmpties ? QStringLiteral("name || ' - ' || description")
                                       : QStringLiteral("ifnull(name,'') || ' - ' || ifnull(description,'')");
    QString from;
    switch (what) {
    case DescriptionOf::Area:
        from = QStringLiteral(" FROM FunctionalArea  where functionalAreaID = ?");
        break;
    case DescriptionOf::SubArea:
        from = QStringLiteral(" FROM FunctionalSubArea  where subAreaID = ?");
        break;
    case DescriptionOf::Function:
        from = QStringLiteral(" FROM Function  where functionID = ?");
        break;
    }
    return readFieldAndClose(
        database.openRecordset(QStringLiteral(" SELECT ") + joined + QStringLiteral(" as descr ") + from,
                               {id}),
        QStringLiteral("descr"));
}

QString describeFunction(db::Database& database, const QString& functionID) {
    return describe(database, DescriptionOf::Function, functionID, true);
}

QString subAreaName(db::Database& database, const QString& subAreaID) {
    return readFieldAndClose(
        database.openRecordset(QStringLiteral("select name from FunctionalSubArea where subAreaID = ?"),
                               {subAreaID}),
        QStringLiteral("name"));
}

QString explorationCaption(const QString& subAreaID, const QString& name) {
    return QStringLiteral("Leválogatása  funkcionális szerkezetből: Funkcionális alterület -  ") + subAreaID +
           QStringLiteral(" \"") + name + QStringLiteral("\" ");
}

void deleteChosenFunctions(db::Database& database, const QString& fassId) {
    db::QueryDef query = database.queryDef(kDeleteQuery);
    query.setParameter(QStringLiteral("Architecture Subset ID"), fassId);
    query.execute();
    query.close();
}

void insertChosenFunctions(db::Database& database, const QString& fassId, const QStringList& items) {
    // One statement per item, as the list has them; a function that stands twice in the list is
    // written once (the second insert breaks the key and is skipped).
    for (const QString& item : items)
        database.execute(QStringLiteral(" insert into RelationArchitectureFunction  "
                                        "   ( architectureSubsetID , functionID ) values \r\n"
                                        "   ( ? , ? )  "),
                         {fassId, sqlValue(item)});
}

} // namespace functionstep
