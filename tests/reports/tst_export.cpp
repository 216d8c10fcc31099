// The export window: the path typed, the refusals and failures each in its box with the window
// left open, a finished export that closes the window and says so in status-bar panel 1, and the
// menu item that opens it. In every case the working database stays open and its file unchanged.
#include "UserInput.h"
#include "ExportFixture.h"
#include "FileSafety.h"
#include "TestSupport.h"
#include "functional/FassConsistency.h"
#include "functional/frmFassOverviewErrors.h"
#include "platform/ui/DialogRegistry.h"
#include "reports/frmExport.h"
#include "reports/Reports.h"
#include "reports/frmExportData.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shell/frmDbSelectionLogic.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The same text that ExportFixture gives ArchA. The export refuses a name that no sub-set bears,
// so the two must stay equal. Its apostrophe, double quotes and accented letters go through the
// name lookup and the reports as well.
const QString kFassName = "O'Brien \"fő\" hálózat";

// Remembers every text status-bar panel 1 was given.
class RecordingMainWindow : public FakeMainWindow {
public:
    // Recorded first, then passed on: panel1 keeps the whole sequence while statusPanelText()
    // still gives the latest text.
    void setStatusPanelText(int panel, const QString& text) override {
        if (panel == 1)
            panel1 << text;
        FakeMainWindow::setStatusPanelText(panel, text);
    }
    QStringList panel1;
};

// Answers every box with OK and remembers it as "title|text".
class BoxRecorder {
public:
    // The responder captures this object, so it must not outlive it; the destructor puts an empty
    // one in its place.
    BoxRecorder() {
        ui::setResponder([this](const QString& text, const QString& title, ui::Buttons) {
            // The title comes first because the tests cut at the first bar: a bar in the text does
            // no harm, one in a title would.
            shown << title + u'|' + text;
            return ui::Answer::Ok;
        });
    }
    ~BoxRecorder() { ui::setResponder({}); }
    QStringList shown;
};

// While it lives, this thread works without its privileges, so that file permissions bind it
// even when the tests run as the administrator.
class WithoutPrivileges {
public:
    // The kernel's version 3 call splits the capability sets over two structures, so both are read
    // and changed. If reading fails, nothing is dropped and dropped_ stays false.
    WithoutPrivileges() {
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct none[2] = {saved_[0], saved_[1]};
        // Only the effective set is emptied. The permitted set stays, and that is what lets the
        // destructor raise the privileges again.
        none[0].effective = none[1].effective = 0;
        dropped_ = syscall(SYS_capset, &header_, none) == 0;
    }
    ~WithoutPrivileges() {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    // A user other than root counts as bound by file permissions even if the drop failed. Only
    // root with its privileges still in force gives false, and the test then skips.
    bool active() const { return dropped_ || geteuid() != 0; }

private:
    // Process id 0 means the calling thread, so the object must be created and destroyed on the
    // same thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Hidden and system entries are listed too, so that a temporary file left behind shows up when the
// lists before and after are compared. A folder that does not exist gives an empty list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A short write counts as a failure. qFatal ends the whole run, since a plain helper cannot make
// the calling test return and the test would go on with a wrong setup.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Each test, and each data row, runs on a fresh database, main window and fixture from init(). The
// usual course is openWindow(), then a responder for the boxes, then exportTo(), then a look at
// the window, the status panel and the files. The responder must be in place before the click,
// because the boxes are answered during it.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndItsControls();
    void cancelClosesAndWritesNothing();
    void exportsClosesAndSaysSo_data();
    void exportsClosesAndSaysSo();
    void noCurrentSubsetIsRefused_data();
    void noCurrentSubsetIsRefused();
    void badDestinationsSayWhyAndChangeNothing_data();
    void badDestinationsSayWhyAndChangeNothing();
    void menuOpensItAndTheCopyServesAsTheDatabase();

private:
    // ui::dialog hands out the one window of this type, and initForm() empties the path box and
    // shows it, so a second call restarts the same window.
    frmExport& openWindow() {
        frmExport& w = ui::dialog<frmExport>();
        w.initForm();
        return w;
    }
    // Finds a control by its object name in the window that already exists and never creates one.
    // A missing window or control ends the run, so callers may use the result without a check.
    template <class W> W* control(const char* name) {
        frmExport* w = ui::existingDialog<frmExport>();
        W* c = w ? w->findChild<W*>(name) : nullptr;
        if (!c)
            qFatal("frmExport: no control %s", name);
        return c;
    }
    // The tests look at the boxes, the panel and the files as soon as this returns, so they rely
    // on the export running to its end within the click.
    void exportTo(const QString& typed) {
        control<QLineEdit>("txtNomeFile")->setText(typed);
        input::clickOn(control<QPushButton>("OKButton"));
    }
    // A window closed with deleteLater() lives on until its deferred delete is delivered, which
    // does not happen by itself inside a test function. It is delivered here first; after that
    // both a missing and a hidden window count as closed.
    bool windowOpen() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmExport* w = ui::existingDialog<frmExport>();
        return w && w->isVisible();
    }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<RecordingMainWindow> main_;
    std::unique_ptr<ExportFixture> fx_;
    QString savedCurrentFolder_;
};

// The order matters: the fixture writes its rows through the database made first. ArchA is then
// made current by id and by name, which leaves ArchB and ArchC as work the export must leave out.
void TestExport::init() {
    db_ = std::make_unique<TestDatabase>();
    main_ = std::make_unique<RecordingMainWindow>();
    fx_ = std::make_unique<ExportFixture>(*db_);
    runState().currentFassId = "ArchA";
    setCurrentFassName(kFassName);
    savedCurrentFolder_ = QDir::currentPath();
}

// The windows go first, while the main window and the database they may use still exist. Deleting
// a null pointer does nothing, so tests that never opened them need no special case. The current
// folder is restored before the database is let go, as a test may have moved into its folder.
void TestExport::cleanup() {
    delete ui::existingDialog<frmExport>();
    delete ui::existingDialog<frmFassOverviewErrors>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(savedCurrentFolder_);
    fx_.reset();
    main_.reset();
    db_.reset();
}

void TestExport::windowAndItsControls() {
    frmExport& w = openWindow();
    QCOMPARE(w.windowTitle(), "Exportálás (új \".mdb\" file-ba)");
    QCOMPARE(control<QLabel>("Label1")->text(), "Útvonal:");
    QCOMPARE(control<QPushButton>("OKButton")->text(), "&OK");
    QCOMPARE(control<QPushButton>("CancelButton")->text(), "&Mégsem");
    // Opened again, the one window comes back with an empty path box.
    control<QLineEdit>("txtNomeFile")->setText("left over");
    // The equal address shows that the window is reused and not built anew.
    QCOMPARE(&openWindow(), &w);
    QCOMPARE(control<QLineEdit>("txtNomeFile")->text(), "");
    QVERIFY(w.isVisible());
}

void TestExport::cancelClosesAndWritesNothing() {
    openWindow();
    const QStringList before = entries(db_->folder());
    // A usable path is typed, so that the unchanged folder below is the work of the Cancel button
    // and not of a missing destination.
    control<QLineEdit>("txtNomeFile")->setText(db_->folder() + "/export");
    input::clickOn(control<QPushButton>("CancelButton"));
    QVERIFY(!windowOpen());
    QCOMPARE(entries(db_->folder()), before);
    QVERIFY(main_->panel1.isEmpty());
}

void TestExport::exportsClosesAndSaysSo_data() {
    QTest::addColumn<QString>("typed");       // relative to the database's folder, which is current
    QTest::addColumn<QString>("destination"); // the same
    QTest::addColumn<QString>("earlier");     // a file already at the destination
    // The ending is added only where it is missing, in either case of letters: "új export" becomes
    // "új export.mdb", while "EXPORT.MDB" stays as typed.
    QTest::newRow("a new file") << "új export" << "új export.mdb" << "";
    QTest::newRow("ending in upper case") << "EXPORT.MDB" << "EXPORT.MDB" << "";
    QTest::newRow("blanks and doubled separators") << "  sub//export  " << "sub/export.mdb" << "";
    // With nothing typed, the added ending is the whole name, so the copy is a file called ".mdb"
    // in the current folder.
    QTest::newRow("an empty path") << "" << ".mdb" << "";
    QTest::newRow("an existing file") << "export" << "export.mdb" << "not a database";
    QTest::newRow("an earlier export") << "export" << "export.mdb" << "copy";
}

void TestExport::exportsClosesAndSaysSo() {
    QFETCH(QString, typed);
    QFETCH(QString, destination);
    QFETCH(QString, earlier);
    // The typed paths are relative, so the database's folder has to be the current one both for
    // the export and for the checks that open the destination.
    QDir::setCurrent(db_->folder());
    QDir(db_->folder()).mkdir("sub");
    // The earlier export is a full copy that still holds ArchB and ArchC. If the new export merged
    // into it instead of replacing it, their rows would show in the comparison below.
    if (earlier == "copy")
        QFile::copy(db_->path(), destination);
    else if (!earlier.isEmpty())
        writeFile(destination, earlier.toUtf8());
    const QByteArray bytes = fileBytes(db_->path());
    const QSet<QString> workBefore = workRows();

    openWindow();
    BoxRecorder boxes;
    exportTo(typed);
    QCOMPARE(boxes.shown, QStringList());

    QVERIFY(!windowOpen());
    // One text for each table in the order of kExportTables, then the closing one. Comparing whole
    // lists also catches a text that is repeated, left out or out of order.
    QStringList panel1;
    for (const QString& table : kExportTables)
        panel1 << exportPopulatingText(table, destination);
    panel1 << "Export Terminated";
    QCOMPARE(main_->panel1, panel1);
    QCOMPARE(main_->statusPanelText(1), "Export Terminated");

    std::unique_ptr<db::Database> copy = db::Database::open(destination);
    // Physical sub-sets 1, 2 and 4 belong to ArchA and go along; 3 belongs to ArchB and must be
    // gone, as must the loose module that has no sub-system.
    QCOMPARE(workRowsOf(*copy), fx_->archA + fx_->p1 + fx_->p2 + fx_->p4);
    QVERIFY(hasDatabase());
    QCOMPARE(currentDb().path(), db_->path());
    QCOMPARE(fileBytes(db_->path()), bytes);
    QCOMPARE(workRows(), workBefore);
}

void TestExport::noCurrentSubsetIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("a name no sub-set bears") << "Ismeretlen";
}

void TestExport::noCurrentSubsetIsRefused() {
    QFETCH(QString, name);
    // Only the name changes; currentFassId still says ArchA. The refusal must therefore follow
    // from the name, even when a valid id is at hand.
    runState().currentFassName = name;
    const QStringList before = entries(db_->folder());
    openWindow();
    ScriptedBoxes boxes;
    boxes.expect(kExportNoFassText, " Figyelem ");
    exportTo(db_->folder() + "/export");
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(windowOpen());
    QCOMPARE(entries(db_->folder()), before);
    QVERIFY(main_->panel1.isEmpty());
}

void TestExport::badDestinationsSayWhyAndChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // the box's text begins so
    QTest::addColumn<QString>("left"); // at the destination afterwards: "nothing", "as it was"
    // The blanks around the titles are part of them, as the test compares titles exactly. Texts
    // are compared only by their beginning, which leaves room for a path or the system's reason
    // after it.
    const QString warning = " Figyelem ", error = " Hiba ";
    QTest::newRow("the working database") << "working" << warning << kExportWorkingDatabaseText << "as it was";
    QTest::newRow("the working database without its ending")
        << "working without ending" << warning << kExportWorkingDatabaseText << "as it was";
    QTest::newRow("a link to the working database") << "link to working" << warning << kExportWorkingDatabaseText
                                                    << "as it was";
    QTest::newRow("a link to the configuration file") << "link to config" << warning << kExportConfigurationFileText
                                                      << "as it was";
    QTest::newRow("a folder") << "folder" << warning << kExportFolderText << "as it was";
    QTest::newRow("a read-only file") << "read-only file" << warning << kExportReadOnlyText << "as it was";
    QTest::newRow("a read-only folder") << "read-only folder" << error << kExportCopyFailedText << "nothing";
    QTest::newRow("a missing folder") << "missing folder" << error << kExportCopyFailedText << "nothing";
    QTest::newRow("a path of 5000 characters") << "long path" << error << kExportCopyFailedText << "nothing";
    QTest::newRow("a full disk") << "full disk" << error << kExportCopyFailedText << "as it was";
    QTest::newRow("a copy that cannot be opened")
        << "copy not opened" << ui::kAppTitle << kExportCopyNotOpenedText << "as it was";
    QTest::newRow("a working database that another program holds")
        << "working locked" << error << kExportWorkingInUseText << "as it was";
    QTest::newRow("a copy that cannot be reduced") << "missing table" << error << kExportPruneFailedText << "nothing";
}

void TestExport::badDestinationsSayWhyAndChangeNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, left);
    const QDir dir(db_->folder());
    QString typed = dir.filePath("export.mdb");
    QString destination = typed;
    // Set for every kind, so that the link to the configuration file has a real target the export
    // can recognise.
    runState().configFilePath = dir.filePath("velmo_s.ini");
    writeFile(runState().configFilePath, "[Database]\r\n");
    bool unprivileged = false;
    std::unique_ptr<FileSizeLimit> fullDisk;

    if (kind == "working") {
        typed = destination = db_->path();
    } else if (kind == "working without ending") {
        // Takes off the four characters of the ending, which the export adds again; it must then
        // see that the completed path is the working database.
        typed = db_->path().chopped(4);
        destination = db_->path();
    } else if (kind == "link to working") {
        QVERIFY(QFile::link(db_->path(), destination));
    } else if (kind == "link to config") {
        QVERIFY(QFile::link(runState().configFilePath, destination));
    } else if (kind == "folder") {
        QVERIFY(dir.mkdir("export.mdb"));
    } else if (kind == "read-only file") {
        writeFile(destination, "earlier file");
        QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        unprivileged = true;
    } else if (kind == "read-only folder") {
        QVERIFY(dir.mkdir("locked"));
        // Read and enter, but not write: the folder can be looked into, yet no file can be created
        // in it.
        QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        typed = destination = dir.filePath("locked/export.mdb");
        unprivileged = true;
    } else if (kind == "missing folder") {
        typed = destination = dir.filePath("missing/export.mdb");
    } else if (kind == "long path") {
        // The filler makes up the difference: a folder path of 20 characters takes 4976 letters,
        // and the ending's 4 bring it to 5000. That is beyond what Linux accepts, both for one
        // name (255 bytes) and for a path (4096).
        typed = destination = dir.filePath("") + QString(5000 - dir.filePath("").size() - 4, u'x') + ".mdb";
        QCOMPARE(typed.size(), 5000);
    } else if (kind == "full disk") {
        writeFile(destination, "earlier file");
    } else if (kind == "copy not opened") {
        writeFile(destination, "earlier file");
        db_->exec("drop table StoredQuery"); // the copy is then no database of ours
    } else if (kind == "working locked") {
        writeFile(destination, "earlier file");
    } else if (kind == "missing table") {
        // The copy is made from this database and lacks the table too, so copying succeeds and the
        // removal of the other sub-sets' rows fails. The unfinished copy must then disappear.
        db_->exec("drop table RelationModuleElement");
    }
    // Taken after the setup, because dropping a table changes the working file. A destination that
    // is missing or is a folder reads as empty bytes.
    const QByteArray working = fileBytes(db_->path());
    const QByteArray earlier = fileBytes(destination);
    const QStringList before = entries(db_->folder());

    openWindow();
    {
        BoxRecorder boxes;
        std::unique_ptr<WithoutPrivileges> guard;
        // Privileges are dropped only now, after the setup. Root would write past the permissions
        // and the expected failure would not come.
        if (unprivileged) {
            guard = std::make_unique<WithoutPrivileges>();
            if (!guard->active())
                QSKIP("file permissions cannot bind this process");
        }
        // A third of the working file's size cannot hold a copy of it: for 90000 bytes, writing
        // fails at 30000. The limit binds every file of the process, so it starts after the
        // setup's own writes.
        if (kind == "full disk")
            fullDisk = std::make_unique<FileSizeLimit>(working.size() / 3);
        std::unique_ptr<db::Database> other;
        // A second connection holds the working file as another program would. The update gives
        // each row the status it already has, so the lock has a pending write behind it but no
        // value changes.
        if (kind == "working locked") {
            other = db::Database::open(db_->path());
            other->executeRaw("BEGIN EXCLUSIVE");
            other->executeRaw("update ArchitectureSubset set status = status");
        }
        exportTo(typed);
        if (other)
            other->executeRaw("ROLLBACK");
        // The size limit and the dropped privileges end before the checks, which could otherwise
        // be hindered in reading files or writing the test's own output.
        fullDisk.reset();
        guard.reset();
        QCOMPARE(boxes.shown.size(), 1);
        // Section 0 is the title; everything from section 1 on is the text, later bars included.
        QCOMPARE(boxes.shown[0].section(u'|', 0, 0), title);
        QVERIFY2(boxes.shown[0].section(u'|', 1).startsWith(text), qPrintable(boxes.shown[0]));
        // The system's reason, never the library's "Unknown error"; a held working file is named.
        QVERIFY2(!boxes.shown[0].contains("Unknown error"), qPrintable(boxes.shown[0]));
        if (kind == "working locked")
            QVERIFY2(boxes.shown[0].contains(db_->path()) && !boxes.shown[0].contains(destination),
                     qPrintable(boxes.shown[0]));
    }
    // Makes the folder writable again so that it can be listed and removed. For the other kinds
    // there is no such folder and the call has no effect.
    QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The window stays for another try; the working database is open, its file as it was.
    QVERIFY(windowOpen());
    QVERIFY(hasDatabase());
    QCOMPARE(currentDb().path(), db_->path());
    QCOMPARE(fileBytes(db_->path()), working);
    QVERIFY(main_->statusPanelText(1) != "Export Terminated");

    QStringList after = entries(db_->folder());
    // A folder has no bytes to compare. It is covered by the list of entries below, which also
    // proves "nothing": a file left at a new destination would be an extra entry.
    if (left == "as it was" && !QFileInfo(destination).isDir()) {
        QCOMPARE(fileBytes(destination), earlier);
    }
    QCOMPARE(after, before);
    QCOMPARE(entries(dir.filePath("locked")), QStringList());
}

void TestExport::menuOpensItAndTheCopyServesAsTheDatabase() {
    // The recording fake has to go before the real main window takes its place.
    main_.reset();
    frmMain window;
    window.show();
    QAction* item = window.menuItem("menuToolsExport");
    QVERIFY(item);
    QVERIFY(!item->isEnabled());
    // The consistency report of the current functional sub-set makes the export available.
    ui::dialog<frmFassOverviewErrors>().initForm(runState().currentFassId);
    QVERIFY(item->isEnabled());
    const QString report = checkFassConsistency(currentDb(), "ArchA");
    // Every report of the exported work, of both physical sub-sets with details as well.
    auto reportsOf = [](db::Database& database) {
        QStringList texts;
        for (const reports::ReportKind& kind : reports::reportKinds())
            for (qint16 pass : {1, 2})
                texts << kind.preview(&database, {"ArchA", kFassName, pass, "Elosztás"});
        return texts;
    };
    const QStringList reportTexts = reportsOf(currentDb());

    item->trigger();
    frmExport* w = ui::existingDialog<frmExport>();
    QVERIFY(w && w->isVisible());
    // The consistency report's window and the export window.
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    // Its frame fits the design size instead of leaving an empty band around the controls.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub);
    // right() is the last pixel inside, one less than x plus width. A window 300 wide at x = 4 in
    // a frame of 308 gives 308 - 303 = 5, which passes; 12 or more would be a visible band.
    QVERIFY2(sub->width() - w->geometry().right() < 12 && sub->height() - w->geometry().bottom() < 12,
             qPrintable(QString("frame %1x%2 around a window of %3x%4")
                            .arg(sub->width()).arg(sub->height()).arg(w->width()).arg(w->height())));
    const QString destination = db_->folder() + "/export.mdb";
    exportTo(destination);
    QVERIFY(!windowOpen());
    QCOMPARE(window.statusPanelText(1), "Export Terminated");

    // The copy opens as the program's database, with only the exported work in it.
    dbsel::openChosenDatabase(destination);
    // From here on currentDb() is the copy, so the rows, the consistency report and the report
    // texts below are read from it and compared with what the original gave.
    QCOMPARE(currentDb().path(), destination);
    QCOMPARE(workRows(), fx_->archA + fx_->p1 + fx_->p2 + fx_->p4);
    QCOMPARE(checkFassConsistency(currentDb(), "ArchA"), report);
    QCOMPARE(reportsOf(currentDb()), reportTexts);
    // Deleted here because the local main window goes out of scope before cleanup() runs.
    delete ui::existingDialog<frmFassOverviewErrors>();
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
