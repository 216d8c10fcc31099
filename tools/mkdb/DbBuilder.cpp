/*
 * Fills a new database inside one transaction: two scripts are split into statements and run,
 * query files become rows of StoredQuery, and a scale above 1 then multiplies the reference rows.
 * The steps share only the open database, so each relies on what the earlier ones stored in it. An
 * exception from any step leaves before the commit.
 */
#include "DbBuilder.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace dbbuild {

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

void runScript(db::Database& database, const QString& path) {
    for (const QString& statement : splitStatements(readText(path)))
        database.executeRaw(statement);
}

// A query file holds blocks:
//   -- query: qryName
//   -- param: Parameter Name TEXT
//   SELECT ... {Parameter Name} ...;
void loadQueries(db::Database& database, const QString& path) {
    QString name, body;
    QStringList params;
    // Stores the block collected so far and resets the state for the next one. Without a name it
    // does nothing, so the first header can call it safely before any block exists.
    auto flush = [&] {
        if (name.isEmpty())
            return;
        // Trailing semicolons go, then the space before them: "SELECT 1 ;" is stored as "SELECT
        // 1".
        QString sql = body.trimmed();
        while (sql.endsWith(u';'))
            sql.chop(1);
        database.executeRaw(QStringLiteral("INSERT INTO StoredQuery (name, parameters, sqlText) VALUES (?, ?, ?)"),
                            {name, params.join(QStringLiteral("; ")), sql.trimmed()});
        name.clear();
        body.clear();
        params.clear();
    };
    for (const QString& line : readText(path).split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("-- query:"))) {
            flush();
            name = t.mid(9).trimmed();
        } else if (t.startsWith(QLatin1String("-- param:"))) {
            params << t.mid(9).trimmed();
        } else if (t.startsWith(QLatin1String("--"))) {
            // This test must come after the two header tests, which also start with "--". Only
            // whole-line comments are dropped; one that follows SQL on its line stays in the
            // stored text.
            continue;
        } else if (!name.isEmpty()) {
            body += line + u'\n';
        }
    }
    // No header follows the last block, so it has to be stored here.
    flush();
}

// Copies of the reference tables under fresh keys: every key and every end point is renamed
// with scaledId, every name gets the copy's number.
void scaleReference(db::Database& database, int scale) {
    struct Table {
        const char* name;
        QStringList idColumns;
        QStringList nameColumns;
    };
    // Tables whose keys others carry come first, as with FunctionalArea, FunctionalSubArea and
    // Function. Columns in neither list are copied unchanged, except dataflowID, which is handled
    // in the loop.
    const std::vector<Table> tables = {
        {"UserNeedGroup", {"groupID"}, {"name"}},
        {"UserNeedService", {"serviceID"}, {"name"}},
        {"UserNeedTopic", {"topicID"}, {"name"}},
        {"UserNeed", {"userNeedID"}, {}},
        {"FunctionalArea", {"functionalAreaID"}, {"name"}},
        {"FunctionalSubArea", {"subAreaID", "functionalAreaID"}, {"name"}},
        {"Function", {"functionID", "subAreaID"}, {"name"}},
        {"RelationUserNeedFunction", {"functionID", "userNeedID"}, {}},
        {"Datastore", {"datastoreID"}, {"name"}},
        {"Terminator", {"terminatorID"}, {"name"}},
        {"Actor", {"actorID"}, {"name"}},
        {"Dataflow", {"parentID", "targetID"}, {"name"}},
    };
    for (const Table& t : tables) {
        db::Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(t.name));
        QStringList columns;
        for (int i = 0; i < rs.fieldCount(); ++i)
            columns << QStringLiteral("\"%1\"").arg(rs.fieldName(i));
        // The placeholders follow the recordset's column order, so the values below must be
        // appended in that same order.
        const QString insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(t.name, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        // The loaded rows count as copy 1, so a scale of 3 adds copies 2 and 3.
        for (int copy = 2; copy <= scale; ++copy) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                db::Params values;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QString column = rs.fieldName(i);
                    db::Value v = rs.field(i);
                    // A null reference stays null instead of becoming a made-up key.
                    if (t.idColumns.contains(column, Qt::CaseInsensitive) && !v.isNull())
                        v = scaledId(v.toString(), copy);
                    else if (t.nameColumns.contains(column, Qt::CaseInsensitive) && !v.isNull())
                        v = QStringLiteral("%1 (%2)").arg(v.toString()).arg(copy);
                    else if (column.compare(QLatin1String("dataflowID"), Qt::CaseInsensitive) == 0)
                        v = v.toLongLong() + static_cast<qlonglong>(copy) * 100000;
                    values << v;
                }
                database.executeRaw(insert, values);
            }
        }
    }
}

} // namespace

// Scans once, tracking whether it is inside single quotes. A doubled quote flips the flag twice,
// so 'it''s; ok' stays whole. Double quotes and block comments get no special treatment.
QStringList splitStatements(const QString& script) {
    QStringList out;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!inQuote && c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            while (i < script.size() && script[i] != u'\n')
                ++i;
            // The skip loop stops on the line break and the outer loop steps over it, so one is
            // added here to keep the words on either side apart.
            current += u'\n';
            continue;
        }
        if (c == u'\'')
            inQuote = !inQuote;
        if (c == u';' && !inQuote) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement may lack its semicolon.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// The result depends only on the id and copy number, so a key and the references to it still match
// after renaming. D numbers below 1000 keep the copies apart.
QString scaledId(const QString& id, int copy) {
    static const QRegularExpression datastore(QStringLiteral("^D(\\d+)$"));
    const auto m = datastore.match(id);
    if (m.hasMatch())
        return QStringLiteral("D%1").arg(m.captured(1).toLongLong() + static_cast<qlonglong>(copy) * 1000);
    QStringList parts = id.split(u'.');
    // Only the first part changes, so dotted prefixes survive: in copy 2, "F1.2" becomes "F1_2.2",
    // still the start of "F1_2.2.3".
    parts[0] += QStringLiteral("_%1").arg(copy);
    return parts.join(u'.');
}

void buildDatabase(const QString& path, int scale, const QString& sourceDir) {
    auto database = db::Database::create(path);
    db::Transaction tx(*database);
    runScript(*database, sourceDir + QStringLiteral("/schema.sql"));
    runScript(*database, sourceDir + QStringLiteral("/reference.sql"));
    const QDir queries(sourceDir + QStringLiteral("/queries"));
    // Sorting by name makes the insertion order repeatable. A missing folder yields an empty list,
    // hence no queries and no error.
    for (const QString& file : queries.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        loadQueries(*database, queries.filePath(file));
    if (scale > 1)
        scaleReference(*database, scale);
    tx.commit();
}

} // namespace dbbuild
