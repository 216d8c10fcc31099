#include "shared/Records.h"

#include "shared/DatabaseSession.h"

#include <exception>

QString fieldText(const db::Value& value) {
    if (value.isNull())
        return QString();
    return value.toString();
}

namespace {
QString shortened(QString text) {
    if (text.size() <= kMaxFieldText)
        return text;
    qsizetype keep = kMaxFieldText - 3;
    // Never leave half of a surrogate pair in front of the dots.
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + QStringLiteral("...");
}
} // namespace

QString readFieldAndClose(db::Recordset& rs, const QString& fieldName) {
    QString result;
    if (!rs.eof()) {
        try {
            result = fieldText(rs.field(fieldName));
        } catch (const std::exception&) {
            result.clear();
        }
        try {
            rs.close();
        } catch (const std::exception&) {
        }
    } else {
        rs.close();
    }
    return shortened(result);
}

QString readFieldAndClose(db::Recordset&& rs, const QString& fieldName) {
    return readFieldAndClose(rs, fieldName);
}

QString boundList(const QStringList& values) {
    // JSON strings: only the quote, the backslash and the control characters need escaping.
    qsizetype size = 2;
    for (const QString& value : values)
        size += value.size() + 3;
    QString json;
    json.reserve(size);
    json += u'[';
    for (const QString& value : values) {
        if (json.size() > 1)
            json += u',';
        json += u'"';
        for (const QChar c : value) {
            if (c == u'"' || c == u'\\') {
                json += u'\\';
                json += c;
            } else if (c.unicode() < 0x20) {
                json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            } else {
                json += c;
            }
        }
        json += u'"';
    }
    json += u']';
    return json;
}

QString boundList(const QList<qlonglong>& values) {
    QString json;
    json.reserve(values.size() * 8 + 2);
    json += u'[';
    for (qlonglong value : values) {
        if (json.size() > 1)
            json += u',';
        json += QString::number(value);
    }
    json += u']';
    return json;
}

bool hasRows(db::Database& database, const QString& sql, const db::Params& params) {
    db::Recordset rs = database.openRecordset(sql, params);
    const bool any = !rs.eof();
    rs.close();
    return any;
}

bool hasRows(const QString& sql, const db::Params& params) {
    return hasRows(currentDb(), sql, params);
}

int deleteRecords(db::Database& database, const QString& sql, int& maxCount, const db::Params& params) {
    // A closing ";" ends the statement; without it the record set is recognised as one table's
    // rows and can delete them.
    QString statement = sql;
    while (!statement.isEmpty() && (statement.back().isSpace() || statement.back() == u';'))
        statement.chop(1);

    db::Recordset rs = database.openRecordset(statement, params);
    db::Transaction transaction(database);
    int deleted = 0;
    while (!rs.eof() && maxCount > 0) {
        --maxCount;
        try {
            rs.deleteCurrent();
            ++deleted;
        } catch (const db::DbError& e) {
            // A row the database refuses (a key, a trigger) stays and still counts against the
            // limit. Any other failure has ended the transaction: going on would write the later
            // rows outside it.
            if (e.kind() != db::DbErrorKind::Failed)
                throw;
        }
        rs.moveNext();
    }
    transaction.commit();
    rs.close();
    return deleted;
}

int deleteRecords(const QString& sql, int& maxCount, const db::Params& params) {
    return deleteRecords(currentDb(), sql, maxCount, params);
}

int deleteRecords(const QString& sql, int&& maxCount, const db::Params& params) {
    int count = maxCount;
    return deleteRecords(sql, count, params);
}

void deleteAllRecords(db::Database& database, const QString& sql, const db::Params& params) {
    for (;;) {
        int limit = kDeleteBatch;
        const int deleted = deleteRecords(database, sql, limit, params);
        // Fewer rows than the limit were tried: all of them have been seen.
        if (limit > 0 || deleted == 0)
            break;
    }
    db::Recordset rest = database.openRecordset(sql, params);
    if (!rest.eof())
        throw db::DbError(
            QStringLiteral("%1 sor nem törölhető:\n%2").arg(rest.recordCount()).arg(sql.trimmed()));
}

void deleteAllRecords(const QString& sql, const db::Params& params) {
    deleteAllRecords(currentDb(), sql, params);
}
