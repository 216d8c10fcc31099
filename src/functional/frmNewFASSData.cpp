#include "functional/frmNewFASSData.h"

#include "platform/db/Database.h"
#include "shared/Keys.h"
#include "shared/SubsetStatus.h"
#include "shared/TextHelpers.h"

namespace {

// How often a new key is drawn before creation gives up. Keys differ by the second and a number
// up to 1000, so a second draw already finds a free one almost always.
constexpr int kKeyAttempts = 20;

// The stored query's insert skips a row whose key is taken (as every action statement does), so
// the number of rows written tells whether the key was free.
bool insertRow(db::Database& database, const QString& key, const QString& name, const QString& description) {
    db::QueryDef query = database.queryDef(QStringLiteral("qryInserttoArch"));
    query.setParameter(QStringLiteral("Architecture Subset ID"), key);
    query.setParameter(QStringLiteral("Architecture Subset Name"), name);
    query.setParameter(QStringLiteral("Architecture Subset Description"), description);
    const int written = query.execute();
    query.close();
    return written > 0;
}

} // namespace

QString fassDescriptionFromInput(const QString& typed) {
    return trimBlanks(typed);
}

QString createArchitectureSubset(db::Database& database, const QString& name, const QString& description) {
    db::Transaction transaction(database);
    QString key;
    bool inserted = false;
    for (int attempt = 0; attempt < kKeyAttempts && !inserted; ++attempt) {
        key = newArchitectureSubsetID();
        inserted = insertRow(database, key, name, description);
    }
    if (!inserted)
        throw db::DbError(QStringLiteral(
            "Az új funkcionális szerkezet nem vehető fel: nem sikerült szabad kulcsot képezni."));
    raiseArchitectureSubsetStatus(database, key, -1, ArchitectureSubsetStatus::architectureSubsetCreated);
    transaction.commit();
    return key;
}
