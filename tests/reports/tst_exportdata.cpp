// The export's work without its window: the copy holds exactly the exported functional sub-set
// with every physical sub-set built on it, and every other table as it was; the working file is
// not changed; a copy is replaced whole or not at all.
#include "ExportFixture.h"
#include "TestSupport.h"
#include "platform/db/Backup.h"
#include "reports/frmExportData.h"
#include "shared/DatabaseSession.h"

#include <QDir>
#include <QtTest>
#include <chrono>
#include <thread>

namespace {

// Keeps the table names in the order in which the export reports them, so that a missing, repeated
// or misplaced table shows up when the list is compared.
struct RecordedProgress : ExportProgress {
    QStringList tables;
    void tableStarted(const QString& table) override { tables << table; }
};

} // namespace

// Qt Test runs init before and cleanup after each data row, so every row starts from a fresh
// database and fixture. A slot whose name ends in _data fills the rows that the slot of the same
// name without that ending fetches.
class TestExportData : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void destinationGetsItsEnding_data();
    void destinationGetsItsEnding();
    void copyHoldsExactlyTheExportedWork_data();
    void copyHoldsExactlyTheExportedWork();
    void keptValuesSurviveAndNullTextsBecomeEmpty();
    void copyIsCompact();
    void refusals_data();
    void refusals();
    void backupReplacesAFileWholeOrNotAtAll();
    void backupWaitsForABriefLockOfAnotherProgram();

private:
    std::unique_ptr<TestDatabase> db_;
    // Built on *db_. It is declared after db_, so it is also destroyed before it when the object
    // itself goes.
    std::unique_ptr<ExportFixture> fx_;
};

void TestExportData::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<ExportFixture>(*db_);
}

// The fixture goes first because it was constructed from the database that the second reset
// destroys.
void TestExportData::cleanup() {
    fx_.reset();
    db_.reset();
}

void TestExportData::destinationGetsItsEnding_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("destination");
    QTest::newRow("no ending") << "/tmp/export" << "/tmp/export.mdb";
    QTest::newRow("ending as typed") << "/tmp/export.mdb" << "/tmp/export.mdb";
    QTest::newRow("ending in upper case") << "/tmp/EXPORT.MDB" << "/tmp/EXPORT.MDB";
    QTest::newRow("another ending") << "/tmp/export.mdb.bak" << "/tmp/export.mdb.bak.mdb";
    // In C++ source the doubled backslash is a single one. The outer blanks go, the backslash
    // becomes a slash and the doubled slash becomes one before the ending is added.
    QTest::newRow("blanks and doubled separators") << "  /tmp//sub\\export " << "/tmp/sub/export.mdb";
    QTest::newRow("empty") << "" << ".mdb";
}

void TestExportData::destinationGetsItsEnding() {
    QFETCH(QString, typed);
    QFETCH(QString, destination);
    QCOMPARE(exportDestination(typed), destination);
}

void TestExportData::copyHoldsExactlyTheExportedWork_data() {
    QTest::addColumn<QString>("fassId");
    QTest::newRow("two physical sub-sets and a bare one") << "ArchA";
    QTest::newRow("one physical sub-set") << "ArchB";
    QTest::newRow("no physical sub-set") << "ArchC";
    QTest::newRow("key in other letter case") << "archb";
}

void TestExportData::copyHoldsExactlyTheExportedWork() {
    QFETCH(QString, fassId);
    // The last row passes the key in another letter case than the stored one. The expected sets
    // are chosen by the stored spelling, while the export below still gets the key as typed.
    const QString id = fassId == "archb" ? "ArchB" : fassId;
    // Each expectation is the functional sub-set's own rows joined with those of the physical
    // sub-sets built on it: three for ArchA, one for ArchB, none for ArchC.
    const QSet<QString> expected = id == "ArchA"   ? fx_->archA + fx_->p1 + fx_->p2 + fx_->p4
                                   : id == "ArchB" ? fx_->archB + fx_->p3
                                                   : fx_->archC;
    // Rows and bytes are taken before the export, so that both the copy and the working file are
    // compared with the earlier state and not with something the export may have altered.
    const QSet<QString> workBefore = workRows();
    const QSet<QString> others = otherRowsOf(currentDb());
    const QByteArray bytes = fileBytes(db_->path());
    const QString destination = db_->folder() + "/export.mdb";

    RecordedProgress progress;
    const ExportResult result = exportSubset(currentDb(), destination, fassId, progress);
    QCOMPARE(int(result.outcome), int(ExportResult::Outcome::Done));
    // List comparison respects order, so the tables must be reported exactly once each and in the
    // order of kExportTables.
    QCOMPARE(progress.tables, kExportTables);

    // The working database is open, its file unchanged byte for byte.
    QVERIFY(hasDatabase());
    // Bytes are stricter than rows: a change that is made and then undone leaves the rows equal
    // but can still alter the file.
    QCOMPARE(fileBytes(db_->path()), bytes);
    QCOMPARE(workRows(), workBefore);

    std::unique_ptr<db::Database> copy = db::Database::open(destination);
    // Set equality works both ways: a row of another sub-set left in the copy fails here just as a
    // lost row of this one does.
    QCOMPARE(workRowsOf(*copy), expected);
    QCOMPARE(otherRowsOf(*copy), others);
}

void TestExportData::keptValuesSurviveAndNullTextsBecomeEmpty() {
    const QString destination = db_->folder() + "/export.mdb";
    RecordedProgress progress;
    QCOMPARE(int(exportSubset(currentDb(), destination, "ArchA", progress).outcome), int(ExportResult::Outcome::Done));
    std::unique_ptr<db::Database> copy = db::Database::open(destination);
    // Gives the first field of the first row as text. The marker for no row keeps a query that
    // finds nothing apart from one that finds an empty text.
    auto value = [&](const QString& sql) {
        db::Recordset rs = copy->openRecordset(sql);
        return rs.eof() ? QString("<no row>") : rs.field(0).toString();
    };
    // The query needs no condition, since the copy holds a single functional sub-set. The name
    // carries both kinds of quotes and accented letters, which faulty quoting or encoding would
    // damage.
    QCOMPARE(value("select name from ArchitectureSubset"), "O'Brien \"fő\" hálózat");
    // Texts: null becomes empty; numbers keep their type, and a null number stays null.
    QCOMPARE(value("select typeof(description) || '/' || description from PhysicalSystem where physicalSystemID = 4"),
             "text/");
    // typeof gives the word null for a null value, so this fails if the number was turned into 0
    // or into an empty text.
    QCOMPARE(value("select typeof(status) from PhysicalSystem where physicalSystemID = 4"), "null");
    QCOMPARE(value("select typeof(pdName) || '/' || pdName from PhysicalDataflow where physicalDataflowID = 150"), "text/");
    // Two type names joined without a separator: integer for the key and integer for the status.
    QCOMPARE(value("select typeof(physicalSystemID) || typeof(status) from PhysicalSystem where physicalSystemID = 1"),
             "integerinteger");
    QCOMPARE(value("select count(*) from PhysicalSystem where description is null or name is null"), "0");
    // The key counter goes on from the working database's, so no key is given twice.
    QCOMPARE(value("select seq from sqlite_sequence where name = 'PhysicalSystem'"),
             db_->scalar("select seq from sqlite_sequence where name = 'PhysicalSystem'"));
}

void TestExportData::copyIsCompact() {
    // Much work of another sub-set makes the working file large; the copy keeps none of its pages.
    {
        db::Transaction tx(currentDb());
        // Counts i from 1 to 20000 and adds one ArchB row for each. The 40 random bytes become 80
        // hexadecimal characters, so the names alone take over 1.6 million characters, and i keeps
        // them distinct.
        db_->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  "INSERT INTO RelationArchitectureFunction SELECT 'ArchB', 'F.bulk.' || i || '.' || hex(randomblob(40)) "
                  "FROM n");
        tx.commit();
    }
    const QString destination = db_->folder() + "/export.mdb";
    RecordedProgress progress;
    QCOMPARE(int(exportSubset(currentDb(), destination, "ArchA", progress).outcome), int(ExportResult::Outcome::Done));
    std::unique_ptr<db::Database> copy = db::Database::open(destination);
    // Deleting rows in SQLite only moves their pages to the free list. A count of 0 shows that the
    // file was rebuilt and not merely emptied.
    QCOMPARE(copy->openRecordset("PRAGMA freelist_count").field(0).toInt(), 0);
    const qint64 working = QFileInfo(db_->path()).size(), copied = QFileInfo(destination).size();
    // The copy must be smaller than a third of the working file: with 3,000,000 bytes there, a
    // copy of 999,999 passes and one of 1,000,000 fails.
    QVERIFY2(copied * 3 < working, qPrintable(QString("copy %1 bytes, working file %2").arg(copied).arg(working)));
    QCOMPARE(workRowsOf(*copy), fx_->archA + fx_->p1 + fx_->p2 + fx_->p4);

    // The compaction lets the engine's own attachment through for its one statement, and no other.
    const QString attach = "ATTACH DATABASE '" + db_->folder() + "/other.mdb' AS other";
    // The compaction comes first, so the next statement tries an attachment after the engine's own
    // was let through and would notice if the permission had stayed on.
    copy->compactInto(db_->folder() + "/again.mdb");
    QVERIFY_THROWS_EXCEPTION(db::DbError, copy->executeRaw(attach));
    QVERIFY(!QFile::exists(db_->folder() + "/other.mdb"));
    QCOMPARE(workRowsOf(*db::Database::open(db_->folder() + "/again.mdb")), workRowsOf(*copy));
}

void TestExportData::refusals_data() {
    QTest::addColumn<QString>("kind");
    // The enumeration travels as int, which a test column can hold without registering a type; the
    // check converts its result the same way.
    QTest::addColumn<int>("refusal");
    QTest::newRow("a new file") << "new" << int(ExportRefusal::None);
    // A file already there is no reason to refuse, since the export may replace it.
    QTest::newRow("an existing file") << "existing" << int(ExportRefusal::None);
    QTest::newRow("the working database") << "working" << int(ExportRefusal::WorkingDatabase);
    QTest::newRow("the working database by another path") << "working by path" << int(ExportRefusal::WorkingDatabase);
    QTest::newRow("a symbolic link to the working database") << "symlink" << int(ExportRefusal::WorkingDatabase);
    QTest::newRow("a hard link to the working database") << "hardlink" << int(ExportRefusal::WorkingDatabase);
    QTest::newRow("a link to the configuration file") << "config" << int(ExportRefusal::ConfigurationFile);
    QTest::newRow("a folder") << "folder" << int(ExportRefusal::Folder);
}

void TestExportData::refusals() {
    QFETCH(QString, kind);
    QFETCH(int, refusal);
    const QDir dir(db_->folder());
    const QString config = dir.filePath("velmo_s.ini");
    // The temporary QFile closes at the end of the statement and leaves an empty file for the link
    // of the config row to point to.
    QFile(config).open(QIODevice::WriteOnly);
    QString destination = dir.filePath("export.mdb");
    // For a new file nothing matches and the path stays free. A hard link is a second name for the
    // same file and has no target path, so comparing resolved paths would not find it; the files
    // themselves must be compared.
    if (kind == "existing")
        QFile(destination).open(QIODevice::WriteOnly);
    else if (kind == "working")
        destination = db_->path();
    else if (kind == "working by path")
        destination = db_->folder() + "/./sub/../velmo_s.mdb";
    else if (kind == "symlink")
        QVERIFY(QFile::link(db_->path(), destination));
    else if (kind == "hardlink")
        QVERIFY(::link(QFile::encodeName(db_->path()).constData(), QFile::encodeName(destination).constData()) == 0);
    else if (kind == "config")
        QVERIFY(QFile::link(config, destination));
    else if (kind == "folder")
        QVERIFY(dir.mkdir("export.mdb"));
    // The folder sub has to exist, because the system cannot follow sub/.. through a missing
    // folder and the path would then not lead to the working file.
    if (kind == "working by path")
        QVERIFY(dir.mkdir("sub"));
    QCOMPARE(int(checkExportDestination(destination, db_->path(), config)), refusal);
}

void TestExportData::backupReplacesAFileWholeOrNotAtAll() {
    // An existing file that is no database is replaced by the copy.
    const QString destination = db_->folder() + "/export.mdb";
    {
        // The inner block closes the file, which flushes the text to disk before the backup meets
        // it.
        QFile f(destination);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    db::backupDatabase(currentDb(), destination);
    QCOMPARE(otherRowsOf(*db::Database::open(destination)), otherRowsOf(currentDb()));

    // A copy that cannot be finished leaves the file there as it was and nothing beside it.
    QFile::remove(destination);
    {
        QFile f(destination);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier file");
    }
    // Hidden entries are listed too, so a temporary file with a leading dot would not escape the
    // comparison.
    const QStringList before = QDir(db_->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Two ways to fail: a name of 5000 characters, far beyond the 255 bytes that common file
    // systems allow, and a folder that does not exist and must not be created.
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::backupDatabase(currentDb(), db_->folder() + "/" + QString(5000, 'x')));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::backupDatabase(currentDb(), db_->folder() + "/missing/export.mdb"));
    QCOMPARE(QDir(db_->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QCOMPARE(fileBytes(destination), QByteArray("earlier file"));
}

void TestExportData::backupWaitsForABriefLockOfAnotherProgram() {
    // Another connection writes the working database and keeps it locked for a moment.
    std::unique_ptr<db::Database> other = db::Database::open(db_->path());
    // An exclusive transaction in SQLite's rollback-journal mode keeps other connections from
    // reading as well as from writing, so the backup cannot start until it ends.
    other->executeRaw("BEGIN EXCLUSIVE");
    other->executeRaw("update ArchitectureSubset set status = 3 where architectureSubsetID = 'ArchC'");
    // The commit has to come from a second thread, because this one is held inside the backup. It
    // captures other by reference, so it is joined before other is used again.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        other->executeRaw("COMMIT");
    });
    const QString destination = db_->folder() + "/export.mdb";
    db::backupDatabase(currentDb(), destination);
    release.join();
    std::unique_ptr<db::Database> copy = db::Database::open(destination);
    // The value 3 exists only in the other connection's transaction until the commit, so finding
    // it shows that the copy was taken afterwards.
    QCOMPARE(copy->openRecordset("select status from ArchitectureSubset where architectureSubsetID = 'ArchC'")
                 .field(0)
                 .toInt(),
             3);

    // A lock that stays is reported, and nothing is left behind.
    QFile::remove(destination);
    // Nobody releases this lock while the backup runs, so the wait has to end in an error. The
    // rollback comes only after the checks.
    other->executeRaw("BEGIN EXCLUSIVE");
    const QStringList before = QDir(db_->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::backupDatabase(currentDb(), destination));
    QCOMPARE(QDir(db_->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    other->executeRaw("ROLLBACK");
}

QTEST_MAIN(TestExportData)
#include "tst_exportdata.moc"
