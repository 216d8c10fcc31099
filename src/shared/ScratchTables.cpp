#include "shared/ScratchTables.h"

#include "shared/DatabaseSession.h"

bool dropTable(db::Database& database, const QString& name) {
    try {
        database.executeRaw(QStringLiteral(" drop table ") + name);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool createAuxTable(db::Database& database, const QString& name) {
    bool existed = false;
    try {
        database.openRecordset(QStringLiteral(" select count(*) from ") + name);
        database.executeRaw(QStringLiteral(" drop table ") + name);
        existed = true;
    } catch (const db::DbError&) {
    }
    database.executeRaw(QStringLiteral(" create table ") + name + QStringLiteral(" ( \r\n") +
                        QStringLiteral("   function_datastore  varchar(50) COLLATE NOCASE ") +
                        QStringLiteral(" not null constraint pk_") + name + QStringLiteral(" primary key") +
                        QStringLiteral(" , \r\n") +
                        QStringLiteral("   module varchar(50) COLLATE NOCASE \r\n") +
                        QStringLiteral(" ) \r\n\r\n"));
    return existed;
}

bool dropTable(const QString& name) {
    // Without a database there is no table to drop; that is no failure to report either.
    return hasDatabase() && dropTable(currentDb(), name);
}

bool createAuxTable(const QString& name) {
    return createAuxTable(currentDb(), name);
}
