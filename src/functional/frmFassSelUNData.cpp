/*
 * Reads and writes the user needs of one architecture sub-set and holds the SQL that looks up
 * descriptions. The two readers run stored queries with the sub-set ID as parameter and copy the
 * rows into plain containers, so callers never hold an open recordset. Saving replaces the
 * sub-set's rows as a whole instead of comparing old and new. No state is kept between calls; the
 * database and the sub-set ID come in each time.
 */
#include "functional/frmFassSelUNData.h"

#include "functional/ColumnPlace.h"
#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

// In SQL, NULL joined to text gives NULL, so each part falls back to an empty string: a group
// named A without a description reads "A - ".
const QString userNeedDescr::kOpeningGroup = QStringLiteral(
    " select ifnull(CAST(name AS TEXT),'') || ' - ' || ifnull(CAST(description AS TEXT),'') as descr "
    "from UserNeedGroup  where groupID = ?");
const QString userNeedDescr::kChosenNeed =
    QStringLiteral(" select CAST(description AS TEXT) as descr  from UserNeed  where userNeedID = ?");
const QString userNeedDescr::kTreeGroup = QStringLiteral(
    " SELECT ifnull(CAST(name AS TEXT),'') || ' - ' || ifnull(CAST(description AS TEXT),'') as descr  "
    "FROM UserNeedGroup  where groupID = ?");
// Without ifnull, a NULL name reaches the caller as a NULL descr.
const QString userNeedDescr::kTreeService =
    QStringLiteral(" SELECT name as descr  FROM UserNeedService  where serviceID = ?");
const QString userNeedDescr::kTreeTopic =
    QStringLiteral(" SELECT name as descr  FROM UserNeedTopic  where topicID = ?");
const QString userNeedDescr::kTreeNeed =
    QStringLiteral(" SELECT CAST(description AS TEXT) as descr  FROM  UserNeed  where userNeedID = ?");
const QString userNeedDescr::kNodeGroup = QStringLiteral(
    " select ifnull(name,'') || ' - ' || ifnull(CAST(description AS TEXT),'') as descr  from UserNeedGroup  "
    "where groupID = ?");
const QString userNeedDescr::kNodeService =
    QStringLiteral(" select name as descr from UserNeedService  where serviceID = ?");
const QString userNeedDescr::kNodeNeed =
    QStringLiteral(" select CAST(description AS TEXT) as descr  from UserNeed  where userNeedID = ?");

namespace {

// A field as text; false for a NULL, which no key can be.
bool readText(const db::Recordset& rs, ColumnPlace& column, QString& out) {
    const db::Value& value = column.of(rs);
    if (value.isNull())
        return false;
    out = fieldText(value);
    return true;
}

} // namespace

std::vector<UserNeedOffer> userNeedsToOffer(db::Database& database, const QString& architectureSubsetID) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryUserNeedCorres"));
    query.setParameter(QStringLiteral("Architecture Subset ID"), architectureSubsetID);
    db::Recordset rs = query.openRecordset();
    std::vector<UserNeedOffer> offers;
    offers.reserve(static_cast<size_t>(rs.recordCount()));
    ColumnPlace group(QStringLiteral("groupId")), service(QStringLiteral("serviceID")),
        topic(QStringLiteral("topicId")), need(QStringLiteral("userNeedID"));
    for (; !rs.eof(); rs.moveNext()) {
        UserNeedOffer offer;
        // The first NULL ends the chain, leaving the offer half filled; it is local to this pass,
        // so nothing carries over to the next row.
        if (readText(rs, group, offer.groupId) && readText(rs, service, offer.serviceId) &&
            readText(rs, topic, offer.topicId) && readText(rs, need, offer.userNeedId))
            offers.push_back(std::move(offer));
    }
    rs.close();
    query.close();
    return offers;
}

QStringList chosenUserNeeds(db::Database& database, const QString& architectureSubsetID) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryML_SelectedUN"));
    query.setParameter(QStringLiteral("oidArchSubSet"), architectureSubsetID);
    db::Recordset rs = query.openRecordset();
    QStringList chosen;
    chosen.reserve(rs.recordCount());
    ColumnPlace need(QStringLiteral("userNeedID"));
    for (; !rs.eof(); rs.moveNext()) {
        QString id;
        // IDs are trimmed here but not in userNeedsToOffer, so the two can differ in outer blanks
        // for the same stored value.
        if (readText(rs, need, id))
            chosen << trimBlanks(id);
    }
    rs.close();
    query.close();
    return chosen;
}

// The delete has to come first, or it would take the new rows too. If the insert then fails, only
// a rollback by the caller brings the old rows back.
void saveUserNeeds(db::Database& database, const QString& architectureSubsetID, const QStringList& chosen) {
    // Two set statements, whatever the number of needs: every saved row of the sub-set goes, then
    // one row per chosen need, in list order (a need that stands twice is written once).
    database.execute(
        QStringLiteral("delete from RelationArchitectureUserNeed where architectureSubsetID = ?"),
        {architectureSubsetID});
    // json_each numbers array items from 0, so ["B","A"] gives B key 0 and A key 1, and sorting by
    // key keeps that order. An empty array gives no rows, which leaves the sub-set without needs.
    database.execute(
        QStringLiteral("insert into RelationArchitectureUserNeed (architectureSubsetID, userNeedID) "
                       "select ?1, value from json_each(?2) order by key"),
        {architectureSubsetID, boundList(chosen)});
}
