#include "reports/ReportFormat.h"

#include "platform/db/Database.h"
#include "platform/os/Files.h"
#include "shared/Paths.h"
#include "shared/Records.h"
#include "shared/TextHelpers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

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

namespace {

// A field's characters without a copy: a text's own, a number's digits put into scratch, nothing
// for a null.
QStringView fieldChars(const db::Recordset& rows, int column, QString& scratch) {
    if (column < 0 || rows.eof())
        return {};
    return rows.text(column, scratch);
}

// The room at the end of out for n more characters, out grown by them.
QChar* grownBy(QString& out, qsizetype n) {
    const qsizetype at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

// The width a text takes padded to width (its trimmed length for a width below 1).
qsizetype paddedWidth(QStringView trimmed, int width) {
    return width >= 1 ? width : trimmed.size();
}

// Writes the trimmed text filled with blanks to w characters, or cut to them; returns the end.
QChar* putPadded(QChar* to, QStringView trimmed, qsizetype w) {
    const qsizetype n = std::min(trimmed.size(), w);
    std::memcpy(to, trimmed.data(), static_cast<size_t>(n) * sizeof(QChar));
    std::fill(to + n, to + w, QChar(u' '));
    return to + w;
}

void appendPaddedText(QString& out, QStringView text, int width) {
    const QStringView t = trimmedBlanks(text);
    const qsizetype w = paddedWidth(t, width);
    putPadded(grownBy(out, w), t, w);
}

// The text with the changes of a cell form, handed to give in pieces; a text without a
// character the form changes goes in whole.
template <class Give> void giveChanged(QStringView text, unsigned form, Give give) {
    if (form == AsStored) {
        give(text);
        return;
    }
    const qsizetype size = text.size();
    const QChar* chars = text.data();
    qsizetype done = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c > u',') // past every character a form changes: most of them
            continue;
        const bool quote = c == u'"' && (form & DoubledQuotes);
        const bool pair = c == u'\r' && (form & CrLfToBlank) && i + 1 < size && chars[i + 1] == u'\n';
        const bool comma = c == u',' && (form & CommaToBlank);
        if (!quote && !pair && !comma)
            continue; // a lone CR stays
        give(text.sliced(done, i - done));
        give(quote ? QStringView(u"\"\"") : QStringView(u" "));
        if (pair)
            ++i; // the LF of the pair
        done = i + 1;
    }
    give(text.sliced(done));
}

void appendChanged(QString& out, QStringView text, unsigned form) {
    giveChanged(text, form, [&out](QStringView piece) { out.append(piece); });
}

// What a report file gathers before it writes it out.
constexpr qsizetype kFilePiece = 1 << 20;

// The locale's encoding, which Qt takes to be UTF-8 on every system but Windows; named so there,
// so that the encoder writes straight into the file's buffer.
constexpr QStringConverter::Encoding kLocaleEncoding =
#ifdef Q_OS_WIN
    QStringConverter::System;
#else
    QStringConverter::Utf8;
#endif

} // namespace

QString padRight(const QString& text, int width) {
    QString out;
    out.reserve(width >= 1 ? width : text.size());
    appendPaddedText(out, text, width);
    return out;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

int columnOf(const db::Recordset& rows, const QString& field) {
    return rows.fieldIndex(field);
}

QString text(const db::Recordset& rows, int column) {
    if (column < 0 || rows.eof())
        return QString();
    return fieldText(rows.field(column));
}

ColumnTexts::ColumnTexts(db::Recordset& rows, std::initializer_list<int> kept,
                         std::initializer_list<int> measured)
    : longest_(kept.size() + measured.size(), 0), total_(kept.size() + measured.size(), 0),
      kept_(kept.size()) {
    cells_.reserve(static_cast<size_t>(rows.recordCount()) * kept_);
    QString scratch;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        size_t i = 0;
        for (int column : kept) {
            QStringView t;
            if (column >= 0) {
                t = keep(rows.text(column, scratch));
                longest_[i] = std::max(longest_[i], static_cast<int>(trimmedBlanks(t).size()));
                total_[i] += t.size();
            }
            cells_.push_back(t);
            ++i;
        }
        for (int column : measured) {
            if (column >= 0) {
                const QStringView t = rows.text(column, scratch);
                longest_[i] = std::max(longest_[i], static_cast<int>(trimmedBlanks(t).size()));
                total_[i] += t.size();
            }
            ++i;
        }
        ++rows_;
    }
    rows.moveFirst();
}

QStringView ColumnTexts::keep(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0)
        return {};
    if (end_ - free_ < n) {
        constexpr qsizetype kBlock = 64 * 1024; // characters
        const qsizetype size = std::max(n, kBlock);
        blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(size)));
        free_ = blocks_.back().get();
        end_ = free_ + size;
    }
    std::memcpy(free_, text.utf16(), static_cast<size_t>(n) * sizeof(char16_t));
    const QStringView kept(free_, n);
    free_ += n;
    return kept;
}

void reserveMore(QString& out, qsizetype more) {
    const qsizetype needed = out.size() + more;
    if (needed > out.capacity())
        out.reserve(std::max(needed, out.capacity() + out.capacity() / 2));
}

void appendPadded(QString& out, QStringView text, int width) {
    appendPaddedText(out, text, width);
}

void appendPaddedColumns(QString& out, const ColumnTexts& texts, qsizetype row,
                         std::initializer_list<PaddedColumn> columns) {
    // The row's columns take their widths and a TAB each: room for them all at once.
    qsizetype room = 0;
    for (const PaddedColumn& c : columns)
        room += paddedWidth(trimmedBlanks(texts.at(row, c.column)), c.width) + 1;
    QChar* to = grownBy(out, room);
    for (const PaddedColumn& c : columns) {
        const QStringView t = trimmedBlanks(texts.at(row, c.column));
        to = putPadded(to, t, paddedWidth(t, c.width));
        *to++ = kTab;
    }
}

void appendField(QString& out, const db::Recordset& rows, int column, QString& scratch) {
    out.append(fieldChars(rows, column, scratch));
}

void appendCrLfToBlank(QString& out, const db::Recordset& rows, int column, QString& scratch) {
    appendChanged(out, fieldChars(rows, column, scratch), CrLfToBlank);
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

ReportFile::ReportFile(const QString& fileName)
    : path_(normalizePath(fileName)), encoder_(kLocaleEncoding, QStringConverter::Flag::Stateless) {
    // An empty path names no file: QFile refuses it, as the file system would.
    file_.setFileName(path_);
    // Unbuffered, so that a failed write is known with the system's reason for it.
    if (!path_.isEmpty() && file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        buffer_.resize(kFilePiece + 64 * 1024);
}

bool ReportFile::isOpen() const {
    return file_.isOpen();
}

char* ReportFile::room(qsizetype bytes) {
    if (used_ + bytes > buffer_.size()) {
        writePending();
        if (bytes > buffer_.size())
            buffer_.resize(bytes);
    }
    return buffer_.data() + used_;
}

void ReportFile::append(QStringView text) {
    char* end = encoder_.appendToBuffer(room(encoder_.requiredSpace(text.size())), text);
    used_ = end - buffer_.constData();
}

void ReportFile::append(const char* bytes, qsizetype size) {
    std::memcpy(room(size), bytes, static_cast<size_t>(size));
    used_ += size;
}

void ReportFile::endLine() {
    append("\r\n", 2);
    if (used_ >= kFilePiece)
        writePending();
}

void ReportFile::writePending() {
    const qsizetype size = std::exchange(used_, 0);
    if (size == 0 || !failure_.isEmpty() || !file_.isOpen())
        return;
    errno = 0;
    if (file_.write(buffer_.constData(), size) != size) {
        const int error = errno;
        failure_ = error != 0 ? os::systemReason(error) : file_.errorString();
        if (failure_.isEmpty())
            failure_ = QStringLiteral("?");
    }
}

void ReportFile::writeLine(const QString& line) {
    append(line);
    endLine();
}

void ReportFile::cell(QStringView text, unsigned form) {
    append(inRow_ ? ";\"" : "\"", inRow_ ? 2 : 1);
    inRow_ = true;
    giveChanged(text, form, [this](QStringView piece) { append(piece); });
    append("\"", 1);
}

void ReportFile::cell(const db::Recordset& rows, int column, unsigned form) {
    cell(fieldChars(rows, column, scratch_), form);
}

void ReportFile::endRow() {
    inRow_ = false;
    endLine();
}

SaveResult ReportFile::close() {
    SaveResult result;
    result.path = path_;
    if (!file_.isOpen()) {
        result.status = SaveResult::OpenFailed;
        return result;
    }
    writePending();
    file_.close();
    if (!failure_.isEmpty()) {
        result.status = SaveResult::WriteFailed;
        result.error = failure_;
    } else if (!error_.isEmpty()) {
        result.status = SaveResult::Incomplete;
        result.error = error_;
    }
    return result;
}

} // namespace reports
