/*
 * Holds one query's parameter values and passes them, converted to their declared types, to the
 * database on each run; values stay set between runs.
 */
#include "platform/db/QueryDef.h"

#include "platform/db/Database.h"

namespace db {

QStringList QueryDef::parameterNames() const {
    QStringList names;
    for (const Parameter& p : params_)
        names << p.name;
    return names;
}

void QueryDef::setParameter(const QString& name, const Value& value) {
    for (Parameter& p : params_) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return;
        }
    }
    throw DbError(QStringLiteral("A(z) %1 lekérdezésnek nincs ilyen paramétere: %2").arg(name_, name));
}

// The list follows the order of params_, which the ?N placeholders rely on.
Params QueryDef::boundValues() const {
    Params values;
    for (const Parameter& p : params_) {
        // Nulls skip conversion: toLongLong() would turn one into 0, a real value. A parameter
        // never set goes out as NULL too.
        if (p.value.isNull())
            values << Value();
        else if (p.type == QLatin1String("INTEGER"))
            values << Value(p.value.toLongLong());
        else if (p.type == QLatin1String("REAL"))
            values << Value(p.value.toDouble());
        else
            values << Value(p.value.toString());
    }
    return values;
}

// A stored query's SQL comes from the database file and runs under the stored-SQL policy; a
// temporary one holds the program's own statement.
int QueryDef::execute() {
    return name_.isEmpty() ? db_->execute(sql_, boundValues()) : db_->executeStored(name_, sql_, boundValues());
}

// The name alone picks the path: a stored query without it would run as the program's own SQL,
// free of the read-only policy and time limit.
Recordset QueryDef::openRecordset() {
    return name_.isEmpty() ? db_->openRecordset(sql_, boundValues()) : db_->openStoredRecordset(name_, sql_, boundValues());
}

} // namespace db
