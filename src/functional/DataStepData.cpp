/*
 * Reads and checks data flows and data stores, and rewrites which of them an architecture sub-set
 * has chosen. Lists of keys or names go to SQLite as one bound JSON list that json_each unpacks,
 * so a list takes one statement and a row's position leads back to the caller's text. The checks
 * throw a DbError listing what is gone, so they belong before the writes. Replacing a choice is a
 * delete followed by an insert: data stores have one function for both, while for data flows the
 * caller makes the two calls in that order.
 */
#include "functional/DataStepData.h"
#include "functional/FassRoute.h"

#include "shared/Records.h"
#include "shared/TextHelpers.h"

namespace {

// Must match the parameter name inside both stored delete queries run below.
const QString kSubsetParam = QStringLiteral("Architecture Subset ID");

// A DbError whose message is `heading` and one line per item.
[[noreturn]] void refuse(const QString& heading, const QStringList& items) {
    QString message = heading;
    for (const QString& item : items)
        message += QStringLiteral("\r\n  ") + item;
    throw db::DbError(message);
}

} // namespace

std::optional<DataflowDescription> dataflowByName(db::Database& database, const QString& name) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select name, description, parentID, targetID  from Dataflow  where name = ?"),
        {name});
    // An empty optional means no such data flow, which a caller can tell apart from one whose
    // description is empty.
    if (rs.eof())
        return std::nullopt;
    DataflowDescription d;
    d.name = fieldText(rs.field(QStringLiteral("name")));
    d.description = fieldText(rs.field(QStringLiteral("description")));
    d.parentID = rs.field(QStringLiteral("parentID"));
    d.targetID = rs.field(QStringLiteral("targetID"));
    rs.close();
    return d;
}

// Returns an empty text when the key is not found, so a missing data flow looks the same here as
// one without a description.
QString dataflowDescriptionById(db::Database& database, qlonglong dataflowID) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select description as descr  from Dataflow  where dataflowID = ?"), {dataflowID});
    const QString text = rs.eof() ? QString() : fieldText(rs.field(QStringLiteral("descr")));
    rs.close();
    return text;
}

QList<qlonglong> dataflowKeysByName(db::Database& database, const QStringList& names) {
    // One statement for every name: a name is looked up trimmed first, and when that finds nothing,
    // as it stands (a name that itself ends in a blank).
    db::Recordset rs = database.openRecordset(
        QStringLiteral(
            "select (select d.dataflowID from Dataflow as d where d.name = trim(j.value, ' ') limit 1) "
            "as trimmed, (select d.dataflowID from Dataflow as d where d.name = j.value limit 1) as "
            "asGiven from json_each(?) as j order by j.key"),
        {boundList(names)});
    QList<qlonglong> keys;
    QStringList missing;
    keys.reserve(names.size());
    // A name that matches nothing still gives a row, with both columns null, so row i belongs to
    // names[i]. A name given twice gives its key twice.
    for (qsizetype i = 0; !rs.eof(); rs.moveNext(), ++i) {
        const db::Value trimmed = rs.field(0);
        const db::Value key = trimmed.isNull() ? rs.field(1) : trimmed;
        if (key.isNull())
            missing.append(names.value(i));
        else
            keys.append(key.toLongLong());
    }
    rs.close();
    // One missing name refuses the whole list, so a returned list has exactly one key per name, in
    // the order given.
    if (!missing.isEmpty())
        refuse(kDataflowsGoneText, missing);
    return keys;
}

namespace {

// The places in `keys` (a boundList) whose key `table` no longer holds in `column`, in order.
QList<qsizetype> placesGone(db::Database& database, const QString& table, const QString& column,
                            const QString& keys) {
    // Table and column names cannot be bound as parameters, so they are put into the text; callers
    // must pass fixed names, never input.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select j.key from json_each(?) as j where not exists (select 1 from %1 as t "
                       "where t.%2 = j.value) order by j.key")
            .arg(table, column),
        {keys});
    QList<qsizetype> places;
    for (; !rs.eof(); rs.moveNext())
        places.append(rs.field(0).toLongLong());
    rs.close();
    return places;
}

// Throws the refusal `heading` listing the texts at the places given, unless there are none.
void refuseGone(const QString& heading, const QList<qsizetype>& places, const QStringList& texts) {
    if (places.isEmpty())
        return;
    QStringList missing;
    // The keys checked and these texts must run in parallel. With keys 5, 8, 9 and 8 gone, the
    // place found is 1 and texts[1] is listed; a place past the end would list an empty text.
    for (qsizetype place : places)
        missing.append(texts.value(place));
    refuse(heading, missing);
}

} // namespace

void requireDataflows(db::Database& database, const QList<qlonglong>& keys, const QStringList& names) {
    refuseGone(
        kDataflowsGoneText,
        placesGone(database, QStringLiteral("Dataflow"), QStringLiteral("dataflowID"), boundList(keys)),
        names);
}

void deleteDataflowChoice(db::Database& database, const QString& architectureSubsetID) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryDeleteDataflow"));
    query.setParameter(kSubsetParam, architectureSubsetID);
    query.execute();
    query.close();
}

// Only adds rows, so deleteDataflowChoice must run first when the choice is to be replaced. The
// sub-set's ID, ?1, is repeated on each row, and an empty list inserts nothing.
void insertDataflows(db::Database& database, const QString& architectureSubsetID,
                     const QList<qlonglong>& keys) {
    database.execute(
        QStringLiteral("insert into RelationArchitectureDataflow (architectureSubsetID, dataflowID) "
                       "select ?1, value from json_each(?2) order by key"),
        {architectureSubsetID, boundList(keys)});
}

QString datastoreItemText(const QString& datastoreID, const QString& name) {
    QString key = datastoreID;
    // Only the first d of either case is dropped, wherever it stands: "D12" with "Orders" gives
    // "12 - Orders". A key without one is shown whole.
    const qsizetype d = key.indexOf(u'd', 0, Qt::CaseInsensitive);
    if (d >= 0)
        key.remove(d, 1);
    return key + QStringLiteral(" - ") + name;
}

QString datastoreKeyFromItem(const QString& itemText) {
    // Undoes datastoreItemText for keys made of a capital D and a rest. The first separator
    // counts, so "12 - In - Out" gives "D12" although the name holds another. Starting at 1
    // demands at least one character before it; an item without a separator gives a bare "D".
    const qsizetype at = itemText.indexOf(QStringLiteral(" - "), 1);
    if (at < 0)
        return QStringLiteral("D");
    return QStringLiteral("D") + trimBlanks(itemText.left(at));
}

QString datastoreDescriptionSql() {
    return QStringLiteral(" select description as descr  from Datastore  where datastoreID = ? ");
}

void requireDatastores(db::Database& database, const QStringList& keys, const QStringList& itemTexts) {
    refuseGone(
        kDatastoresGoneText,
        placesGone(database, QStringLiteral("Datastore"), QStringLiteral("datastoreID"), boundList(keys)),
        itemTexts);
}

// Delete and insert are separate statements, so a caller that needs both or neither must hold them
// in one transaction. Empty keys leave the sub-set with no data stores.
void writeDatastoreChoice(db::Database& database, const QString& architectureSubsetID,
                          const QStringList& keys) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryDeleteDatastorefromArch"));
    query.setParameter(kSubsetParam, architectureSubsetID);
    query.execute();
    query.close();
    database.execute(
        QStringLiteral("insert into RelationArchitectureDatastore (architectureSubsetID, datastoreID) "
                       "select ?1, value from json_each(?2) order by key"),
        {architectureSubsetID, boundList(keys)});
}

DatastoreOffer datastoreOffer(OpenMode mode, qint16 status) {
    // The decision is made by fassOffer; this only translates its answer. None leaves the switch
    // and reaches the final return, as would a value outside the listed cases.
    switch (fassOffer(mode, status)) {
    case FassOffer::Connected:
        return DatastoreOffer::Identified;
    case FassOffer::AllNotChosen:
        return DatastoreOffer::All;
    case FassOffer::None:
        break;
    }
    return DatastoreOffer::None;
}
