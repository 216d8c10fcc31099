/*
 * Reads the names of the physical sub-sets for the delete dialog, sorted by the database; a name
 * borne twice is listed twice.
 */
#include "physical/frmPassDeleteData.h"

#include "shared/Records.h"

QStringList passNamesForDeletion(db::Database& database) {
    db::Recordset rs = database.openRecordset(QStringLiteral(" select physicalSystemID, `name`") +
                                              QStringLiteral(" from PhysicalSystem order by `name`"));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << fieldText(rs.field(QStringLiteral("name")));
    rs.close();
    return names;
}
