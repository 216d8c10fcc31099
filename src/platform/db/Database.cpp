#include "platform/db/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

namespace {

QString lastError(sqlite3* handle) { return QString::fromUtf8(sqlite3_errmsg(handle)); }

// Text compares without regard to case for every letter, not only A to Z ("Árvíz" equals "árvíz").
// Registered for UTF-8, the databases' encoding, so that it replaces SQLite's own NOCASE.
int compareNoCase(void*, int lenA, const void* a, int lenB, const void* b) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const int n = std::min(lenA, lenB);
    // Plain ASCII, the usual case, compares byte by byte.
    for (int i = 0; i < n; ++i) {
        const unsigned char ca = pa[i], cb = pb[i];
        if ((ca | cb) & 0x80)
            return QString::fromUtf8(reinterpret_cast<const char*>(pa + i), lenA - i)
                .compare(QString::fromUtf8(reinterpret_cast<const char*>(pb + i), lenB - i), Qt::CaseInsensitive);
        const int la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (la != lb)
            return la - lb;
    }
    return lenA - lenB;
}

void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const QChar*>(sqlite3_value_text16(argv[0]));
    const QString s(text, sqlite3_value_bytes16(argv[0]) / 2);
    const QString r = upper ? s.toUpper() : s.toLower();
    sqlite3_result_text16(ctx, r.utf16(), static_cast<int>(r.size() * 2), SQLITE_TRANSIENT);
}
void lowerFunction(sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, false); }
void upperFunction(sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, true); }

// The file is chosen by the user, so no statement may reach other files.
int authorize(void*, int action, const char*, const char*, const char*, const char*) {
    return (action == SQLITE_ATTACH || action == SQLITE_DETACH) ? SQLITE_DENY : SQLITE_OK;
}

// Prepares exactly one statement; anything after it other than blanks and ";" is refused.
sqlite3_stmt* prepareOne(sqlite3* handle, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail) != SQLITE_OK)
        throw DbError(QStringLiteral("Hibás SQL utasítás: %1\n%2").arg(lastError(handle), sql.trimmed()));
    if (!stmt)
        throw DbError(QStringLiteral("Üres SQL utasítás."));
    const QByteArray rest = QByteArray(tail).trimmed();
    for (char c : rest) {
        if (c != ';' && !QChar(c).isSpace()) {
            sqlite3_finalize(stmt);
            throw DbError(QStringLiteral("Egy lekérdezés csak egy SQL utasításból állhat:\n%1").arg(sql.trimmed()));
        }
    }
    return stmt;
}

void bindAll(sqlite3* handle, sqlite3_stmt* stmt, const Params& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    // A stored query may declare a parameter that its statement does not use, so values beyond the
    // statement's last placeholder are ignored; too few is an error.
    if (expected > params.size()) {
        sqlite3_finalize(stmt);
        throw DbError(QStringLiteral("Az utasítás %1 paramétert vár, %2 érkezett.").arg(expected).arg(params.size()));
    }
    for (int i = 0; i < expected; ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (v.isNull()) {
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            }
            const QString s = v.toString();
            rc = sqlite3_bind_text16(stmt, i + 1, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw DbError(QStringLiteral("Paraméter nem köthető: %1").arg(lastError(handle)));
        }
    }
}

Value columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return Value(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB:
        return Value(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    case SQLITE_NULL:
        return Value();
    default:
        return Value(QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, i)), sqlite3_column_bytes16(stmt, i) / 2));
    }
}

int run(sqlite3* handle, const QString& sql, const Params& params) {
    sqlite3_stmt* stmt = prepareOne(handle, sql);
    bindAll(handle, stmt, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    const bool readOnly = sqlite3_stmt_readonly(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("Az SQL utasítás nem futott le: %1\n%2").arg(lastError(handle), sql.trimmed()));
    return readOnly ? 0 : sqlite3_changes(handle);
}

// Jet writes the rows that keep the keys and skips the others; SQLite's "OR IGNORE" does the same.
QString skippingKeyBreaks(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^(\\s*)(insert|update)(?!\\s+or\\b)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    const auto m = re.match(out);
    if (m.hasMatch())
        out.insert(m.capturedEnd(2), QStringLiteral(" OR IGNORE"));
    return out;
}

} // namespace

Database::Database(sqlite3* handle, const QString& path) : db_(handle), path_(path) {}

Database::~Database() { sqlite3_close_v2(db_); }

void Database::harden(sqlite3* handle) {
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(handle, authorize, nullptr);
    sqlite3_busy_timeout(handle, 2000);
    sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(handle, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr, nullptr);
}

std::unique_ptr<Database> Database::open(const QString& path) {
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists())
        throw DbError(QStringLiteral("Az adatbázis-állomány nem található: %1").arg(path));
    if (info.isDir())
        throw DbError(QStringLiteral("A megadott útvonal mappa, nem adatbázis-állomány: %1").arg(path));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = handle ? lastError(handle) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw DbError(QStringLiteral("Az adatbázis nem nyitható meg: %1 (%2)").arg(path, why));
    }
    std::unique_ptr<Database> db(new Database(handle, path));
    harden(handle);
    try {
        // Reading the schema reads the file's header: a file that is not SQLite fails here.
        if (!db->tableExists(QStringLiteral("ArchitectureSubset")) || !db->tableExists(QStringLiteral("StoredQuery")))
            throw DbError(QStringLiteral("missing tables"));
    } catch (const DbError&) {
        throw DbError(QStringLiteral("Az állomány nem a program adatbázisa: %1").arg(path));
    }
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Az állomány már létezik: %1").arg(path));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw DbError(QStringLiteral("Az adatbázis nem hozható létre: %1").arg(path));
    }
    harden(handle);
    return std::unique_ptr<Database>(new Database(handle, path));
}

bool Database::tableExists(const QString& name) {
    sqlite3_stmt* stmt = prepareOne(db_, QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ? collate nocase"));
    bindAll(db_, stmt, {name});
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbError(lastError(db_));
    return rc == SQLITE_ROW;
}

int Database::execute(const QString& sql, const Params& params) { return run(db_, skippingKeyBreaks(sql), params); }

int Database::executeRaw(const QString& sql, const Params& params) { return run(db_, sql, params); }

Recordset Database::openRecordset(const QString& sql, const Params& params) {
    // "select * from <table> [where ...] [order by ...]" is updatable: the row id is read along.
    static const QRegularExpression oneTable(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*((where|order)\\b.*?)?[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    Recordset rs;
    rs.db_ = this;
    QString text = sql;
    const auto m = oneTable.match(sql);
    if (m.hasMatch() && tableExists(m.captured(1))) {
        rs.table_ = m.captured(1);
        text = QStringLiteral("select rowid as __rowid__, * from %1 %2").arg(rs.table_, m.captured(2));
    }
    sqlite3_stmt* stmt = prepareOne(db_, text);
    bindAll(db_, stmt, params);
    const int first = rs.table_.isEmpty() ? 0 : 1;
    const int n = sqlite3_column_count(stmt);
    for (int i = first; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        rs.index_.insert(name.toLower(), i - first); // the first of a repeated name wins
        rs.columns_ << name;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Recordset::Row row;
        row.values.reserve(n - first);
        if (first)
            row.rowid = sqlite3_column_int64(stmt, 0);
        for (int i = first; i < n; ++i)
            row.values.push_back(columnValue(stmt, i));
        rs.rows_.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("A lekérdezés nem futott le: %1\n%2").arg(lastError(db_), sql.trimmed()));
    rs.liveRows_ = static_cast<int>(rs.rows_.size());
    return rs;
}

QueryDef Database::queryDef(const QString& name) {
    Recordset rs = openRecordset(QStringLiteral("select parameters, sqlText from StoredQuery where name = ?"), {name});
    if (rs.eof())
        throw DbError(QStringLiteral("A tárolt lekérdezés nem található: %1").arg(name));
    QueryDef q;
    q.db_ = this;
    q.name_ = name;
    for (const QString& decl : rs.field(0).toString().split(u';', Qt::SkipEmptyParts)) {
        const QString d = decl.trimmed();
        const qsizetype blank = d.lastIndexOf(u' ');
        QueryDef::Parameter p;
        p.name = blank > 0 ? d.left(blank).trimmed() : d;
        p.type = blank > 0 ? d.mid(blank + 1).toUpper() : QStringLiteral("TEXT");
        q.params_.push_back(p);
    }
    // {Parameter Name} -> ?N, N being the parameter's position in the declaration.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
    const QString sql = rs.field(1).toString();
    QString out;
    qsizetype last = 0;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        int found = -1;
        for (size_t i = 0; i < q.params_.size(); ++i)
            if (q.params_[i].name.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                found = static_cast<int>(i);
        if (found < 0)
            throw DbError(QStringLiteral("A(z) %1 lekérdezés nem bevezetett paramétert használ: %2").arg(name, m.captured(1)));
        out += sql.mid(last, m.capturedStart() - last) + QStringLiteral("?%1").arg(found + 1);
        last = m.capturedEnd();
    }
    out += sql.mid(last);
    q.sql_ = out;
    return q;
}

QueryDef Database::createQueryDef(const QString& sql) {
    QueryDef q;
    q.db_ = this;
    q.sql_ = sql;
    return q;
}

Transaction::Transaction(Database& db) : db_(db) {
    name_ = QStringLiteral("velmo_sp%1").arg(++db_.savepointDepth_);
    try {
        db_.executeRaw(QStringLiteral("SAVEPOINT ") + name_);
    } catch (...) {
        --db_.savepointDepth_;
        throw;
    }
}

Transaction::~Transaction() {
    if (!done_) {
        sqlite3_exec(db_.db_, ("ROLLBACK TO " + name_ + "; RELEASE " + name_).toUtf8().constData(), nullptr, nullptr, nullptr);
        --db_.savepointDepth_;
    }
}

void Transaction::commit() {
    if (done_)
        return;
    db_.executeRaw(QStringLiteral("RELEASE ") + name_);
    done_ = true;
    --db_.savepointDepth_;
}

} // namespace db
