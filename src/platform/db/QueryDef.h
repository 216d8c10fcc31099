#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;
class Recordset;

// A query definition: a stored query fetched by name, or a temporary one made on a statement.
// A stored query names its parameters ("Architecture Subset ID"); the statement refers to each as
// {Architecture Subset ID}, and each is bound, never pasted into the statement's text.
class QueryDef {
public:
    const QString& name() const { return name_; }
    const QString& sql() const { return sql_; }
    QStringList parameterNames() const;
    // Gives a parameter its value; the name is matched without regard to case. Unknown names throw.
    void setParameter(const QString& name, const Value& value);
    QueryDef& bind(const QString& name, const Value& value) {
        setParameter(name, value);
        return *this;
    }
    int execute();
    Recordset openRecordset();
    void close() {}

private:
    friend class Database;
    struct Parameter {
        QString name;
        QString type; // TEXT, INTEGER or REAL
        Value value;
    };
    Params boundValues() const;

    Database* db_ = nullptr;
    QString name_;
    QString sql_; // with ?N placeholders
    std::vector<Parameter> params_;
};

} // namespace db
