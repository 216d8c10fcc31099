#include "physical/PhysicalSystemDeletion.h"

#include "platform/ui/MessageBox.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Records.h"

namespace {

void runStoredDeletion(const QString& queryName, const QString& physicalSystemID) {
    db::QueryDef query = currentDb().queryDef(queryName);
    query.setParameter(QStringLiteral("Physical System ID"), physicalSystemID);
    query.execute();
    query.close();
}

} // namespace

QString deletePhysicalSystemQuestion(const QString& name) {
    return QStringLiteral("Biztosan törölni szeretné a(z) '") + name +
           QStringLiteral("' fizikai szerkezetet ?");
}

void deletePhysicalSystem(const QString& physicalSystemID, bool confirm) {
    if (physicalSystemID.isEmpty())
        return;
    const QString name = getPhysicalSystemName(physicalSystemID);
    if (confirm && ui::messageBox(deletePhysicalSystemQuestion(name), ui::Buttons::YesNo,
                                  kDeletePhysicalSystemTitle, ui::Icon::None) != ui::Answer::Yes)
        return;

    // The key is bound as text; the numeric key columns compare it as the number it spells.
    const db::Params id{physicalSystemID};
    db::Transaction transaction(currentDb());
    runStoredDeletion(QStringLiteral("qryDeletePDFRelation"), physicalSystemID);
    runStoredDeletion(QStringLiteral("qryDeletePDF"), physicalSystemID);
    // Module allocations are found through Module and SubSystem, and module rows through
    // SubSystem, so Module goes only after its allocations and SubSystem only after both.
    deleteAllRecords(QStringLiteral("  Select * from  RelationModuleElement ") +
                         QStringLiteral(" where ModuleID in (") + QStringLiteral(" Select moduleID  ") +
                         QStringLiteral("     From Module as M inner join SubSystem as S") +
                         QStringLiteral("         on (M.subSystemID = S.subSystemID   ) ") +
                         QStringLiteral("      Where S.physicalSystemID = ? ) "),
                     id);
    deleteAllRecords(QStringLiteral("  Select * from  Module ") + QStringLiteral(" where SubSystemID in (") +
                         QStringLiteral(" Select SubSystemID ") + QStringLiteral("     From SubSystem ") +
                         QStringLiteral("      Where physicalSystemID = ? ) "),
                     id);
    deleteAllRecords(QStringLiteral("  select * from RelationSubsystemElement ") +
                         QStringLiteral(" where SubSystemID in (") + QStringLiteral(" Select SubSystemID ") +
                         QStringLiteral("     From SubSystem ") +
                         QStringLiteral("      Where physicalSystemID = ? ) "),
                     id);
    deleteAllRecords(
        QStringLiteral(" Select * from  SubSystem ") + QStringLiteral(" Where physicalSystemID = ?"), id);
    deleteAllRecords(QStringLiteral(" select * from  PhysicalSystem ") +
                         QStringLiteral(" Where physicalSystemID = ?"),
                     id);
    transaction.commit();
}

void deletePhysicalSystemByName(const QString& name, bool confirm) {
    deletePhysicalSystem(getPhysicalSystemIDByName(name), confirm);
}
