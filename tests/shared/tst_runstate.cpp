// The run state: opening the database, the status of the current sub-sets, the current names in
// the status bar and the menu, paths and the scratch tables.
#include "TestSupport.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Paths.h"
#include "shared/RunState.h"
#include "shared/ScratchTables.h"
#include "shared/SubsetStatus.h"

#include <QFile>
#include <QtTest>

// Slots that need a database or a main window build the fixture as a local, so it is gone when the
// slot ends. What they set through runState() is global: a slot has to establish the values it
// depends on.
class RunStateTest : public QObject {
    Q_OBJECT

private slots:
    void normalizePath_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mixed runs") << "\\" << " C:/a//b\\\\\\c " << "C:\\a\\b\\c";
        QTest::newRow("network") << "\\" << "\\\\srv\\share\\\\x" << "\\\\srv\\share\\x";
        QTest::newRow("dot") << "\\" << "C:\\a\\.\\b" << "C:\\a\\b";
        QTest::newRow("two dots, one pass") << "\\" << "C:\\a\\.\\.\\b" << "C:\\a\\.\\b";
        // The leading pair is kept only when a name follows it, as in the network row; alone it
        // shrinks like any other run.
        QTest::newRow("only two backslashes") << "\\" << "\\\\" << "\\";
        QTest::newRow("empty") << "\\" << "" << "";
        // Slashes become backslashes, but a pair made that way does not count as a network prefix
        // and is reduced to one.
        QTest::newRow("slashes are no network") << "\\" << "//srv/share" << "\\srv\\share";
        // Only blanks are trimmed at the ends; a tab belongs to the path.
        QTest::newRow("tab kept") << "\\" << "\tC:\\a" << "\tC:\\a";
        QTest::newRow("linux mixed") << "/" << " /home//u\\db\\\\x.mdb " << "/home/u/db/x.mdb";
        QTest::newRow("linux dot") << "/" << "/a/./b/./c" << "/a/b/c";
        QTest::newRow("linux no network") << "/" << "\\\\srv\\share" << "/srv/share";
        QTest::newRow("linux root join") << "/" << "//velmo_s.ini" << "/velmo_s.ini";
        // Ten passes halve a run of separators ten times: 2050 become 3.
        QTest::newRow("long run") << "/" << "a" + QString(2050, u'/') + "b" << "a///b";
    }
    void normalizePath() {
        QFETCH(QString, separator);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The leading :: is needed: inside this slot the plain name would find the slot itself,
        // which takes no arguments.
        QCOMPARE(::normalizePath(path, separator.at(0)), expected);
    }

    void openDatabaseKeepsTheEarlierConnectionOnFailure() {
        TestDatabase fixture;
        db::Database* before = runState().currentDb.get();
        const QString earlierPath = runState().databasePath;

        openDatabase(QStringLiteral("C:\\a")); // fewer than five characters: ignored
        QCOMPARE(runState().databasePath, earlierPath);
        QCOMPARE(runState().currentDb.get(), before);

        // The doubled slash makes the stored path differ from the typed one, so the check below
        // also shows that databasePath receives the normalised form.
        const QString text = fixture.folder() + QStringLiteral("//notes.txt");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();
        QVERIFY_THROWS_EXCEPTION(db::DbError, openDatabase(text));
        // The path is stored before the file is opened and is not put back when opening throws;
        // only the connection survives. A caller that wants the old path has to save it first.
        QCOMPARE(runState().databasePath, ::normalizePath(text));
        QCOMPARE(runState().currentDb.get(), before);
    }

    void statusReadersAndWriters() {
        TestDatabase fixture;
        QCOMPARE(getCurrentFassStatus(), qint16(-1)); // no current sub-set
        QCOMPARE(getPhysicalSystemStatus(QStringLiteral("0")), qint16(-1));
        fixture.exec(QStringLiteral("insert into ArchitectureSubset values ('Arch1', 'Alpha', '', 3)"));
        fixture.exec(QStringLiteral("insert into ArchitectureSubset values ('Arch2', 'Beta', '', null)"));
        runState().currentFassId = QStringLiteral("Arch1");
        QCOMPARE(getCurrentFassStatus(), qint16(3));
        // A null status reads as -1, the same answer as for a missing sub-set, so callers cannot
        // tell the two apart.
        QCOMPARE(getArchitectureSubsetStatus(QStringLiteral("Arch2")), qint16(-1)); // null
        setCurrentFassStatus(5);
        QCOMPARE(getCurrentFassStatus(), qint16(5));
        runState().currentFassId = QStringLiteral("Missing");
        setCurrentFassStatus(7); // no row: nothing written
        QCOMPARE(fixture.count(QStringLiteral("select count(*) from ArchitectureSubset where status = 7")), 0);

        fixture.exec(QStringLiteral("insert into PhysicalSystem (name, status, architectureSubsetID) values ('P1', 1, 'Arch1')"));
        // The insert gives no physicalSystemID, so the number the database assigned has to be read
        // back.
        const QString pid = fixture.scalar(QStringLiteral("select physicalSystemID from PhysicalSystem"));
        // -1 stands for no current physical sub-set. The writer must then leave the row alone,
        // which still has the 1 it was inserted with.
        runState().currentPassId = -1;
        setCurrentPassStatus(4); // no current physical sub-set: nothing changes
        QCOMPARE(getPhysicalSystemStatus(pid), qint16(1));
        runState().currentPassId = static_cast<qint16>(pid.toInt());
        setCurrentPassStatus(4);
        QCOMPARE(getPhysicalSystemStatus(pid), qint16(4));

        // Without a database the reader throws instead of answering -1, which would look like a
        // sub-set without a status.
        resetRunState();
        QVERIFY_THROWS_EXCEPTION(db::DbError, getCurrentFassStatus()); // no database: the caller hears of it
    }

    void currentNamesInStatusBarAndMenu() {
        FakeMainWindow main;
        // Disabled beforehand, so that the check after the names are set shows they leave it
        // alone, and the later check shows that the empty name enables it.
        main.setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
        setCurrentFassName(QStringLiteral("Alpha"));
        QCOMPARE(main.statusPanelText(2), QStringLiteral("Current Sub-set Functional Viewpoint: \"Alpha\" "));
        QVERIFY(!main.isMenuItemEnabled(QStringLiteral("menuDbLocat")));
        setCurrentPassName(QStringLiteral("P1"));
        QCOMPARE(main.statusPanelText(2), QStringLiteral("Current Phys. Spec. Sys.: \"P1\" "));
        // An empty name clears the panel and enables menuDbLocat again, although the functional
        // sub-set's name is still stored.
        setCurrentPassName(QString());
        QCOMPARE(main.statusPanelText(2), QString());
        QVERIFY(main.isMenuItemEnabled(QStringLiteral("menuDbLocat")));
        QCOMPARE(runState().currentFassName, QStringLiteral("Alpha"));

        // Set again because the panel was just cleared. The reset below empties id and name, but
        // leaves this text standing and does not enable the menu item.
        setCurrentFassName(QStringLiteral("Alpha"));
        main.setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
        runState().currentFassId = QStringLiteral("Arch1");
        resetCurrentFass();
        QVERIFY(runState().currentFassId.isEmpty() && runState().currentFassName.isEmpty());
        QCOMPARE(main.statusPanelText(2), QStringLiteral("Current Sub-set Functional Viewpoint: \"Alpha\" "));
        QVERIFY(!main.isMenuItemEnabled(QStringLiteral("menuDbLocat")));
        QVERIFY(!main.isMenuItemEnabled(QStringLiteral("menuToolsFunctSR")));
        resetCurrentPass();
        QCOMPARE(runState().currentPassId, qint16(-1));

        // The status bar is repainted only when it is switched on.
        main.statusBarToggles = 0;
        refreshStatusBar();
        // One refresh counts as two toggles. With menuVis unchecked the next refresh adds none, so
        // the counter stays at 2.
        QCOMPARE(main.statusBarToggles, 2);
        main.checked[QStringLiteral("menuVis")] = false;
        refreshStatusBar();
        QCOMPARE(main.statusBarToggles, 2);
    }

    void scratchTables() {
        TestDatabase fixture;
        const ScratchTables scratch = ScratchTables::ofOpenDatabase();
        // drop() returns how many scratch tables it removed: none here, one after __aux1 has been
        // made.
        QCOMPARE(scratch.drop(), 0);
        // make() tells whether the table was there before, not whether it succeeded: false on the
        // first call, true on the second, which also leaves the table empty.
        QVERIFY(!scratch.make(QStringLiteral("__aux1")));
        fixture.exec(QStringLiteral("insert into __aux1 values ('F1.1.1', 'not allocated')"));
        QVERIFY(scratch.make(QStringLiteral("__aux1")));
        QCOMPARE(fixture.count(QStringLiteral("select count(*) from __aux1")), 0);
        QCOMPARE(scratch.drop(), 1);
        QVERIFY(!currentDb().tableExists(QStringLiteral("__aux1")));
        // Only the three scratch tables are made.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, scratch.make(QStringLiteral("ArchitectureSubset")));
    }

    void canOpenFileForInputOnly() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The mode is accepted in either case: INPUT here, input in the calls below, which fail
        // because of the path.
        QVERIFY(canOpenFile(file, QStringLiteral("INPUT")));
        QVERIFY(!canOpenFile(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("input")));
        // A folder exists but cannot be opened for input, so existence alone is not enough.
        QVERIFY(!canOpenFile(dir.path(), QStringLiteral("input")));
    }
};

QTEST_MAIN(RunStateTest)
#include "tst_runstate.moc"
