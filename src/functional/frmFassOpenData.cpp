#include "functional/frmFassOpenData.h"

#include "shared/DatabaseSession.h"
#include "shared/Records.h"

QList<FassListItem> fassListForOpening(const QString& mode) {
    QString sql = QStringLiteral(" select architectureSubsetId, `name` \r\n from architectureSubset ");
    if (mode == QLatin1String("complete"))
        sql += QStringLiteral(" where status < 9 ");
    sql += QStringLiteral(" order by `name` ");

    db::Recordset rs = currentDb().openRecordset(sql);
    QList<FassListItem> items;
    for (; !rs.eof(); rs.moveNext())
        items.append({fieldText(rs.field(QStringLiteral("architectureSubsetId"))),
                      fieldText(rs.field(QStringLiteral("Name")))});
    rs.close();
    return items;
}

FassResume fassResumeForStatus(qint16 status) {
    switch (status) {
    case 1:
        return {FassResumeStep::UserNeeds, QStringLiteral("complete")};
    case 2:
        return {FassResumeStep::Functions, QStringLiteral("complete")};
    case 3:
        return {FassResumeStep::Dataflows, QString()};
    case 4:
        return {FassResumeStep::Datastores, QString()};
    case 5:
        return {FassResumeStep::AdditionalDataflows, QString()};
    case 6:
        return {FassResumeStep::TerminatorsActors, QString()};
    default:
        if (status >= 7)
            return {FassResumeStep::Overview, QString()};
        return {};
    }
}
