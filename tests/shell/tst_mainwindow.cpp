// The main window: start-up with every kind of configuration file, size and place, resizing,
// the status bar and its menu item, the menu's start states and the quit question.
#include "UserInput.h"
#include "DbBuilder.h"
#include "TestSupport.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Twips.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shared/ScratchTables.h"
#include "shell/frmDbSelection.h"
#include "shell/frmIntro.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A file that cannot be opened gives a null array, which compares equal to an empty one; whether a
// file exists has to be checked separately.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open ends only this helper, not the calling test, though the test is still recorded as
// failed. The data reaches the disk when the QFile is destroyed on return, so the window can read
// it straight afterwards.
void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// Runs frmMain against a temporary program folder with real database files in it. Each test builds
// its own window, and those that need an open database from the outset create a TestDatabase
// first. Message boxes are answered by ScriptedBoxes: expectations are set before the action that
// raises a box, and ok() is checked after it, so a test that sets none also claims that no box
// appears.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("velmo_s.ini")); }
    QString defaultDb() const { return dir.filePath(QStringLiteral("velmo_s.mdb")); }
    // The exact bytes of a freshly written configuration, including CRLF line ends and the two
    // blank lines at the end; the tests compare the file with it byte for byte.
    QByteArray defaultEntry() const { return "[Database]\r\nfullPathName=" + defaultDb().toUtf8() + "\r\n\r\n\r\n"; }

private slots:
    // The program folder is set before any window exists, because start-up looks for the
    // configuration there. Both databases are built once and shared by all rows: the default one,
    // and a second one that shows whether an entry was really followed.
    void initTestCase() {
        os::setProgramFolder(dir.path());
        dbbuild::buildDatabase(defaultDb());
        dbbuild::buildDatabase(dir.filePath(QStringLiteral("other.mdb")));
    }
    // Brings every row back to a folder without configuration. The path is cleared as a file and
    // as a folder, since one test creates a folder of that name, which QFile::remove would leave
    // in place. The backup goes too, because its mere existence is checked later.
    void init() {
        resetRunState();
        QFile::remove(iniPath());
        QDir(iniPath()).removeRecursively();
        QFile::remove(iniPath() + QStringLiteral(".bak"));
    }

    void startUpReadsOrRewritesTheConfiguration_data() {
        QTest::addColumn<QByteArray>("ini");       // "" = no file
        QTest::addColumn<bool>("rewritten");       // holds only the default entry afterwards
        QTest::addColumn<QString>("openedFile");   // "" = no database open
        QTest::addColumn<QString>("databasePath"); // relative to the program folder
        const QByteArray other = dir.filePath(QStringLiteral("other.mdb")).toUtf8();
        const QByteArray missing = dir.filePath(QStringLiteral("missing.mdb")).toUtf8();
        // The default database does exist in the folder, yet in the rewritten rows it is only
        // entered in the file and remembered as the path; nothing is opened.
        QTest::newRow("no file") << QByteArray() << true << "" << "velmo_s.mdb";
        QTest::newRow("good entry") << "[Database]\r\nfullPathName=" + other + "\r\n" << false << "other.mdb" << "other.mdb";
        QTest::newRow("other letter cases") << "[DATABASE]\r\nFULLPATHNAME = " + other + "  \r\n" << false << "other.mdb"
                                            << "other.mdb";
        // Turns the end of the path into "//./other.mdb"; the same file must open, and the
        // remembered path must come out in its tidy form.
        QTest::newRow("untidy separators") << "[Database]\r\nfullPathName=" + QByteArray(other).replace("/other", "//./other") + "\r\n"
                                           << false << "other.mdb" << "other.mdb";
        // The unrelated [Other] section does not save the file: it is replaced as a whole by the
        // default entry, and its old contents survive only in the backup.
        QTest::newRow("empty entry") << QByteArray("[Database]\r\nfullPathName=\r\n[Other]\r\nx=1\r\n") << true << "" << "velmo_s.mdb";
        QTest::newRow("no such key") << QByteArray("[Database]\r\npath=x\r\n") << true << "" << "velmo_s.mdb";
        // A readable entry is respected even though its database is absent: the file stays as it
        // was and the path is remembered, but no database is opened.
        QTest::newRow("missing database") << "[Database]\r\nfullPathName=" + missing + "\r\n" << false << "" << "missing.mdb";
        // Differs from the missing database above: the file is again left alone, but the
        // four-character path is dropped in favour of the default one.
        QTest::newRow("too short a path") << QByteArray("[Database]\r\nfullPathName=C:\\a\r\n") << false << "" << "velmo_s.mdb";
        // The entry names an existing database, but with bare LF line ends it is not recognised,
        // so the file counts as having no entry and is rewritten.
        QTest::newRow("LF line ends") << "[Database]\nfullPathName=" + other + "\n" << true << "" << "velmo_s.mdb";
        // The length of 12 is given explicitly because the data begins with a zero byte; without
        // it the array would end there and be empty.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe[\x00]=\r\n\r\n", 12) << true << "" << "velmo_s.mdb";
        QTest::newRow("long lines") << QByteArray(100000, 'x') + "\r\n[" + QByteArray(100000, 'D') + "]\r\n" << true << ""
                                    << "velmo_s.mdb";
        // A key outside any section is not taken, even when it names a good database.
        QTest::newRow("no sections, repeated keys") << "fullPathName=" + other + "\r\nfullPathName=x\r\n" << true << ""
                                                    << "velmo_s.mdb";
        // Section names match in any letter case and the first one wins, so the later value x does
        // not displace the good path.
        QTest::newRow("repeated sections") << "[Database]\r\nfullPathName=" + other + "\r\n[database]\r\nfullPathName=x\r\n"
                                           << false << "other.mdb" << "other.mdb";
    }
    void startUpReadsOrRewritesTheConfiguration() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, rewritten);
        QFETCH(QString, openedFile);
        QFETCH(QString, databasePath);
        // Null stands for no file at all; an empty but non-null array would create a file of zero
        // length instead.
        if (!ini.isNull())
            writeAll(iniPath(), ini);
        // A file that held something is kept beside it before the default replaces it, and a box
        // names both files.
        const bool kept = rewritten && !ini.trimmed().isEmpty();
        const QString copy = iniPath() + QStringLiteral(".bak");
        ScriptedBoxes boxes;
        // The expectation has to be in place before initForm, which raises the box while it runs.
        // Rows that keep nothing set no expectation, so a box there fails the test.
        if (kept)
            boxes.expect(frmMain::keptConfigurationText(iniPath(), copy), QStringLiteral(" Figyelem "));
        frmMain window;
        window.initForm();
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(QFileInfo::exists(copy), kept);
        if (kept)
            QCOMPARE(readAll(copy), ini);
        // Rows that are not rewritten must find their file unchanged to the last byte, untidy
        // spacing and letter case included.
        QCOMPARE(readAll(iniPath()), rewritten ? defaultEntry() : ini);
        QCOMPARE(runState().configFilePath, iniPath());
        QCOMPARE(runState().databasePath, dir.filePath(databasePath));
        QCOMPARE(hasDatabase(), !openedFile.isEmpty());
        // Only the file name is compared here, so the spelling of the folder part does not matter.
        if (hasDatabase())
            QCOMPARE(QFileInfo(currentDb().path()).fileName(), openedFile);
    }

    void startUpOpensTheSelectionDialogOnlyWithoutADatabase_data() {
        QTest::addColumn<bool>("goodEntry");
        QTest::newRow("no configuration") << false;
        QTest::newRow("usable entry") << true;
    }
    // The default database lies in the program folder in both rows, so what decides is whether the
    // configuration names it. Without an entry the selection dialog must be the only child window;
    // the splash must appear either way.
    void startUpOpensTheSelectionDialogOnlyWithoutADatabase() {
        QFETCH(bool, goodEntry);
        if (goodEntry)
            writeAll(iniPath(), "[Database]\r\nfullPathName=" + defaultDb().toUtf8() + "\r\n");
        {
            frmMain window;
            window.start();
            QCOMPARE(ui::existingDialog<frmDbSelection>() != nullptr, !goodEntry);
            if (!goodEntry)
                QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
            auto* splash = ui::existingDialog<frmIntro>();
            QVERIFY(splash && splash->isVisible() && splash->splashMode);
            QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
            window.close(); // closes the dialogs and the splash window
            // Deferred deletions normally wait for the event loop, which this test does not run,
            // so they are delivered by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Either outcome will do: the splash destroyed, or still existing but hidden.
            QVERIFY(!ui::existingDialog<frmIntro>() || !ui::existingDialog<frmIntro>()->isVisible());
        }
        // The window was destroyed at the end of the block above; this delivers any deletions
        // posted meanwhile, so nothing is carried into the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void helpAndAboutItems() {
        frmMain window;
        window.show();
        QStringList opened;
        // Replaces the system's document opener, so the path is recorded and no viewer is started.
        // Returning true reports success to the caller.
        os::setDocumentOpener([&](const QString& path) {
            opened << path;
            return true;
        });
        window.menuItem(QStringLiteral("mnuHelp"))->trigger();
        // The lambda refers to a local list, so it is taken out again before the test can end.
        os::setDocumentOpener({});
        QCOMPARE(opened, QStringList{dir.path() + QStringLiteral("/help/index.html")});
        window.menuItem(QStringLiteral("menuAbout"))->trigger();
        auto* about = ui::existingDialog<frmIntro>();
        // The same window class serves as splash and as about box; splashMode tells which of the
        // two was opened.
        QVERIFY(about && about->isVisible() && !about->splashMode);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aConfigurationThatCannotBeWrittenIsPassedOver() {
        QVERIFY(QDir().mkpath(iniPath())); // a folder where the file should be
        ScriptedBoxes boxes;
        frmMain window;
        // With a folder at that path the file can be neither read nor written. Start-up must still
        // go on with the default path, without a box and without a database.
        window.initForm();
        QVERIFY(!hasDatabase());
        QCOMPARE(runState().databasePath, defaultDb());
        QVERIFY2(boxes.ok(), boxes.report());
    }

    void sizeAndPlace_data() {
        QTest::addColumn<int>("screenW");
        QTest::addColumn<int>("screenH");
        QTest::addColumn<QList<int>>("expected"); // left, top, width, height
        // Left and top are 6 percent of the screen and width and height 85 percent: 800 gives 48
        // and 680, 600 gives 36 and 510.
        QTest::newRow("small") << 800 << 600 << QList<int>{48, 36, 680, 510};
        QTest::newRow("halves to even") << 50 << 10 << QList<int>{3, 1, 42, 8}; // 42.5 -> 42, 8.5 -> 8
        // 48960 and 36720 exceed 32767, so a calculation in signed 16-bit numbers would overflow
        // here.
        QTest::newRow("beyond 16 bits") << 57600 << 43200 << QList<int>{3456, 2592, 48960, 36720};
    }
    void sizeAndPlace() {
        QFETCH(int, screenW);
        QFETCH(int, screenH);
        QFETCH(QList<int>, expected);
        const MainGeometry g = mainWindowGeometry(screenW, screenH);
        QCOMPARE((QList<int>{g.left, g.top, g.width, g.height}), expected);
    }

    // The window takes the size it is given on the real screen: the status bar's panels narrow
    // down to their minimum widths rather than widening the window beyond it.
    void windowKeepsItsSizeAndPanelsNarrow() {
        frmMain window;
        window.sizeMainWindow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize screen = ui::screenSizeTwips();
        const MainGeometry g = mainWindowGeometry(screen.width(), screen.height());
        QCOMPARE(window.width(), ui::twipsToPixelsX(g.width));
        QCOMPARE(window.height(), ui::twipsToPixelsY(g.height));
        // Each pair holds a panel's full width and its least width, in twips.
        const int widths[3][2] = {{5292, 1440}, {7056, 1440}, {2540, 1200}};
        auto panel = [&](int i) { return window.findChild<QLabel*>(QStringLiteral("StatusBar1Panel%1").arg(i + 1)); };
        // The full widths add up to 5292 + 7056 + 2540 = 14888 twips, so at 20000 all three panels
        // fit without shrinking.
        window.resize(ui::twipsToPixelsX(20000), window.height());
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(panel(i)->width(), ui::twipsToPixelsX(widths[i][0]));
        // 6000 twips are too few for the full widths but enough for the least ones, 1440 + 1440 +
        // 1200 = 4080. The panels must therefore give way while the window keeps the width it was
        // given.
        window.resize(ui::twipsToPixelsX(6000), window.height());
        // The layout is applied through events, so the widths are read only after these have been
        // handled.
        QCoreApplication::processEvents();
        QCOMPARE(window.width(), ui::twipsToPixelsX(6000));
        for (int i = 0; i < 3; ++i)
            QVERIFY(panel(i)->width() >= ui::twipsToPixelsX(widths[i][1]));
    }

    // The first two sizes give no factors. The third is measured against the size before it: 2000
    // / 1000 = 2 across and 400 / 800 = 0.5 down. Repeating that size gives 1, which shows that
    // the basis moves on with each notification instead of staying at the first size.
    void resizeScalesFromTheThirdNotification() {
        ResizeTracker t;
        QVERIFY(!t.next(1000, 800));
        QVERIFY(!t.next(1000, 800));
        const auto r = t.next(2000, 400);
        QVERIFY(r);
        QCOMPARE(r->x, 2.0f);
        QCOMPARE(r->y, 0.5f);
        const auto again = t.next(2000, 400);
        QCOMPARE(again->x, 1.0f);
    }

    void menuStartStatesAndCaptions_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // Each row holds the item's object name, its caption with & before the mnemonic letter,
        // and "1" or "0" for enabled.
        const char* rows[][3] = {
            {"menuFile", "&Szerkezetek", "1"}, {"menuFunc", "&Funkcionális szerkezet", "1"}, {"menuNewFA", "&Új", "1"},
            {"menuOpenFA", "&Előző munka folytatása", "1"}, {"menuModifyFA", "E&lőző munka szerkesztése", "1"},
            {"menuDelFA", "&Törlés", "1"}, {"menuPhys", "Fizi&kai szerkezet", "1"}, {"menuNewPA", "&Új", "1"},
            {"menuOpenPA_complete", "&Előző munka folytatása", "1"}, {"menuOpenPA_modify", "E&lőző munka szerkesztése", "1"},
            {"menuDelPA", "&Törlés", "1"}, {"menuQuit", "&Kilépés", "1"}, {"menuVisualizza", "&Megjelenítés", "1"},
            {"menuVis", "&Státusz sor", "1"}, {"menuTool", "&Eszközök", "1"},
            {"menuToolsFunctSR", "&Riport a funkcionális szerkezetről", "1"},
            {"menuToolsRepFassUN", "Kiválasztott Felhasználói &igények", "1"},
            {"menuToolsRepFassFunct", "Kiválasztott &Funkciók", "1"}, {"menuToolsRepFassDS", "Kiválasztott &Adattárak", "1"},
            {"menuToolsRepFassDF", "Kiválasztott AdatF&olyamok", "1"},
            {"menuToolsRepFassTA", "Kiválasztott É&rintettek/Szereplők", "1"},
            {"menuToolsRepAll", "Ö&sszes kiválasztott elem", "1"},
            {"menuToolsRepFassUnselDFF", "&Maradék (NEM kiválasztott) adatfolyamok a funkciókhoz", "1"},
            {"menuToolsRepFassUnselDFDS", "Mara&dék (NEM kiválasztott) adatfolyamok az adattárakhoz", "1"},
            {"menuToolsPhysSRep", "R&iport a fizikai szerkezetről", "1"},
            {"menuToolsRepPassFunct", "&Funkciók hozzárendelése a rendszerhez", "1"},
            {"menuToolsRepPassDS", "&Adattárak hozzárendelése a rendszerhez", "1"},
            {"menuToolsRepPassDF", "Fizikai adatfolyamok", "1"}, {"menuToolsRepPassAll", "&Összes fizikai nézőpont", "0"},
            {"menuToolsExport", "&Exportálás (.mdb)", "0"}, {"menuOptions", "&Beállítások", "1"},
            {"menuDbLocat", "A&datbázis helyének megadása", "1"}, {"menuHelp", "&Tarvo", "1"},
            {"menuAbout", "&A programról", "1"}, {"mnuHelp", "&Súgó", "1"},
        };
        // The captions contain Hungarian letters, so they are decoded as UTF-8. The object name
        // doubles as the row name and must therefore stay plain ASCII to be readable in reports.
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]) << (r[2][0] == '1');
    }
    void menuStartStatesAndCaptions() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        frmMain window;
        QAction* a = window.menuItem(item);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->isEnabled(), enabled);
        // The status bar item is the only one that starts checked, because the bar starts visible.
        QCOMPARE(a->isChecked(), item == QLatin1String("menuVis"));
        QVERIFY(a->isVisible());
        if (item == QLatin1String("menuQuit"))
            QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void statusBarPanelsAndItsMenuItem() {
        frmMain window;
        window.show();
        auto* bar = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        QVERIFY(bar);
        // Labels nested deeper in the bar are left out of this count.
        QCOMPARE(bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
        QVERIFY(!bar->findChild<QLabel*>(QStringLiteral("sbClipBoard"))->pixmap().isNull());
        for (int panel = 1; panel <= 3; ++panel)
            QCOMPARE(window.statusPanelText(panel), QString());
        // Only the shared sub-set name is set, not the window; the second panel has to follow by
        // itself and at once, since no events are handled before it is read.
        setCurrentFassName(QStringLiteral("Alpha"));
        QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("StatusBar1Panel2"))->text(),
                 QStringLiteral("Current Sub-set Functional Viewpoint: \"Alpha\" "));
        QVERIFY(bar->isVisible());
        window.menuItem(QStringLiteral("menuVis"))->trigger();
        QVERIFY(!bar->isVisible());
        QVERIFY(!window.isMenuItemChecked(QStringLiteral("menuVis")));
        // Both dimensions change, so a real resize is delivered and the handler that rearranges
        // the window gets its chance to bring the bar back.
        window.resize(window.width() + 40, window.height() + 30); // a resize leaves it hidden
        QCoreApplication::processEvents();
        QVERIFY(!bar->isVisible());
        window.menuItem(QStringLiteral("menuVis"))->trigger();
        QVERIFY(bar->isVisible());
    }

    void menuCommandsOpenTheirDialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption"); // what the argument shows in the caption; "" for none
        QTest::newRow("new functional sub-set") << "menuNewFA" << "frmNewFASS" << "";
        QTest::newRow("continue a functional sub-set")
            << "menuOpenFA" << "frmFassOpen" << "Leválogatás a funkcionális szerkezetből: complete";
        QTest::newRow("edit a functional sub-set")
            << "menuModifyFA" << "frmFassOpen" << "Leválogatás a funkcionális szerkezetből: modify";
        QTest::newRow("delete a functional sub-set") << "menuDelFA" << "frmFassDelete" << "";
    }

    // Each command of the menu opens its own dialog, with the argument the command stands for.
    void menuCommandsOpenTheirDialogs() {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        // Comes before the window so that the commands find a database, and is destroyed after it,
        // as locals go in reverse order.
        TestDatabase fixture;
        fixture.exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) "
                     "values ('ArchMenu', 'Menü', '', 3)");
        frmMain window;
        window.show();
        ScriptedBoxes boxes; // with a sub-set to list, no dialog has anything to say
        QAction* action = window.menuItem(item);
        QVERIFY(action);
        action->trigger();
        QVERIFY2(boxes.ok(), boxes.report());
        QWidget* opened = nullptr;
        // The dialog is looked for by object name among the child windows, and must be visible;
        // having been created is not enough.
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == dialog && sub->widget()->isVisible())
                opened = sub->widget();
        QVERIFY2(opened, qPrintable(dialog));
        if (!caption.isEmpty())
            QCOMPARE(opened->windowTitle(), caption);
        // The dialogs are deleted while the window and the database still exist. The loop walks
        // over a copy of the list, so removing a dialog does not disturb it.
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
            delete sub->widget();
    }

    void quitAnsweredNoLeavesEverythingOpen() {
        TestDatabase fixture;
        frmMain window;
        window.show();
        ScriptedBoxes boxes;
        // The answer No must stop the whole sequence: the window stays, and so does the open
        // database.
        boxes.expect(QStringLiteral("Valóban kilép?"), QStringLiteral("Megerősítés"), ui::Answer::No);
        window.menuItem(QStringLiteral("menuQuit"))->trigger();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(window.isVisible());
        QVERIFY(hasDatabase());
    }

    void quitAnsweredYesDropsScratchTablesAndClosesEverything() {
        TestDatabase fixture;
        // Two tables, so that a clean-up which stops after the first one is noticed.
        ScratchTables(currentDb()).make(QStringLiteral("__aux1"));
        ScratchTables(currentDb()).make(QStringLiteral("__tmp"));
        frmMain window;
        window.show();
        // A child dialog closes, with its own handling, while the database is still open.
        auto* child = new QWidget;
        bool dbOpenWhenChildClosed = false;
        // Samples whether a database is open at the very moment the child receives its close
        // event. Returning false passes the event on, so the child closes as usual and the order
        // is merely observed.
        struct Closing : QObject {
            bool* flag;
            explicit Closing(bool* f) : flag(f) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Close)
                    *flag = hasDatabase();
                return false;
            }
        } filter(&dbOpenWhenChildClosed);
        child->installEventFilter(&filter);
        window.showChild(child);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Valóban kilép?"), QStringLiteral("Megerősítés"), ui::Answer::Yes);
        window.activateWindow();
        // A shortcut only reaches the active window, so the key is sent after activation has been
        // confirmed.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The key goes to the area rather than the menu, to show that Ctrl+Q works from where the
        // user normally is.
        input::focus(window.mdiArea());
        input::click(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(dbOpenWhenChildClosed);
        QVERIFY(!hasDatabase());
        QVERIFY(!window.isVisible());
        // Quitting has closed the session, so the file is opened anew; this shows that the tables
        // are gone from the file itself.
        auto check = db::Database::open(fixture.path());
        QVERIFY(!check->tableExists(QStringLiteral("__aux1")));
        QVERIFY(!check->tableExists(QStringLiteral("__tmp")));
    }

    // A child window's frame is just large enough for its dialog, however the dialog sized itself.
    void childWindowFitsItsDialog_data() {
        QTest::addColumn<QString>("sizing");
        QTest::newRow("fixed size, no layout") << "fixed";
        QTest::newRow("resized, no layout") << "resized";
        QTest::newRow("sized by its layout") << "layout";
    }

    // The expected size is fixed before showChild: the layout's size hint in the layout row,
    // otherwise 377 by 65. Showing the dialog must not change it, and the frame must add just its
    // own margins; with margins of 4 pixels on each side, for example, it would measure 385 by 73.
    void childWindowFitsItsDialog() {
        QFETCH(QString, sizing);
        frmMain window;
        window.show();
        auto* dialog = new QWidget;
        auto* label = new QLabel(QStringLiteral("Útvonal:"), dialog);
        label->setMinimumWidth(300); // wider than the frame's least width, which would widen it
        const QSize design(377, 65);
        if (sizing == QLatin1String("fixed"))
            dialog->setFixedSize(design);
        else if (sizing == QLatin1String("resized"))
            dialog->resize(design);
        else
            (new QVBoxLayout(dialog))->addWidget(label);
        const QSize expected = sizing == QLatin1String("layout") ? dialog->sizeHint() : design;
        window.showChild(dialog);
        // showChild wraps the dialog in a sub-window, which becomes its parent.
        auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
        QVERIFY(sub);
        QCOMPARE(dialog->size(), expected);
        QCOMPARE(sub->size(), expected.grownBy(sub->contentsMargins()));
    }

    // A dialog placed before its first showing, as the steps place themselves, opens there; a
    // second window placed the same way does not go where the area would put it.
    void childWindowOpensWhereItWasPlaced() {
        frmMain window;
        window.show();
        // The first dialog stays open during the second pass, so the area would have a reason to
        // put the second one elsewhere.
        for (const QPoint at : {QPoint(17, 37), QPoint(48, 30)}) {
            auto* dialog = new QWidget;
            dialog->resize(300, 200);
            // The dialog has no frame yet at this point, so the position has to be kept until
            // showChild, and the frame, not the dialog within it, must end up there.
            window.moveChild(dialog, at.x(), at.y());
            window.showChild(dialog);
            auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
            QVERIFY(sub);
            QCOMPARE(sub->pos(), at);
        }
    }

    // A child window wider and taller than the client area can be scrolled to: its far corner's
    // button is then in sight and takes a click through the window.
    void childWindowPastTheEdgeCanBeScrolledTo() {
        frmMain window;
        window.resize(640, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* dialog = new QWidget;
        // Larger than the whole 640 by 480 window in both directions, so both scroll bars are
        // needed.
        dialog->setFixedSize(900, 700);
        auto* button = new QPushButton(QStringLiteral("OK"), dialog);
        // The button's centre lies at 840, 660 within the dialog, out of sight until the area is
        // scrolled.
        button->setGeometry(800, 640, 80, 40);
        bool clicked = false;
        QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
        // Placed at the origin, so the dialog overhangs only to the right and below, and scrolling
        // to the maximum brings its far corner into view.
        window.moveChild(dialog, 0, 0);
        window.showChild(dialog);
        auto* area = window.findChild<QMdiArea*>(QStringLiteral("mdiArea"));
        QVERIFY(area);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // Moving the contents may take some events, so the click waits until the button's centre
        // lies within the visible part.
        QTRY_VERIFY(area->viewport()->rect().contains(button->mapTo(area->viewport(), button->rect().center())));
        input::clickOn(button);
        QVERIFY(clicked);
    }

    // With no database open there are no scratch tables to drop, and quitting must neither fail
    // nor stop on that account. The handler is called directly here, not through its menu item.
    void quitAnsweredYesWithoutDatabaseStillEnds() {
        frmMain window;
        window.show();
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Valóban kilép?"), QStringLiteral("Megerősítés"), ui::Answer::Yes);
        window.menuQuitClick();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!window.isVisible());
    }

    // Closing the window itself takes a different path from the quit command: no question is
    // asked, the scratch table stays, and the database is still open afterwards, since it can be
    // queried.
    void closeBoxAsksNothingAndKeepsScratchTables() {
        TestDatabase fixture;
        ScratchTables(currentDb()).make(QStringLiteral("__aux1"));
        frmMain window;
        window.show();
        ScriptedBoxes boxes;
        window.close();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(currentDb().tableExists(QStringLiteral("__aux1")));
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
