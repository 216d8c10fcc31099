#pragma once

// What the benches of the functional steps share beside BenchSupport.h: the stored queries as the
// bare connection runs them, the saves' statements run bare, and a look at the statements the
// program runs while an operation is timed (BENCH_TRACE=1 writes them to the errors, counted by
// text), which is how the bare figures were made to do the same SQL work.

#include "BenchSupport.h"
#include "shared/SubsetStatus.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace bench {

// The first column of the first row of `sql` on the bare connection, as text.
inline QString bareText(BareSql& bare, const QString& sql, const QStringList& values = {}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(bare.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare SQL failed: %s\n", sqlite3_errmsg(bare.handle()));
        std::exit(1);
    }
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
    }
    QString text;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return text;
}

// The SQL of a stored query read straight from the file, each "{Parameter}" made "?N" by the
// parameter's place in the query's declaration, as the program binds them.
inline QString storedSql(BareSql& bare, const QString& name) {
    const QString declared =
        bareText(bare, QStringLiteral("select parameters from StoredQuery where name = ?"), {name});
    QStringList parameters;
    for (const QString& declaration : declared.split(u';', Qt::SkipEmptyParts)) {
        const QString d = declaration.trimmed();
        const qsizetype blank = d.lastIndexOf(u' ');
        parameters << (blank > 0 ? d.left(blank).trimmed() : d).toLower();
    }
    QString sql = bareText(bare, QStringLiteral("select sqlText from StoredQuery where name = ?"), {name});
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
    QString out;
    qsizetype last = 0;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(last, m.capturedStart() - last) +
               QStringLiteral("?%1").arg(parameters.indexOf(m.captured(1).toLower()) + 1);
        last = m.capturedEnd();
    }
    return out + sql.mid(last);
}

// The stored queries of the consistency check, in its order.
inline const QStringList kConsistencyQueries{"qryFwithoutDF",
                                             "qryDSwithoutDF",
                                             "qryTwithoutDF",
                                             "qryAwithouDF",
                                             "qryMissingFunctUnderDF",
                                             "qryMissingDStoresUnderDF",
                                             "qryMissTerminatorsUnderDF",
                                             "qryMissActorsUnderDF",
                                             "qryFCountDFOne",
                                             "qryDCountDFOne"};

// Sub-set "HALF" at status 7: every other function, data store, actor and data flow, no
// terminator (a finding for most elements).
inline void makeHalfSubset() {
    exec("insert into ArchitectureSubset values ('HALF', 'Half', '', 7)");
    exec("insert into RelationArchitectureFunction select 'HALF', functionID from \"Function\" where rowid % "
         "2 = 0");
    exec("insert into RelationArchitectureDatastore select 'HALF', datastoreID from Datastore where rowid % "
         "2 = 0");
    exec("insert into RelationArchitectureActor select 'HALF', actorID from Actor where rowid % 2 = 0");
    exec("insert into RelationArchitectureDataflow select 'HALF', dataflowID from Dataflow where dataflowID "
         "% 2 = 0");
}

// A list bound as one JSON text, as the saves bind it.
inline QString jsonList(const QStringList& values) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

// The status check before a step's save and the transaction of the save: `statements` (each with
// its values), then the status read and raised, as the step does.
struct Statement {
    QString sql;
    QStringList values;
};
inline void bareSave(BareSql& bare, const QString& fassId, const QList<Statement>& statements, int raiseTo) {
    const QString status =
        QStringLiteral(" select status  FROM ArchitectureSubset   where architectureSubsetID = ? ");
    bare.run(status, {{fassId}});
    bare.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const Statement& s : statements)
        bare.run(s.sql, {s.values});
    bare.run(status, {{fassId}});
    bare.run(
        QStringLiteral("update or ignore ArchitectureSubset set status = ? where architectureSubsetID = ? "
                       "and status < ?1"),
        {{QString::number(raiseTo), fassId}});
    bare.exec(QStringLiteral("COMMIT"));
}

// A step's save as the step makes it, without its window: the check that the sub-set is still
// there, then `save` in one transaction.
inline void stepSave(const QString& fassId, const std::function<void(db::Database&)>& save) {
    db::Database& database = currentDb();
    if (architectureSubsetStatus(database, fassId) < 0)
        std::exit(1);
    db::Transaction transaction(database);
    save(database);
    transaction.commit();
}

// The statements the program's own connection runs, counted by text, while a trace is on.
class StatementTrace {
public:
    StatementTrace() : on_(qEnvironmentVariableIntValue("BENCH_TRACE") == 1) {
        if (on_)
            sqlite3_trace_v2(currentDb().handle(), SQLITE_TRACE_STMT, &StatementTrace::seen, this);
    }
    ~StatementTrace() {
        if (!on_)
            return;
        sqlite3_trace_v2(currentDb().handle(), 0, nullptr, nullptr);
        std::vector<std::pair<QString, int>> sorted(counts_.begin(), counts_.end());
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second > b.second; });
        for (const auto& [sql, n] : sorted)
            std::fprintf(stderr, "    %6d x %s\n", n, qPrintable(sql.simplified().left(160)));
    }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

private:
    static int seen(unsigned, void* self, void* stmt, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        ++static_cast<StatementTrace*>(self)->counts_[QString::fromUtf8(sql ? sql : "")];
        return 0;
    }
    bool on_;
    std::map<QString, int> counts_;
};

// Times `work` on the program's side (with the statement trace when asked for) and `bareWork` on
// the bare connection, and prints the one line.
inline void compare(const QString& operation, const std::function<void()>& work,
                    const std::function<void()>& bareWork) {
    double programMs = 0;
    {
        if (qEnvironmentVariableIntValue("BENCH_TRACE") == 1)
            std::fprintf(stderr, "  %s:\n", qPrintable(operation));
        StatementTrace trace;
        programMs = timed(work);
    }
    line(operation, programMs, bareWork ? timed(bareWork) : 0.0);
}

// The statement trace of an operation timed in rounds: on for the first round only (with the
// operation's heading), so that it counts the statements of one run.
inline std::optional<StatementTrace> firstRoundTrace(int round, const QString& operation) {
    if (round > 0)
        return std::nullopt;
    if (qEnvironmentVariableIntValue("BENCH_TRACE") == 1)
        std::fprintf(stderr, "  %s:\n", qPrintable(operation));
    return std::optional<StatementTrace>(std::in_place);
}

// How many times a step's opening is timed on each side.
constexpr int kOpenRounds = 5;

// Times a step's opening `kOpenRounds` times beside its bare reads and prints the medians: a single
// opening swings with the machine's load. `open` opens the step, `closeUnsaved` closes it without
// saving between the rounds; the last opening stays.
inline void compareOpen(const QString& operation, const std::function<void()>& open,
                        const std::function<void()>& closeUnsaved, const std::function<void()>& bareWork) {
    std::vector<double> programTimes;
    for (int round = 0; round < kOpenRounds; ++round) {
        if (round > 0)
            closeUnsaved();
        const std::optional<StatementTrace> trace = firstRoundTrace(round, operation);
        programTimes.push_back(timed(open));
    }
    line(operation, medianOf(programTimes), medianMs(kOpenRounds, [&](int) { bareWork(); }));
}

// How many times a save that can run again on the same rows is timed on each side.
constexpr int kSaveRounds = 5;

// Times a save beside its bare form on the same rows: a save changes the rows it is timed on, so
// the bare save runs first, then the sub-set's rows of `tables` and its status are put back as they
// were, and the program's save runs from there. A save that can run again on the same rows runs
// `rounds` times on each side, every time from the rows as they were, and the line gives the
// medians: a save of a few milliseconds is mostly its commit's flush to the disk, which swings
// from run to run. The program's save runs last, so that its rows stay.
inline void compareSave(const QString& operation, BareSql& bare, const QString& fassId,
                        const QStringList& tables, const std::function<void()>& work,
                        const std::function<void()>& bareWork, int rounds = 1) {
    for (const QString& table : tables) {
        bare.exec(
            QStringLiteral("create temp table if not exists \"snap_%1\" as select * from \"%1\" where 0; "
                           "delete from \"snap_%1\"")
                .arg(table));
        bare.run(QStringLiteral("insert into \"snap_%1\" select * from \"%1\" where architectureSubsetID = ?")
                     .arg(table),
                 {{fassId}});
    }
    const QString status =
        bareText(bare, QStringLiteral("select status from ArchitectureSubset where architectureSubsetID = ?"),
                 {fassId});
    const auto restore = [&] {
        bare.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString& table : tables) {
            bare.run(QStringLiteral("delete from \"%1\" where architectureSubsetID = ?").arg(table), {{fassId}});
            bare.exec(QStringLiteral("insert into \"%1\" select * from \"snap_%1\"").arg(table));
        }
        bare.run(QStringLiteral("update ArchitectureSubset set status = ? where architectureSubsetID = ?"),
                 {{status, fassId}});
        bare.exec(QStringLiteral("COMMIT"));
    };
    std::vector<double> bareTimes, programTimes;
    for (int round = 0; round < rounds; ++round) {
        if (round > 0)
            restore();
        // A write on one connection makes the other read its pages anew: the bare save starts after
        // one (this no-op write), as the program's save starts after the bare restore.
        currentDb().executeRaw(
            QStringLiteral("update ArchitectureSubset set status = status where architectureSubsetID = ?"),
            {fassId});
        bareTimes.push_back(timed(bareWork));
        restore();
        const std::optional<StatementTrace> trace = firstRoundTrace(round, operation);
        programTimes.push_back(timed(work));
    }
    line(operation, medianOf(programTimes), medianOf(bareTimes));
}

} // namespace bench
