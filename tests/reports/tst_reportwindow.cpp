/*
 * Drives the report window through its controls and checks what it shows, writes and says. open()
 * takes the shared frmRep and sets it up for a kind; a test then fills the path box, clicks, and
 * compares the view, the file and the message boxes it announced beforehand. init() puts the
 * fixture's keys into the run state, fixes the clock and makes a host window, and cleanup() takes
 * these down, the report window first. Two tests put the real main window in the host's place.
 * Most expected views come from the builders themselves, so the window is checked here and not the
 * wording.
 */
#include "FileSafety.h"
#include "UserInput.h"
#include "ReportFixture.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "platform/os/Files.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/Twips.h"
#include "reports/Reports.h"
#include "reports/frmRep.h"
#include "reports/frmRepLogic.h"
#include "shared/DatabaseSession.h"
#include "shared/Paths.h"
#include "shared/RunState.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include "platform/ui/TextView.h"
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>
#include <unistd.h>

namespace {

// The afternoon hour tells 12-hour locales from 24-hour ones, as 14 becomes 2 PM, and day 31
// cannot be taken for a month.
const QDateTime kClock(QDate(2024, 1, 31), QTime(14, 5, 9));

// The marker lets an absent file be compared like any other: it differs from an empty file and is
// equal before and after a step that made nothing.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces what the file held. QVERIFY in a helper leaves just the helper: the test is marked as
// failed, but its next lines still run.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Searches the whole tree below parent for name and type together, so a control of another class
// counts as missing. qFatal ends the program, which is why callers use the result without a check.
template <class T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Reports have CR LF line ends, while the plain text of the view has LF. The argument is a copy,
// since replace() changes the text in place.
QString shown(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Gives the builder's output in the form the view returns it. The kind must be a known one, as the
// result of the lookup is used at once.
QString preview(const char* kind, const reports::ReportKeys& keys = kFixtureKeys) {
    return shown(reports::findReportKind(QString::fromLatin1(kind))->preview(&currentDb(), keys));
}

} // namespace

// The report window is not a member: it is reached through ui::dialog and ui::existingDialog. A
// test may therefore delete it itself, and cleanup() copes with its being gone, since deleting a
// null pointer does nothing.
class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultFileNameFollowsTheLocale_data();
    void defaultFileNameFollowsTheLocale();

    void menuItemsOpenTheirKind_data();
    void menuItemsOpenTheirKind();
    void openingPutsDefaultPathWithNameSelected();
    void kindInAnyCaseAndUnknownKinds();
    void previewIsReadOnlyAndCopiedWhole();
    void toggleSwitchesViewsAndStartsInProgramFolder();
    void driveChangeGoesToTheDrivesRoot();
    void fileListClickFillsPathBox();
    void saveWritesTheReportOnceAndConfirms();
    void saveFromFileChoiceKeepsView();
    void saveIntoFolderThatCannotBeWritten();
    void refusedPathsAreLeftAlone_data();
    void refusedPathsAreLeftAlone();
    void saveOnAFullDiskKeepsTheOldReport();
    void missingQueryOrDatabaseIsReportedOnSave();
    void anEndlessQueryEndsInABox_data();
    void anEndlessQueryEndsInABox();
    void layoutHidesRowsOfALowWindow_data();
    void layoutHidesRowsOfALowWindow();

private:
    frmRep& open(const QString& kind);
    std::unique_ptr<TestDatabase> db_;
    // Given up early by the tests that create a real frmMain.
    std::unique_ptr<FakeMainWindow> main_;
};

void ReportWindowTest::init() {
    db_ = std::make_unique<TestDatabase>();
    addReportFixture(*db_);
    // open() passes just the kind, so the keys and names for the report come from this state. They
    // have to be set before the first initForm().
    RunState& s = runState();
    s.currentFassId = kFixtureKeys.fassId;
    s.currentFassName = kFixtureKeys.fassName;
    s.currentPassId = kFixtureKeys.passId;
    s.currentPassName = kFixtureKeys.passName;
    // The configuration file has to exist with some content, because refusedPathsAreLeftAlone()
    // names it as a target, makes a hard link to it and compares its bytes.
    s.configFilePath = db_->folder() + "/velmo_s.ini";
    writeFile(s.configFilePath, "[Database]\r\nfullPathName=x\r\n");
    // With a fixed clock the default file name worked out in a test equals the one the window
    // makes.
    os::setClock([] { return kClock; });
    main_ = std::make_unique<FakeMainWindow>();
}

// The report window goes first, while its host and the database are still there. Deferred
// deletions are sent by hand, as they would otherwise wait for an event loop. The empty clock and
// drive source drop the functions that a test has set, so the next one does not inherit them.
void ReportWindowTest::cleanup() {
    delete ui::existingDialog<frmRep>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    os::setClock({});
    ui::setDriveSource({});
    db_.reset();
}

// Does not make a second window while one exists: a call with another kind sets up the same window
// again.
frmRep& ReportWindowTest::open(const QString& kind) {
    frmRep& w = ui::dialog<frmRep>();
    w.initForm(kind);
    return w;
}

// The name is "report", the short date without "/", and the time without dots and without its last
// two characters. For en_US, "1/31/24" gives 13124 and "2:05:09 PM" gives "2:05:09 ", which join
// to "131242:05:09 ".
void ReportWindowTest::defaultFileNameFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    // Day/month/year: the "/" go; the time keeps its colons and loses its seconds' digits.
    QTest::newRow("en_GB") << "en_GB"
                           << "report3101202414:05:.csv";
    // Dots in the time go, those in the date stay.
    QTest::newRow("fi_FI") << "fi_FI"
                           << "report31.1.20241405.csv";
    // The Hungarian date has blanks inside and a dot at its end, and both stay in the name.
    QTest::newRow("hu_HU") << "hu_HU"
                           << "report2024. 01. 31.14:05:.csv";
    // A 12-hour clock loses the "PM" instead.
    QTest::newRow("en_US") << "en_US"
                           << "report131242:05:09 .csv";
}

void ReportWindowTest::defaultFileNameFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QCOMPARE(replogic::defaultFileName(kClock, QLocale(locale)), name);
    // The folder is given with a doubled and a closing separator, and the path has single ones.
    // The name then starts at 14, the length of "/data/reports/".
    const replogic::DefaultPath d = replogic::defaultPath("/data//reports/", kClock, QLocale(locale));
    QCOMPARE(d.path, "/data/reports/" + name);
    // nameStart and nameLength mark the name without its ending, so the ".csv" has to be added to
    // get the full name.
    QCOMPARE(d.path.mid(d.nameStart, d.nameLength) + ".csv", name);
}

// The rows come from the table of kinds, so a kind added there also needs an action whose object
// name is its menuItem.
void ReportWindowTest::menuItemsOpenTheirKind_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    for (const reports::ReportKind& k : reports::reportKinds())
        QTest::newRow(qPrintable(k.menuItem)) << k.menuItem << k.kind;
}

void ReportWindowTest::menuItemsOpenTheirKind() {
    QFETCH(QString, item);
    QFETCH(QString, kind);
    main_.reset(); // the real main window hosts the report window
    frmMain window;
    window.resize(1000, 700);
    window.show();
    QAction* action = window.findChild<QAction*>(item);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    frmRep* w = ui::existingDialog<frmRep>();
    QVERIFY(w);
    const reports::ReportKind* k = reports::findReportKind(kind);
    QCOMPARE(w->windowTitle(), k->caption);
    // The kind is given back in lower case, whatever letters it was opened with.
    QCOMPARE(w->reportKind(), kind.toLower());
    QCOMPARE(child<ui::TextView>(w, "txtReport")->toPlainText(),
             shown(k->preview(&currentDb(), kFixtureKeys)));
    // 0.7 of the main window's outer width.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub);
    // The cast drops the fraction: an outer width of 1001 gives 700.7 and so a window of 700.
    QCOMPARE(sub->width(), static_cast<int>(0.7 * window.frameGeometry().width()));
    QVERIFY(!window.findChild<QAction*>("menuToolsRepPassAll")->isEnabled());

    // The same window takes the next kind.
    window.findChild<QAction*>("menuToolsRepPassDF")->trigger();
    // The second menu item sets up the existing window instead of making another, so the pointer
    // from before still holds.
    QCOMPARE(ui::existingDialog<frmRep>(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Riport az adatfolyamokról a fizikai szerkezetben"));
    // Deleted before the local frmMain goes. A deleted child leaves its Qt parent, so the main
    // window does not delete it a second time.
    delete w;
}

// There is no show() here, so the checks with isVisible() also tell that opening shows the window:
// a control counts as visible only when its parents are shown.
void ReportWindowTest::openingPutsDefaultPathWithNameSelected() {
    frmRep& w = open("FassSelectedUN");
    auto* path = child<QLineEdit>(&w, "txtFullPathName");
    // At opening the lists stand in the working folder.
    const QString folder = normalizePath(QDir::currentPath()) + (QDir::currentPath() == "/" ? "" : "/");
    // Uses the system's locale, as the window does, so the comparison holds on machines with other
    // settings.
    const QString name = replogic::defaultFileName(kClock, QLocale::system());
    QCOMPARE(path->text(), folder + name);
    // The selection starts right after the folder and ends before ".csv", so typing replaces the
    // name alone.
    QCOMPARE(path->selectionStart(), folder.size());
    QCOMPARE(path->selectedText() + ".csv", name);
    QVERIFY(w.isPreviewShown());
    QVERIFY(child<ui::TextView>(&w, "txtReport")->isVisible());
    QVERIFY(!child<QListWidget>(&w, "fileSelector")->isVisible());
    QCOMPARE(child<ui::FileListBox>(&w, "fileSelector")->folder(), ui::folderPath(QDir::currentPath()));
}

// A letter, Delete and Return must leave the text as it was. Select all and copy then bring the
// report to the clipboard with LF line ends, which is the form preview() gives.
void ReportWindowTest::previewIsReadOnlyAndCopiedWhole() {
    frmRep& w = open("FassSelectedDataflows");
    w.show();
    // The focus and the keys below need the window on the screen, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* text = child<ui::TextView>(&w, "txtReport");
    input::focus(text);
    QCOMPARE(input::focused(), static_cast<QWidget*>(text));
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Return})
        input::click(key);
    input::click(Qt::Key_A, Qt::ControlModifier);
    input::click(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), preview("FassSelectedDataflows"));
    QCOMPARE(text->toPlainText(), preview("FassSelectedDataflows"));
    // One line of the view a line of the report, tab stops every 8 columns.
    QCOMPARE(text->lineCount(), static_cast<int>(preview("FassSelectedDataflows").count(u'\n')) + 1);
    // The columns of a report are parted by tabs, so the tab width decides how they line up.
    QCOMPARE(text->tabColumns(), 8);
}

// Three cases in their own blocks: a known kind in lower case, an unknown one, and an unknown one
// that begins with "Pass". A box is announced before the step that opens it, and ok() settles the
// account at the end of the block.
void ReportWindowTest::kindInAnyCaseAndUnknownKinds() {
    {
        frmRep& w = open("fassall");
        QCOMPARE(w.windowTitle(), QStringLiteral("Riport: Funkcionális szerkezet/Összes kiválasztott elem"));
        QCOMPARE(child<ui::TextView>(&w, "txtReport")->toPlainText(), preview("FassAll"));
        // The next block looks at the title and the empty text of a window that has not shown a
        // report, so this one is removed.
        delete &w;
    }
    {
        ScriptedBoxes boxes;
        // This box comes at opening, since an unknown kind is found by initForm(). The second one
        // below comes at saving.
        boxes.expect("Nem érvényes riporttípus ", "Error (R534T2)");
        frmRep& w = open("xyz");
        QCOMPARE(w.windowTitle(), QStringLiteral("Lekérdezés..."));
        QVERIFY(child<ui::TextView>(&w, "txtReport")->toPlainText().isEmpty());
        const QString target = db_->folder() + "/x.csv";
        child<QLineEdit>(&w, "txtFullPathName")->setText(target);
        boxes.expect("Nem érvényes riportolási forma", "Error (R534T2)");
        input::clickOn(child<QPushButton>(&w, "btnSave"));
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(fileBytes(target), QByteArray()); // emptied, nothing written
        // A save that failed must leave the button usable for another try.
        QVERIFY(child<QPushButton>(&w, "btnSave")->isEnabled());
    }
    {
        // A kind beginning with "p" that is not one of them: no message, the last report stays.
        ScriptedBoxes boxes;
        frmRep& w = open("FassSelectedDatastores");
        // The window is already set up for the datastores, so title and text can show whether the
        // unknown kind changed anything. No box is announced.
        w.initForm("PassNothing");
        QCOMPARE(w.windowTitle(), QStringLiteral("Riport: Funkcionális szerkezet/Kiválasztott adatbázisok"));
        QCOMPARE(child<ui::TextView>(&w, "txtReport")->toPlainText(), preview("FassSelectedDatastores"));
        QVERIFY2(boxes.ok(), boxes.report());
    }
}

// Opening leaves the lists in the working folder. Switching to the file choice moves them to the
// program folder, and a move to another folder writes a new default path into the box.
void ReportWindowTest::toggleSwitchesViewsAndStartsInProgramFolder() {
    writeFile(db_->folder() + "/earlier.csv", "x");
    QDir(db_->folder()).mkdir("sub");
    frmRep& w = open("FassSelectedUN");
    w.show();
    auto* toggle = child<QPushButton>(&w, "btnSalvaSuFile");
    auto* dirs = child<ui::DirListBox>(&w, "dirSelection");
    auto* files = child<ui::FileListBox>(&w, "fileSelector");
    auto* path = child<QLineEdit>(&w, "txtFullPathName");
    const QString name = replogic::defaultFileName(kClock, QLocale::system());

    input::clickOn(toggle);
    QCOMPARE(toggle->text(), QStringLiteral("Előzetes..."));
    QVERIFY(!w.isPreviewShown());
    QVERIFY(!child<ui::TextView>(&w, "txtReport")->isVisible());
    QVERIFY(files->isVisible() && dirs->isVisible() && child<QWidget>(&w, "driveSelection")->isVisible());
    QCOMPARE(dirs->folder(), db_->folder()); // the program folder
    QCOMPARE(path->text(), db_->folder() + "/" + name);
    // Only the .csv written above is listed; the database, the .ini and the sub-folder in the same
    // place are not.
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("earlier.csv"));

    // Moving into a sub-folder gives a default path there; back to the preview keeps the folder.
    QVERIFY(dirs->setFolder(db_->folder() + "/sub"));
    // The path box follows the folder list without a click on a file, and the name part stays the
    // same because the clock is fixed.
    QCOMPARE(path->text(), db_->folder() + "/sub/" + name);
    input::clickOn(toggle);
    QVERIFY(w.isPreviewShown());
    QCOMPARE(dirs->folder(), db_->folder() + "/sub");
    // Each time the file choice is switched on, it starts in the program folder again.
    input::clickOn(toggle);
    QCOMPARE(dirs->folder(), db_->folder());

    // Setting the window up for a kind while the file choice shows brings the preview back.
    w.initForm("PassFunctions");
    QVERIFY(w.isPreviewShown());
    QCOMPARE(child<ui::TextView>(&w, "txtReport")->toPlainText(), preview("PassFunctions"));
    // initForm() brings the preview back but does not take the lists to the working folder, where
    // they stand after the first opening.
    QCOMPARE(dirs->folder(), db_->folder());
}

// The drives are made up: "/" and a temporary folder called USB. The lists first stand in deep/er,
// and choosing the drive again leads to its root, with a default path there.
void ReportWindowTest::driveChangeGoesToTheDrivesRoot() {
    QTemporaryDir volume;
    QDir(volume.path()).mkpath("deep/er");
    const QString root = volume.path();
    // root is captured by value, since the function stays installed until cleanup(), when the
    // locals of this test are gone.
    ui::setDriveSource([root] { return QList<ui::Drive>{{"/", {}}, {root, "USB"}}; });
    frmRep& w = open("FassSelectedUN");
    auto* drives = child<ui::DriveListBox>(&w, "driveSelection");
    auto* dirs = child<ui::DirListBox>(&w, "dirSelection");
    drives->fill();
    QVERIFY(dirs->setFolder(root + "/deep/er"));
    // The other drive is chosen in between, so that the step to root is a change of drive.
    drives->setDrive("/");
    drives->setDrive(root);
    QCOMPARE(dirs->folder(), root);
    QCOMPARE(child<QLineEdit>(&w, "txtFullPathName")->text(),
             root + "/" + replogic::defaultFileName(kClock, QLocale::system()));
}

// A click in the empty list puts the pattern *.csv after the folder, and a click on a file puts
// that file's name there.
void ReportWindowTest::fileListClickFillsPathBox() {
    frmRep& w = open("FassSelectedUN");
    w.show();
    input::clickOn(child<QPushButton>(&w, "btnSalvaSuFile"));
    auto* files = child<ui::FileListBox>(&w, "fileSelector");
    auto* path = child<QLineEdit>(&w, "txtFullPathName");
    // The folder holds the database and the .ini, but nothing that ends in .csv yet.
    QCOMPARE(files->count(), 0);
    input::clickAt(files->viewport(), QPoint(5, 5));
    QCOMPARE(path->text(), db_->folder() + "/*.csv");

    writeFile(db_->folder() + "/b.csv", "");
    writeFile(db_->folder() + "/a.CSV", "");
    writeFile(db_->folder() + "/c.txt", "");
    // Files written after the list was filled show up after a refresh. The ending is matched in
    // either letter case, so a.CSV is listed and c.txt is not, which puts b.csv at index 1.
    files->refresh();
    QCOMPARE(files->count(), 2);
    input::clickAt(files->viewport(), files->visualItemRect(files->item(1)).center());
    QCOMPARE(path->text(), db_->folder() + "/b.csv");
}

// The path typed in has blanks at both ends and a doubled separator, while the file and the
// message have the cleaned path. Two equal boxes are announced, one for each click.
void ReportWindowTest::saveWritesTheReportOnceAndConfirms() {
    frmRep& w = open("FassSelectedTerminatorsAndActors");
    const QString target = db_->folder() + "/ta.csv";
    child<QLineEdit>(&w, "txtFullPathName")->setText(" " + db_->folder() + "//ta.csv ");
    ScriptedBoxes boxes;
    boxes.expect("A riport elmentésre került ide: " + target + "  ", " OK");
    boxes.expect("A riport elmentésre került ide: " + target + "  ", " OK");
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    QVERIFY2(boxes.ok(), boxes.report());
    // Emptied before each save: one copy of the report.
    QCOMPARE(fileBytes(target),
             QStringLiteral("Actor ID;Name\r\n\"TX1.1\";\"Ügyintéző\"\r\n\r\n\r\nTerminator "
                            "ID;Name\r\n\"TX1\";\" Hatóság \"H\" \"\r\n")
                 .toUtf8());
}

// The path box is not touched here: switching to the file choice has set it to the default path in
// the program folder, and the save goes there.
void ReportWindowTest::saveFromFileChoiceKeepsView() {
    frmRep& w = open("PassDatastores");
    w.show();
    input::clickOn(child<QPushButton>(&w, "btnSalvaSuFile"));
    ScriptedBoxes boxes;
    // Worked out from the same clock and locale as the window's own default, so the two agree.
    const QString target = db_->folder() + "/" + replogic::defaultFileName(kClock, QLocale::system());
    boxes.expect("A riport elmentésre került ide: " + target + "  ", " OK");
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!w.isPreviewShown());
    QVERIFY(fileBytes(target).startsWith(
        "Sub-system Name;Sub-system Location;Data Store Id;Data Store Name\r\n"));
    // The new file shows in the list.
    QCOMPARE(child<QListWidget>(&w, "fileSelector")->count(), 1);
}

// Three paths that fail at opening: one in a folder that is not there, an empty one, and one in a
// folder without write permission. The button has to work again after each failure, since the same
// window is used for the next.
void ReportWindowTest::saveIntoFolderThatCannotBeWritten() {
    frmRep& w = open("FassSelectedUN");
    auto* path = child<QLineEdit>(&w, "txtFullPathName");
    auto* save = child<QPushButton>(&w, "btnSave");
    const QString missing = db_->folder() + "/no such folder/r.csv";
    QDir(db_->folder()).mkdir("locked");
    // The owner may list and enter the folder but not write to it, so no file can be made inside.
    QFile::setPermissions(db_->folder() + "/locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString locked = db_->folder() + "/locked/r.csv";
    const bool canLock = !QFile(locked).open(QIODevice::WriteOnly); // root can write anyway
    ScriptedBoxes boxes;
    boxes.expect("A(z) " + missing + "megnyitása közben hiba történt.", " Hiba ");
    boxes.expect("A(z) megnyitása közben hiba történt.", " Hiba ");
    // Announced under the same condition as the click below, and in the same order as the clicks.
    if (canLock)
        boxes.expect("A(z) " + locked + "megnyitása közben hiba történt.", " Hiba ");
    path->setText(missing);
    input::clickOn(save);
    QVERIFY(save->isEnabled());
    path->setText(QString());
    input::clickOn(save);
    if (canLock) {
        path->setText(locked);
        input::clickOn(save);
    }
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!QFile::exists(missing));
    QVERIFY(save->isEnabled());
    // Gives the write permission back, without which nothing in the folder could be removed.
    QFile::setPermissions(db_->folder() + "/locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A row gives a path inside the database's folder and the words the message uses for the file it
// leads to. The links are there because comparing path texts cannot find them: copy.csv looks like
// a free name and still is the database.
void ReportWindowTest::refusedPathsAreLeftAlone_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("link"); // "hard" or "symbolic": the file is a link of that kind to `linked`
    QTest::addColumn<QString>("linked");
    QTest::newRow("database") << "velmo_s.mdb"
                              << "a megnyitott adatbázis" << "" << "";
    QTest::newRow("database by another path") << "sub/../velmo_s.mdb"
                                              << "a megnyitott adatbázis" << "" << "";
    QTest::newRow("journal") << "velmo_s.mdb-journal"
                             << "a megnyitott adatbázis naplóállománya" << "" << "";
    QTest::newRow("configuration") << "velmo_s.ini"
                                   << "a program konfigurációs állománya" << "" << "";
    // A hard link is a second name of the same file, with no other path to follow, so the files
    // themselves have to be compared.
    QTest::newRow("a hard link of the database") << "copy.csv" << "a megnyitott adatbázis" << "hard"
                                                 << "velmo_s.mdb";
    // Opening a symbolic link opens the file it points to, so a report written to link.csv would
    // land in the database.
    QTest::newRow("a symbolic link to the database") << "link.csv" << "a megnyitott adatbázis" << "symbolic"
                                                     << "velmo_s.mdb";
    // The journal does not exist at this point, so the link leads nowhere yet. A check that needs
    // its target to be there would miss it, and opening the link for writing would create the
    // journal.
    QTest::newRow("a symbolic link to the journal") << "journal.csv" << "a megnyitott adatbázis naplóállománya"
                                                    << "symbolic" << "velmo_s.mdb-journal";
    QTest::newRow("a hard link of the configuration") << "ini.csv" << "a program konfigurációs állománya"
                                                      << "hard" << "velmo_s.ini";
}

// Makes the link if the row asks for one, tries to save to the path, and expects a refusal that
// changes nothing.
void ReportWindowTest::refusedPathsAreLeftAlone() {
    QFETCH(QString, file);
    QFETCH(QString, what);
    QFETCH(QString, link);
    QFETCH(QString, linked);
    QDir(db_->folder()).mkdir("sub");
    // link() and symlink() take bytes in the encoding of the file system. In rows without a link,
    // linked is empty and this value is not used.
    const QByteArray from = QFile::encodeName(db_->folder() + "/" + linked);
    const QByteArray name = QFile::encodeName(db_->folder() + "/" + file);
    if (link == "hard")
        QCOMPARE(::link(from.constData(), name.constData()), 0);
    else if (link == "symbolic")
        QCOMPARE(::symlink(from.constData(), name.constData()), 0);
    // The journal is not there while nothing is being written; it must not be made either.
    const QString target = normalizePath(db_->folder() + "/" + file);
    // Gives the marker for the journal and for the link to it, so the comparison after the save
    // also holds them to staying absent.
    const QByteArray before = fileBytes(target);
    frmRep& w = open("FassSelectedUN");
    child<QLineEdit>(&w, "txtFullPathName")->setText(target);
    ScriptedBoxes boxes;
    boxes.expect("A(z) " + target + " " + what + ", ezért a riport nem írható bele.", " Hiba ");
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(fileBytes(target), before);
    QVERIFY(child<QPushButton>(&w, "btnSave")->isEnabled());
    // Asks the open database too, so that its three rows are known to be readable after the
    // refusal.
    QCOMPARE(db_->count("select count(*) from RelationArchitectureUserNeed"), 3);
    // Holds for the row with the symbolic link as well, where a write to journal.csv would have
    // made this file.
    QVERIFY(!QFile::exists(db_->folder() + "/velmo_s.mdb-journal"));
}

// The disk is a file system of 16 * 4096 = 65536 bytes. The earlier report is written first and a
// filler then takes the space left, so there is no room for the new one.
void ReportWindowTest::saveOnAFullDiskKeepsTheOldReport() {
    const QString disk = db_->folder() + "/disk";
    SmallDisk small(disk, 16 * 4096);
    // Mounting needs rights that a machine may not give, and the test is then skipped instead of
    // failing.
    if (!small.mounted())
        QSKIP("no file system of its own can be mounted here");
    const QString target = disk + "/r.csv";
    writeFile(target, "earlier report\r\n");
    fillUp(disk + "/filler");
    frmRep& w = open("FassAll");
    child<QLineEdit>(&w, "txtFullPathName")->setText(target);
    ScriptedBoxes boxes;
    // The reason in brackets is the system's own text for ENOSPC, so it is built with
    // os::systemReason and not spelled out.
    boxes.expect("A riport nem készült el teljesen:\r\nAz állomány írása nem sikerült: " + target + " (" +
                     os::systemReason(ENOSPC) + ")",
                 " Hiba ");
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    QVERIFY2(boxes.ok(), boxes.report());
    // The old report must be there byte for byte, and the next check allows no part-written file
    // beside it.
    QCOMPARE(fileBytes(target), QByteArray("earlier report\r\n"));
    QCOMPARE(folderEntries(disk), (QStringList{"filler", "r.csv"}));
    QVERIFY(child<QPushButton>(&w, "btnSave")->isEnabled());
}

// With a stored query missing, the preview still has its headings and a total of 0, and the save
// tells the reason. The database is then closed under the open window, and the second save gives
// the other reason.
void ReportWindowTest::missingQueryOrDatabaseIsReportedOnSave() {
    db_->exec("delete from StoredQuery where name = 'qrySelectedActors'");
    frmRep& w = open("FassSelectedTerminatorsAndActors");
    QVERIFY(child<ui::TextView>(&w, "txtReport")->toPlainText().contains("(tot. 0 Actors)"));
    const QString target = db_->folder() + "/r.csv";
    child<QLineEdit>(&w, "txtFullPathName")->setText(target);
    ScriptedBoxes boxes;
    boxes.expect("A riport nem készült el teljesen:\r\nA tárolt lekérdezés nem található: qrySelectedActors",
                 " Hiba ");
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    closeDatabase();
    boxes.expect("A riport nem készült el teljesen:\r\nNincs megnyitott adatbázis.", " Hiba ");
    input::clickOn(child<QPushButton>(&w, "btnSave"));
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(child<QPushButton>(&w, "btnSave")->isEnabled());
    // A fresh kind without a database still shows its headings.
    w.initForm("PassDataflows");
    QVERIFY(child<ui::TextView>(&w, "txtReport")->toPlainText().endsWith("(tot. 0 Dataflows)\n\n"));
}

// Two ways to the same query: directly as a preview from the menu, and as one section of the
// joined save.
void ReportWindowTest::anEndlessQueryEndsInABox_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("save");
    QTest::newRow("preview opened from the menu") << "FassSelectedUN" << false;
    QTest::newRow("save of all selected elements") << "FassAll" << true;
}

// The query counts an endless recursion, so it gives no row until the time limit stops it. To
// save, the window is opened while the query is still good; in the preview row it is the menu item
// that meets the changed query.
void ReportWindowTest::anEndlessQueryEndsInABox() {
    QFETCH(QString, kind);
    QFETCH(bool, save);
    const QString folder = db_->folder() + "/out";
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + "/r.csv";
    // A window opened before the query went wrong, to save from.
    frmRep* w = save ? &open(kind) : nullptr;
    // A limit of 100 ms keeps the test short. It is still in force for the datastores' report at
    // the end, which has to finish within it.
    currentDb().setStoredQueryTimeLimit(std::chrono::milliseconds(100));
    // The new query stands inside an SQL string, so its own quotes are doubled: ''x'' is stored as
    // 'x'.
    db_->exec("update StoredQuery set sqlText = 'with recursive n(i) as (select 1 union all select i + 1 "
              "from n) select count(*) as userNeedID, ''x'' as Description from n "
              "where {Architecture Subset ID} is not null' where name = 'qryRepSelectedUN'");

    // The preview's box names the query; the save's box says the report is not whole, and why.
    const QString tooLong = db::kQueryTooLongText.arg("qryRepSelectedUN");
    ScriptedBoxes boxes;
    boxes.expect(save ? "A riport nem készült el teljesen:\r\n" + tooLong : tooLong, " Hiba ");
    std::unique_ptr<frmMain> window;
    if (save) {
        child<QLineEdit>(w, "txtFullPathName")->setText(target);
        input::clickOn(child<QPushButton>(w, "btnSave"));
        QVERIFY(child<QPushButton>(w, "btnSave")->isEnabled());
    } else {
        main_.reset(); // the real main window hosts the report window
        window = std::make_unique<frmMain>();
        window->show();
        window->findChild<QAction*>("menuToolsRepFassUN")->trigger();
        w = ui::existingDialog<frmRep>();
        QVERIFY(w);
        // A preview that was stopped leaves the view empty, unlike one with a missing query, which
        // still has headings and a total of 0.
        QCOMPARE(child<ui::TextView>(w, "txtReport")->toPlainText(), QString());
    }
    QVERIFY2(boxes.ok(), boxes.report());
    // The save leaves r.csv and nothing else beside it, and the preview leaves the folder empty.
    QCOMPARE(folderEntries(folder), save ? QStringList{"r.csv"} : QStringList{});

    // The program goes on: the next report is made whole.
    w->initForm("FassSelectedDatastores");
    QVERIFY(child<ui::TextView>(w, "txtReport")->toPlainText().contains("Data Stores)"));
    // Has to go before window is destroyed at the end of the function, since in the preview row
    // that main window is its host.
    delete w;
}

// The limits are counted in heights of the toggle button: up to 2 hides the path box and the
// toggle, up to 3.5 hides just the toggle. For 735 and 1290 to fall on these sides, the button
// must be at least 369 and below 645 twips high. At 15 twips a pixel the rows are 49, 86 and 231
// pixels.
void ReportWindowTest::layoutHidesRowsOfALowWindow_data() {
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<bool>("pathShown");
    QTest::addColumn<bool>("toggleShown");
    QTest::newRow("at most twice the toggle's height") << 735 << false << false;
    QTest::newRow("at most 3.5 times") << 1290 << true << false;
    QTest::newRow("design height") << 3465 << true << true;
}

// The window is shown before anything is measured, since a hidden one would fail the checks with
// isVisible() at any height.
void ReportWindowTest::layoutHidesRowsOfALowWindow() {
    QFETCH(int, heightTwips);
    QFETCH(bool, pathShown);
    QFETCH(bool, toggleShown);
    frmRep& w = open("FassSelectedUN");
    w.show();
    // The heights are the window's outer ones, frame included.
    const int frame = w.frameGeometry().height() - w.height();
    // resize() sets the inner size, so the height of the frame is taken off to reach the outer
    // height of the row.
    w.resize(ui::twipsToPixelsX(6870), ui::twipsToPixelsY(heightTwips) - frame);
    QCOMPARE(child<QWidget>(&w, "txtFullPathName")->isVisible(), pathShown);
    QCOMPARE(child<QWidget>(&w, "btnSalvaSuFile")->isVisible(), toggleShown);
    // Saving must stay possible at all three heights.
    QVERIFY(child<QWidget>(&w, "btnSave")->isVisible());
    if (pathShown && toggleShown) {
        // The text ends above the path box, and the save button stands right of it.
        auto* text = child<QWidget>(&w, "txtReport");
        auto* path = child<QWidget>(&w, "txtFullPathName");
        auto* save = child<QWidget>(&w, "btnSave");
        // QRect::bottom() is the last pixel row inside the rectangle, so the strict comparison
        // still lets the two controls touch.
        QVERIFY(text->geometry().bottom() < path->geometry().top());
        QCOMPARE(save->y(), path->y());
        QVERIFY(save->x() > path->geometry().right());
        // At 15 twips a pixel this left margin is 8 pixels.
        QCOMPARE(text->x(), ui::twipsToPixelsX(120));
    }
}

// QTEST_MAIN makes the application object that the widgets need before it runs the slots.
QTEST_MAIN(ReportWindowTest)
#include "tst_reportwindow.moc"
