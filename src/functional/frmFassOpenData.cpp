/*
 * Builds and runs the one query behind the opening list, narrowing it by status only for Complete,
 * and copies the rows into plain structs so that the caller needs no recordset.
 */
#include "functional/frmFassOpenData.h"

#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/SubsetStatus.h"

QList<FassListItem> fassListForOpening(db::Database& database, OpenMode mode) {
    QString sql = QStringLiteral(" select architectureSubsetId, `name` \r\n from architectureSubset ");
    db::Params params;
    // Strictly less: for Complete a sub-set at status 8 is listed, one at 9 is not.
    if (mode == OpenMode::Complete) {
        sql += QStringLiteral(" where status < ? ");
        params.append(statusValue(ArchitectureSubsetStatus::architectureSubsetComplete));
    }
    sql += QStringLiteral(" order by `name` ");

    db::Recordset rs = database.openRecordset(sql, params);
    QList<FassListItem> items;
    for (; !rs.eof(); rs.moveNext())
        items.append({fieldText(rs.field(QStringLiteral("architectureSubsetId"))),
                      fieldText(rs.field(QStringLiteral("Name")))});
    rs.close();
    return items;
}
