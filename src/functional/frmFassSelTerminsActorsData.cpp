#include "functional/frmFassSelTerminsActorsData.h"
#include "functional/ColumnPlace.h"
#include "functional/FassRoute.h"

#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

#include <optional>

namespace {

// The text of a column of the current row, or nothing when it is null or cannot be read.
std::optional<QString> textOf(const db::Recordset& row, ColumnPlace& column) {
    try {
        const db::Value& v = column.of(row);
        if (v.isNull() || !v.canConvert<QString>())
            return std::nullopt;
        return v.toString();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

db::Recordset openForSubset(db::Database& database, const QString& query,
                            const QString& architectureSubsetID) {
    db::QueryDef q = database.queryDef(query);
    q.setParameter(QStringLiteral("Architecture Subset ID"), architectureSubsetID);
    return q.openRecordset();
}

} // namespace

TerminatorOffer terminatorOffer(OpenMode mode, qint16 status) {
    switch (fassOffer(mode, status)) {
    case FassOffer::Connected:
        return TerminatorOffer::Connected;
    case FassOffer::AllNotChosen:
        return TerminatorOffer::AllUnselected;
    case FassOffer::None:
        break;
    }
    return TerminatorOffer::None;
}

QString terminatorSubTitle(TerminatorOffer offer) {
    switch (offer) {
    case TerminatorOffer::Connected:
        return kConnectedSubTitle;
    case TerminatorOffer::AllUnselected:
        return kAllSubTitle;
    case TerminatorOffer::None:
        break;
    }
    return QString();
}

QStringList loadOfferedRoots(db::Database& database, const QString& architectureSubsetID,
                             TerminatorOffer offer) {
    QString query, column;
    switch (offer) {
    case TerminatorOffer::Connected:
        query = QStringLiteral("qryTreeViewAllTerminators");
        column = QStringLiteral("terminator");
        break;
    case TerminatorOffer::AllUnselected:
        query = QStringLiteral("qryTVUnselTerminators");
        column = QStringLiteral("terminatorID");
        break;
    case TerminatorOffer::None:
        return {};
    }
    QStringList roots;
    db::Recordset rs = openForSubset(database, query, architectureSubsetID);
    ColumnPlace place(column);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (const auto id = textOf(rs, place))
            roots << *id;
    return roots;
}

std::vector<OfferedActor> loadOfferedActors(db::Database& database, const QString& architectureSubsetID,
                                            TerminatorOffer offer) {
    std::vector<OfferedActor> actors;
    if (offer != TerminatorOffer::AllUnselected)
        return actors;
    db::Recordset rs = openForSubset(database, QStringLiteral("qryTVUnselActors"), architectureSubsetID);
    ColumnPlace terminatorColumn(QStringLiteral("terminatorID")), actorColumn(QStringLiteral("actorID"));
    actors.reserve(static_cast<size_t>(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const auto terminator = textOf(rs, terminatorColumn);
        const auto actor = textOf(rs, actorColumn);
        if (terminator && actor)
            actors.push_back({*terminator, *actor});
    }
    return actors;
}

QStringList loadChosenTerminatorsAndActors(db::Database& database, const QString& architectureSubsetID) {
    QStringList items;
    db::Recordset rs = openForSubset(database, QStringLiteral("qrySelectedTandA"), architectureSubsetID);
    ColumnPlace actorColumn(QStringLiteral("actorID"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (const auto id = textOf(rs, actorColumn))
            items << trimBlanks(*id);
    return items;
}

bool isActorItem(const QString& item) {
    return item.indexOf(u'.') > 0;
}

QString elementDescriptionSql(bool actor) {
    return actor ? QStringLiteral("select name || ' - ' || description as descr from Actor "
                                  "where trim(actorID) = ? collate nocase")
                 : QStringLiteral("select name || ' - ' || description as descr from Terminator "
                                  "where trim(terminatorID) = ? collate nocase");
}

void saveTerminatorsAndActors(db::Database& database, const QString& architectureSubsetID,
                              const QStringList& items) {
    database.execute(
        QStringLiteral("delete from RelationArchitectureTerminator where architectureSubsetID = ?"),
        {architectureSubsetID});
    database.execute(QStringLiteral("delete from RelationArchitectureActor where architectureSubsetID = ?"),
                     {architectureSubsetID});
    // One statement per table for the whole list, each table's rows in list order.
    QStringList terminators, actors;
    for (const QString& item : items)
        (isActorItem(item) ? actors : terminators).append(item);
    database.execute(QStringLiteral("insert into RelationArchitectureTerminator (architectureSubsetID, "
                                    "terminatorID) select ?1, value from json_each(?2) order by key"),
                     {architectureSubsetID, boundList(terminators)});
    database.execute(QStringLiteral("insert into RelationArchitectureActor (architectureSubsetID, actorID) "
                                    "select ?1, value from json_each(?2) order by key"),
                     {architectureSubsetID, boundList(actors)});
}
