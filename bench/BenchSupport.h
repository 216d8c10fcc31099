#pragma once

// What the bench programs share beside their scales and platform (BenchScales.h): a database built
// at a scale in a folder of its own, timing a piece of work or another program, and the statements
// and counts run on the current database.

#include "BenchScales.h"
#include "DbBuilder.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// Standard output, for the benches that write through Qt.
inline QTextStream out(stdout);

// The time `work` takes, in milliseconds.
inline double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The median of some times (0 for none).
inline double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

// The median time of `rounds` runs of `work` (given the round, from 0), in milliseconds;
// `prepare`, when given, runs untimed before each round. A bench that times an operation once
// swings with the load of a shared machine; the median of a few rounds does much less.
inline double medianMs(int rounds, const std::function<void(int)>& work,
                       const std::function<void(int)>& prepare = {}) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(rounds));
    for (int round = 0; round < rounds; ++round) {
        if (prepare)
            prepare(round);
        times.push_back(timed([&] { work(round); }));
    }
    return medianOf(std::move(times));
}

// One timed operation in the one form every bench prints:
//   <operation>  <N> ms  (bare SQL <M> ms)
inline void line(const QString& operation, double programMs, double bareMs) {
    out << QStringLiteral("%1  %2 ms  (bare SQL %3 ms)\n")
               .arg(operation, -56)
               .arg(programMs, 0, 'f', 1)
               .arg(bareMs, 0, 'f', 1)
        << Qt::flush;
}

// A second connection to a database file straight through SQLite's C interface, not through the
// program's database layer: the bare time of the same SQL on the same file. Every failure ends the
// bench, since a bare figure of a statement that did not run would mean nothing.
class BareSql {
public:
    explicit BareSql(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail("open");
        sqlite3_busy_timeout(db_, 5000);
        // The files' text columns are declared COLLATE NOCASE, which on the program's connection
        // folds every letter; the same SQL compares alike here only with the same rule.
        db::installTextRules(db_);
    }
    ~BareSql() { sqlite3_close(db_); }
    BareSql(const BareSql&) = delete;
    BareSql& operator=(const BareSql&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs statements that bind nothing (several may stand in the text).
    void exec(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "bare SQL failed: %s\n%s\n", error ? error : "", qPrintable(sql));
            std::exit(1);
        }
    }

    // One statement, prepared once and run for every row of `bindings` (each row's texts bound in
    // order; a statement without parameters takes one empty row). Reads every column of every
    // result row; returns the rows read.
    qint64 run(const QString& sql, const QList<QStringList>& bindings = {QStringList()}) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail(text.constData());
        qint64 rows = 0;
        for (const QStringList& values : bindings) {
            for (int i = 0; i < values.size(); ++i) {
                const QByteArray value = values[i].toUtf8();
                sqlite3_bind_text(stmt, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
            }
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sqlite3_column_text(stmt, c);
            }
            if (rc != SQLITE_DONE)
                fail(text.constData());
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    [[noreturn]] void fail(const char* what) {
        std::fprintf(stderr, "bare SQL failed: %s\n%s\n", sqlite3_errmsg(db_), what);
        std::exit(1);
    }

    sqlite3* db_ = nullptr;
};

// How many times the bare time the program's time is; 0 when the bare time is none.
inline double ratio(double program, double bare) {
    return bare > 0 ? program / bare : 0.0;
}

// Runs the events that wait and the deletions they leave, as the event loop would between two
// actions of a user.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The time another program takes from its start to its end, in milliseconds, reading `input` (a
// file) when one is given. A failure is written out with what the program wrote to its errors.
inline double timedProcess(const QString& program, const QStringList& args, const QString& input = {}) {
    QProcess process;
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    const double ms = timed([&] {
        process.start(program, args);
        process.waitForFinished(-1);
    });
    if (process.exitCode() != 0)
        out << "  " << program << " failed: " << process.readAllStandardError() << "\n";
    return ms;
}

// The sample reference architecture repeated `scale` times, built in a temporary folder that goes
// with this object, and opened as the current database.
class ScaledDatabase {
public:
    ScaledDatabase(int scale, const QString& fileName)
        : path_(dir_.filePath(fileName)), buildMs_(timed([&] { dbbuild::buildDatabase(path_, scale); })) {
        openDatabase(path_);
    }

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }
    // Another file in the same folder.
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // How long building the file took, in milliseconds.
    double buildMs() const { return buildMs_; }

private:
    QTemporaryDir dir_;
    QString path_;
    double buildMs_;
};

// Runs one statement text on the current database as it stands.
inline void exec(const QString& sql) {
    currentDb().executeRaw(sql);
}

// The first column of the first row of `sql` (a count), 0 when it has no row.
inline qint64 count(db::Database& database, const QString& sql) {
    db::Recordset rs = database.openRecordset(sql);
    return rs.eof() ? 0 : rs.field(0).toLongLong();
}

inline qint64 count(const QString& sql) {
    return count(currentDb(), sql);
}

} // namespace bench
