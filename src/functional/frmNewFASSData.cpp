#include "functional/frmNewFASSData.h"

#include "platform/db/Database.h"
#include "shared/DatabaseSession.h"
#include "shared/Keys.h"
#include "shared/RunState.h"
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

QString createArchitectureSubset(const QString& name, const QString& description) {
    RunState& state = runState();
    const QString previousId = state.currentFassId;
    try {
        db::Database& database = currentDb();
        db::Transaction transaction(database);
        bool inserted = false;
        for (int attempt = 0; attempt < kKeyAttempts && !inserted; ++attempt) {
            state.currentFassId = newArchitectureSubsetID();
            inserted = insertRow(database, state.currentFassId, name, description);
        }
        if (!inserted)
            throw db::DbError(
                QStringLiteral("Az új funkcionális szerkezet nem vehető fel: nem sikerült szabad "
                               "kulcsot képezni."));
        setCurrentFassStatus(1);
        transaction.commit();
        return state.currentFassId;
    } catch (...) {
        state.currentFassId = previousId;
        throw;
    }
}
