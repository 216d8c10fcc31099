// Files written beside the database when things go wrong: a kill at a random moment, a full disk,
// a journal left beside the destination, another program's lock, links. The export's copy and a
// saved report are each either as they were or whole; nothing of the program's own stays beside
// them once the next run has cleaned up; their permission bits are those of the files they come
// from.
#include "ExportFixture.h"
#include "FileSafety.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "platform/os/Files.h"
#include "reports/Reports.h"
#include "reports/frmExportData.h"
#include "reports/frmRepLogic.h"
#include "shared/DatabaseSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const reports::ReportKeys kArchA{"ArchA", "O'Brien \"fő\" hálózat", 1, "Elosztás"};

// For runs where only the outcome matters; the export still needs a progress object to report to.
struct NoProgress : ExportProgress {
    void tableStarted(const QString&) override {}
};

ExportResult exportArchA(db::Database& working, const QString& destination) {
    NoProgress progress;
    return exportSubset(working, destination, "ArchA", progress);
}

// The function handed to writeReport writes to the file name it is given and not to path, so
// writeReport decides where the bytes go first.
reports::SaveResult saveAll(db::Database* database, const QString& path) {
    return replogic::writeReport(path,
                                 [&](const QString& file) { return reports::saveFassAll(database, kArchA, file); });
}

// Prepares test files and ends the program on failure. A QVERIFY here would only return from this
// helper and let the test go on without its file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

int bitsOf(const QString& path) { return os::permissionBits(path); }

// The test program run again as a child whose work is killed:
//   --child export <database> <destination> <rounds>  exports ArchA, rounds times (0: until killed)
//   --child report <database> <destination> <rounds>  saves the all-selected report of ArchA
//   --child journal <database>                         rewrites the table __fill under a tiny cache, so
//                                                      that pages reach the file, and kills itself:
//                                                      a hot journal stays beside the database
int childMain(const QStringList& args) {
    // Argument 0 is the program and 1 is --child, so the mode is 2, the database 3, the
    // destination 4 and the rounds 5.
    const QString mode = args.value(2);
    std::unique_ptr<db::Database> database = db::Database::open(args.value(3));
    if (mode == QLatin1String("journal")) {
        database->executeRaw("PRAGMA cache_size = 2");
        // The transaction is never committed. SIGKILL cannot be caught, so no destructor gets to
        // roll back, and the old pages stay in the journal.
        database->executeRaw("BEGIN IMMEDIATE");
        database->executeRaw("UPDATE __fill SET x = randomblob(600)");
        ::kill(::getpid(), SIGKILL);
    }
    const QString destination = args.value(4);
    // A missing or unreadable number also gives 0 and thus means endless rounds.
    const int rounds = args.value(5).toInt();
    for (int round = 0; rounds == 0 || round < rounds; ++round) {
        const bool done = mode == QLatin1String("export")
                              ? exportArchA(*database, destination).outcome == ExportResult::Outcome::Done
                              : saveAll(database.get(), destination).status == reports::SaveResult::Written;
        // The first round that fails ends the child with 1, so that a parent waiting for a whole
        // run sees it in the exit code.
        if (!done)
            return 1;
    }
    return 0;
}

} // namespace

// Runs real exports and report saves against a destination folder and checks what lies there
// afterwards. Work that has to die happens in a child process, this same program started with
// --child, so that a kill leaves the test itself running. Each data row gets a new database,
// fixture and folder.
class TestExportFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedAtRandomMoments_data();
    void killedAtRandomMoments();
    void fullDisk_data();
    void fullDisk();
    void leftoverJournalIsNotTakenForTheCopys_data();
    void leftoverJournalIsNotTakenForTheCopys();
    void workingDatabaseHeldByAnotherProgram();
    void permissionBitsFollowTheirSource_data();
    void permissionBitsFollowTheirSource();
    void reportThroughALinkReplacesItsTarget_data();
    void reportThroughALinkReplacesItsTarget();
    void leftoversOfAKilledRunGoLivingOnesStay();

private:
    // The rows expected from exportArchA: the functional sub-set and the three physical sub-sets
    // built on it.
    QSet<QString> exported() const { return fx_->archA + fx_->p1 + fx_->p2 + fx_->p4; }
    // The work of ArchA and everything else as in the working database, every page sound.
    bool isWholeExport(const QString& path) {
        // A torn file may already fail on opening or only on reading; either error counts as not
        // whole instead of ending the test.
        try {
            std::unique_ptr<db::Database> copy = db::Database::open(path);
            // integrity_check walks the whole file and answers with the single row ok when it
            // finds nothing wrong, so damage outside the compared rows is noticed too.
            return workRowsOf(*copy) == exported() && otherRowsOf(*copy) == otherRowsOf(currentDb()) &&
                   copy->openRecordset("PRAGMA integrity_check").field(0).toString() == "ok";
        } catch (const db::DbError&) {
            return false;
        }
    }
    // An export of the other sub-set: an earlier export at the destination.
    QByteArray earlierExport() {
        // Made beside the database and not in out_, so that the destination folder gets no extra
        // entry. ArchB is used because its bytes can be told apart from a new export of ArchA.
        const QString path = db_->folder() + "/earlier.mdb";
        NoProgress progress;
        if (exportSubset(currentDb(), path, "ArchB", progress).outcome != ExportResult::Outcome::Done)
            qFatal("no earlier export");
        return fileBytes(path);
    }
    // The reference for comparing reports byte for byte, saved without any disturbance. Saving the
    // same work twice must give the same bytes, and each call writes the file anew.
    QByteArray wholeReport() {
        const QString path = db_->folder() + "/whole.csv";
        if (saveAll(&currentDb(), path).status != reports::SaveResult::Written)
            qFatal("no whole report");
        return fileBytes(path);
    }
    // Returns once the process is running, so a delay counted by the caller begins at its start.
    // The child's error output goes to that of the test. The caller owns the process, and
    // destroying a QProcess that still runs kills it.
    std::unique_ptr<QProcess> child(const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + args);
        if (!process->waitForStarted(-1))
            qFatal("the child does not start");
        return process;
    }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ExportFixture> fx_;
    QString out_; // the destination folder, which holds nothing else
};

void TestExportFiles::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<ExportFixture>(*db_);
    // A folder apart from the database's own files, so that a listing of it shows the destination
    // and what a run left behind.
    out_ = db_->folder() + "/out";
    QDir().mkpath(out_);
}

// In the reverse order of init, as the fixture was built on the database.
void TestExportFiles::cleanup() {
    fx_.reset();
    db_.reset();
}

void TestExportFiles::killedAtRandomMoments_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("earlier"); // a file is at the destination before
    QTest::newRow("export over an earlier export") << "export" << true;
    QTest::newRow("export into a new file") << "export" << false;
    QTest::newRow("report over an earlier report") << "report" << true;
    QTest::newRow("report into a new file") << "report" << false;
}

// One undisturbed run gives the time scale, then 20 children are killed after random delays, and
// one last run has to tidy up. After each kill the destination must be the earlier file or a whole
// new one, and it may be absent only where there was none before.
void TestExportFiles::killedAtRandomMoments() {
    QFETCH(QString, work);
    QFETCH(bool, earlier);
    const QString name = work == "export" ? "export.mdb" : "report.csv";
    const QString destination = out_ + "/" + name;
    // The earlier content must differ from what the work produces, or the two could not be told
    // apart after a kill: an export of ArchB, or a short fixed text.
    const QByteArray before = !earlier ? QByteArray() : work == "export" ? earlierExport() : "earlier report\r\n";
    const QByteArray report = work == "report" ? wholeReport() : QByteArray();
    const QStringList args{work, db_->path(), destination};
    // Restores the destination alone. Files that killed runs left beside it are kept on purpose,
    // so that later runs meet them.
    auto putBack = [&] {
        if (earlier)
            writeFile(destination, before);
        else
            QFile::remove(destination);
    };

    // One whole run, timed, so that the kills fall anywhere in the first run or soon after it.
    putBack();
    // The time includes starting the process, as the delays before the kills do.
    QElapsedTimer timer;
    timer.start();
    {
        auto run = child(args + QStringList{"1"});
        QVERIFY(run->waitForFinished(-1));
        QCOMPARE(run->exitCode(), 0);
    }
    // Half as long again as the measured run, but at least 20 ms: 300 ms gives 450, while 10 ms
    // would give 15 and is raised to 20.
    const int span = int(std::max<qint64>(timer.elapsed() * 3 / 2, 20));
    putBack();

    // A fixed seed repeats the same draws for the same span; the span itself follows the speed of
    // the machine.
    std::mt19937 random(20240131);
    std::uniform_int_distribution<int> delay(0, span);
    int sawEarlier = 0, sawNew = 0, leftovers = 0;
    for (int kill = 0; kill < 20; ++kill) {
        // Each kill starts from the earlier state; what the last killed run left beside it stays.
        putBack();
        // With 0 rounds the child works until it is killed, so a late kill hits a later round and
        // not a process that has already ended.
        auto run = child(args + QStringList{"0"});
        QTest::qSleep(delay(random));
        run->kill();
        // Only when the child is gone does the folder stop changing, so the listing has to wait
        // for that.
        run->waitForFinished(-1);

        QStringList names = folderEntries(out_);
        // Taking the destination's name out of the list tells whether it was there and leaves only
        // the files beside it, each of which must be recognised as a passing file.
        const bool present = names.removeAll(name) > 0;
        for (const QString& left : names)
            QVERIFY2(isPassingFile(left), qPrintable(left));
        // A sum over all rounds: a file that stays through several kills is counted each time.
        leftovers += int(names.size());
        if (!present) {
            // With an earlier file there must be no moment without one, so replacing it by
            // deleting first and renaming afterwards would fail here.
            QVERIFY2(!earlier, "the earlier file is gone");
            continue;
        }
        // Unchanged bytes mean that the kill came before the replacement. Anything else must stand
        // as a complete new file.
        if (earlier && fileBytes(destination) == before) {
            ++sawEarlier;
            continue;
        }
        QVERIFY2(work == "export" ? isWholeExport(destination) : fileBytes(destination) == report,
                 qPrintable(QString("kill %1: neither the earlier file nor a whole new one").arg(kill)));
        ++sawNew;
    }
    qInfo("%d kills: the earlier file %d times, a whole new one %d times, %d passing files left", 20, sawEarlier,
          sawNew, leftovers);

    // The next run removes what the killed ones left.
    auto run = child(args + QStringList{"1"});
    QVERIFY(run->waitForFinished(-1));
    QCOMPARE(run->exitCode(), 0);
    // The list must hold the destination and nothing more, so this one run has to clear what up to
    // 20 killed ones left.
    QCOMPARE(folderEntries(out_), QStringList{name});
    QVERIFY(work == "export" ? isWholeExport(destination) : fileBytes(destination) == report);
}

void TestExportFiles::fullDisk_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<double>("room");     // the file system's size beside the earlier file, in times the new file
    // From 1.2 to 2.3 times the size, the outcome depends on how much the copy and its compact
    // file need at the same time, so only the state afterwards is checked.
    QTest::addColumn<QString>("expected"); // "fails", "done", or "either" where the sizes of the steps decide
    QTest::newRow("export: no room for the copy") << "export" << 0.3 << "fails";
    QTest::newRow("export: room for most of the copy") << "export" << 0.9 << "fails";
    QTest::newRow("export: room for the copy") << "export" << 1.2 << "either";
    QTest::newRow("export: room for the copy and half the compact file") << "export" << 1.5 << "either";
    QTest::newRow("export: room for the copy and its compact file") << "export" << 2.3 << "either";
    QTest::newRow("export: room enough") << "export" << 4.0 << "done";
    QTest::newRow("report: no room") << "report" << 0.0 << "fails";
    QTest::newRow("report: room enough") << "report" << 8.0 << "done";
}

void TestExportFiles::fullDisk() {
    QFETCH(QString, work);
    QFETCH(double, room);
    QFETCH(QString, expected);
    const QString disk = db_->folder() + "/disk";
    const QString name = work == "export" ? "export.mdb" : "report.csv";
    const QString destination = disk + "/" + name;
    const QByteArray before = "earlier file\r\n";
    // The export is measured by the working file and the report by a whole one, which has to be
    // saved here, before any limit is in force.
    const qint64 size = work == "export" ? QFileInfo(db_->path()).size() : wholeReport().size();
    constexpr qint64 page = 4096;
    // The earlier file takes a page; the room is counted in whole pages, as the file system does.
    const qint64 bytes = page + std::max<qint64>(page, qint64(room * double(size)) / page * page);
    // Set up before the earlier file is written, so that this file lies on the small file system
    // and not beneath its mount point.
    SmallDisk small(disk, bytes);
    writeFile(destination, before);
    // The size never falls below one page of room, so for no room at all a filler has to take up
    // the rest.
    if (small.mounted() && room == 0.0)
        fillUp(disk + "/filler");
    // Listed after the filler is written, so that it counts among the entries expected at the end.
    const QStringList entries = folderEntries(disk);
    // This limit holds for each file by itself, whereas files on a small disk share the room. The
    // middle rows can therefore end differently in the two settings.
    std::unique_ptr<FileSizeLimit> limit;
    int reason = ENOSPC;
    if (!small.mounted()) {
        // Without the right to mount, no file of this process may grow past the room instead.
        limit = std::make_unique<FileSizeLimit>(std::max<qint64>(1, qint64(room * double(size))));
        reason = EFBIG;
    }

    bool done = false;
    QString why;
    if (work == "export") {
        const ExportResult result = exportArchA(currentDb(), destination);
        done = result.outcome == ExportResult::Outcome::Done;
        why = result.detail;
        // A failure must be reported as one of copying or pruning. Any other outcome would blame
        // something else for the lack of room.
        if (!done)
            QVERIFY2(result.outcome == ExportResult::Outcome::CopyFailed ||
                         result.outcome == ExportResult::Outcome::PruneFailed,
                     qPrintable(why));
    } else {
        const reports::SaveResult result = saveAll(&currentDb(), destination);
        done = result.status == reports::SaveResult::Written;
        why = result.error;
        if (!done)
            QCOMPARE(result.status, reports::SaveResult::WriteFailed);
    }
    // Lifted before the checks, because wholeReport writes a file in this process and would run
    // into the limit itself.
    limit.reset();

    if (expected != "either")
        QCOMPARE(done, expected == "done");
    // Holds for success as well as failure: the destination existed before, so a replaced file
    // adds no entry and a passing file would show.
    QCOMPARE(folderEntries(disk), entries);
    if (done) {
        QVERIFY(work == "export" ? isWholeExport(destination) : fileBytes(destination) == wholeReport());
    } else {
        QCOMPARE(fileBytes(destination), before);
        // The system's own words for the failure, and which file it is.
        QVERIFY2(why.contains(os::systemReason(reason)) || why.contains("disk is full") ||
                     why.contains("database or disk is full"),
                 qPrintable(why));
        // The message must name the file the user asked for, even if the write that failed went to
        // a passing file.
        QVERIFY2(!why.contains("Unknown error") && why.contains(destination), qPrintable(why));
    }
}

void TestExportFiles::leftoverJournalIsNotTakenForTheCopys_data() {
    QTest::addColumn<QString>("journal");
    QTest::newRow("the earlier export's own journal") << "own";
    QTest::newRow("another database's journal beside an earlier export") << "another";
    QTest::newRow("another database's journal where there is no file") << "no file";
}

// SQLite finds a journal by the database's name with -journal added and, on opening, plays a hot
// one back into that database. An old journal beside the destination could thus overwrite pages of
// the new copy, so the export has to deal with it.
void TestExportFiles::leftoverJournalIsNotTakenForTheCopys() {
    QFETCH(QString, journal);
    const QString destination = out_ + "/export.mdb";
    const QString other = db_->folder() + "/other.mdb";
    // Only an earlier export's own journal can arise at the destination directly. In the other two
    // cases it arises beside a copy of the working database and is moved.
    const QString writer = journal == "own" ? destination : other;
    if (journal != "no file")
        writeFile(destination, earlierExport());
    if (writer == other)
        QVERIFY(QFile::copy(db_->path(), other));
    {
        // 2000 rows of 600 bytes make about 1.2 million bytes, far more than the child's cache of
        // two pages holds, so its update must write to the file before any commit. The block
        // closes this connection before the child starts.
        std::unique_ptr<db::Database> database = db::Database::open(writer);
        database->executeRaw("CREATE TABLE __fill (x)");
        database->executeRaw("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                             "INSERT INTO __fill SELECT randomblob(600) FROM n");
    }
    auto killed = child({"journal", writer});
    QVERIFY(killed->waitForFinished(-1));
    // CrashExit tells that a signal ended the child; a normal return would have closed the
    // database and left no hot journal.
    QCOMPARE(killed->exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo(writer + "-journal").size() > 0);
    // The new name alone makes it the destination's journal, with or without a database file
    // there.
    if (writer == other)
        QVERIFY(QFile::rename(other + "-journal", destination + "-journal"));

    QCOMPARE(int(exportArchA(currentDb(), destination).outcome), int(ExportResult::Outcome::Done));
    // The journal must be gone too: left there, it could be played into the finished copy at the
    // next opening.
    QCOMPARE(folderEntries(out_), QStringList{"export.mdb"});
    QVERIFY(isWholeExport(destination));
}

void TestExportFiles::workingDatabaseHeldByAnotherProgram() {
    const QString destination = out_ + "/export.mdb";
    writeFile(destination, "earlier file");
    std::unique_ptr<db::Database> other = db::Database::open(db_->path());
    other->executeRaw("BEGIN EXCLUSIVE");
    // Sets each status to itself, so the transaction writes without changing a value.
    other->executeRaw("update ArchitectureSubset set status = status");
    // Runs in the same thread that holds the lock, so the lock cannot end during the call and the
    // export has to give up by itself.
    const ExportResult result = exportArchA(currentDb(), destination);
    other->executeRaw("ROLLBACK");
    QCOMPARE(int(result.outcome), int(ExportResult::Outcome::WorkingInUse));
    // The working file is named, not the destination, in the program's own words.
    QVERIFY2(result.detail.contains(db_->path()) && !result.detail.contains(destination) &&
                 !result.detail.contains("locked"),
             qPrintable(result.detail));
    QCOMPARE(fileBytes(destination), QByteArray("earlier file"));
    QCOMPARE(folderEntries(out_), QStringList{"export.mdb"});
}

// An export takes the bits of the working file, whatever the replaced file had. A report takes
// those of the file it replaces, and a new one those of any new file; the working file's bits do
// not matter to it.
void TestExportFiles::permissionBitsFollowTheirSource_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("working"); // the working file's bits
    QTest::addColumn<int>("earlier"); // the earlier file's bits, -1 for none
    QTest::addColumn<int>("expected");
    QTest::newRow("a private working file over a file for all") << "export" << 0600 << 0666 << 0600;
    QTest::newRow("a working file for its group into a new file") << "export" << 0640 << -1 << 0640;
    QTest::newRow("a working file for all over a private file") << "export" << 0644 << 0600 << 0644;
    QTest::newRow("a private report") << "report" << 0644 << 0600 << 0600;
    QTest::newRow("a report for its group") << "report" << 0600 << 0640 << 0640;
    QTest::newRow("a new report") << "report" << 0600 << -1 << os::newFilePermissionBits();
}

void TestExportFiles::permissionBitsFollowTheirSource() {
    QFETCH(QString, work);
    QFETCH(int, working);
    QFETCH(int, earlier);
    QFETCH(int, expected);
    // Set in every row, the report rows included, where bits that differ from the expected ones
    // show that they are not taken over.
    QCOMPARE(::chmod(QFile::encodeName(db_->path()).constData(), mode_t(working)), 0);
    const QString destination = out_ + (work == "export" ? "/export.mdb" : "/report.csv");
    // With -1 the destination stays absent, which is the case of a new file.
    if (earlier >= 0) {
        writeFile(destination, "earlier file");
        QCOMPARE(::chmod(QFile::encodeName(destination).constData(), mode_t(earlier)), 0);
    }
    if (work == "export")
        QCOMPARE(int(exportArchA(currentDb(), destination).outcome), int(ExportResult::Outcome::Done));
    else
        QCOMPARE(saveAll(&currentDb(), destination).status, reports::SaveResult::Written);
    QCOMPARE(bitsOf(destination), expected);
    // Matching bits alone could also come from an earlier file that was never replaced.
    QVERIFY(fileBytes(destination) != "earlier file");
}

void TestExportFiles::reportThroughALinkReplacesItsTarget_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("a link to a report") << true;
    QTest::newRow("a link to a report not yet written") << false;
}

// The save must follow the link and replace the file it leads to. Renaming a new file onto the
// link's own name would turn the link into a plain file and leave the real report old.
void TestExportFiles::reportThroughALinkReplacesItsTarget() {
    QFETCH(bool, targetExists);
    const QString real = db_->folder() + "/real";
    QDir().mkpath(real);
    const QString target = real + "/report.csv";
    const QString link = out_ + "/link.csv";
    // Without the target the link points to nothing, and the save has to create the file there.
    if (targetExists) {
        writeFile(target, "earlier report");
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(0640)), 0);
    }
    // The target is relative and is read from the folder that holds the link, so ../real leads
    // from out_ to its neighbour folder.
    QVERIFY(QFile::link("../real/report.csv", link));
    QCOMPARE(saveAll(&currentDb(), link).status, reports::SaveResult::Written);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(fileBytes(target), wholeReport());
    QCOMPARE(bitsOf(target), targetExists ? 0640 : os::newFilePermissionBits());
    // Both folders are listed, since a passing file could have been left beside the link or beside
    // its target.
    QCOMPARE(folderEntries(out_), QStringList{"link.csv"});
    QCOMPARE(folderEntries(real), QStringList{"report.csv"});
}

// Cleaning up must tell a killed run's files from those of a run still at work. The living one is
// held open by this process while removeLeftovers runs over the folder.
void TestExportFiles::leftoversOfAKilledRunGoLivingOnesStay() {
    os::PassingFile living(out_, kExportPassingPrefix);
    QVERIFY(living.isOpen());
    // The journal of a living file belongs to work in progress and must stay with it.
    writeFile(living.path() + "-journal", "journal of work in progress");
    const QString name = QFileInfo(living.path()).fileName();
    // Three go: the dead01 pair and the gone02 journal, whose main file is already missing. Three
    // stay: abc is shorter than the other name parts, report.csv has another ending, and dead03
    // has the prefix of reports and not of exports.
    for (const char* left : {"velmo_export_dead01.tmp", "velmo_export_dead01.tmp-journal",
                             "velmo_export_gone02.tmp-journal", "velmo_export_abc.tmp", "velmo_export_report.csv",
                             "velmo_report_dead03.tmp"})
        writeFile(out_ + "/" + left, "left");
    os::removeLeftovers(out_, kExportPassingPrefix);
    QStringList stay{name, name + "-journal", "velmo_export_abc.tmp", "velmo_export_report.csv",
                     "velmo_report_dead03.tmp"};
    // The living file's name is known only at run time, so its place in the listing is found by
    // sorting.
    stay.sort();
    QCOMPARE(folderEntries(out_), stay);
    living.remove();
    // Five entries less the living file and its journal leave the three that are not the export's
    // leftovers.
    QCOMPARE(folderEntries(out_).size(), 3);
}

// Written out instead of QTEST_MAIN, because a child must do its work and leave before the test
// application is set up.
int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        // A child shows no windows, so the core application is enough; it supplies the argument
        // list that childMain reads.
        QCoreApplication app(argc, argv);
        return childMain(app.arguments());
    }
    QApplication app(argc, argv);
    TestExportFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportfiles.moc"
