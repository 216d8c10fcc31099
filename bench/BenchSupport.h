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

#include <functional>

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
