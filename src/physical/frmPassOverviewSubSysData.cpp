#include "physical/frmPassOverviewSubSysData.h"

#include "shared/Keys.h"
#include "shared/TextHelpers.h"

ui::GridTable subSystemGrid(db::Database& db, qint16 passId) {
    return ui::readGridTable(db, subSystemSql::kGrid, {passId});
}

QString insertSubSystem(db::Database& db, qint16 passId, const QString& name, const QString& location) {
    const QString cleanName = sqlValue(name);
    const QString cleanLocation = sqlValue(location);
    const QString key = insertWithFreshKey(newSubSystemID, [&](const QString& candidate) {
        return db.execute(subSystemSql::kInsert, {candidate, cleanName, cleanLocation, passId}) == 1;
    });
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("Nem sikerült új alrendszer-kulcsot képezni."));
    return key;
}

int updateSubSystem(db::Database& db, qint16 passId, const QString& key, const QString& name,
                    const QString& location) {
    return db.execute(subSystemSql::kUpdate, {sqlValue(name), sqlValue(location), passId, key});
}

void deleteSubSystem(db::Database& db, const QString& key) {
    db::Transaction transaction(db);
    for (const QString& sql : subSystemSql::kDelete)
        db.execute(sql, {key});
    transaction.commit();
}
