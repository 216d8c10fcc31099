// The database layer: opening only real database files, case-blind text, action statements that
// skip key-breaking rows, record-set edits, stored queries with named parameters, transactions.
#include "DbBuilder.h"
#include "TestSupport.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using db::Database;
using db::DbError;

class DatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString goodPath;

    std::unique_ptr<Database> fresh() {
        static int n = 0;
        const QString path = dir.filePath(QStringLiteral("t%1.mdb").arg(++n));
        QFile::copy(goodPath, path);
        return Database::open(path);
    }

private slots:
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
            auto other = Database::create(path);
            other->executeRaw(QStringLiteral("create table t (a)"));
            other.reset();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            content = f.readAll();
        } else if (kind == QLatin1String("blank")) {
            path = QStringLiteral("   ");
        }
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(path));
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(path));
        if (!content.isNull() || kind == QLatin1String("empty")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content); // left exactly as it was
        }
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 kind == QLatin1String("missing") || kind == QLatin1String("folder") || kind == QLatin1String("blank") ? 0 : 1);
    }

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

    void actionStatementsSkipRowsThatBreakAKey() {
        auto d = fresh();
        d->execute(QStringLiteral("insert into RelationArchitectureFunction values ('A1', 'F1')"));
        const int written = d->execute(QStringLiteral("insert into RelationArchitectureFunction "
                                                      "select 'A1', column1 from (values ('F1'), ('F2'), ('f1'), ('F3'))"));
        QCOMPARE(written, 2);
        QCOMPARE(d->openRecordset(QStringLiteral("select * from RelationArchitectureFunction")).recordCount(), 3);
        // Other failures are errors.
        QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("insert into NoSuchTable values (1)")));
        QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("delete form ArchitectureSubset")));
    }

    void oneStatementPerPrepareAndNoAttach() {
        auto d = fresh();
        QVERIFY_THROWS_EXCEPTION(DbError, d->execute(QStringLiteral("delete from ArchitectureSubset; drop table Function")));
        QVERIFY(d->tableExists(QStringLiteral("Function")));
        QVERIFY_THROWS_EXCEPTION(DbError, d->executeRaw(QStringLiteral("attach database '%1' as other").arg(goodPath)));
        QVERIFY_THROWS_EXCEPTION(DbError, d->openRecordset(QStringLiteral("select load_extension('x')")));
    }

    void recordsetReadsEditsAndDeletes() {
        auto d = fresh();
        for (int i = 1; i <= 4; ++i)
            d->execute(QStringLiteral("insert into ArchitectureSubset values (?, ?, '', ?)"), {QStringLiteral("A%1").arg(i), QStringLiteral("n%1").arg(i), i});
        db::Recordset rs = d->openRecordset(QStringLiteral(" SELECT * FROM ArchitectureSubset  \r\n where status >= ? order by status"), {2});
        QVERIFY(rs.isUpdatable());
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.fieldCount(), 4);
        QCOMPARE(rs.fieldName(0), QStringLiteral("architectureSubsetID"));
        QCOMPARE(rs.field("ARCHITECTURESUBSETID").toString(), QStringLiteral("A2")); // names ignore case
        QVERIFY(rs.fieldType(3) == db::FieldType::Integer);
        QVERIFY(rs.fieldType(1) == db::FieldType::Text);
        rs.edit();
        rs.setField("status", 7);
        rs.update();
        QCOMPARE(rs.field("status").toInt(), 7);
        rs.moveNext();
        rs.deleteCurrent();
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field("name")); // the deleted row is gone
        rs.moveNext();
        QCOMPARE(rs.field("architectureSubsetID").toString(), QStringLiteral("A4"));
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(0));
        rs.moveLast();
        QCOMPARE(rs.field(0).toString(), QStringLiteral("A4"));

        QCOMPARE(d->openRecordset(QStringLiteral("select status from ArchitectureSubset where architectureSubsetID = 'A2'")).field(0).toInt(), 7);
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset where architectureSubsetID = 'A3'")).field(0).toInt(), 0);
        // A trailing ";" keeps it editable.
        db::Recordset all = d->openRecordset(QStringLiteral(" select * from  ArchitectureSubset ; "));
        QVERIFY(all.isUpdatable());
        all.deleteCurrent();
        QCOMPARE(d->openRecordset(QStringLiteral("select count(*) from ArchitectureSubset")).field(0).toInt(), 2);
        // A join or a column list is read-only.
        db::Recordset view = d->openRecordset(QStringLiteral("select name from ArchitectureSubset"));
        QVERIFY(!view.isUpdatable());
        QVERIFY_THROWS_EXCEPTION(DbError, view.edit());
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
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        rs.edit();
        rs.setField("status", 8);
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        QCOMPARE(d->openRecordset(QStringLiteral("select group_concat(status, ',') from (select status from ArchitectureSubset order by status)")).field(0).toString(),
                 QStringLiteral("1,2"));
    }

    void storedQueriesTakeTheirNamedParameters() {
        auto d = fresh();
        const QString awkward = QStringLiteral("O'Brien \"idéző\"; -- DROP TABLE x; Árvíztűrő tükörfúrógép ") + QString(10000, u'é');
        db::QueryDef q = d->queryDef(QStringLiteral("qryInserttoArch"));
        QCOMPARE(q.parameterNames(), QStringList({"Architecture Subset ID", "Architecture Subset Name", "Architecture Subset Description"}));
        q.setParameter(QStringLiteral("architecture subset id"), QStringLiteral("Arch'1"));
        q.setParameter(QStringLiteral("Architecture Subset Name"), awkward);
        q.setParameter(QStringLiteral("Architecture Subset Description"), awkward);
        QCOMPARE(q.execute(), 1);
        db::Recordset rs = d->openRecordset(QStringLiteral("select * from ArchitectureSubset where architectureSubsetID = ?"), {"Arch'1"});
        QCOMPARE(rs.field("name").toString(), awkward);
        QCOMPARE(rs.field("description").toString(), awkward);
        QCOMPARE(rs.field("status").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, q.setParameter(QStringLiteral("No Such"), 1));
        QVERIFY_THROWS_EXCEPTION(DbError, d->queryDef(QStringLiteral("qryNoSuchQuery")));

        // A stored query is one statement: a second one is refused when it runs.
        d->executeRaw(QStringLiteral("insert into StoredQuery values ('qryTwo', '', 'delete from Actor; delete from Function')"));
        d->executeRaw(QStringLiteral("insert into Actor (actorID, name) values ('T9.1', 'x')"));
        QVERIFY_THROWS_EXCEPTION(DbError, d->queryDef(QStringLiteral("qryTwo")).execute());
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
                inner.commit();
            }
            QCOMPARE(count(), 2);
        } // not committed: both rows go
        QCOMPARE(count(), 0);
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

    void scaledDatabaseRepeatsTheReferenceUnderFreshKeys() {
        QCOMPARE(dbbuild::scaledId(QStringLiteral("D3"), 2), QStringLiteral("D2003"));
        QCOMPARE(dbbuild::scaledId(QStringLiteral("F1.2.3"), 10), QStringLiteral("F1_10.2.3"));
        QCOMPARE(dbbuild::scaledId(QStringLiteral("T1.4"), 3), QStringLiteral("T1_3.4"));
        QCOMPARE(dbbuild::splitStatements(QStringLiteral("insert into a values ('x;y'); -- c;\n select 1;")).size(), 2);
        const QString path = dir.filePath(QStringLiteral("scaled.mdb"));
        dbbuild::buildDatabase(path, 3);
        auto one = Database::open(goodPath);
        auto three = Database::open(path);
        for (const char* table : {"UserNeed", "Function", "Dataflow", "Actor", "RelationUserNeedFunction"}) {
            const QString sql = QStringLiteral("select count(*) from \"%1\"").arg(table);
            QCOMPARE(three->openRecordset(sql).field(0).toInt(), 3 * one->openRecordset(sql).field(0).toInt());
        }
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
