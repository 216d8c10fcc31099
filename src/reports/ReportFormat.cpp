#include "reports/ReportFormat.h"

#include "platform/db/Database.h"
#include "platform/os/Files.h"
#include "shared/Paths.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

#include <cerrno>

namespace reports {

namespace {
QString titled(const QString& viewpoint, const QString& title, const QString& name) {
    if (name.isEmpty())
        return title + kCrLf + kCrLf;
    return viewpoint + name + QStringLiteral(" - ") + title + kCrLf + kCrLf;
}

db::Recordset runQuery(db::Database* database, const QString& query, const QString& parameter,
                       const db::Value& value, QString* error) {
    try {
        if (!database)
            throw db::DbError(QStringLiteral("Nincs megnyitott adatbázis."));
        return database->queryDef(query).bind(parameter, value).openRecordset();
    } catch (const db::DbError& e) {
        // A writer collects the failure and reports it with the file. A builder reports none, so
        // a query stopped at its time limit is thrown on: the user learns which query never ends.
        if (e.timedOut() && !error)
            throw;
        if (error && error->isEmpty())
            *error = e.message();
        return db::Recordset();
    }
}
} // namespace

QString makeFassTitle(const QString& title, const QString& fassName) {
    return titled(QStringLiteral("Functional Viewpoint: "), title, fassName);
}

QString makePassTitle(const QString& title, const QString& passName) {
    return titled(QStringLiteral("Physical Viewpoint: "), title, passName);
}

QString padRight(const QString& text, int width) {
    const QString t = trimBlanks(text);
    const qsizetype w = width >= 1 ? width : t.size();
    if (t.size() >= w)
        return t.left(w);
    // Filled in place: one allocation for the padded text.
    QString out;
    out.reserve(w);
    out.append(t);
    out.resize(w, u' ');
    return out;
}

int maxFieldLen(db::Recordset& rows, const QString& field) {
    const int column = columnOf(rows, field);
    if (column < 0)
        return 0;
    qsizetype longest = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        longest = qMax(longest, trimBlanks(fieldText(rows.field(column))).size());
    rows.moveFirst();
    return static_cast<int>(longest);
}

QString csvField(const QString& text) {
    if (!text.contains(u'"'))
        return text;
    QString out = text;
    out.replace(u'"', QLatin1String("\"\""));
    return out;
}

QString crLfToBlank(const QString& text) {
    if (!text.contains(u'\r'))
        return text; // most texts hold no line break: no search for the pair
    QString out = text;
    out.replace(kCrLf, QStringLiteral(" "));
    return out;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

int columnOf(const db::Recordset& rows, const QString& field) {
    for (int i = 0; i < rows.fieldCount(); ++i)
        if (rows.fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString text(const db::Recordset& rows, int column) {
    if (column < 0 || rows.eof())
        return QString();
    return fieldText(rows.field(column));
}

QString text(const db::Recordset& rows, const QString& field) {
    return text(rows, columnOf(rows, field));
}

QString totalLine(int count, const QString& label) {
    return kCrLf + QStringLiteral("(tot. ") + QString::number(count) + label + kCrLf + kCrLf;
}

db::Recordset runFassQuery(db::Database* database, const QString& query, const QString& fassId,
                           QString* error) {
    return runQuery(database, query, QStringLiteral("Architecture Subset ID"), fassId, error);
}

db::Recordset runPassQuery(db::Database* database, const QString& query, qint16 passId, QString* error) {
    return runQuery(database, query, QStringLiteral("Physical System ID"), static_cast<qlonglong>(passId),
                    error);
}

ReportFile::ReportFile(const QString& fileName) : path_(normalizePath(fileName)) {
    // An empty path names no file: QFile refuses it, as the file system would.
    file_.setFileName(path_);
    // Unbuffered, so that a failed write is known with the system's reason for it.
    if (!path_.isEmpty())
        file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

bool ReportFile::isOpen() const {
    return file_.isOpen();
}

void ReportFile::writeLine(const QString& line) {
    pending_ += line;
    pending_ += kCrLf;
}

void ReportFile::writeQuotedCells(const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            pending_ += u';';
        pending_ += u'"';
        pending_ += cells[i];
        pending_ += u'"';
    }
    pending_ += kCrLf;
}

SaveResult ReportFile::close() {
    SaveResult result;
    result.path = path_;
    if (!file_.isOpen()) {
        result.status = SaveResult::OpenFailed;
        return result;
    }
    const QByteArray bytes = pending_.toLocal8Bit();
    errno = 0;
    const bool written = file_.write(bytes) == bytes.size();
    const int error = errno;
    file_.close();
    if (!written) {
        result.status = SaveResult::WriteFailed;
        result.error = error != 0 ? os::systemReason(error) : file_.errorString();
    } else if (!error_.isEmpty()) {
        result.status = SaveResult::Incomplete;
        result.error = error_;
    }
    return result;
}

SaveResult appendLineToFile(const QString& path, const QString& line) {
    ReportFile file(path);
    if (file.isOpen())
        file.writeLine(line);
    return file.close();
}

} // namespace reports
