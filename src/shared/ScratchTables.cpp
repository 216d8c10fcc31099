#include "shared/ScratchTables.h"

#include "shared/DatabaseSession.h"

bool dropTable(const QString& name) {
    try {
        currentDb().executeRaw(QStringLiteral(" drop table ") + name);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool createAuxTable(const QString& name) {
    bool existed = false;
    try {
        currentDb().openRecordset(QStringLiteral(" select count(*) from ") + name);
        currentDb().executeRaw(QStringLiteral(" drop table ") + name);
        existed = true;
    } catch (const db::DbError&) {
    }
    currentDb().executeRaw(QStringLiteral(" create table ") + name + QStringLiteral(" ( \r\n") +
                           QStringLiteral("   function_datastore  varchar(50) ") + QStringLiteral(" not null constraint pk_") +
                           name + QStringLiteral(" primary key") + QStringLiteral(" , \r\n") +
                           QStringLiteral("   module varchar(50) \r\n") + QStringLiteral(" ) \r\n\r\n"));
    return existed;
}
