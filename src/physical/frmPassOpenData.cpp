/*
 * Finds the names to offer, the description of one of them, and the key behind a name. The dialogs
 * work with names, so passToOpen has to turn the name back into a key and check its range before a
 * step can use it.
 */
#include "physical/frmPassOpenData.h"

#include "physical/PassStatus.h"
#include "shared/Lookups.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

QStringList passNamesForOpening(db::Database& database, OpenMode mode) {
    QString sql = QStringLiteral(" select physicalSystemID, `name` \r\n from PhysicalSystem ");
    db::Params params;
    // The condition and its parameter are added together, so placeholders and values match in
    // number. A sub-set at status 5 is still offered, one at 6 is not.
    if (mode == OpenMode::Complete) {
        sql += QStringLiteral(" where status <= ? ");
        params << kLastContinuableStatus;
    }
    sql += QStringLiteral(" order by `name` ");
    db::Recordset rs = database.openRecordset(sql, params);
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << fieldText(rs.field(QStringLiteral("name")));
    rs.close();
    return names;
}

QString passDescription(db::Database& database, const QString& name) {
    return readFieldAndClose(
        database.openRecordset(
            QStringLiteral(" select description as descr  from PhysicalSystem  where name = ?"), {sqlValue(name)}),
        QStringLiteral("descr"));
}

PassToOpen passToOpen(db::Database& database, const QString& name) {
    const QString id = getPhysicalSystemIDByName(database, name);
    if (id.isEmpty())
        return {PassOpening::Gone, -1, id};
    // A stored "40000" gives no key, but its text goes back for the message.
    const std::optional<qint16> key = usablePassKey(id);
    if (!key)
        return {PassOpening::KeyUnusable, -1, id};
    return {PassOpening::Found, *key, id};
}
