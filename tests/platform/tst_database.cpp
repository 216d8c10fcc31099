// The database layer: opening only real database files, case-blind text, action statements that
// skip key-breaking rows, record-set edits, stored queries with named parameters, transactions,
// statements kept for reuse, stored SQL stopped when it runs too long.
#include "DbBuilder.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/StatementCache.h"
#include "platform/ui/HandlerGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <sqlite3.h>
#include <thread>

using db::Database;
using db::DbError;

// The reference database is built once, and nearly every test works on its own copy of it, so one
// test's rows, triggers and page limits never reach another. Tests that need a second program open
// a second connection on the path of the same copy.
class DatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The database all copies are made from. Tests open it only to read and compare; a row written
    // here would turn up in every later copy.
    QString goodPath;

    // The counter is static, so each call in the run gets a new name: t1.mdb, t2.mdb and so on.
    // That matters because QFile::copy does not overwrite an existing file, and a repeated name
    // would silently hand out the used database of an earlier test.
    std::unique_ptr<Database> fresh() {
        static int n = 0;
        const QString path = dir.filePath(QStringLiteral("t%1.mdb").arg(++n));
        QFile::copy(goodPath, path);
        return Database::open(path);
    }

    // Puts the query into its table as plain text, without preparing it. A statement the policy
    // forbids can therefore be stored, and is refused only when it runs.
    static void store(Database& d, const QString& name, const QString& parameters, const QString& sql) {
        d.executeRaw(QStringLiteral("insert into StoredQuery values (?, ?, ?)"), {name, parameters, sql});
    }
    // The text is joined into the SQL as it stands, so callers can add a condition, as in "Actor
    // where name = 'x'". For the same reason it must come from the test itself.
    static int count(Database& d, const QString& table) {
        return d.openRecordset(QStringLiteral("select count(*) from ") + table).field(0).toInt();
    }

private slots:
    // QtTest calls this once before the first test, and building the tables is not repeated per
    // test; each test pays only for a file copy.
    void initTestCase() {
        goodPath = dir.filePath(QStringLiteral("good.mdb"));
        dbbuild::buildDatabase(goodPath);
    }

    void refusesWhatIsNoDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("text file") << "text";
        QTest::newRow("sqlite without our tables") << "foreign";
        QTest::newRow("empty path") << "blank";
    }
    // Works in a directory of its own, not in the shared one, so that the count at the end sees
    // only what the attempt to open has left behind.
    void refusesWhatIsNoDatabase() {
        QFETCH(QString, kind);
        QTemporaryDir here;
        QString path = here.filePath(QStringLiteral("x.mdb"));
        QByteArray content;
        if (kind == QLatin1String("folder")) {
            path = here.path();
        } else if (kind == QLatin1String("empty") || kind == QLatin1String("text")) {
            content = kind == QLatin1String("text") ? QByteArray("[Database]\r\nthis is not a database\r\n") : QByteArray();
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        } else if (kind == QLatin1String("foreign")) {
            // A real SQLite file, but with a foreign table only. The connection is dropped before
            // the bytes are read, so that they are the finished file.
            auto other = Database::create(path);
            other->executeRaw(QStringLiteral("create table t (a)"));
            other.reset();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            content = f.readAll();
        } else if (kind == QLatin1String("blank")) {
            // Blanks instead of nothing at all: a path has to be refused also when it is empty
            // only after trimming.
            path = QStringLiteral("   ");
        }
        // SQLite creates a missing file by default when it opens one. The refusal must come
        // without that, which the checks below confirm for the missing file.
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(path));
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(path));
        // The expected content of the empty file is a null byte array, just like that of the kinds
        // without a file, so it is named separately. Null and empty byte arrays compare as equal.
        if (!content.isNull() || kind == QLatin1String("empty")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content); // left exactly as it was
        }
        // Exactly one file for the kinds that wrote one, none for the others. A journal or other
        // side file left by the failed opening would raise the count.
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 kind == QLatin1String("missing") || kind == QLatin1String("folder") || kind == QLatin1String("blank") ? 0 : 1);
    }

    // SQLite's built-in NOCASE and lower() fold ASCII letters only. These checks therefore need
    // the layer's own versions, for comparison, for the unique index and for lower() alike.
    void textComparesWithoutRegardToCase() {
        auto d = fresh();
        d->execute(QStringLiteral("insert into Datastore (datastoreID, name) values (?, ?)"), {"D900", "Árvíz ÉS Öntözés"});
        QCOMPARE(d->openRecordset(QStringLiteral("select datastoreID from Datastore where name = ?"), {"árvíz és öntözés"})
                     .recordCount(),
                 1);
        // The unique name refuses the same name in other letters' case: the row is skipped.
        QCOMPARE(d->execute(QStringLiteral("insert into Datastore (datastoreID, name) values (?, ?)"), {"D901", "ÁRVÍZ és öntözés"}),
                 0);
        QCOMPARE(d->openRecordset(QStringLiteral("select lower(?) as l"), {"ÁRVÍZ"}).field("l").toString(), QStringLiteral("árvíz"));
    }

    // The order of NOCASE: letter case left out for every letter, also after a long common start
    // and inside a character whose first byte both texts share.
    void noCaseOrdersEveryLetter_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");

        QTest::newRow("long start, case only") << "Árvíztűrő tükörfúrógép A" << "árvíztűrő TÜKÖRFÚRÓGÉP a" << 0;
        QTest::newRow("long start, then a later letter") << "Common start of keys B" << "common start of keys a" << 1;
        // In UTF-8 É is C3 89 and é is C3 A9. A comparison that skips the common bytes stops
        // between the two bytes of a letter and must step back to its start before folding.
        QTest::newRow("accented letters that share a first byte") << "Rendszerszintű É" << "Rendszerszintű é" << 0;
        // Unfolded, Ö (C3 96) would stand before á (C3 A1). Only after folding Ö to ö (C3 B6) does
        // á come first, which gives the expected -1.
        QTest::newRow("accented letters in order") << "Rendszerszintű á" << "RENDSZERSZINTŰ Ö" << -1;
        QTest::newRow("a text before its longer self") << "Rendszerszintű" << "RENDSZERSZINTŰ x" << -1;
        QTest::newRow("plain keys") << "F000010" << "f000009" << 1;
    }
    void noCaseOrdersEveryLetter() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        auto d = fresh();
        // The numbered placeholders let each text be bound once though the statement uses it
        // twice. The result is 0 for equal, -1 for a before b and 1 for a after b.
        const QString sql = QStringLiteral("select case when ?1 = ?2 collate nocase then 0 when ?1 < ?2 collate nocase "
                                           "then -1 else 1 end");
        QCOMPARE(d->openRecordset(sql, {a, b}).field(0).toInt(), order);
        // With the texts swapped the sign must turn round. A collation that is not symmetric would
        // spoil the order of an index.
        QCOMPARE(d->openRecordset(sql, {b, a}).field(0).toInt(), -order);
    }

    void actionStatementsSkipRowsThatBreakAKey() {
        auto d = fresh();
        d->execute(QStringLiteral("insert into RelationArchitectureFunction values ('A1', 'F1')"));
        const int written = d->execute(QStringLiteral("insert into RelationArchitectureFunction "
                                                      "select 'A1', column1 from (values ('F1'), ('F2'), ('f1'), ('F3'))"));
        // Of the four rows F1 is already stored, F2 is new, f1 equals F1 apart from case, and F3
        // is new: two are written, and with the first row the table holds three.
        QCOMPARE(written, 2);
        QCOMPARE(d->openRecordset(QStringLiteral("select * from RelationArchitectureFunction")).recordCount(), 3);
        // Other failures are errors.
        QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("insert into NoSuchTable values (1)")));
        // "delete form" is not valid SQL, so this fails while being prepared. Skipping is only for
        // rows that break a key and must not swallow such errors.
        QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("delete form ArchitectureSubset")));
    }

    void oneStatementPerPrepareAndNoAttach() {
        auto d = fresh();
        // SQLite prepares just the first statement of a text and hands back the rest. The layer
        // has to treat a remaining statement as an error, instead of running the first and
        // dropping the second unnoticed.
        QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("delete from ArchitectureSubset; drop table Function")));
        QVERIFY(d->tableExists(QStringLiteral("Function")));
        // Refused even through executeRaw, the way open to the program's own statements, although
        // the file named is a proper database.
        QVERIFY_THROWS_EXCEPTION(DbError, d->executeRaw(QStringLiteral("attach database '%1' as other").arg(goodPath)));
        QVERIFY_THROWS_EXCEPTION(DbError, d->openRecordset(QStringLiteral("select load_extension('x')")));
    }

    void recordsetReadsEditsAndDeletes() {
        auto d = fresh();
        for (int i = 1; i <= 4; ++i)
            d->execute(QStringLiteral("insert into ArchitectureSubset values (?, ?, '', ?)"), {QStringLiteral("A%1").arg(i), QStringLiteral("n%1").arg(i), i});
        // Capitals, double blanks and a line break must not keep the statement from being
        // recognised as an editable one. The condition leaves A2, A3 and A4, in this order.
        db::Recordset rs = d->openRecordset(QStringLiteral(" SELECT * FROM ArchitectureSubset  \r\n where status >= ? order by status"), {2});
        QVERIFY(rs.isUpdatable());
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.fieldCount(), 4);
        QCOMPARE(rs.fieldName(0), QStringLiteral("architectureSubsetID"));
        QCOMPARE(rs.field("ARCHITECTURESUBSETID").toString(), QStringLiteral("A2")); // names ignore case
        QVERIFY(rs.fieldType(3) == db::FieldType::Integer);
        QVERIFY(rs.fieldType(1) == db::FieldType::Text);
        // An edit has three parts: edit() starts it, setField() changes the current row in memory,
        // update() writes it. The database itself is asked further down, through a new record set.
        rs.edit();
        rs.setField("status", 7);
        rs.update();
        QCOMPARE(rs.field("status").toInt(), 7);
        rs.moveNext();
        rs.deleteCurrent();
        // The count falls from 3 to 2 at once, but the record set stays at the place of the
        // deleted row. Fields cannot be read there, and the next moveNext() leads on to A4 without
        // skipping it.
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field("name")); // the deleted row is gone
        rs.moveNext();
        QCOMPARE(rs.field("architectureSubsetID").toString(), QStringLiteral("A4"));
        rs.moveNext();
        QVERIFY(rs.eof());
        // Past the last row there is no current row, so reading a field is an error and not an
        // empty value.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(0));

        QCOMPARE(d->openRecordset(QStringLiteral("select status from ArchitectureSubset where architectureSubsetID = 'A2'")).field(0).toInt(), 7);
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset where architectureSubsetID = 'A3'")).field(0).toInt(), 0);
        // A trailing ";" keeps it editable.
        db::Recordset all = d->openRecordset(QStringLiteral(" select * from  ArchitectureSubset ; "));
        QVERIFY(all.isUpdatable());
        // Three rows are left at this point, since A3 has gone above. Deleting the first of them
        // leaves the two counted next.
        all.deleteCurrent();
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset")).field(0).toInt(), 2);
        // A join or a column list is read-only.
        db::Recordset view = d->openRecordset(QStringLiteral("select name from ArchitectureSubset"));
        QVERIFY(!view.isUpdatable());
        // The refusal comes with edit(), before a value could be set that would never be saved.
        QVERIFY_THROWS_EXCEPTION(DbError, view.edit());
    }

    // Every kind of value reads back as stored, as a value and as text: text as Qt converts its
    // UTF-8 (a leading byte-order mark dropped, a broken sequence replaced), an empty text empty
    // but not null, NULL as nothing.
    void valuesReadAsStored_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("value");
        // The expected text is made by Qt from the same bytes, so the rows ask for agreement with
        // QString::fromUtf8, also where bytes are replaced or dropped.
        const auto utf8 = [](const char* bytes) { return QVariant(QString::fromUtf8(bytes)); };
        QTest::newRow("plain text") << "'Adatfolyam'" << utf8("Adatfolyam");
        QTest::newRow("accented letters") << "'árvíztűrő tükörfúrógép'" << utf8("árvíztűrő tükörfúrógép");
        // "Adatfoly" takes eight bytes, and the two bytes of á follow directly after them. A
        // conversion that handles plain letters in groups has to change over at exactly this
        // place.
        QTest::newRow("an accent after eight plain letters") << "'Adatfolyá'" << utf8("Adatfolyá");
        // The character takes four bytes in UTF-8 and a surrogate pair in a QString, so one
        // character becomes two units and the text is three units long with its z.
        QTest::newRow("outside the basic plane") << "cast(x'F09F98807A' as text)" << utf8("\xF0\x9F\x98\x80z");
        // The literal is split after \xBF because a, b and c are hex digits too: written in one
        // piece they would be read as part of the escape.
        QTest::newRow("byte-order mark first") << "cast(x'EFBBBF616263' as text)" << utf8("\xEF\xBB\xBF" "abc");
        // FF never occurs in UTF-8, and E2 82 is the start of a three-byte character whose last
        // byte is absent. So a broken sequence is met both in the middle of a text and at its end.
        QTest::newRow("broken sequence") << "cast(x'61FF62E282' as text)" << utf8("a\xFF" "b\xE2\x82");
        // The length 0 with a pointer that is not null makes an empty QString that isNull()
        // denies, as opposed to the QVariant() of the NULL row.
        QTest::newRow("empty text") << "''" << QVariant(QString::fromUtf8("", 0));
        QTest::newRow("null") << "null" << QVariant();
        // This is -(2^53 + 1), which a double cannot hold. Passing through a double on the way
        // would give -9007199254740992.
        QTest::newRow("whole number") << "-9007199254740993" << QVariant(qlonglong(-9007199254740993LL));
        QTest::newRow("real number") << "2.5" << QVariant(2.5);
        // The length is given because the first byte is zero and would otherwise end the data at
        // once.
        QTest::newRow("blob") << "x'00ff'" << QVariant(QByteArray("\x00\xff", 2));
    }
    void valuesReadAsStored() {
        QFETCH(QString, expression);
        QFETCH(QVariant, value);
        auto d = fresh();
        // Many rows, so that the texts fill more than one block of the record set's store.
        db::Recordset rs = d->openRecordset(
            QStringLiteral("with n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                           "select i, %1 as v, 'tail' || i as t from n")
                .arg(expression));
        QCOMPARE(rs.recordCount(), 3000);
        QString scratch;
        // The last column is checked in every row, since its place in the store depends on all the
        // texts before it.
        for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
            QCOMPARE(rs.text(2, scratch).toString(), QStringLiteral("tail%1").arg(row));
            // Lets through the rows 1, 998, 1995 and 2992, spread from the start of the record set
            // to its end. Checking the value in all 3000 would only cost time.
            if (row % 997 != 1)
                continue;
            // The text is read before field() is called on this row, so that the way straight to
            // the text is tested first. toString() makes a copy, which stays valid when scratch is
            // used again.
            const QString asText = rs.text(1, scratch).toString();
            const db::Value& read = rs.field(1);
            // The types are compared separately, because QVariant can call values of different
            // number types equal.
            QCOMPARE(read.typeId(), value.typeId());
            QCOMPARE(read, value);
            // A null and an empty QString compare as equal, so the difference between NULL and an
            // empty text needs its own check.
            QCOMPARE(read.toString().isNull(), value.toString().isNull());
            QCOMPARE(asText, value.toString());
            QCOMPARE(rs.text(1, scratch).toString(), asText); // the same once it is a value
        }
    }

    // A field's value is made again for every row, whatever kind the row before held there, and
    // the values a caller kept of earlier rows (as values and as texts) stay as they were read.
    void valuesOfEveryRowReadWhateverCameBefore() {
        auto d = fresh();
        // The kinds alternate on purpose of the check: long text, short text, NULL, number, long
        // text again. A remainder of the row before, such as its length or its type, would show in
        // the next one.
        const QList<QVariant> column{QStringLiteral("hosszú ékezetes szöveg"), QStringLiteral("rövid"), QVariant(),
                                     QVariant(qlonglong(42)), QStringLiteral("plain ascii text, longer than the rest"),
                                     QStringLiteral("ő"), QVariant(2.5), QStringLiteral("")};
        db::Recordset rs = d->openRecordset(
            QStringLiteral("values ('hosszú ékezetes szöveg'), ('rövid'), (null), (42), "
                           "('plain ascii text, longer than the rest'), ('ő'), (2.5), ('')"));
        QList<QVariant> kept;
        QStringList keptTexts;
        for (; !rs.eof(); rs.moveNext()) {
            // field() gives a reference to the value of the current row; appending it to the list
            // makes the copy that has to survive the moves.
            kept << rs.field(0);
            keptTexts << rs.field(0).toString();
            QCOMPARE(rs.field(0), column[kept.size() - 1]);
        }
        // The comparison in the loop sees each value while its row is current. This one comes
        // after the last move, and finds copies that a later row has overwritten.
        QCOMPARE(kept, column);
        QStringList texts;
        for (const QVariant& value : column)
            texts << value.toString();
        QCOMPARE(keptTexts, texts);
    }

    // A record set's copy reads the same rows after the first is closed; an update, to a value
    // and to NULL, shows in the field and its text alike, also after the field was read as a value
    // and after moving away and back.
    void recordsetCopiesAndUpdatesKeepTheirTexts() {
        auto d = fresh();
        for (int i = 1; i <= 3; ++i)
            d->execute(QStringLiteral("insert into ArchitectureSubset values (?, ?, 'd', ?)"), {QStringLiteral("A%1").arg(i), QStringLiteral("név %1").arg(i), i});
        db::Recordset rs = d->openRecordset(QStringLiteral("select * from ArchitectureSubset order by status"));
        // Copied while the first record set is open and read after it is closed, so the copy must
        // keep the rows alive by itself.
        db::Recordset copy = rs;
        rs.close();
        QString scratch;
        copy.moveNext();
        QCOMPARE(copy.text(1, scratch).toString(), QStringLiteral("név 2"));
        // column() collects the field of all rows but does not move the record set: the edit below
        // still changes the second row.
        QCOMPARE(copy.column(QStringLiteral("name")), (QStringList{"név 1", "név 2", "név 3"}));
        QCOMPARE(copy.field(2).toString(), QStringLiteral("d")); // read as a value before the update
        copy.edit();
        copy.setField(QStringLiteral("name"), QStringLiteral("új"));
        QCOMPARE(copy.text(1, scratch).toString(), QStringLiteral("új")); // the edit shows before it is saved
        // An invalid QVariant stands for NULL, and is read back as an invalid value with an empty
        // text.
        copy.setField(QStringLiteral("description"), QVariant());
        copy.update();
        QCOMPARE(copy.field(1).toString(), QStringLiteral("új"));
        QCOMPARE(copy.text(1, scratch).toString(), QStringLiteral("új"));
        QVERIFY(!copy.field(2).isValid());
        QVERIFY(copy.text(2, scratch).isEmpty());
        QCOMPARE(copy.text(3, scratch).toString(), QStringLiteral("2"));
        QCOMPARE(copy.column(QStringLiteral("name")), (QStringList{"név 1", "új", "név 3"}));
        copy.moveFirst(); // away and back: the row still reads as written
        QCOMPARE(copy.field(1).toString(), QStringLiteral("név 1"));
        copy.moveNext();
        QCOMPARE(copy.field(1).toString(), QStringLiteral("új"));
        QVERIFY(!copy.field(2).isValid());
        // Read through a new record set, which shows that the change has reached the table and not
        // only the rows held by the copy.
        QCOMPARE(d->openRecordset(QStringLiteral("select name, description is null from ArchitectureSubset where status = 2")).field(0).toString(),
                 QStringLiteral("új"));

        // A text longer than a block of the record set's store is kept whole, and so is the next.
        db::Recordset big = d->openRecordset(QStringLiteral("values (printf('%.*c', 300000, 'x')), ('after')"));
        QCOMPARE(big.text(0, scratch).toString(), QString(300000, u'x'));
        QCOMPARE(big.field(0).toString().size(), 300000);
        // The step to the next row must skip all of the 300000 characters; a wrong length kept for
        // the large text would show here.
        big.moveNext();
        QCOMPARE(big.text(0, scratch).toString(), QStringLiteral("after"));
    }

    // An edit not saved before a move is dropped: its values never land in the row moved to, and
    // saving after the move, also at the end of the rows, fails instead of writing anything.
    void editIsDroppedByAMove() {
        auto d = fresh();
        for (int i = 1; i <= 2; ++i)
            d->execute(QStringLiteral("insert into ArchitectureSubset values (?, ?, '', ?)"), {QStringLiteral("A%1").arg(i), QStringLiteral("n%1").arg(i), i});
        db::Recordset rs = d->openRecordset(QStringLiteral("select * from ArchitectureSubset order by status"));
        rs.edit();
        rs.setField("status", 7);
        rs.moveNext();
        QCOMPARE(rs.field("status").toInt(), 2);
        // The move has ended the edit, so there is nothing left for update() to save. Without the
        // error a caller would take the lost change for a saved one.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        rs.edit();
        rs.setField("status", 8);
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        // A move to a row by its place drops it as well; rows read in any order, the end after
        // the last, and no place beyond.
        rs.moveTo(1);
        // The third way to lose an edit: here the move goes backwards, by place, to a row read
        // before.
        rs.edit();
        rs.setField("status", 9);
        rs.moveTo(0);
        QCOMPARE(rs.field("status").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        rs.moveTo(1);
        QCOMPARE(rs.field("status").toInt(), 2);
        // With two rows the places are 0 and 1. Place 2 is the end, and allowed; 3 and -1 are
        // errors.
        rs.moveTo(2);
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.moveTo(3));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.moveTo(-1));
        // None of the values 7, 8 and 9 set during the dropped edits has been written.
        QCOMPARE(d->openRecordset(QStringLiteral("select group_concat(status, ',') from (select status from ArchitectureSubset order by status)")).field(0).toString(),
                 QStringLiteral("1,2"));
    }

    void storedQueriesTakeTheirNamedParameters() {
        auto d = fresh();
        // Quotes, a comment sign, a semicolon and some ten thousand accented letters: only a value
        // that is bound, and not pasted into the SQL, comes through unchanged.
        const QString awkward = QStringLiteral("O'Brien \"idéző\"; -- DROP TABLE x; Árvíztűrő tükörfúrógép ") + QString(10000, u'é');
        db::QueryDef q = d->queryDef(QStringLiteral("qryInserttoArch"));
        QCOMPARE(q.parameterNames(), QStringList({"Architecture Subset ID", "Architecture Subset Name", "Architecture Subset Description"}));
        // The name is given in small letters although it is declared with capitals, so parameter
        // names are found without regard to case.
        q.setParameter(QStringLiteral("architecture subset id"), QStringLiteral("Arch'1"));
        q.setParameter(QStringLiteral("Architecture Subset Name"), awkward);
        q.setParameter(QStringLiteral("Architecture Subset Description"), awkward);
        QCOMPARE(q.execute(), 1);
        db::Recordset rs = d->openRecordset(QStringLiteral("select * from ArchitectureSubset where architectureSubsetID = ?"), {"Arch'1"});
        QCOMPARE(rs.field("name").toString(), awkward);
        QCOMPARE(rs.field("description").toString(), awkward);
        // No parameter was set for the status, so the 1 comes from the stored query itself.
        QCOMPARE(rs.field("status").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, q.setParameter(QStringLiteral("No Such"), 1));
        QVERIFY_THROWS_EXCEPTION(DbError, d->queryDef(QStringLiteral("qryNoSuchQuery")));

        // A stored query is one statement: a second one is refused when it runs.
        d->executeRaw(QStringLiteral("insert into StoredQuery values ('qryTwo', '', 'delete from Actor; delete from Function')"));
        d->executeRaw(QStringLiteral("insert into Actor (actorID, name) values ('T9.1', 'x')"));
        QVERIFY_THROWS_EXCEPTION(DbError, d->queryDef(QStringLiteral("qryTwo")).execute());
        // The row added just before is still there: the query is refused as a whole, and its first
        // statement, which would have emptied the table, does not run either.
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from Actor where actorID = 'T9.1'")).field(0).toInt(), 1);
    }

    void transactionsRollBackUnlessCommitted() {
        auto d = fresh();
        auto count = [&] { return d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset")).field(0).toInt(); };
        {
            db::Transaction tx(*d);
            d->execute(QStringLiteral("insert into ArchitectureSubset values ('A', 'a', '', 1)"));
            {
                db::Transaction inner(*d);
                d->execute(QStringLiteral("insert into ArchitectureSubset values ('B', 'b', '', 1)"));
                // The commit of an inner transaction is not final. It keeps the row for the outer
                // one, and when that ends without a commit, row B goes together with A.
                inner.commit();
            }
            QCOMPARE(count(), 2);
        } // not committed: both rows go
        QCOMPARE(count(), 0);
        // The exception leaves the block before commit() is reached, and the destructor of the
        // transaction takes the first insert back while the stack unwinds.
        try {
            db::Transaction tx(*d);
            d->execute(QStringLiteral("insert into ArchitectureSubset values ('A', 'a', '', 1)"));
            d->execute(QStringLiteral("insert into NoSuchTable values (1)"));
            tx.commit();
        } catch (const DbError&) {
        }
        QCOMPARE(count(), 0);
        {
            db::Transaction tx(*d);
            d->execute(QStringLiteral("insert into ArchitectureSubset values ('A', 'a', '', 1)"));
            tx.commit();
        }
        QCOMPARE(count(), 1);
    }

    // A full disk mid-transaction: the failed statement fails the whole transaction, nothing
    // after it runs outside it, and the commit says the change was not saved.
    void failedStatementFailsTheTransaction() {
        auto d = fresh();
        auto count = [&] { return d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset")).field(0).toInt(); };
        const int pages = d->openRecordset(QStringLiteral("pragma page_count")).field(0).toInt();
        // Leaves room for two more pages than the file has now. Each row of the loop brings a text
        // of 4000 characters, so the limit is met long before the hundredth row.
        d->executeRaw(QStringLiteral("pragma max_page_count = %1").arg(pages + 2));
        db::Transaction tx(*d);
        d->execute(QStringLiteral("insert into ArchitectureSubset values ('A0', 'a', '', 1)"));
        try {
            for (int i = 1; i < 100; ++i)
                d->execute(QStringLiteral("insert into ArchitectureSubset values (?, ?, ?, 1)"),
                           {QStringLiteral("A%1").arg(i), QStringLiteral("n%1").arg(i), QString(4000, u'x')});
            QFAIL("the database never filled up");
        } catch (const DbError& e) {
            // A kind of its own tells the caller that the whole transaction is lost, not just the
            // statement that failed.
            QVERIFY(e.kind() == db::DbErrorKind::RolledBack);
        }
        // Later statements of the lost transaction are refused, not run on their own.
        try {
            // After SQLite has rolled back on its own, the connection is out of any transaction,
            // and this insert would be saved for good the moment it ran. The layer has to remember
            // that a transaction was lost.
            d->execute(QStringLiteral("insert into ArchitectureSubset values ('Z', 'z', '', 1)"));
            QFAIL("a statement ran after its transaction was gone");
        } catch (const DbError& e) {
            QVERIFY(e.kind() == db::DbErrorKind::RolledBack);
        }
        try {
            tx.commit();
            QFAIL("the commit of a lost transaction succeeded");
        } catch (const DbError& e) {
            QVERIFY(e.kind() == db::DbErrorKind::RolledBack);
            QVERIFY2(e.message().contains(QStringLiteral("nem került mentésre")), qPrintable(e.message()));
            // The user is to read that the change was not saved, not the database's own complaint
            // about its inner transaction marks.
            QVERIFY2(!e.message().contains(QStringLiteral("savepoint")), qPrintable(e.message()));
        }
        QCOMPARE(count(), 0);
        // The connection is sound again afterwards.
        d->executeRaw(QStringLiteral("pragma max_page_count = 1000000"));
        // The object of the lost transaction is still in scope here. The new one must nevertheless
        // be taken as a fresh transaction, not as an inner level of the lost one.
        db::Transaction again(*d);
        d->execute(QStringLiteral("insert into ArchitectureSubset values ('B', 'b', '', 1)"));
        again.commit();
        QCOMPARE(count(), 1);
    }

    // A statement that SQLite answers by rolling the transaction back on its own (a trigger's
    // RAISE(ROLLBACK) here, a full disk in life) ends every enclosing level.
    void rollbackInsideNestedTransactions() {
        auto d = fresh();
        d->executeRaw(QStringLiteral("create trigger doom before insert on ArchitectureSubset when new.name = 'doom' "
                                     "begin select raise(rollback, 'no room'); end"));
        // Three things are lost at once by the trigger: the row being inserted, the inner
        // transaction, and the outer one with row A. Each level learns of it when it tries to
        // commit.
        db::Transaction outer(*d);
        d->execute(QStringLiteral("insert into ArchitectureSubset values ('A', 'a', '', 1)"));
        {
            db::Transaction inner(*d);
            QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("insert into ArchitectureSubset values ('B', 'doom', '', 1)")));
            QVERIFY_THROWS_EXCEPTION(DbError, inner.commit());
        }
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset")).field(0).toInt(), 0);
    }

    // Another program holds the write lock for a while: a transaction waits for it up to the
    // busy timeout, then fails as busy without having written anything.
    void writeWaitsForAnotherProgramsLock_data() {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("lands");
        QTest::newRow("held one second: waits and lands") << 1000 << true;
        // The extra 1500 ms keep the lock well beyond the moment at which the waiting side gives
        // up, so the result does not hang on how the threads are scheduled.
        QTest::newRow("held past the timeout: busy") << Database::kBusyMilliseconds + 1500 << false;
    }
    void writeWaitsForAnotherProgramsLock() {
        QFETCH(int, holdMs);
        QFETCH(bool, lands);
        auto d = fresh();
        // Tells the test when the other connection really has the write lock. Without it the save
        // could run first, and nothing would have to wait.
        std::promise<void> locked;
        std::thread other([path = d->path(), holdMs, &locked] {
            auto o = Database::open(path);
            db::Transaction tx(*o);
            o->execute(QStringLiteral("insert into ArchitectureSubset values ('Other', 'o', '', 1)"));
            // Signalled after the insert, since by then the lock is taken; it is then held through
            // the sleep until the commit.
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            tx.commit();
        });
        locked.get_future().wait();
        // Two statements in one transaction, so that a save that landed by half would be noticed:
        // the second one sets the status to 2.
        auto save = [&] {
            db::Transaction tx(*d);
            d->execute(QStringLiteral("insert into ArchitectureSubset values ('Mine', 'm', '', 1)"));
            d->execute(QStringLiteral("update ArchitectureSubset set status = 2 where architectureSubsetID = 'Mine'"));
            tx.commit();
        };
        if (lands) {
            save();
        } else {
            try {
                save();
                QFAIL("the save went through a lock held past the timeout");
            } catch (const DbError& e) {
                QVERIFY(e.kind() == db::DbErrorKind::Busy);
                QVERIFY2(e.message().contains(QStringLiteral("foglalt")) && e.message().contains(QStringLiteral("próbálja újra")),
                         qPrintable(e.message()));
            }
        }
        // Waits until the other side has committed, so its row is there in both cases and the
        // retry below finds the lock free.
        other.join();
        auto ids = [&] {
            return d->openRecordset(QStringLiteral("select group_concat(architectureSubsetID || status, ',') from "
                                                   "(select * from ArchitectureSubset order by 1)"))
                .field(0)
                .toString();
        };
        // Each entry is the key followed by the status. "Mine2,Other1" means that both statements
        // of the save arrived; "Other1" alone means that neither did.
        QCOMPARE(ids(), lands ? QStringLiteral("Mine2,Other1") : QStringLiteral("Other1"));
        if (!lands) {
            save(); // trying again once the lock is gone works
            QCOMPARE(ids(), QStringLiteral("Mine2,Other1"));
        }
    }

    void storedSqlRunsUnderItsPolicy_data() {
        QTest::addColumn<bool>("action");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");

        // {Id} is the place of a parameter in stored SQL. The test declares it as "Id TEXT" and
        // sets it for every row, also where the statement does not use it.
        QTest::newRow("read: a select") << false << "select * from Actor where actorID <> {Id}" << true;
        QTest::newRow("read: a recursive select") << false << "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3) select i from n" << true;
        QTest::newRow("read: a delete") << false << "delete from Actor" << false;
        QTest::newRow("read: a pragma") << false << "pragma writable_schema = 1" << false;
        QTest::newRow("read: a pragma function") << false << "select * from pragma_table_info('Actor')" << false;
        // The text begins like a query, so judging by the first word would let the deletion
        // through as a read.
        QTest::newRow("read: a delete behind a with") << false << "with x(a) as (select 1) delete from Actor" << false;
        QTest::newRow("action: a delete") << true << "delete from Actor where actorID = {Id}" << true;
        QTest::newRow("action: an insert behind a with") << true << "with x(a) as (select {Id}) insert into Actor (actorID, name) select a, a from x" << true;
        QTest::newRow("action: a replace") << true << "replace into Actor (actorID, name) values ({Id}, 'r')" << true;
        QTest::newRow("action: drop table") << true << "drop table Actor" << false;
        QTest::newRow("action: create table") << true << "create table Extra (a)" << false;
        QTest::newRow("action: create trigger") << true << "create trigger t after insert on Actor begin delete from Function; end" << false;
        QTest::newRow("action: alter table") << true << "alter table Actor add column extra" << false;
        QTest::newRow("action: a pragma") << true << "pragma journal_mode = off" << false;
        // The policy works both ways: what runs as an action has to change rows, and a plain
        // select is turned away.
        QTest::newRow("action: a select") << true << "select 1" << false;
        QTest::newRow("action: begin") << true << "begin" << false;
        QTest::newRow("action: vacuum") << true << "vacuum" << false;
    }
    void storedSqlRunsUnderItsPolicy() {
        QFETCH(bool, action);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        auto d = fresh();
        d->executeRaw(QStringLiteral("insert into StoredQuery values ('qryProbe', 'Id TEXT', ?)"), {sql});
        // The SQL of all tables, indexes and triggers in one text. Compared after the run, it
        // shows a created, altered or dropped object, whether or not an error was reported.
        const QString schema = d->openRecordset(QStringLiteral("select group_concat(sql, ';') from sqlite_master")).field(0).toString();
        db::QueryDef q = d->queryDef(QStringLiteral("qryProbe"));
        q.setParameter(QStringLiteral("Id"), QStringLiteral("T9.9"));
        // Both outcomes are judged: running to the end is right only for an allowed statement, an
        // exception only for a forbidden one.
        try {
            if (action)
                q.execute();
            else
                q.openRecordset();
            QVERIFY2(allowed, "a forbidden statement ran");
        } catch (const DbError& e) {
            QVERIFY2(!allowed, qPrintable(e.message()));
        }
        QCOMPARE(d->openRecordset(QStringLiteral("select group_concat(sql, ';') from sqlite_master")).field(0).toString(), schema);
        // Only an allowed action may change the actors. In the other cases their number must equal
        // that of the reference database.
        if (!allowed || !action)
            QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from Actor")).field(0).toInt(),
                     Database::open(goodPath)->openRecordset(QStringLiteral("select count(*) from Actor")).field(0).toInt());
        // The program's own statements are not bound by the policy.
        d->executeRaw(QStringLiteral("create table if not exists Own (a)"));
    }

    void endlessRecordsetStopsAtItsLimit() {
        auto d = fresh();
        // Each row carries a text of a million characters, so the limit on the size of a record
        // set is reached after few rows and the test stays short.
        d->executeRaw(QStringLiteral("insert into StoredQuery values ('qryEndless', '', ?)"),
                      {QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n) "
                                      "select i, printf('%.*c', 1000000, 'x') as big from n")});
        try {
            d->queryDef(QStringLiteral("qryEndless")).openRecordset();
            QFAIL("an endless record set came back");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("túl nagy")), qPrintable(e.message()));
        }
        // The stopped statement must not block the connection for the next one.
        QCOMPARE(d->openRecordset(QStringLiteral("select 1")).field(0).toInt(), 1);
    }

    // The hidden row id of an editable record set never changes what the statement returns.
    void hiddenRowIdLeavesTheResultAlone_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("updatable");

        // Positions in "order by" count the result's columns. A hidden id put in front of them
        // would make column 1 the id and sort by the order of insertion.
        QTest::newRow("order by the first column") << "select * from ArchitectureSubset order by 1 desc" << "C,B,A" << true;
        // Column 4 is the status: B has 1, C has 2 and A has 3.
        QTest::newRow("order by position and more") << "select * from ArchitectureSubset where status > 0 order by 4, 1" << "B,C,A" << true;
        // In a union, a hidden id would take part in telling rows apart, and a result row no
        // longer belongs to one table row. So nothing is added and the record set is read-only.
        QTest::newRow("a union of two such selects") << "select * from ArchitectureSubset where status = 1 union select * from ArchitectureSubset where status = 3 order by 1"
                                                     << "A,B" << false;
        QTest::newRow("grouped rows") << "select * from ArchitectureSubset group by status having status < 3 order by 1" << "B,C" << false;
        // Here the union stands inside the condition only, and each row still is one row of the
        // table, so it stays editable. The word alone must not decide.
        QTest::newRow("a union inside a condition") << "select * from ArchitectureSubset where status in (select 1 union select 2) order by 1"
                                                    << "B,C" << true;
        QTest::newRow("a literal that reads union") << "select * from ArchitectureSubset where name <> 'x union y' order by 1" << "A,B,C" << true;
    }
    void hiddenRowIdLeavesTheResultAlone() {
        QFETCH(QString, sql);
        QFETCH(QString, ids);
        QFETCH(bool, updatable);
        auto d = fresh();
        d->execute(QStringLiteral("insert into ArchitectureSubset values ('B', 'b', '', 1), ('A', 'a', '', 3), ('C', 'c', '', 2)"));
        db::Recordset rs = d->openRecordset(sql);
        // The table has four columns; a fifth would be the hidden id showing through.
        QCOMPARE(rs.fieldCount(), 4);
        QCOMPARE(rs.column(QStringLiteral("architectureSubsetID")).join(u','), ids);
        QCOMPARE(rs.isUpdatable(), updatable);
        if (updatable) {
            rs.edit();
            rs.setField(QStringLiteral("description"), QStringLiteral("edited"));
            rs.update();
            // The record set stands on its first row after opening, and the ids have one letter
            // each, so the first letter of the list is the key of the edited row. An id taken from
            // the wrong row would have changed another one.
            QCOMPARE(d->openRecordset(QStringLiteral("select description from ArchitectureSubset where architectureSubsetID = ?"),
                                      {ids.left(1)})
                         .field(0)
                         .toString(),
                     QStringLiteral("edited"));
        }
    }

    void actionStatementsSkipKeyBreaksWhateverTheirStart_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("with clause") << "with x(f) as (values ('F1'), ('F2')) insert into RelationArchitectureFunction select 'A1', f from x";
        QTest::newRow("recursive with clause, named columns") << "WITH RECURSIVE x(f) AS (SELECT 'F1' UNION SELECT 'F2') INSERT INTO RelationArchitectureFunction (architectureSubsetID, functionID) SELECT 'A1', f FROM x";
        // The comment contains the word insert, and the next row's comment says update: neither
        // may be taken for the start of the statement.
        QTest::newRow("line comment") << "-- insert or not\n insert into RelationArchitectureFunction select 'A1', column1 from (values ('F1'), ('F2'))";
        QTest::newRow("block comment") << "/* update */ insert into RelationArchitectureFunction select 'A1', column1 from (values ('F1'), ('F2'))";
    }
    void actionStatementsSkipKeyBreaksWhateverTheirStart() {
        QFETCH(QString, sql);
        auto d = fresh();
        d->execute(QStringLiteral("insert into RelationArchitectureFunction values ('A1', 'F1')"));
        // F1 is already stored and is skipped, F2 is written. If the kind of statement were not
        // recognised behind its opening, the clash would come back as an error instead.
        QCOMPARE(d->execute(sql), 1);
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from RelationArchitectureFunction")).field(0).toInt(), 2);
        // An update behind a comment skips the row it would make a duplicate of.
        QCOMPARE(d->execute(QStringLiteral("/* x */ update RelationArchitectureFunction set functionID = 'F1' where functionID = 'F2'")), 0);
    }

    // Kept statements never share across policies: the same text runs under the rules it is run
    // by now, whichever was prepared first.
    void keptStatementsKeepTheirPolicy_data() {
        // Each text is run twice over, as the program's own statement and as a stored query. The
        // order changes between the rows, since either could be the one that gets kept first.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("storedFirst");
        QTest::newRow("a pragma function, own first") << "select name from pragma_table_info('Actor')" << false;
        QTest::newRow("a pragma function, stored first") << "select name from pragma_table_info('Actor')" << true;
        QTest::newRow("a schema change, own first") << "create table if not exists Extra (a)" << false;
        QTest::newRow("a schema change, stored first") << "create table if not exists Extra (a)" << true;
        QTest::newRow("a pragma, own first") << "pragma user_version = 7" << false;
    }
    void keptStatementsKeepTheirPolicy() {
        QFETCH(QString, sql);
        QFETCH(bool, storedFirst);
        auto d = fresh();
        store(*d, QStringLiteral("qryProbe"), QString(), sql);
        // A select has to return rows here; everything else goes through executeRaw. "If not
        // exists" lets the same text run again in the second round.
        auto own = [&] {
            if (sql.startsWith(QLatin1String("select")))
                QVERIFY(d->openRecordset(sql).recordCount() > 0);
            else
                d->executeRaw(sql);
        };
        auto storedIsRefused = [&] {
            db::QueryDef q = d->queryDef(QStringLiteral("qryProbe"));
            QVERIFY_THROWS_EXCEPTION(DbError, q.openRecordset());
            QVERIFY_THROWS_EXCEPTION(DbError, q.execute());
        };
        // In the second round the program's own statement has been kept already. A lookup by text
        // alone would now hand it to the stored query, past the rules.
        for (int round = 0; round < 2; ++round) {
            if (storedFirst)
                storedIsRefused();
            own();
            if (!storedFirst)
                storedIsRefused();
        }
    }

    // A statement in use while the same text runs again gets a second statement; each is reset
    // after its run, so that no lock lingers for another program, and a failed run leaves the
    // statement fit to run again.
    void keptStatementsRunAgainAndHoldNoLock() {
        auto d = fresh();
        const QString insert = QStringLiteral("insert into Actor (actorID, name) values (?, ?)");
        // Held by the test until its end, so every later run of the same text through the database
        // meets a statement in use.
        db::Statement first = d->prepare(insert);
        QCOMPARE(first.execute({QStringLiteral("T9.1"), QStringLiteral("one")}), 1);
        QCOMPARE(d->execute(insert, {QStringLiteral("T9.2"), QStringLiteral("two")}), 1); // while first is held
        QCOMPARE(first.execute({QStringLiteral("T9.1"), QStringLiteral("again")}), 0);     // the key skips it
        QVERIFY_THROWS_EXCEPTION(DbError, first.execute({QStringLiteral("T9.3")}));       // too few values
        // The same values count is right this time: the failed run before must not have left
        // bindings or a half-run state behind.
        QCOMPARE(first.execute({QStringLiteral("T9.3"), QStringLiteral("three")}), 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d->openRecordset(QStringLiteral("select * from Actor where actorID like 'T9.%' order by 1")).recordCount(), 3);

        // Another connection writes and commits at once: nothing of ours holds a read lock.
        auto other = Database::open(d->path());
        {
            db::Transaction tx(*other);
            other->execute(QStringLiteral("insert into Actor (actorID, name) values ('T9.4', 'four')"));
            tx.commit();
        }
        // Four rows: the three written here and the one from the other connection, read through
        // the kept machinery without a stale view.
        QCOMPARE(count(*d, QStringLiteral("Actor where actorID like 'T9.%'")), 4);
        other.reset();
        // The statement taken at the start still runs after another connection has written in
        // between.
        QCOMPARE(first.execute({QStringLiteral("T9.5"), QStringLiteral("five")}), 1);
    }

    // The scratch tables are dropped and made anew while statements on them are kept: a kept
    // record set reads the table as it is now, also when the name has become a view.
    void keptStatementsFollowSchemaChanges() {
        auto d = fresh();
        const QString all = QStringLiteral("select * from Scratch order by 1");
        d->executeRaw(QStringLiteral("create table Scratch (a)"));
        d->execute(QStringLiteral("insert into Scratch values (1)"));
        QCOMPARE(d->openRecordset(all).fieldCount(), 1);
        // The second opening of the same text, so by now the statement is a kept one when the
        // table is dropped.
        QVERIFY(d->openRecordset(all).isUpdatable());
        d->executeRaw(QStringLiteral("drop table Scratch"));
        d->executeRaw(QStringLiteral("create table Scratch (a, b)"));
        d->execute(QStringLiteral("insert into Scratch values (2, 3)"));
        // The same text on a table that now has two columns. The number and names of the columns,
        // and the way to write back, must come from the new table.
        db::Recordset rs = d->openRecordset(all);
        QCOMPARE(rs.fieldCount(), 2);
        QCOMPARE(rs.field("b").toInt(), 3);
        rs.edit();
        rs.setField(QStringLiteral("b"), 4);
        rs.update();
        QCOMPARE(d->openRecordset(QStringLiteral("select b from Scratch")).field(0).toInt(), 4);
        d->executeRaw(QStringLiteral("drop table Scratch"));
        d->executeRaw(QStringLiteral("create view Scratch as select 5 as a"));
        db::Recordset view = d->openRecordset(all);
        // A view has no row id through which a change could be written, so the kept answer
        // "editable" must be given up.
        QVERIFY(!view.isUpdatable());
        QCOMPARE(view.field("a").toInt(), 5);

        // Another program renames a column: the kept statement, prepared again by SQLite, reads
        // under the new name, and the old one is gone.
        const QString both = QStringLiteral("select * from Pair");
        d->executeRaw(QStringLiteral("create table Pair (a, b)"));
        d->execute(QStringLiteral("insert into Pair values (6, 7)"));
        QCOMPARE(d->openRecordset(both).field("b").toInt(), 7);
        // The temporary connection closes at the end of the line, so the change is made by a
        // stranger and this connection is not told of it.
        Database::open(d->path())->executeRaw(QStringLiteral("alter table Pair rename column b to c"));
        db::Recordset renamed = d->openRecordset(both);
        QCOMPARE(renamed.fieldName(1), QStringLiteral("c"));
        QCOMPARE(renamed.field("c").toInt(), 7);
        // A name that does not exist gives -1 here, where field() would need a real column.
        QCOMPARE(renamed.fieldIndex(QStringLiteral("b")), -1);
    }

    // At most kCapacity statements are kept, the least recently used going first; a second
    // statement of a text already kept is not kept twice.
    void statementCacheKeepsTheMostRecent() {
        auto d = fresh();
        using db::detail::Form;
        // Declared after the database and so destroyed before it: the kept statements belong to
        // the connection and have to be gone when it closes.
        db::detail::StatementCache cache;
        // Prepares directly through SQLite, past the layer, so that only the cache's own behaviour
        // is tested. The test never finalizes these statements; it hands them over with give().
        auto prepared = [&](int i) {
            db::detail::Prepared p;
            sqlite3_prepare_v2(d->handle(), QStringLiteral("select %1").arg(i).toUtf8().constData(), -1, &p.stmt, nullptr);
            return p;
        };
        auto key = [](int i) { return db::detail::StatementKey{Form::Raw, QStringLiteral("select %1").arg(i)}; };
        const int n = static_cast<int>(db::detail::StatementCache::kCapacity);
        // Fills the cache to the brim, with statement 0 as the oldest.
        for (int i = 0; i < n; ++i)
            cache.give(key(i), prepared(i));
        db::detail::Prepared zero = cache.take(key(0)); // now the most recent once given back
        QVERIFY(zero.stmt);
        cache.give(key(0), zero);
        // One more than fits. As 0 has just been used, the oldest is now 1, and that one has to
        // make room.
        cache.give(key(n), prepared(n));
        QCOMPARE(cache.size(), n);
        QVERIFY(!cache.take(key(1)).stmt); // the least recently used went
        QVERIFY(!cache.take({Form::Query, QStringLiteral("select 2")}).stmt); // another form is another statement
        cache.give(key(2), prepared(2));
        // The text was kept already, so the additional statement must not raise the number or push
        // out another one.
        QCOMPARE(cache.size(), n);
        db::detail::Prepared kept = cache.take(key(n));
        QVERIFY(kept.stmt);
        // Leaves the statement standing on its only row, in the middle of a run.
        QCOMPARE(sqlite3_step(kept.stmt), SQLITE_ROW);
        cache.give(key(n), kept); // given back mid-run: reset, so it runs from the start
        kept = cache.take(key(n));
        // Without the reset this step would go on from the row already read and return
        // SQLITE_DONE.
        QCOMPARE(sqlite3_step(kept.stmt), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(kept.stmt, 0), n);
        cache.give(key(n), kept);
    }

    // Stored SQL that never ends is stopped past its time limit: the record set or the action
    // fails with a text that names the query, a transaction around it is rolled back, and the
    // connection goes on. The program's own SQL runs as long as it needs.
    void storedSqlStopsPastItsTimeLimit_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("action");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("stops");
        const QString endless = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n) ");
        // Six tables crossed without a condition: the number of combinations is the sixth power of
        // the number of functions. The count gives no row until the end, so the limit must strike
        // inside a single step.
        const QString crossed = QStringLiteral("(select count(*) from Function a, Function b, Function c, Function d, Function e, Function f)");
        // This recursion does end, but with 300000 rounds it needs clearly more than the one
        // millisecond set for the program's own statements.
        const QString counting = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300000) ");
        QTest::newRow("record set: recursion without end") << true << false << endless + "select max(i) from n" << true;
        QTest::newRow("record set: cross join under an aggregate") << true << false << "select " + crossed + " as c" << true;
        QTest::newRow("action: recursion in its condition")
            << true << true << "delete from Actor where actorID in (" + endless + "select 'T' || i from n)" << true;
        QTest::newRow("action: cross join in its condition") << true << true << "update Actor set name = 'x' where " + crossed + " > 0" << true;
        QTest::newRow("own record set: no limit") << false << false << counting + "select max(i) from n" << false;
        QTest::newRow("own action: no limit")
            << false << true << "delete from Actor where actorID in (" + counting + "select 'T' || i from n)" << false;
    }
    void storedSqlStopsPastItsTimeLimit() {
        QFETCH(bool, stored);
        QFETCH(bool, action);
        QFETCH(QString, sql);
        QFETCH(bool, stops);
        auto d = fresh();
        // The stored queries get 200 ms to keep the test short. For the program's own SQL the
        // limit is set to 1 ms, so that a limit applied to it by mistake would stop it.
        d->setStoredQueryTimeLimit(std::chrono::milliseconds(stored ? 200 : 1));
        const QString name = QStringLiteral("qryEndless");
        store(*d, name, QString(), sql);
        const int actors = count(*d, QStringLiteral("Actor"));
        // The casts to void give both branches of the conditional the same type, as one yields a
        // number and the other a record set.
        auto run = [&] {
            if (!stored)
                action ? void(d->execute(sql)) : void(d->openRecordset(sql));
            else if (action)
                d->queryDef(name).execute();
            else
                d->queryDef(name).openRecordset();
        };
        // Returning normally is the whole check here; a stop would throw out of the test.
        if (!stops) {
            db::Transaction tx(*d);
            run();
            tx.commit();
            return;
        }
        try {
            db::Transaction tx(*d);
            d->execute(QStringLiteral("insert into Actor (actorID, name) values ('T9.1', 'before')"));
            run();
            tx.commit();
            QFAIL("an endless query came to an end");
        } catch (const DbError& e) {
            // Only the beginning is compared, because inside a transaction the message may go on
            // after naming the query.
            QVERIFY2(e.message().startsWith(db::kQueryTooLongText.arg(name)), qPrintable(e.message()));
            QVERIFY(e.kind() == db::DbErrorKind::RolledBack);
        }
        QCOMPARE(count(*d, QStringLiteral("Actor")), actors); // the insert before it is gone too
        QCOMPARE(count(*d, QStringLiteral("Actor where name = 'x'")), 0);

        // Outside a transaction the box names the query and says it ran too long.
        ScriptedBoxes boxes;
        boxes.expect(db::kQueryTooLongText.arg(name), QStringLiteral(" Hiba "));
        // Runs the query once more with no transaction around it. The guard catches the exception
        // and shows it in a message box, which the script above answers.
        ui::guard(run);
        QVERIFY2(boxes.ok(), boxes.report().constData());

        // The connection goes on: within a transaction, and the same query with room to end.
        {
            db::Transaction tx(*d);
            // The same key as before the stop. It is free again only because the first insert was
            // rolled back.
            d->execute(QStringLiteral("insert into Actor (actorID, name) values ('T9.1', 'after')"));
            tx.commit();
        }
        QCOMPARE(count(*d, QStringLiteral("Actor")), actors + 1);
        // The name and the time limit stay the same and only the SQL changes, so the query
        // succeeds on its own merit and not because the limit was lifted.
        d->executeRaw(QStringLiteral("update StoredQuery set sqlText = 'select count(*) from Actor' where name = ?"), {name});
        QCOMPARE(d->queryDef(name).openRecordset().field(0).toInt(), actors + 1);
        // The limit that applies unless a test shortens it: half a minute.
        QCOMPARE(Database::kStoredQueryTimeLimit, std::chrono::milliseconds(30000));
    }

    void scaledDatabaseRepeatsTheReferenceUnderFreshKeys() {
        // A key with a plain number gets the copy number in thousands, 2 * 1000 + 3 = 2003. In a
        // dotted key the copy number goes behind the first part, so 10 turns F1.2.3 into F1_10.2.3
        // and the levels below stay readable.
        QCOMPARE(dbbuild::scaledId(QStringLiteral("D3"), 2), QStringLiteral("D2003"));
        QCOMPARE(dbbuild::scaledId(QStringLiteral("F1.2.3"), 10), QStringLiteral("F1_10.2.3"));
        QCOMPARE(dbbuild::scaledId(QStringLiteral("T1.4"), 3), QStringLiteral("T1_3.4"));
        // Of the four semicolons only two end a statement: the one between quotes and the one in
        // the comment do not count.
        QCOMPARE(dbbuild::splitStatements(QStringLiteral("insert into a values ('x;y'); -- c;\n select 1;")).size(), 2);
        const QString path = dir.filePath(QStringLiteral("scaled.mdb"));
        dbbuild::buildDatabase(path, 3);
        auto one = Database::open(goodPath);
        auto three = Database::open(path);
        // Tables with plain keys, with dotted keys and one that links two others. Three times the
        // rows in the link table means that its copied keys did not fall together.
        for (const char* table : {"UserNeed", "Function", "Dataflow", "Actor", "RelationUserNeedFunction"}) {
            const QString sql = QStringLiteral("select count(*) from \"%1\"").arg(table);
            QCOMPARE(three->openRecordset(sql).field(0).toInt(), 3 * one->openRecordset(sql).field(0).toInt());
        }
    }
};

// Starts a QCoreApplication without a graphical part, so no test here may create a widget.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
