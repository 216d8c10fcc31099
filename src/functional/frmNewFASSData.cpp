/*
 * Stores a new sub-set in two layers. The inner function inserts one row under a freshly drawn key
 * and relies on its caller's transaction; the outer one opens that transaction, adds the status
 * and commits. A caller with further rows to write can use the inner one inside its own
 * transaction.
 */
#include "functional/frmNewFASSData.h"

#include "platform/db/Database.h"
#include "shared/Keys.h"
#include "shared/SubsetStatus.h"
#include "shared/TextHelpers.h"

QString fassDescriptionFromInput(const QString& typed) {
    return trimBlanks(typed);
}

QString insertArchitectureSubsetRow(db::Database& database, const QString& name, const QString& description,
                                    const QString& failedText) {
    // The stored query's insert skips a row whose key is taken (as every action statement does), so
    // the number of rows written tells whether the key was free.
    return insertWithFreshKey(newArchitectureSubsetID, [&](const QString& key) {
        // Runs once for each key drawn: only the key differs between tries. With the first key
        // taken, execute() gives 0 and the next key is tried; 1 ends the search.
        db::QueryDef query = database.queryDef(QStringLiteral("qryInserttoArch"));
        query.setParameter(QStringLiteral("Architecture Subset ID"), key);
        query.setParameter(QStringLiteral("Architecture Subset Name"), name);
        query.setParameter(QStringLiteral("Architecture Subset Description"), description);
        const int written = query.execute();
        query.close();
        return written > 0;
    }, failedText);
}

QString createArchitectureSubset(db::Database& database, const QString& name, const QString& description) {
    db::Transaction transaction(database);
    const QString key = insertArchitectureSubsetRow(
        database, name, description,
        QStringLiteral("Az új funkcionális szerkezet nem vehető fel: nem sikerült szabad kulcsot képezni."));
    // The status is raised on the row just inserted, so it needs the key and must follow. If it
    // throws, commit() is not reached.
    raiseArchitectureSubsetStatus(database, key, -1, ArchitectureSubsetStatus::architectureSubsetCreated);
    transaction.commit();
    return key;
}
