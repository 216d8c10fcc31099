#include "platform/db/Database.h"

#include "platform/os/Files.h"

#include "platform/db/StatementCache.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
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
    int i = 0;
    // Equal bytes are equal letters whatever their case: a common start (keys share long ones)
    // is passed over eight bytes at a time.
    for (; i + 8 <= n; i += 8) {
        quint64 wa, wb;
        std::memcpy(&wa, pa + i, 8);
        std::memcpy(&wb, pb + i, 8);
        if (wa != wb)
            break;
    }
    // Plain ASCII, the usual case, compares byte by byte.
    for (; i < n; ++i) {
        const unsigned char ca = pa[i], cb = pb[i];
        if (ca == cb)
            continue;
        if ((ca | cb) & 0x80) {
            // The rest compares as text from the start of the character the bytes differ in.
            int start = i;
            while (start > 0 && (pa[start] & 0xC0) == 0x80)
                --start;
            return QString::fromUtf8(reinterpret_cast<const char*>(pa + start), lenA - start)
                .compare(QString::fromUtf8(reinterpret_cast<const char*>(pb + start), lenB - start),
                         Qt::CaseInsensitive);
        }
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

// The file is chosen by the user, so no statement may reach other files, and the SQL the file
// stores runs under a policy (Database::Policy): reading only, plus inserting, updating and
// deleting for action queries; no schema change, no PRAGMA, no transaction control.
int authorize(void* data, int action, const char* a1, const char*, const char*, const char*) {
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    const auto policy = data ? *static_cast<const Database::Policy*>(data) : Database::Policy::Own;
    if (policy == Database::Policy::Own)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
        // The PRAGMA functions read as tables named pragma_...
        return a1 && qstrnicmp(a1, "pragma_", 7) == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return policy == Database::Policy::StoredAction ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// Prepares exactly one statement; anything after it other than blanks and ";" is refused.
sqlite3_stmt* prepareOne(sqlite3* handle, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc == SQLITE_AUTH)
        throw DbError(QStringLiteral("Az SQL utasítás nem engedélyezett műveletet tartalmaz: %1").arg(sql.trimmed()));
    if (rc != SQLITE_OK)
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
            throw DbError(QStringLiteral("Paraméter nem köthető: %1").arg(lastError(handle)));
        }
    }
}

// The field names of a record set's statement, kept with the statement: they are made once, and
// again only when SQLite, having prepared the statement anew (the schema changed), names its
// columns otherwise.
void learnColumns(detail::Prepared& prepared, int fields) {
    sqlite3_stmt* stmt = prepared.stmt;
    bool same = prepared.columnsUtf8.size() == fields;
    for (int i = 0; same && i < fields; ++i)
        same = std::strcmp(sqlite3_column_name(stmt, i), prepared.columnsUtf8[i].constData()) == 0;
    if (same)
        return;
    prepared.columnsUtf8.clear();
    prepared.columns.clear();
    prepared.columnIndex.clear();
    for (int i = 0; i < fields; ++i) {
        const char* utf8 = sqlite3_column_name(stmt, i);
        const QString name = QString::fromUtf8(utf8);
        prepared.columnsUtf8 << QByteArray(utf8);
        prepared.columns << name;
        prepared.columnIndex.insert(name.toLower(), i); // a repeated name finds its last column
    }
}

// Reading SQL text as SQLite does, far enough to find its words: blanks, comments, string
// literals and quoted names are passed over.
qsizetype skipLiteral(const QString& s, qsizetype i) {
    const QChar open = s[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    for (++i; i < s.size(); ++i) {
        if (s[i] == close) {
            if (close != u']' && i + 1 < s.size() && s[i + 1] == close)
                ++i; // a doubled quote stands for itself
            else
                return i + 1;
        }
    }
    return i;
}

qsizetype skipBlanks(const QString& s, qsizetype i) {
    while (i < s.size()) {
        if (s[i].isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = s.indexOf(u'\n', i);
            i = end < 0 ? s.size() : end + 1;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? s.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

struct Word {
    qsizetype pos = -1;
    QString text; // lower case
    int depth = 0; // parentheses around it
};

// The words of the statement outside literals, comments and quoted names, in order.
QList<Word> wordsOf(const QString& s) {
    QList<Word> words;
    int depth = 0;
    qsizetype i = skipBlanks(s, 0);
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            i = skipLiteral(s, i);
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < s.size() && isWordChar(s[end]))
                ++end;
            words.push_back({i, s.mid(i, end - i).toLower(), depth});
            i = end;
        } else {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            ++i;
        }
        i = skipBlanks(s, i);
    }
    return words;
}

// The statement's own verb: its first word, or after a leading WITH clause the first of select,
// insert, update, delete, replace or values outside the clause's parentheses.
Word mainVerb(const QList<Word>& words) {
    if (words.isEmpty())
        return {};
    if (words.front().text != QLatin1String("with"))
        return words.front();
    static const QStringList verbs{"select", "insert", "update", "delete", "replace", "values"};
    for (const Word& w : words)
        if (w.depth == 0 && verbs.contains(w.text))
            return w;
    return {};
}

// Jet writes the rows that keep the keys and skips the others; SQLite's "OR IGNORE" does the same.
QString skippingKeyBreaks(const QString& sql, const QList<Word>& words) {
    const Word verb = mainVerb(words);
    if (verb.text != QLatin1String("insert") && verb.text != QLatin1String("update"))
        return sql;
    qsizetype at = 0;
    while (words[at].pos != verb.pos)
        ++at;
    if (at + 1 < words.size() && words[at + 1].text == QLatin1String("or"))
        return sql; // the statement names its own conflict handling
    QString out = sql;
    out.insert(verb.pos + verb.text.size(), QStringLiteral(" OR IGNORE"));
    return out;
}

// A connection is used by one thread at a time (a second thread opens a connection of its own),
// so SQLite need not lock the connection on every call: reading a value is three calls, and
// each would take and give back the connection's mutex.
constexpr int kConnectionFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

// The most a record set may hold in memory: a query that grows without end stops here.
constexpr qint64 kRecordsetBytes = qint64(256) * 1024 * 1024;

} // namespace

namespace {

const QString kRolledBackNote = QStringLiteral("\nA művelet egyetlen változtatása sem került mentésre, az adatbázis a korábbi állapotában maradt.");

QString busyText() {
    return QStringLiteral("Az adatbázis foglalt: egy másik program használja. Kérem, próbálja újra később!");
}

QString lostText() {
    return QStringLiteral("A módosítás nem került mentésre: a művelet közben hiba történt, és az adatbázis "
                          "minden változtatását visszavonta.");
}

// Makes the policy of the SQL being prepared known to the authorizer, for one prepare.
class PolicyScope {
public:
    PolicyScope(Database::Policy& slot, Database::Policy policy) : slot_(slot), before_(slot) { slot_ = policy; }
    ~PolicyScope() { slot_ = before_; }

private:
    Database::Policy& slot_;
    Database::Policy before_;
};

} // namespace

Database::Database(sqlite3* handle, const QString& path)
    : db_(handle), path_(path), statements_(std::make_shared<detail::StatementCache>()) {
    sqlite3_set_authorizer(handle, authorize, &policy_);
}

// The kept statements go first; a db::Statement still alive finalizes its own, and SQLite closes
// the connection when the last is gone.
Database::~Database() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::open(const QString& path) {
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.exists())
        throw DbError(QStringLiteral("Az adatbázis-állomány nem található: %1").arg(path));
    if (info.isDir())
        throw DbError(QStringLiteral("A megadott útvonal mappa, nem adatbázis-állomány: %1").arg(path));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, kConnectionFlags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = handle ? lastError(handle) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw DbError(QStringLiteral("Az adatbázis nem nyitható meg: %1 (%2)").arg(path, why));
    }
    harden(handle);
    std::unique_ptr<Database> db(new Database(handle, path));
    db->checkOpened();
    return db;
}

// What a file must pass before the program works on it. Nothing here writes to the file.
void Database::checkOpened() {
    const QString notOurs = QStringLiteral("Az állomány nem a program adatbázisa: %1").arg(path_);
    const QString locked =
        QStringLiteral("Az adatbázis-állományt egy másik program zárolja, ezért most nem nyitható meg: %1\n"
                       "Kérem, próbálja újra később!")
            .arg(path_);
    const QString damaged = QStringLiteral("Az adatbázis-állomány sérült, ezért nem nyitható meg: %1").arg(path_);

    // Reading the schema reads the file's header: a file that is not SQLite fails here.
    const int rc = sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) & 0xff;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DbError(locked, DbErrorKind::Busy);
    if (rc == SQLITE_CORRUPT)
        throw DbError(damaged);
    if (rc != SQLITE_OK)
        throw DbError(notOurs);
    try {
        if (!tableExists(QStringLiteral("ArchitectureSubset")) || !tableExists(QStringLiteral("StoredQuery")))
            throw DbError(notOurs);
    } catch (const DbError&) {
        throw DbError(notOurs);
    }

    // A file the user has write-protected opens for reading only, and then every save would fail.
    // The mode bits, not what this user may do: the file says it is protected even to root.
    const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (sqlite3_db_readonly(db_, "main") == 1 || !(QFileInfo(path_).permissions() & writable))
        throw DbError(QStringLiteral("Az adatbázis-állomány írásvédett, ezért nem nyitható meg: %1\n"
                                     "A program csak írható adatbázissal tud dolgozni.")
                          .arg(path_));

    // Another program writing the file holds its write lock: taking it for a moment tells.
    sqlite3_busy_timeout(db_, 1000);
    const int lockRc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xff;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (lockRc == SQLITE_BUSY || lockRc == SQLITE_LOCKED)
        throw DbError(locked, DbErrorKind::Busy);
    if (lockRc != SQLITE_OK)
        throw DbError(QStringLiteral("Az adatbázis nem nyitható meg: %1 (%2)").arg(path_, lastError(db_)));

    // A damaged page would otherwise show only when it is read or written, perhaps mid-save.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(damaged);
    const int checkRc = sqlite3_step(stmt);
    const QString verdict =
        checkRc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) : QString();
    sqlite3_finalize(stmt);
    if ((checkRc & 0xff) == SQLITE_BUSY)
        throw DbError(locked, DbErrorKind::Busy);
    if (verdict != QLatin1String("ok"))
        throw DbError(damaged);
}

std::unique_ptr<Database> Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Az állomány már létezik: %1").arg(path));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, kConnectionFlags | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw DbError(QStringLiteral("Az adatbázis nem hozható létre: %1").arg(path));
    }
    harden(handle);
    return std::unique_ptr<Database>(new Database(handle, path));
}

void Database::harden(sqlite3* handle) {
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    // Room for 64 MB of pages instead of SQLite's 2 MB: a step's opening reads whole tables, and
    // reads them again after each edit, which then come from memory.
    sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    installTextRules(handle);
}

void installTextRules(sqlite3* handle) {
    sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(handle, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr, nullptr);
}

void Database::compactInto(const QString& path) {
    // SQLite writes the copy through an attachment of its own, which this connection refuses to
    // every statement; it is let through for this one statement of ours.
    struct Allowance {
        Database& db;
        int attached;
        explicit Allowance(Database& d) : db(d), attached(sqlite3_limit(d.db_, SQLITE_LIMIT_ATTACHED, 1)) {
            sqlite3_set_authorizer(db.db_, nullptr, nullptr);
        }
        ~Allowance() {
            sqlite3_limit(db.db_, SQLITE_LIMIT_ATTACHED, attached);
            sqlite3_set_authorizer(db.db_, authorize, &db.policy_);
        }
    } allowance(*this);
    executeRaw(QStringLiteral("VACUUM INTO ?1"), {path});
}

bool Database::tableExists(const QString& name) {
    detail::Lease lease = acquire(detail::Form::Raw, QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ? collate nocase"));
    bindAll(db_, lease.stmt(), {name});
    const int rc = sqlite3_step(lease.stmt());
    const QString why = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : lastError(db_);
    lease.reset();
    if (!why.isNull())
        throw failure(rc, why);
    return rc == SQLITE_ROW;
}

// Inside a transaction whose statement failed, or that SQLite rolled back on its own (a full
// disk, say), nothing more may run: it would run outside any transaction and be kept.
void Database::checkTransaction() {
    if (savepointDepth_ > 0 && (transactionLost_ || sqlite3_get_autocommit(db_))) {
        transactionLost_ = true;
        throw DbError(lostText(), DbErrorKind::RolledBack);
    }
}

// A statement failed with rc. Inside a transaction the failure fails the whole transaction,
// which is rolled back at once; only a row refused by a key, a check or a trigger leaves the
// transaction going (deleteRecords passes over such rows).
QString fileFailureReason(sqlite3* handle, int rc) {
    const int primary = rc & 0xff;
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        return QString();
    // SQLite keeps no number for a write that the disk cut short.
    const int error = sqlite3_system_errno(handle);
    if (error != 0)
        return os::systemReason(error);
    return primary == SQLITE_FULL ? os::systemReason(ENOSPC) : QString();
}

DbError Database::failure(int rc, const QString& text, bool timedOut) {
    lastFileReason_ = fileFailureReason(db_, rc);
    const int primary = rc & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    const QString message = busy ? busyText() : text;
    if (savepointDepth_ > 0 && (primary != SQLITE_CONSTRAINT || sqlite3_get_autocommit(db_))) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        transactionLost_ = true;
        return DbError(message + kRolledBackNote, busy ? DbErrorKind::Busy : DbErrorKind::RolledBack, timedOut);
    }
    return DbError(message, busy ? DbErrorKind::Busy : DbErrorKind::Failed, timedOut);
}

namespace {

Database::Policy policyOf(detail::Form form) {
    switch (form) {
    case detail::Form::StoredAction:
        return Database::Policy::StoredAction;
    case detail::Form::StoredQuery:
        return Database::Policy::StoredRead;
    default:
        return Database::Policy::Own;
    }
}

// How many steps of SQLite's machine run between two looks at the clock.
constexpr int kProgressSteps = 1000;

// While one statement runs: its policy stays known to the authorizer, since SQLite prepares a
// kept statement again on its own after a schema change; and a statement stored in the database
// file runs under its time limit, past which SQLite stops it with SQLITE_INTERRUPT.
class RunScope {
public:
    RunScope(sqlite3* handle, Database::Policy& slot, detail::Form form, std::chrono::milliseconds limit)
        : handle_(handle), policy_(slot, policyOf(form)), bounded_(detail::isStored(form)) {
        if (bounded_) {
            deadline_ = std::chrono::steady_clock::now() + limit;
            sqlite3_progress_handler(handle_, kProgressSteps, &RunScope::progress, this);
        }
    }
    ~RunScope() {
        if (bounded_)
            sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    bool timedOut() const { return timedOut_; }

private:
    static int progress(void* data) {
        auto* self = static_cast<RunScope*>(data);
        if (std::chrono::steady_clock::now() > self->deadline_)
            self->timedOut_ = true;
        return self->timedOut_ ? 1 : 0;
    }

    sqlite3* handle_;
    PolicyScope policy_;
    bool bounded_;
    bool timedOut_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace

detail::Lease Database::acquire(detail::Form form, const QString& sql) {
    detail::StatementKey key{form, sql};
    detail::Prepared prepared = statements_->take(key);
    if (!prepared.stmt)
        prepared = prepareForm(form, sql);
    return detail::Lease(statements_, std::move(key), std::move(prepared));
}

// Reads and rewrites a statement's text for its form and prepares it under its policy; this
// happens once for a text, while its statement stays in the cache.
detail::Prepared Database::prepareForm(detail::Form form, const QString& sql) {
    using detail::Form;
    const QList<Word> words = wordsOf(sql);
    const QString verb = mainVerb(words).text;
    detail::Prepared prepared;
    QString text = sql;
    if (form == Form::Execute || form == Form::StoredAction) {
        text = skippingKeyBreaks(sql, words);
    } else if (form == Form::Query || form == Form::StoredQuery) {
        // "select * from <table> [where ...] [order by ...]" is updatable: the row id is read along,
        // as the last column so that "order by 1" and the like still mean the table's own columns.
        // A tail that combines or groups rows is not one table's rows, and stays read-only.
        static const QRegularExpression oneTable(
            QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*((where|order)\\b.*?)?[\\s;]*$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QStringList combining{"union", "intersect", "except", "group", "having", "window"};
        const auto m = oneTable.match(sql);
        if (m.hasMatch() && tableExists(m.captured(1))) {
            bool plain = true;
            for (const Word& w : wordsOf(m.captured(2)))
                plain = plain && !(w.depth == 0 && combining.contains(w.text));
            if (plain) {
                prepared.table = m.captured(1);
                text = QStringLiteral("select *, rowid as __rowid__ from %1 %2").arg(prepared.table, m.captured(2));
            }
        }
    }
    {
        PolicyScope scope(policy_, policyOf(form));
        prepared.stmt = prepareOne(db_, text);
    }
    const bool readOnly = sqlite3_stmt_readonly(prepared.stmt);
    if (form == Form::StoredAction) {
        static const QStringList writes{"insert", "update", "delete", "replace"};
        if (!writes.contains(verb) || readOnly) {
            sqlite3_finalize(prepared.stmt);
            throw DbError(QStringLiteral("Egy tárolt műveleti lekérdezés csak sorokat szúrhat be, módosíthat vagy "
                                         "törölhet:\n%1")
                              .arg(sql.trimmed()));
        }
    } else if (form == Form::StoredQuery) {
        static const QStringList reads{"select", "values"};
        if (!reads.contains(verb) || !readOnly) {
            sqlite3_finalize(prepared.stmt);
            throw DbError(QStringLiteral("Egy tárolt lekérdezés csak olvashat az adatbázisból:\n%1").arg(sql.trimmed()));
        }
    }
    static const QStringList schemaVerbs{"create", "drop", "alter"};
    prepared.changesSchema = schemaVerbs.contains(verb);
    return prepared;
}

int Database::run(detail::Form form, const QString& sql, const Params& params, const QString& storedName) {
    checkTransaction();
    detail::Lease lease = acquire(form, sql);
    return runLease(lease, params, storedName);
}

// Runs the leased statement once and leaves it reset, bound to nothing.
int Database::runLease(detail::Lease& lease, const Params& params, const QString& storedName) {
    sqlite3_stmt* stmt = lease.stmt();
    bindAll(db_, stmt, params);
    int rc;
    bool timedOut;
    {
        RunScope scope(db_, policy_, lease.form(), storedQueryTimeLimit_);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        timedOut = scope.timedOut();
    }
    const int changes = sqlite3_stmt_readonly(stmt) ? 0 : sqlite3_changes(db_);
    if (rc != SQLITE_DONE) {
        const QString why = timedOut ? kQueryTooLongText.arg(storedName)
                                     : QStringLiteral("Az SQL utasítás nem futott le: %1\n%2")
                                                     .arg(lastError(db_), QString::fromUtf8(sqlite3_sql(stmt)).trimmed());
        lease.reset();
        throw failure(rc, why, timedOut);
    }
    lease.reset();
    // A changed schema may change what was learnt from a kept statement's text (which table a
    // name is); the statements are prepared anew.
    if (lease.prepared().changesSchema)
        statements_->clear();
    return changes;
}

int Database::execute(const QString& sql, const Params& params) { return run(detail::Form::Execute, sql, params); }

int Database::executeRaw(const QString& sql, const Params& params) { return run(detail::Form::Raw, sql, params); }

int Database::executeStored(const QString& name, const QString& sql, const Params& params) {
    return run(detail::Form::StoredAction, sql, params, name);
}

Statement Database::prepare(const QString& sql) {
    return Statement(*this, std::unique_ptr<detail::Lease>(new detail::Lease(acquire(detail::Form::Execute, sql))));
}

Recordset Database::openRecordset(const QString& sql, const Params& params) { return query(detail::Form::Query, sql, params); }

Recordset Database::openStoredRecordset(const QString& name, const QString& sql, const Params& params) {
    return query(detail::Form::StoredQuery, sql, params, name);
}

Recordset Database::query(detail::Form form, const QString& sql, const Params& params, const QString& storedName) {
    checkTransaction();
    detail::Lease lease = acquire(form, sql);
    sqlite3_stmt* stmt = lease.stmt();
    Recordset rs;
    rs.db_ = this;
    rs.table_ = lease.prepared().table;
    bindAll(db_, stmt, params);
    qint64 bytes = 0;
    int rc;
    bool timedOut;
    {
        RunScope scope(db_, policy_, form, storedQueryTimeLimit_);
        const bool updatable = !rs.table_.isEmpty();
        // Text is kept as SQLite gives it (UTF-8) and converted when it is read.
        rs.texts_ = std::make_shared<Recordset::TextStore>();
        rc = sqlite3_step(stmt);
        // A kept statement is prepared anew by its first step when another connection changed the
        // schema since, so its columns are known only after that step.
        const int n = sqlite3_column_count(stmt);
        const int fields = updatable ? n - 1 : n;
        learnColumns(lease.prepared(), fields);
        rs.cells_.reserve(static_cast<size_t>(lease.prepared().lastCells));
        rs.columns_ = lease.prepared().columns;
        rs.index_ = lease.prepared().columnIndex;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
            if (updatable)
                rs.rowids_.push_back(sqlite3_column_int64(stmt, fields));
            bytes += 64;
            for (int i = 0; i < fields; ++i)
                bytes += rs.readCell(stmt, i);
            ++rs.rowCount_;
            if (bytes > kRecordsetBytes) {
                lease.reset();
                throw DbError(QStringLiteral("A lekérdezés eredménye túl nagy (több mint %1 MB), ezért a program "
                                             "nem olvasta be:\n%2")
                                  .arg(kRecordsetBytes / (1024 * 1024))
                                  .arg(sql.trimmed()));
            }
        }
        timedOut = scope.timedOut();
    }
    if (rc != SQLITE_DONE) {
        const QString why = timedOut ? kQueryTooLongText.arg(storedName)
                                     : QStringLiteral("A lekérdezés nem futott le: %1\n%2").arg(lastError(db_), sql.trimmed());
        lease.reset();
        throw failure(rc, why, timedOut);
    }
    lease.prepared().lastCells = static_cast<qsizetype>(rs.cells_.size());
    lease.reset();
    rs.liveRows_ = rs.rowCount_;
    if (!rs.table_.isEmpty())
        rs.deleted_.assign(static_cast<size_t>(rs.rowCount_), false);
    return rs;
}

Statement::Statement(Database& db, std::unique_ptr<detail::Lease> lease) : db_(&db), lease_(std::move(lease)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::execute(const Params& params) {
    db_->checkTransaction();
    return db_->runLease(*lease_, params, {});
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

Transaction::Transaction(Database& db) : db_(db) {
    db_.checkTransaction();
    const int depth = db_.savepointDepth_ + 1;
    name_ = QStringLiteral("velmo_sp%1").arg(depth);
    // The outermost level takes the write lock at once, waiting for another program's lock as
    // long as the busy timeout allows, so that a save never fails half way for a lock.
    db_.executeRaw(depth == 1 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + name_);
    db_.savepointDepth_ = depth;
}

void Transaction::finish() {
    done_ = true;
    if (--db_.savepointDepth_ == 0)
        db_.transactionLost_ = false;
}

Transaction::~Transaction() {
    if (done_)
        return;
    if (!db_.transactionLost_ && !sqlite3_get_autocommit(db_.db_)) {
        const QString undo = db_.savepointDepth_ == 1 ? QStringLiteral("ROLLBACK")
                                                      : QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name_);
        sqlite3_exec(db_.db_, undo.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    finish();
}

void Transaction::commit() {
    if (done_)
        return;
    try {
        db_.checkTransaction();
        db_.executeRaw(db_.savepointDepth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name_);
    } catch (const DbError&) {
        finish();
        throw;
    }
    finish();
}

} // namespace db
