/*
 * Lists the elements of a physical sub-set with their modules and changes where one element is
 * placed, one statement per change. The readers go through stored queries and turn a missing
 * module into the "not allocated" name. changeModuleAllocation works from names: it turns them
 * into keys with moduleIDForElement, asks elementCanBeAllocatedToModule about the target, and then
 * inserts, moves or deletes a single kind of row in RelationModuleElement. Taking an element out
 * of its module needs no permission query.
 */
#include "physical/frmOvwAllocModulesData.h"

#include "platform/db/Database.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

std::vector<ElementUnderGroup> elementsUnderModules(db::Database& database, qint16 passId) {
    return elementTreeRows(database, QStringLiteral("qryEleUnderSubWithModule"), passId);
}

std::vector<ModuleAllocationRow> moduleAllocations(db::Database& database, qint16 passId) {
    db::QueryDef query = database.queryDef(QStringLiteral("qry_ElementsAllocatedToModules"));
    query.setParameter(QStringLiteral("Physical System ID"), passId);
    std::vector<ModuleAllocationRow> rows;
    for (db::Recordset rs = query.openRecordset(); !rs.eof(); rs.moveNext()) {
        // A null Module_name means the element has no module. It becomes kNotAllocated, the same
        // value changeModuleAllocation compares with, so a name read here can be handed back there
        // as currentName.
        const db::Value module = rs.field(QStringLiteral("Module_name"));
        rows.push_back({fieldText(rs.field(QStringLiteral("element_ID"))),
                        module.isNull() ? kNotAllocated : module.toString()});
    }
    return rows;
}

QString moduleIDForElement(db::Database& database, qint16 passId, const QString& elementID, const QString& moduleName) {
    // The case expression ranks a module 0 when its sub-system is one the element is related to,
    // otherwise 1, and the key breaks ties. With modules of the same name, key 3 in a foreign
    // sub-system and key 8 in the element's own, the sort pairs are (1, 3) and (0, 8), so 8 is
    // taken.
    return readFieldAndClose(
        database.openRecordset(QStringLiteral("select Module.moduleID as moduleid from SubSystem "
                                              "inner join Module on SubSystem.subsystemID = Module.subsystemID "
                                              "where Module.name = ? and SubSystem.physicalSystemID = ? "
                                              "order by case when Module.subsystemID in (select subsystemID "
                                              "from RelationSubsystemElement where elementID = ?) then 0 else 1 end, "
                                              "Module.moduleID"),
                               {sqlValue(moduleName), passId, elementID}),
        QStringLiteral("moduleid"));
}

bool elementCanBeAllocatedToModule(db::Database& database, qint16 passId, const QString& elementID,
                                   const QString& moduleID) {
    db::QueryDef query = database.queryDef(QStringLiteral("qry_AvailableModulesCanBeRelatedToElements"));
    query.setParameter(QStringLiteral("Physical System ID"), passId);
    query.setParameter(QStringLiteral("Element ID"), elementID);
    query.setParameter(QStringLiteral("Module ID"), moduleID);
    // Only the number of rows counts as the answer; their contents are not read. No row means
    // refused.
    return query.openRecordset().recordCount() >= 1;
}

AllocationChange changeModuleAllocation(db::Database& database, qint16 passId, const QString& elementID,
                                        const QString& currentName, const QString& newName) {
    // Names are compared, not keys, and this comes before any lookup, so an unchanged choice costs
    // no query.
    if (newName == currentName)
        return AllocationChange::Unchanged;
    // Module names may repeat across sub-systems: each name is looked up among the element's own
    // sub-system's modules first, so the module the dialog offered is the one that is taken.
    const QString currentKey =
        currentName == kNotAllocated ? QString() : moduleIDForElement(database, passId, elementID, currentName);
    // This branch has to come before the lookup of newName, because kNotAllocated is a marker and
    // not the name of a module to be searched for.
    if (newName == kNotAllocated) {
        database.execute(QStringLiteral("delete from RelationModuleElement where ModuleID = ? and elementID = ?"),
                         {currentKey, elementID});
        return AllocationChange::Written;
    }
    const QString newKey = moduleIDForElement(database, passId, elementID, newName);
    if (!elementCanBeAllocatedToModule(database, passId, elementID, newKey))
        return AllocationChange::Refused;
    // Looks for the row under the old key, which decides between moving and inserting. Going from
    // module key 4 to key 9, the row (4, element) is found and becomes (9, element); coming from
    // "not allocated" there is no old module whose row could be moved, so a new one is inserted.
    const bool hasRow =
        database
            .openRecordset(QStringLiteral("select * from RelationModuleElement where ModuleID = ? and elementID = ?"),
                           {currentKey, elementID})
            .recordCount() > 0;
    // The update names the old module as well as the element, so a row tying the element to some
    // other module is left alone.
    if (hasRow)
        database.execute(QStringLiteral("update RelationModuleElement set ModuleID = ? where elementID = ? and moduleID = ?"),
                         {newKey, elementID, currentKey});
    else
        database.execute(QStringLiteral("insert into RelationModuleElement (elementID, ModuleID) values (?, ?)"),
                         {elementID, newKey});
    return AllocationChange::Written;
}

QString moduleRefusalText(const QString& elementID, const QString& moduleName) {
    return QStringLiteral("A(z) ") + elementID + QStringLiteral(" elemeket még nem rendelte a következő modulhoz: ") +
           moduleName;
}
