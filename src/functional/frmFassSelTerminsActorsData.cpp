/*
 * Decides which terminators and actors the step offers, streams them to the caller and stores the
 * final choice. An offer picked from mode and status selects the stored query; the readers then
 * pass each usable row to a callback or collect it into a list. Chosen elements travel as plain ID
 * strings, and the place of the first "." alone tells an actor from a terminator, both when a
 * description is looked up and when a save splits the list between two tables.
 */
#include "functional/frmFassSelTerminsActorsData.h"
#include "functional/FassRoute.h"

#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

#include <optional>

namespace {

// The current row's field at `column` as text, or nothing when it is NULL, the record set has no
// such column, or the field cannot be read. Read without making a value: a view of `scratch`.
std::optional<QStringView> textAt(const db::Recordset& row, int column, QString& scratch) {
    // A negative index stands for a column the result lacks: each row is then skipped, so the
    // caller gets no rows and no error.
    if (column < 0)
        return std::nullopt;
    try {
        const QStringView text = row.text(column, scratch);
        // An empty view may be a NULL or an empty text: the field tells which.
        if (text.isEmpty() && row.field(column).isNull())
            return std::nullopt;
        // An empty text that is not NULL still counts as a value, so its row is handed on with an
        // empty ID.
        return text;
    } catch (const db::DbError&) {
        // One unreadable field costs only its own row; errors from opening the query or moving
        // through it still reach the caller.
        return std::nullopt;
    }
}

db::Recordset openForSubset(db::Database& database, const QString& query,
                            const QString& architectureSubsetID) {
    db::QueryDef q = database.queryDef(query);
    // The queries opened through here must all declare a parameter of exactly this name.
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

void readOfferedRoots(db::Database& database, const QString& architectureSubsetID, TerminatorOffer offer,
                      const std::function<void(QStringView id)>& row) {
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
        return;
    }
    db::Recordset rs = openForSubset(database, query, architectureSubsetID);
    const int place = rs.fieldIndex(column);
    QString scratch;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (const auto id = textAt(rs, place, scratch))
            row(*id);
}

void readOfferedActors(db::Database& database, const QString& architectureSubsetID, TerminatorOffer offer,
                       const std::function<void(QStringView terminatorID, QStringView actorID)>& row) {
    // In the connected view the actors already came in as roots, so there is nothing left to read
    // here.
    if (offer != TerminatorOffer::AllUnselected)
        return;
    db::Recordset rs = openForSubset(database, QStringLiteral("qryTVUnselActors"), architectureSubsetID);
    const int terminatorColumn = rs.fieldIndex(QStringLiteral("terminatorID"));
    const int actorColumn = rs.fieldIndex(QStringLiteral("actorID"));
    // Both views are in use when the callback runs, so each column needs its own buffer; a shared
    // one could be overwritten by the second read.
    QString terminatorScratch, actorScratch;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const auto terminator = textAt(rs, terminatorColumn, terminatorScratch);
        const auto actor = textAt(rs, actorColumn, actorScratch);
        if (terminator && actor)
            row(*terminator, *actor);
    }
}

QStringList loadChosenTerminatorsAndActors(db::Database& database, const QString& architectureSubsetID) {
    db::Recordset rs = openForSubset(database, QStringLiteral("qrySelectedTandA"), architectureSubsetID);
    QStringList items;
    // Only a capacity: skipped rows leave the list shorter than this.
    items.reserve(rs.recordCount());
    const int actorColumn = rs.fieldIndex(QStringLiteral("actorID"));
    QString scratch;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (const auto id = textAt(rs, actorColumn, scratch))
            items << trimmedBlanks(*id).toString();
    return items;
}

bool isActorItem(const QString& item) {
    // "T1.A2" has its dot at 2 and is an actor; "T1" gives -1 and ".A2" gives 0, so both count as
    // terminators.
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
    // The deletes also run for an empty list, which is how a cleared choice gets saved. If a later
    // insert fails, only a rollback by the caller brings the old rows back.
    database.execute(
        QStringLiteral("delete from RelationArchitectureTerminator where architectureSubsetID = ?"),
        {architectureSubsetID});
    database.execute(QStringLiteral("delete from RelationArchitectureActor where architectureSubsetID = ?"),
                     {architectureSubsetID});
    // One statement per table for the whole list, each table's rows in list order.
    QStringList terminators, actors;
    // "T1.A1" alone yields an actor row and no row for terminator "T1", which must be an item
    // itself to be stored.
    for (const QString& item : items)
        (isActorItem(item) ? actors : terminators).append(item);
    // The array is expanded into one row per element, with ?1 repeated on each; key is the numeric
    // array index, so element 10 follows 9 rather than 1.
    database.execute(QStringLiteral("insert into RelationArchitectureTerminator (architectureSubsetID, "
                                    "terminatorID) select ?1, value from json_each(?2) order by key"),
                     {architectureSubsetID, boundList(terminators)});
    database.execute(QStringLiteral("insert into RelationArchitectureActor (architectureSubsetID, actorID) "
                                    "select ?1, value from json_each(?2) order by key"),
                     {architectureSubsetID, boundList(actors)});
}
