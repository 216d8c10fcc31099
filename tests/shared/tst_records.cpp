/*
 * Checks the record helpers on a small Probe table: reading one field, deleting rows up to a limit
 * or altogether, and binding a whole list as a single parameter. The deletion tests place three
 * kinds of obstacle in the way. A trigger can refuse a single row, which is then passed over and,
 * by deleteAllRecords(), reported at the end. A trigger that rolls back the transaction, or a file
 * size limit that makes writing fail, must instead stop the deletion with every row still there.
 */
#include "common/TestSupport.h"
#include "shared/DatabaseSession.h"
#include "shared/Records.h"

#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

// A full file system for as long as it lives: no file may grow past a few bytes, so the first
// page written to the rollback journal fails.
class FullFileSystem {
public:
    FullFileSystem() {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored the write fails with an error instead, which the database can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. The hard limit keeps its old value, since an ordinary
        // process could not raise it again in the destructor.
        const rlimit tiny{8, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    // The limit holds for the entire process, including a log file the test run may be writing, so
    // an object of this class should live only as long as the failing call needs.
    ~FullFileSystem() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

} // namespace

// Every test works on a fresh database with one probe table of its own.
class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readFieldAndClose_data();
    void readFieldAndClose();
    void readFieldAndCloseAtTheEnd();
    void deleteRecords_data();
    void deleteRecords();
    void deleteRecordsWithAFailingQuery();
    void deleteAllRecords_data();
    void deleteAllRecords();
    void deletionEndedByTheDatabaseKeepsEveryRow_data();
    void deletionEndedByTheDatabaseKeepsEveryRow();
    void boundListReadsBackAsGiven_data();
    void boundListReadsBackAsGiven();

private:
    // Writes rows with the ids 1 to rows and the texts "row 1", "row 2" and so on; the ids in
    // locked are refused on deletion.
    void fillProbe(int rows, const QList<int>& locked = {});
    std::unique_ptr<TestDatabase> db_;
};

void TestRecords::init() {
    db_ = std::make_unique<TestDatabase>();
    db_->exec("CREATE TABLE Probe (id INTEGER PRIMARY KEY, txt TEXT COLLATE NOCASE, num REAL, locked INTEGER "
              "DEFAULT 0)");
    // A row the database refuses to delete, as a row locked by someone else would be.
    db_->exec("CREATE TRIGGER Probe_locked BEFORE DELETE ON Probe WHEN old.locked = 1 "
              "BEGIN SELECT RAISE(ABORT, 'row is locked'); END");
}

void TestRecords::cleanup() {
    db_.reset();
}

void TestRecords::fillProbe(int rows, const QList<int>& locked) {
    for (int id = 1; id <= rows; ++id)
        db_->exec("INSERT INTO Probe (id, txt, locked) VALUES (?, ?, ?)",
                  {id, QString("row %1").arg(id), locked.contains(id) ? 1 : 0});
}

void TestRecords::readFieldAndClose_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    // The different last letter shows that the 255th character is still there and the text was not
    // cut.
    const QString s255 = QString(254, u'x') + u'Z';
    // The B is the 252nd character, the last one to survive the cut; a cut one place earlier or
    // later would show. With the three dots the result is again 255 long.
    const QString s300 = QString(251, u'a') + u'B' + QString(48, u'c');
    QTest::newRow("exactly 255 characters come back whole") << QVariant(s255) << "txt" << s255;
    QTest::newRow("256 characters: 252 and dots")
        << QVariant(s255 + u'!') << "txt" << QString(252, u'x') + "...";
    QTest::newRow("300 characters: 252 and dots")
        << QVariant(s300) << "txt" << QString(251, u'a') + u'B' + "...";
    QTest::newRow("a null is an empty text") << QVariant() << "txt"
                                             << "";
    QTest::newRow("field found without regard to case") << QVariant("Árvíz") << "TXT"
                                                        << "Árvíz";
    QTest::newRow("a missing field is an empty text") << QVariant("x") << "nosuchfield"
                                                      << "";
    QTest::newRow("a whole number in decimal") << QVariant(qlonglong(4711)) << "id"
                                               << "4711";
}

void TestRecords::readFieldAndClose() {
    QFETCH(QVariant, stored);
    QFETCH(QString, column);
    QFETCH(QString, expected);

    // When the id column is read, the stored value becomes the key itself and txt stays null;
    // otherwise the value goes into txt and the key is simply 1.
    const qlonglong id = column == "id" ? stored.toLongLong() : 1;
    db_->exec("INSERT INTO Probe (id, txt) VALUES (?, ?)", {id, column == "id" ? QVariant() : stored});
    db::Recordset rs = currentDb().openRecordset("select * from Probe");
    QCOMPARE(::readFieldAndClose(rs, column), expected);
    QVERIFY(rs.eof()); // closed
    QCOMPARE(rs.recordCount(), 0);
}

void TestRecords::readFieldAndCloseAtTheEnd() {
    fillProbe(1);
    db::Recordset rs = currentDb().openRecordset("select txt from Probe");
    // Steps past the only row. Reading there must give an empty text, not an error, just as for a
    // query that finds nothing.
    rs.moveNext();
    QCOMPARE(::readFieldAndClose(rs, "txt"), QString());
    QCOMPARE(
        ::readFieldAndClose(currentDb().openRecordset("select txt from Probe where id = ?", {99}), "txt"),
        QString());
}

void TestRecords::deleteRecords_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("locked");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<int>("deleted");
    // The limit goes down by the rows tried, not by the rows deleted, which is why it is checked
    // separately from the returned number.
    QTest::addColumn<int>("countLeft"); // the caller's variable afterwards
    QTest::addColumn<QList<int>>("rowsLeft");

    const QString all = " select * from Probe ";
    QTest::newRow("limit 2 of five rows") << 5 << QList<int>{} << all << 2 << 2 << 0 << QList<int>{3, 4, 5};
    QTest::newRow("limit 0 deletes nothing")
        << 5 << QList<int>{} << all << 0 << 0 << 0 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("limit above the rows") << 5 << QList<int>{} << all << 9999 << 5 << 9994 << QList<int>{};
    // Three rows are tried and one is refused: 2 are deleted, and 9999 - 3 = 9996 remain of the
    // limit.
    QTest::newRow("a locked row is skipped but counted")
        << 3 << QList<int>{2} << all << 9999 << 2 << 9996 << QList<int>{2};
    // Rows 1 and 2 are refused and row 3 is deleted, which uses up the limit of 3; row 4 is not
    // reached although it could be deleted.
    QTest::newRow("locked rows use up the limit")
        << 4 << QList<int>{1, 2} << all << 3 << 1 << 0 << QList<int>{1, 2, 4};
    // The statement comes with blanks and a line break, and in the next row with a closing
    // semicolon; both forms have to be accepted.
    QTest::newRow("only the rows selected") << 5 << QList<int>{} << " select * from Probe \r\n where id >= 4 "
                                            << 9999 << 2 << 9997 << QList<int>{1, 2, 3};
    QTest::newRow("a closing semicolon")
        << 3 << QList<int>{} << " select * from  Probe ; " << 9999 << 3 << 9996 << QList<int>{};
    QTest::newRow("no rows") << 0 << QList<int>{} << all << 9999 << 0 << 9999 << QList<int>{};
}

void TestRecords::deleteRecords() {
    QFETCH(int, rows);
    QFETCH(QList<int>, locked);
    QFETCH(QString, sql);
    QFETCH(int, maxCount);
    QFETCH(int, deleted);
    QFETCH(int, countLeft);
    QFETCH(QList<int>, rowsLeft);

    fillProbe(rows, locked);
    // A variable of its own, because deleteRecords() lowers the limit it is given.
    int limit = maxCount;
    QCOMPARE(::deleteRecords(sql, limit), deleted);
    QCOMPARE(limit, countLeft);

    QList<int> left;
    db::Recordset rs = currentDb().openRecordset("select id from Probe order by id");
    for (; !rs.eof(); rs.moveNext())
        left << rs.field(0).toInt();
    QCOMPARE(left, rowsLeft);
}

void TestRecords::deleteRecordsWithAFailingQuery() {
    int limit = 9999;
    QVERIFY_THROWS_EXCEPTION(db::DbError, ::deleteRecords(" select * from NoSuchTable ", limit));
    // The query failed before any row was tried, so the caller's limit must be unchanged.
    QCOMPARE(limit, 9999);

    // A bound value selects the rows; a caller that keeps no count passes the limit itself.
    fillProbe(3);
    // "ROW 2" finds "row 2" because the column was created with COLLATE NOCASE.
    QCOMPARE(::deleteRecords(" select * from Probe where txt = ? ", 9999, {"ROW 2"}), 1);
    QCOMPARE(db_->count("select count(*) from Probe"), 2);

    resetRunState();
    QVERIFY_THROWS_EXCEPTION(db::DbError, ::deleteRecords(" select * from Probe ", limit));
}

void TestRecords::deleteAllRecords_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lockedRow"); // 0: none
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<bool>("fails");

    const QString all = " select * from Probe ";
    QTest::newRow("no rows") << 0 << 0 << all << 0 << false;
    // The row numbers sit at and just above the batch size, where an error in repeating or ending
    // the batches would show.
    QTest::newRow("exactly one batch") << kDeleteBatch << 0 << all << 0 << false;
    QTest::newRow("more rows than one batch") << kDeleteBatch + 2 << 0 << all << 0 << false;
    QTest::newRow("only the rows selected")
        << kDeleteBatch + 2 << 0 << " select * from Probe where id > 5 " << 5 << false;
    QTest::newRow("a row that stays fails it") << 20 << 7 << all << 1 << true;
    // The refused row lies after a full batch, so it must be noticed in a later round too, and
    // must not keep the rounds going for ever.
    QTest::newRow("a row that stays beyond the first batch")
        << kDeleteBatch + 2 << kDeleteBatch + 1 << all << 1 << true;
}

void TestRecords::deleteAllRecords() {
    QFETCH(int, rows);
    QFETCH(int, lockedRow);
    QFETCH(QString, sql);
    QFETCH(int, rowsLeft);
    QFETCH(bool, fails);

    // One statement for the many rows; the loop of fillProbe would take long.
    db_->exec("WITH RECURSIVE n(i) AS (SELECT 1 WHERE ? > 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "INSERT INTO Probe (id, txt, locked) SELECT i, 'row ' || i, i = ? FROM n",
              {rows, rows, lockedRow});
    // Makes sure the table was filled as intended. With rows = 0 the condition on the first SELECT
    // keeps the recursion from starting; otherwise it would give one row. A lockedRow of 0 equals
    // no id, so nothing is locked.
    QCOMPARE(db_->count("select count(*) from Probe"), rows);

    if (fails) {
        // Caught by hand because the text of the error is checked as well: it has to begin with
        // the number of rows that stayed.
        try {
            ::deleteAllRecords(sql);
            QFAIL("a row that cannot be deleted went unreported");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("1 sor nem törölhető:\n")),
                     qPrintable(e.message()));
        }
    } else {
        ::deleteAllRecords(sql);
    }
    // Also checked after a failure: the refused row alone remains, so the error does not bring
    // back the rows that could be deleted.
    QCOMPARE(db_->count("select count(*) from Probe"), rowsLeft);
}

// A delete that the database answers by rolling the whole transaction back (a full disk; here a
// trigger's RAISE(ROLLBACK) stands in for it) is not passed over like a refused row: the rows
// after it would be deleted outside any transaction and kept.
void TestRecords::deletionEndedByTheDatabaseKeepsEveryRow_data() {
    QTest::addColumn<bool>("callerTransaction");
    QTest::addColumn<bool>("fullDisk"); // else a trigger's RAISE(ROLLBACK) at the third row
    QTest::newRow("rolled back mid-way, deleteRecords on its own") << false << false;
    QTest::newRow("rolled back mid-way, inside the caller's transaction") << true << false;
    QTest::newRow("full file system, deleteRecords on its own") << false << true;
    QTest::newRow("full file system, inside the caller's transaction") << true << true;
}

void TestRecords::deletionEndedByTheDatabaseKeepsEveryRow() {
    QFETCH(bool, callerTransaction);
    QFETCH(bool, fullDisk);
    fillProbe(6);
    if (!fullDisk)
        db_->exec("CREATE TRIGGER Probe_full BEFORE DELETE ON Probe WHEN old.id = 3 "
                  "BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END");
    try {
        // The optional lets the limit begin inside the try block, and leaving the block by the
        // exception lifts it, so the counts below run normally. It is declared before the
        // transaction and so outlives it; undoing the transaction still happens under the limit.
        std::optional<FullFileSystem> full;
        if (fullDisk)
            full.emplace();
        if (callerTransaction) {
            db::Transaction transaction(currentDb());
            // Gives the caller's transaction a change of its own that has to disappear with it.
            // With the full disk this update would be the first write and would fail before the
            // deletion was even tried.
            if (!fullDisk)
                db_->exec("UPDATE Probe SET txt = 'changed'");
            ::deleteAllRecords(" select * from Probe ");
            transaction.commit();
        } else {
            ::deleteRecords(" select * from Probe ", 9999);
        }
        QFAIL("the failed deletion was reported as done");
    } catch (const db::DbError& e) {
        QVERIFY2(e.kind() != db::DbErrorKind::Failed, qPrintable(e.message()));
    }
    // With the trigger, rows 1 and 2 had already been deleted when row 3 ended the transaction.
    // Six rows mean that those two came back and that rows 4 to 6 were not deleted afterwards.
    QCOMPARE(db_->count("select count(*) from Probe"), 6);
    QCOMPARE(db_->count("select count(*) from Probe where txt = 'changed'"), 0);
    // The database works on normally afterwards.
    db_->exec("DROP TRIGGER IF EXISTS Probe_full");
    // The same call now deletes all six, which shows that no half-finished transaction or lowered
    // limit was left behind.
    QCOMPARE(::deleteRecords(" select * from Probe ", 9999), 6);
}

// No widget is created here, so the tests run without a window system.
QTEST_GUILESS_MAIN(TestRecords)
void TestRecords::boundListReadsBackAsGiven_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("none") << QStringList{};
    // Some of these texts are themselves valid JSON or hold its quoting characters. They must come
    // back as text and not be taken apart as part of the list.
    QTest::newRow("quotes, apostrophes and backslashes")
        << QStringList{"O'Brien's", "say \"yes\"", "C:\\data\\", "[1, 2]", "{\"a\": 1}"};
    // The empty text must keep its place in the list, and control characters must survive the
    // escaping.
    QTest::newRow("Hungarian letters, blanks, control characters and emoji")
        << QStringList{"Árvíz tűrő", "  two blanks  ", "", "tab\there", "line\r\nbreak", "\x01", "💧 víz"};
    // The list is not treated as a set: repeated entries stay, and letter case makes a difference.
    QTest::newRow("repeated, and in both letter cases") << QStringList{"F1.1", "f1.1", "F1.1"};
}

// Every text comes back from the set statement exactly as it went in, in its place.
void TestRecords::boundListReadsBackAsGiven() {
    QFETCH(QStringList, texts);
    db::Recordset rs =
        currentDb().openRecordset("select key, value from json_each(?) order by key", {boundList(texts)});
    QStringList back;
    // json_each() numbers the elements of an array from 0 in its key column, so the key has to
    // equal the position in the list.
    for (int place = 0; !rs.eof(); rs.moveNext(), ++place) {
        QCOMPARE(rs.field(0).toInt(), place);
        back << rs.field(1).toString();
    }
    // Comparing the whole list also catches missing elements, which the loop would not notice as
    // it ends with the last row.
    QCOMPARE(back, texts);

    // The last number is 2^53 + 1, the smallest positive whole number a double cannot hold; on a
    // way through floating point it would come back as 9007199254740992.
    const QList<qlonglong> numbers{0, -7, 40000, 9007199254740993LL};
    rs = currentDb().openRecordset("select value, typeof(value) from json_each(?) order by key",
                                   {boundList(numbers)});
    for (qlonglong number : numbers) {
        QCOMPARE(rs.field(0).toLongLong(), number);
        // The type is checked as well, since a number stored as text could convert to the right
        // value and still compare differently in SQL.
        QCOMPARE(rs.field(1).toString(), "integer");
        rs.moveNext();
    }
    // No element may be left over after the four numbers.
    QVERIFY(rs.eof());
}

#include "tst_records.moc"
