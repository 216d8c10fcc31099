#include "physical/PhysicalSystemDeletion.h"

#include "platform/db/Database.h"

namespace {

void runStoredDeletion(db::Database& database, const QString& queryName, const QString& physicalSystemID) {
    db::QueryDef query = database.queryDef(queryName);
    query.setParameter(QStringLiteral("Physical System ID"), physicalSystemID);
    query.execute();
    query.close();
}

// Deletes the rows of one table that the condition picks. A row that cannot be deleted (a
// trigger of the database file refuses it) fails the statement, and with it the deletion.
void deleteRows(db::Database& database, const QString& table, const QString& where, const db::Params& params) {
    try {
        database.executeRaw(QStringLiteral("DELETE FROM ") + table + u' ' + where, params);
    } catch (const db::DbError& e) {
        throw db::DbError(QStringLiteral("A(z) %1 tábla sorai nem törölhetők:\n%2").arg(table, e.message()), e.kind());
    }
}

} // namespace

QString deletePhysicalSystemQuestion(const QString& name) {
    return QStringLiteral("Biztosan törölni szeretné a(z) '") + name + QStringLiteral("' fizikai szerkezetet ?");
}

void deletePhysicalSystem(db::Database& database, const QString& physicalSystemID) {
    if (physicalSystemID.isEmpty())
        return;
    // The key is bound as text; the numeric key columns compare it as the number it spells.
    const db::Params id{physicalSystemID};
    db::Transaction transaction(database);
    runStoredDeletion(database, QStringLiteral("qryDeletePDFRelation"), physicalSystemID);
    runStoredDeletion(database, QStringLiteral("qryDeletePDF"), physicalSystemID);
    // Module allocations are found through Module and SubSystem, and module rows through
    // SubSystem, so Module goes only after its allocations and SubSystem only after both.
    deleteRows(database, QStringLiteral("RelationModuleElement"),
               QStringLiteral(" where ModuleID in (") + QStringLiteral(" Select moduleID  ") +
                   QStringLiteral("     From Module as M inner join SubSystem as S") +
                   QStringLiteral("         on (M.subSystemID = S.subSystemID   ) ") +
                   QStringLiteral("      Where S.physicalSystemID = ? ) "),
               id);
    deleteRows(database, QStringLiteral("Module"),
               QStringLiteral(" where SubSystemID in (") + QStringLiteral(" Select SubSystemID ") +
                   QStringLiteral("     From SubSystem ") + QStringLiteral("      Where physicalSystemID = ? ) "),
               id);
    deleteRows(database, QStringLiteral("RelationSubsystemElement"),
               QStringLiteral(" where SubSystemID in (") + QStringLiteral(" Select SubSystemID ") +
                   QStringLiteral("     From SubSystem ") + QStringLiteral("      Where physicalSystemID = ? ) "),
               id);
    deleteRows(database, QStringLiteral("SubSystem"), QStringLiteral(" Where physicalSystemID = ?"), id);
    deleteRows(database, QStringLiteral("PhysicalSystem"), QStringLiteral(" Where physicalSystemID = ?"), id);
    transaction.commit();
}
