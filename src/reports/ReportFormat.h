#pragma once

#include "platform/db/Recordset.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringConverter>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <vector>

namespace db {
class Database;
}

// What every report shares: the keys it is built for, its title line, its padded columns, the
// quoting of its file cells, and the way it runs its stored queries and writes its file.
namespace reports {

inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kCrLfTwice = QStringLiteral("\r\n\r\n");
inline const QChar kTab = u'\t';

// The sub-sets a report is built for, read by the report window from the run state.
struct ReportKeys {
    QString fassId;    // "Architecture Subset ID" of the functional reports
    QString fassName;  // shown in the functional titles when not empty
    qint16 passId = 0; // "Physical System ID" of the physical reports
    QString passName;  // shown in the physical titles when not empty
};

// "Functional Viewpoint: <name> - <title>" (or the bare title without a name), CR LF twice.
QString makeFassTitle(const QString& title, const QString& fassName);
// The same with "Physical Viewpoint: ".
QString makePassTitle(const QString& title, const QString& passName);

// The text without leading and trailing blanks, filled with blanks to width characters or cut to
// them; a width below 1 means the trimmed text's own length.
QString padRight(const QString& text, int width);
// The text between double quotes.
QString quoted(const QString& text);
// A column's position in the record set, found by name without regard to case; -1 when it lacks
// it. Loops over many rows find their columns once.
int columnOf(const db::Recordset& rows, const QString& field);
// The current row's value at that position as text: a null, -1 or no current row give an empty text.
QString text(const db::Recordset& rows, int column);
// "(tot. <count><label>", with the empty line before it and after it.
QString totalLine(int count, const QString& label);

// The texts of some columns over every row, read in one pass before a report's lines are built:
// the columns whose texts the lines pad to a width are kept, so that the lines take them from here
// instead of reading (and converting) the fields again; the other columns are only measured (a
// heading's width, the room the report takes) and read again as the lines are built, which for a
// long text costs less than keeping it. A column is a position, -1 for one the record set lacks;
// it and a null read as an empty text. The record set is left on its first row.
class ColumnTexts {
public:
    ColumnTexts(db::Recordset& rows, std::initializer_list<int> kept,
                std::initializer_list<int> measured = {});

    qsizetype rowCount() const { return rows_; }
    // The longest trimmed text of the i-th column given, the kept ones counted first, then the
    // measured ones, and the sum of its texts' lengths.
    int longest(size_t i) const { return longest_[i]; }
    qsizetype total(size_t i) const { return total_[i]; }
    // The i-th kept column's text in a row (from 0), as the record set gave it.
    QStringView at(qsizetype row, size_t i) const { return cells_[static_cast<size_t>(row) * kept_ + i]; }

private:
    QStringView keep(QStringView text); // a copy of text in the store

    // The texts in blocks that never move, so that a growing store copies no text again.
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    char16_t* free_ = nullptr;
    char16_t* end_ = nullptr;
    std::vector<QStringView> cells_; // row after row, column after column
    std::vector<int> longest_;
    std::vector<qsizetype> total_;
    size_t kept_ = 0;
    qsizetype rows_ = 0;
};

// Makes room in out for `more` characters beyond its size, growing by half at least, so that a
// report built in parts moves its text seldom.
void reserveMore(QString& out, qsizetype more);

// A text as padRight(text, width) gives it, appended.
void appendPadded(QString& out, QStringView text, int width);
// Several texts of a row padded so, each followed by a TAB.
struct PaddedColumn {
    size_t column; // its place among the columns of the ColumnTexts
    int width;
};
void appendPaddedColumns(QString& out, const ColumnTexts& texts, qsizetype row,
                         std::initializer_list<PaddedColumn> columns);
// The current row's field appended as it is (text()), or with every CR LF pair turned into one
// blank (a lone CR or LF stays); a null, -1 or no current row append nothing. The field is
// converted into scratch on its way, whose room serves the next.
void appendField(QString& out, const db::Recordset& rows, int column, QString& scratch);
void appendCrLfToBlank(QString& out, const db::Recordset& rows, int column, QString& scratch);

// Runs a stored query with its one parameter. A missing database, query, parameter or a failing
// statement gives an empty record set, and the first such failure is kept in *error. Without
// an error slot (a builder), a query stopped at its time limit is thrown on (DbError::timedOut).
db::Recordset runFassQuery(db::Database* database, const QString& query, const QString& fassId,
                           QString* error = nullptr);
db::Recordset runPassQuery(db::Database* database, const QString& query, qint16 passId,
                           QString* error = nullptr);

// How writing a report file ended.
struct SaveResult {
    enum Status {
        Written,    // the whole report is in the file
        OpenFailed, // the file could not be opened for appending: nothing was written
        Incomplete, // the file was written, but a query could not be run
        WriteFailed, // the file was opened but could not be written whole (a full disk)
    };
    Status status = Written;
    QString path;  // the normalised path that was opened
    QString error; // why: a query's failure (Incomplete), the system's reason (WriteFailed)
};

// How a file cell's text is changed on its way into the file; the changes combine.
enum CellForm : unsigned {
    AsStored = 0,
    DoubledQuotes = 1, // every double quote doubled
    CrLfToBlank = 2,   // every CR LF pair one blank; a lone CR or LF stays
    CommaToBlank = 4,  // every comma a blank
};

// The lines of a report file, appended to the file as they are added, a megabyte at a time, in
// the locale's encoding, every line ending in CR LF. The file is opened for appending when the
// writer starts, so that a file that cannot be opened is known before any query runs; a write
// that fails ends the writing, and close() tells why. (A report reaches its destination through a
// passing file, so a report cut short never shows there.)
class ReportFile {
public:
    // Opens normalizePath(fileName) for appending; a missing file is created.
    explicit ReportFile(const QString& fileName);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool isOpen() const;
    void writeLine(const QString& line);
    // A line of cells between double quotes, joined by ";", written a cell at a time: each cell
    // as its form changes it, then the line's end.
    void cell(QStringView text, unsigned form = AsStored);
    // The current row's field (a null, -1 or no current row give an empty cell).
    void cell(const db::Recordset& rows, int column, unsigned form = AsStored);
    void endRow();
    // Remembers the first failure of a query run while writing.
    QString* errorSlot() { return &error_; }
    // Writes the rest, closes the file and tells how it went.
    SaveResult close();

private:
    char* room(qsizetype bytes); // where the next bytes go, the buffer written out first when full
    void append(QStringView text); // encoded
    void append(const char* bytes, qsizetype size);
    void endLine();
    void writePending();

    QFile file_;
    QString path_;
    QStringEncoder encoder_;
    QByteArray buffer_; // encoded, its first used_ bytes not yet written
    qsizetype used_ = 0;
    QString error_;
    QString failure_; // why a write failed
    bool inRow_ = false;
    QString scratch_; // a number's digits on their way into a cell
};

} // namespace reports
