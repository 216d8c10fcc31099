#pragma once

#include "platform/db/Recordset.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// What every report shares: the keys it is built for, its title line, its padded columns, the
// quoting of its file cells, and the way it runs its stored queries and writes its file.
namespace reports {

inline const QString kCrLf = QStringLiteral("\r\n");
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
// The longest trimmed value of field over every row (a null counts as empty); 0 for a field the
// record set lacks or for no rows. It reads every row and leaves the record set on its first.
int maxFieldLen(db::Recordset& rows, const QString& field);
// The text with every double quote doubled, for a quoted file cell.
QString csvField(const QString& text);
// Every CR LF pair turned into one blank; a lone CR or LF stays.
QString crLfToBlank(const QString& text);
// The text between double quotes.
QString quoted(const QString& text);
// A column's position in the record set, found by name without regard to case; -1 when it lacks
// it. Loops over many rows find their columns once.
int columnOf(const db::Recordset& rows, const QString& field);
// The current row's value at that position as text: a null, -1 or no current row give an empty text.
QString text(const db::Recordset& rows, int column);
// The same by the column's name.
QString text(const db::Recordset& rows, const QString& field);
// "(tot. <count><label>", with the empty line before it and after it.
QString totalLine(int count, const QString& label);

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

// The lines of a report file, appended to the file in one write when the file is closed. The file
// is opened for appending when the writer starts, so that a file that cannot be opened is known
// before any query runs. Text is written in the locale's encoding, every line ending in CR LF.
class ReportFile {
public:
    // Opens normalizePath(fileName) for appending; a missing file is created.
    explicit ReportFile(const QString& fileName);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool isOpen() const;
    void writeLine(const QString& line);
    // Cells between double quotes, joined by ";".
    void writeQuotedCells(const QStringList& cells);
    // Remembers the first failure of a query run while writing.
    QString* errorSlot() { return &error_; }
    // Writes what was added, closes the file and tells how it went.
    SaveResult close();

private:
    QFile file_;
    QString path_;
    QString pending_;
    QString error_;
};

// Appends one line to a file, as the all-selected report writes its section lines.
SaveResult appendLineToFile(const QString& path, const QString& line);

} // namespace reports
