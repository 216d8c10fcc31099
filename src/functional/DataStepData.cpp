#include "functional/DataStepData.h"
#include "functional/FassRoute.h"

#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

namespace {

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

QString dataflowDescriptionById(db::Database& database, qlonglong dataflowID) {
    db::Recordset rs = database.openRecordset(
        QStringLiteral(" select description as descr  from Dataflow  where dataflowID = ?"), {dataflowID});
    const QString text = rs.eof() ? QString() : fieldText(rs.field(QStringLiteral("descr")));
    rs.close();
    return text;
}

QList<qlonglong> dataflowKeysByName(db::Database& database, const QStringList& names) {
    QList<qlonglong> keys;
    QStringList missing;
    keys.reserve(names.size());
    for (const QString& name : names) {
        QString key = getDataflowIDByName(name);
        if (key.isEmpty()) {
            // The look-up trims the name; a name that itself ends in a blank is found as it is.
            db::Recordset rs = database.openRecordset(
                QStringLiteral(" select dataflowID as oid  from Dataflow  where name = ?"), {name});
            key = readFieldAndClose(rs, QStringLiteral("oid"));
        }
        bool ok = false;
        const qlonglong id = key.toLongLong(&ok);
        if (ok)
            keys.append(id);
        else
            missing.append(name);
    }
    if (!missing.isEmpty())
        refuse(kDataflowsGoneText, missing);
    return keys;
}

void requireDataflows(const QList<qlonglong>& keys, const QStringList& names) {
    QStringList missing;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!hasRows(QStringLiteral("select dataflowID from Dataflow where dataflowID = ?"), {keys[i]}))
            missing.append(names.value(i));
    if (!missing.isEmpty())
        refuse(kDataflowsGoneText, missing);
}

void deleteDataflowChoice(db::Database& database, const QString& architectureSubsetID) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryDeleteDataflow"));
    query.setParameter(kSubsetParam, architectureSubsetID);
    query.execute();
    query.close();
}

void insertDataflows(db::Database& database, const QString& architectureSubsetID,
                     const QList<qlonglong>& keys) {
    const QString insert = QStringLiteral(" insert into RelationArchitectureDataflow  "
                                          "   ( architectureSubsetID , dataflowID ) values \r\n"
                                          "   ( ? , ? )  ");
    for (qlonglong key : keys)
        database.execute(insert, {architectureSubsetID, key});
}

QString datastoreItemText(const QString& datastoreID, const QString& name) {
    QString key = datastoreID;
    const qsizetype d = key.indexOf(u'd', 0, Qt::CaseInsensitive);
    if (d >= 0)
        key.remove(d, 1);
    return key + QStringLiteral(" - ") + name;
}

QString datastoreKeyFromItem(const QString& itemText) {
    const qsizetype at = itemText.indexOf(QStringLiteral(" - "), 1);
    if (at < 0)
        return QStringLiteral("D");
    return QStringLiteral("D") + trimBlanks(itemText.left(at));
}

QString datastoreDescriptionSql() {
    return QStringLiteral(" select description as descr  from Datastore  where datastoreID = ? ");
}

void requireDatastores(const QStringList& keys, const QStringList& itemTexts) {
    QStringList missing;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!hasRows(QStringLiteral("select datastoreID from Datastore where datastoreID = ?"), {keys[i]}))
            missing.append(itemTexts.value(i));
    if (!missing.isEmpty())
        refuse(kDatastoresGoneText, missing);
}

void writeDatastoreChoice(db::Database& database, const QString& architectureSubsetID,
                          const QStringList& keys) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryDeleteDatastorefromArch"));
    query.setParameter(kSubsetParam, architectureSubsetID);
    query.execute();
    query.close();
    const QString insert = QStringLiteral(" insert into RelationArchitectureDatastore  "
                                          "   ( architectureSubsetID , datastoreID ) values \r\n"
                                          "   ( ? , ? )  ");
    for (const QString& key : keys)
        database.execute(insert, {architectureSubsetID, key});
}

DatastoreOffer datastoreOffer(OpenMode mode, qint16 status) {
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
