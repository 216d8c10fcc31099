/*
 * Rebuilds the physical data flows of one sub-set and reads them back for display.
 * derivePhysicalDataflows replaces the flows through four stored queries and has
 * namePhysicalDataflows fill in missing names, all in one transaction. The two readers change
 * nothing: physicalDataflows returns the flows themselves, and carriedDataflowsText the functional
 * flows linked to them.
 */
#include "physical/frmPassNamingPhysDFData.h"

#include "physical/PassStatus.h"
#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

// physicalDataflows reads these columns by position, 0 to 6, so their order must change together
// with that function.
const QString kPhysicalDataflowGridSql = QStringLiteral(
    " select  physicalDataflowID, parentLocationID , parentLocationName as parent, targetLocationID , \r\n"
    "             targetLocationName as target, physicalSystemID , pdName \r\n"
    "   from  PhysicalDataflow  \r\n"
    "  where  physicalSystemID = ?  \r\n"
    "  order  by pdName   \r\n\r\n");

void derivePhysicalDataflows(db::Database& database, qint16 passId) {
    // Opened before the first deletion, so an exception from any query or from the naming skips
    // the commit and the earlier flows are kept.
    db::Transaction transaction(database);
    // The key is passed as the text the step holds; each query's declared type converts it.
    const QString key = QString::number(passId);
    // The order matters: relation rows point to a flow's key, so they go before the flows and come
    // back after the new flows exist.
    for (const char* name : {"qryDeletePDFRelation", "qryDeletePDF", "qryAppendPDF", "qryAppendPDFRelation"}) {
        db::QueryDef query = database.queryDef(QString::fromLatin1(name));
        query.setParameter(QStringLiteral("Physical System ID"), key);
        query.execute();
    }
    // Has to follow the appending queries, since a name is built from the key a flow has once it
    // is inserted.
    namePhysicalDataflows(database, passId);
    transaction.commit();
}

int namePhysicalDataflows(db::Database& database, qint16 passId) {
    // printf pads to five digits and never cuts a longer key.
    return database.execute(QStringLiteral("update PhysicalDataflow set pdName = printf('P%05d', physicalDataflowID) "
                                           "where physicalSystemID = ? and (pdName is null or length(trim(pdName)) = 0)"),
                            {passId});
}

std::vector<PhysicalDataflowRow> physicalDataflows(db::Database& database, qint16 passId) {
    std::vector<PhysicalDataflowRow> rows;
    db::Recordset rs = database.openRecordset(kPhysicalDataflowGridSql, {passId});
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toLongLong(), fieldText(rs.field(1)), fieldText(rs.field(2)), fieldText(rs.field(3)),
                        fieldText(rs.field(4)), rs.field(5).toLongLong(), fieldText(rs.field(6))});
    return rows;
}

QString carriedDataflowsText(db::Database& database, qint16 passId, const QString& parentName,
                             const QString& targetName) {
    QString names;
    // The inner joins leave out physical flows that carry no functional flow. If two physical
    // flows join the same pair of names, the functional flows of both are listed together.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select PhysicalDataflow.pdName, parentLocationName, targetLocationName, "
                       "Dataflow.name as name, Dataflow.description, Dataflow.parentID, Dataflow.targetID "
                       "from Dataflow inner join RelationDataflowPhysicalDataflow "
                       "on Dataflow.dataflowID = RelationDataflowPhysicalDataflow.dataflowID "
                       "inner join PhysicalDataflow "
                       "on RelationDataflowPhysicalDataflow.physicalDataflowID = PhysicalDataflow.physicalDataflowID "
                       "where PhysicalDataflow.physicalSystemID = ? and parentLocationName = ? "
                       "and targetLocationName = ? order by Dataflow.name"),
        {passId, sqlValue(parentName), sqlValue(targetName)});
    // Each name ends with its own line break, so "A" and "B" give the heading, A and B on three
    // lines; with no rows the heading stands alone.
    for (; !rs.eof(); rs.moveNext())
        names += fieldText(rs.field(QStringLiteral("name"))) + QStringLiteral("\r\n");
    return kCarriedDataflowsHeading + QStringLiteral("\r\n") + names;
}
