/*
 * Drives the database selection dialog through its real controls and checks what OK, exit and
 * browsing do to the open database, databasePath and the configuration file. Before each test a
 * current database, a configuration file naming it and a second database to choose are set up;
 * afterwards the dialog is closed and the working folder restored. Most OK tests follow one path:
 * note the state, script the expected message boxes, type a path, click, then compare. The last
 * slot checks the path joining helper without a dialog.
 */
#include "UserInput.h"
#include "DbBuilder.h"
#include "common/TestSupport.h"
#include "platform/db/Database.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Twips.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shell/config/IniFile.h"
#include "shell/frmDbSelection.h"
#include "shell/frmDbSelectionLogic.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// The line ends and the two empty lines at the end count, because the saved file is compared byte
// for byte with this text.
const QString kOldEntry = QStringLiteral("[Database]\r\nfullPathName=%1\r\n\r\n\r\n");

// A missing file or a folder reads as an empty array, so before and after can be compared even
// where there is no configuration file.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only. If opening fails, the failure is recorded, but the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Ends the whole run when the control is missing, so callers can use the result without a null
// check.
template <class T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The " Hiba " box that OK shows for a file that is no database: what the database layer says.
QString openError(const QString& path) {
    try {
        db::Database::open(path);
    } catch (const db::DbError& e) {
        return e.message();
    }
    // Empty means that the file did open; the caller checks for this before it scripts a box with
    // the text.
    return QString();
}

} // namespace

class DbSelectionTest : public QObject {
    Q_OBJECT

    // A fresh database open as the current one, the configuration file naming it, and a second
    // database in another folder to choose.
    std::unique_ptr<TestDatabase> db_;
    // The dialog works beside a main window, and the default place of the dialog is near its
    // corner, so the fake one has to live as long as the dialog.
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<QTemporaryDir> other_;
    QString otherDb_;
    QString config_;
    // Some tests change the working folder, which belongs to the whole process, so the first value
    // is kept for cleanup().
    QString startFolder_;

    // Works for the first opening and for a repeated one: initForm() on a dialog that is already
    // open starts it over, and the same object comes back.
    frmDbSelection& openDialog() {
        ui::dialog<frmDbSelection>().initForm();
        return *ui::existingDialog<frmDbSelection>();
    }
    static QLineEdit* pathBox(frmDbSelection& d) { return child<QLineEdit>(&d, "txtNomeFile"); }
    static void clickOk(frmDbSelection& d) {
        input::clickOn(child<QPushButton>(&d, "OKButton"));
    }

private slots:
    void initTestCase() { startFolder_ = QDir::currentPath(); }

    // The database comes first because the configuration file is placed in its folder and has to
    // name its path.
    void init() {
        db_ = std::make_unique<TestDatabase>();
        main_ = std::make_unique<FakeMainWindow>();
        config_ = db_->folder() + QStringLiteral("/velmo_s.ini");
        runState().configFilePath = config_;
        writeFile(config_, kOldEntry.arg(db_->path()).toUtf8());
        other_ = std::make_unique<QTemporaryDir>();
        otherDb_ = other_->filePath(QStringLiteral("other.mdb"));
        dbbuild::buildDatabase(otherDb_);
    }

    void cleanup() {
        // A test may end with the dialog still open, by design or after a failed check, so it is
        // closed here whatever the outcome.
        if (frmDbSelection* d = ui::existingDialog<frmDbSelection>())
            d->close();
        // Closing does not destroy the dialog at once. Waiting lets the event loop delete it while
        // the main window and databases it may use still exist.
        QTRY_VERIFY(!ui::existingDialog<frmDbSelection>());
        dbsel::setDriveSource({});
        // Has to come before the temporary folders go: Windows does not remove a folder that is
        // the current one of a running process.
        QDir::setCurrent(startFolder_);
        main_.reset();
        db_.reset();
        other_.reset();
    }

    void captions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // An empty control name stands for the dialog itself.
        QTest::newRow("window") << QString() << QStringLiteral("Adatbázis helyének megadása");
        QTest::newRow("group") << QStringLiteral("selezOutputFile")
                               << QStringLiteral("Adatbázis file (MS Access \".mdb\"):");
        QTest::newRow("label") << QStringLiteral("Label1") << QStringLiteral("Kiválasztott adatbázis file:");
        QTest::newRow("OK") << QStringLiteral("OKButton") << QStringLiteral("&OK");
        QTest::newRow("exit") << QStringLiteral("CancelButton") << QStringLiteral("&Kilép");
    }

    void captions() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        frmDbSelection& d = openDialog();
        QWidget* w = control.isEmpty() ? &d : d.findChild<QWidget*>(control);
        QVERIFY(w);
        // The window title is the starting value and holds for the dialog; the three kinds of
        // control below replace it with their own caption.
        QString shown = w->windowTitle();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            shown = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w))
            shown = l->text();
        else if (auto* b = qobject_cast<QPushButton*>(w))
            shown = b->text();
        QCOMPARE(shown, text);
        // These four have no fixed caption, so only their presence under the expected names is
        // checked.
        for (const char* name : {"driveSelection", "dirSelection", "fileNameSel", "txtNomeFile"})
            QVERIFY2(d.findChild<QWidget*>(QString::fromLatin1(name)), name);
    }

    // The lists move to the program's folder; only a move puts the folder into the text box.
    void openingFillsTheTextBox_data() {
        QTest::addColumn<bool>("startInProgramFolder");
        QTest::newRow("lists elsewhere") << false;
        QTest::newRow("lists already there") << true;
    }

    void openingFillsTheTextBox() {
        QFETCH(bool, startInProgramFolder);
        // The lists begin in the working folder. Starting in the program's folder means no move
        // takes place, so the text box keeps the path of the open database.
        QDir::setCurrent(startInProgramFolder ? db_->folder() : other_->path());
        frmDbSelection& d = openDialog();
        QVERIFY(d.isVisible());
        // At the default place near the main window's top-left corner.
        const QSize screen = ui::screenSizeTwips();
        // The place is given as a share of the screen in twips. At 1920 pixels and 15 twips each
        // the width is 28800, so left is 864 and the right bound 864 + 3456 = 4320, or 57.6 to 288
        // pixels. One pixel either way allows for rounding.
        const int left = qRound(screen.width() * 0.03), top = qRound(screen.height() * 0.03);
        QVERIFY(d.x() >= ui::twipsToPixelsX(left) - 1 &&
                d.x() <= ui::twipsToPixelsX(left + screen.width() * 12 / 100) + 1);
        QVERIFY(d.y() >= ui::twipsToPixelsY(top) - 1 &&
                d.y() <= ui::twipsToPixelsY(top + screen.width() / 10) + 1);
        QCOMPARE(d.folder(), QDir::toNativeSeparators(db_->folder()));
        QCOMPARE(pathBox(d)->text(), startInProgramFolder ? runState().databasePath : d.folder());
        // The configuration file lies in the same folder but is not listed; the database is the
        // first entry.
        QCOMPARE(child<QListWidget>(&d, "fileNameSel")->item(0)->text(), QStringLiteral("velmo_s.mdb"));

        // Opening it again while it is open starts over on the same window.
        pathBox(d)->setText(QStringLiteral("something typed"));
        frmDbSelection& again = openDialog();
        QCOMPARE(&again, &d);
        // The first opening already moved the lists to this folder, so the second makes no move
        // and shows the database path in both rows, replacing the typed text.
        QCOMPARE(pathBox(d)->text(), runState().databasePath);
    }

    // Browsing: a double click on a folder moves the lists there, the file list shows the
    // database files of that folder, and a click on one of them puts its path into the text box.
    void browsing() {
        const QString data = other_->filePath(QStringLiteral("data"));
        // A folder whose name ends like a database must not turn up in the file list.
        QVERIFY(QDir().mkpath(data + QStringLiteral("/sub.mdb")));
        // Only the first two should be listed: the extension matches in either case, while other
        // endings and hidden files are left out. They are written in the order b, A, so the
        // expected list also shows that it is sorted.
        for (const char* name : {"b.mdb", "A.MDB", "c.txt", "d.mdb.bak", ".hidden.mdb"})
            writeFile(data + u'/' + QString::fromLatin1(name), "x");
        frmDbSelection& d = openDialog();
        auto* dirs = child<QTreeWidget>(&d, "dirSelection");
        auto* files = child<QListWidget>(&d, "fileNameSel");

        // Looks the item up afresh by its stored path on every call, since moving the lists may
        // change the tree. False means that the folder is not in the tree at that moment.
        auto doubleClick = [dirs](const QString& path) {
            for (QTreeWidgetItem* i :
                 dirs->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
                if (i->data(0, Qt::UserRole).toString() == QDir::toNativeSeparators(path)) {
                    // An item outside the visible part has no place that a mouse click could hit.
                    dirs->scrollToItem(i);
                    const QPoint at = dirs->visualItemRect(i).center();
                    // Mouse events of an item view go to its viewport, and the item's rectangle is
                    // given in viewport coordinates.
                    input::clickAt(dirs->viewport(), at);
                    input::doubleClickAt(dirs->viewport(), at);
                    return true;
                }
            }
            return false;
        };
        // From the program's folder up to the common parent, then down into "data".
        const QString parent = QFileInfo(db_->folder()).absolutePath();
        // The route below is one step up and one step down, which works only if both temporary
        // folders have the same parent.
        QCOMPARE(QFileInfo(other_->path()).absolutePath(), parent);
        for (const QString& step : {parent, other_->path(), data}) {
            QVERIFY2(doubleClick(step), qPrintable(step));
            QCOMPARE(d.folder(), QDir::toNativeSeparators(step));
            QCOMPARE(pathBox(d)->text(), QDir::toNativeSeparators(step));
        }
        QStringList shown;
        for (int i = 0; i < files->count(); ++i)
            shown << files->item(i)->text();
        QCOMPARE(shown, (QStringList{QStringLiteral("A.MDB"), QStringLiteral("b.mdb")}));

        // Item 1 is b.mdb after sorting. Starting on the second row leaves room for the Up key to
        // move to A.MDB.
        input::clickAt(files->viewport(), files->visualItemRect(files->item(1)).center());
        QCOMPARE(pathBox(d)->text(), QDir::toNativeSeparators(data + QStringLiteral("/b.mdb")));
        // The keyboard moves through the list as clicks do.
        d.activateWindow();
        // Key presses reach the list only once the window is active, and activation is reported
        // with a delay.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        input::focus(files);
        input::click(Qt::Key_Up);
        QCOMPARE(pathBox(d)->text(), QDir::toNativeSeparators(data + QStringLiteral("/A.MDB")));
    }

    // A drive that is chosen goes into the text box and the folder list moves to its root; a
    // drive that is not ready leaves the folder list where it was.
    void choosingADrive_data() {
        QTest::addColumn<bool>("ready");
        QTest::newRow("ready") << true;
        QTest::newRow("not ready") << false;
    }

    void choosingADrive() {
        QFETCH(bool, ready);
        // The folder "gone" is never created, so its path stands for a drive without a medium.
        const QString volume =
            QDir::toNativeSeparators(ready ? other_->path() : other_->filePath(QStringLiteral("gone")));
        // The volume is captured by value because the source stays installed until cleanup(),
        // after this slot's locals are gone.
        dbsel::setDriveSource([volume] {
            return QList<dbsel::Drive>{{QStringLiteral("/"), QString()}, {volume, QStringLiteral("USB")}};
        });
        frmDbSelection& d = openDialog();
        auto* drivesList = child<QComboBox>(&d, "driveSelection");
        QCOMPARE(drivesList->count(), 2);
        QCOMPARE(drivesList->itemText(1), volume + QStringLiteral(" [USB]"));
        // The first drive is preselected, so choosing index 1 is a real change; a combo box
        // signals no change when the index stays the same.
        QCOMPARE(drivesList->currentIndex(), 0);

        drivesList->setCurrentIndex(1);
        // The text box follows the choice even when the drive is not ready; only the folder list
        // depends on that.
        QCOMPARE(pathBox(d)->text(), volume);
        QCOMPARE(d.folder(), ready ? volume : QDir::toNativeSeparators(db_->folder()));
        if (ready)
            QCOMPARE(child<QListWidget>(&d, "fileNameSel")->item(0)->text(), QStringLiteral("other.mdb"));

        // After a failed choice the dialog must still accept a drive that works, so the way back
        // to the root is tried in both rows.
        drivesList->setCurrentIndex(0);
        QCOMPARE(pathBox(d)->text(), QStringLiteral("/"));
        QCOMPARE(d.folder(), QStringLiteral("/"));
    }

    // OK on an existing database file, typed in any form that normalises to its path: it becomes
    // the open database and databasePath, the box confirms it, the configuration file records it
    // and the dialog closes.
    void okOpensAndRecords_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("as it is") << QStringLiteral("plain");
        QTest::newRow("blanks around") << QStringLiteral("blanks");
        QTest::newRow("doubled separators and /./") << QStringLiteral("doubled");
        QTest::newRow("backslashes") << QStringLiteral("backslashes");
    }

    void okOpensAndRecords() {
        QFETCH(QString, form);
        // The altered forms have to normalise back to this path. With "doubled", /tmp/other.mdb
        // becomes //./tmp//./other.mdb; collapsing the runs gives /./tmp/./other.mdb, and dropping
        // each /./ restores the original.
        QString text = otherDb_;
        if (form == QLatin1String("blanks"))
            text = QStringLiteral("   ") + otherDb_ + QStringLiteral("  ");
        else if (form == QLatin1String("doubled"))
            text.replace(u'/', QStringLiteral("//./"));
        else if (form == QLatin1String("backslashes"))
            text.replace(u'/', u'\\');
        const QString expected = QDir::toNativeSeparators(otherDb_);

        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral(" Aktuális adatbázis: \r\n\r\n    ") + expected + QStringLiteral("     "),
                     QStringLiteral(" "));
        // A QPointer turns null when its dialog is deleted, which is how the end of the test sees
        // that it has closed. A plain reference would dangle there.
        QPointer<frmDbSelection> d = &openDialog();
        pathBox(*d)->setText(text);
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(runState().databasePath, expected);
        QVERIFY(hasDatabase());
        QCOMPARE(currentDb().path(), expected);
        // Only the path may differ from the file written in init(); line ends and the empty lines
        // at the end have to survive.
        QCOMPARE(readFile(config_), kOldEntry.arg(expected).toUtf8());
        QTRY_VERIFY(!d);
    }

    // A relative path is taken as it is typed: found from the current folder, and recorded so.
    void okOnRelativePath() {
        // Set before the dialog opens and left alone until the click, because the relative name is
        // resolved against it.
        QDir::setCurrent(other_->path());
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral(" Aktuális adatbázis: \r\n\r\n    other.mdb     "), QStringLiteral(" "));
        QPointer<frmDbSelection> d = &openDialog();
        pathBox(*d)->setText(QStringLiteral("other.mdb"));
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(runState().databasePath, QStringLiteral("other.mdb"));
        // Compared as canonical paths, since the database may report the relative name and
        // temporary folders can be reached through links.
        QCOMPARE(QFileInfo(currentDb().path()).canonicalFilePath(), QFileInfo(otherDb_).canonicalFilePath());
        QCOMPARE(readFile(config_), kOldEntry.arg(QStringLiteral("other.mdb")).toUtf8());
        QTRY_VERIFY(!d);
    }

    // Paths that name no file: OK shows nothing, changes nothing and leaves the dialog open.
    void okDoesNothingWithoutAFile_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("    ");
        // The rows are built before init() has run for them, so the folder is not known yet; the
        // slot replaces the mark <other> with it.
        QTest::newRow("folder") << QStringLiteral("<other>");
        QTest::newRow("folder named like a database") << QStringLiteral("<other>/folder.mdb");
        QTest::newRow("missing file") << QStringLiteral("<other>/missing.mdb");
        QTest::newRow("5000 characters") << QStringLiteral("<other>/") + QString(4990, u'x');
        QTest::newRow("characters illegal in names") << QStringLiteral("<other>/a<b>|c?*\"d:.mdb");
        QTest::newRow("NUL in the name")
            << QStringLiteral("<other>/other") + QChar(0) + QStringLiteral(".mdb");
    }

    void okDoesNothingWithoutAFile() {
        QFETCH(QString, typed);
        // Has to exist, or the row with the folder named like a database would only be one more
        // missing file.
        QVERIFY(QDir().mkpath(other_->filePath(QStringLiteral("folder.mdb"))));
        typed.replace(QStringLiteral("<other>"), other_->path());
        const QByteArray configBefore = readFile(config_);
        const db::Database* before = runState().currentDb.get();
        const QString pathBefore = runState().databasePath;

        ScriptedBoxes boxes; // no box expected
        QPointer<frmDbSelection> d = &openDialog();
        pathBox(*d)->setText(typed);
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());
        // A dialog that closes does so through the event loop, so it gets time to vanish before
        // the check that it is still there.
        QTest::qWait(10);
        QVERIFY(d && d->isVisible());
        QCOMPARE(runState().currentDb.get(), before);
        QCOMPARE(runState().databasePath, pathBefore);
        QCOMPARE(readFile(config_), configBefore);
    }

    // A file that exists but is no database: " Hiba " says why, databasePath goes back, the open
    // database (or none, at start-up) stays, the configuration file is not touched and the dialog
    // stays open for another choice.
    void okOnFileThatIsNoDatabase_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("withOpenDatabase");
        QTest::addColumn<QString>("name");
        QTest::newRow("text file") << QByteArray("just some notes\r\n") << true
                                   << QStringLiteral("notes.mdb");
        QTest::newRow("text file, no database open")
            << QByteArray("just some notes") << false << QStringLiteral("notes.mdb");
        QTest::newRow("empty file") << QByteArray() << true << QStringLiteral("empty.mdb");
        QTest::newRow("any extension") << QByteArray("x") << true << QStringLiteral("notes.txt");
        // openDatabase ignores paths of fewer than five characters without an error, so OK has to
        // notice by itself that nothing was opened.
        QTest::newRow("too short a path for openDatabase") << QByteArray("x") << true << QStringLiteral("a");
    }

    void okOnFileThatIsNoDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(bool, withOpenDatabase);
        QFETCH(QString, name);
        const QString file = other_->filePath(name);
        writeFile(file, content);
        QString typed = file;
        // The full path in the temporary folder would be long enough for openDatabase; only the
        // bare name "a" reaches the short path case.
        if (name.size() < 5) { // relative, so that the whole path stays short
            QDir::setCurrent(other_->path());
            typed = name;
        }
        // Imitates start-up: no connection, while databasePath keeps its value and has to come
        // through unchanged as well.
        if (!withOpenDatabase)
            runState().currentDb.reset();
        const QByteArray configBefore = readFile(config_);
        // Taken after the reset above, so in the row without a database this is null and must
        // still be null after the failed OK.
        const db::Database* before = runState().currentDb.get();
        const QString pathBefore = runState().databasePath;
        // For the short path nothing is thrown that could be quoted, so the text is written out.
        // Otherwise the box must show exactly what the database layer says about the same path.
        const QString why = name.size() < 5 ? QStringLiteral("Az adatbázis nem nyitható meg: %1").arg(typed)
                                            : openError(typed);
        QVERIFY(!why.isEmpty());

        ScriptedBoxes boxes;
        boxes.expect(why, QStringLiteral(" Hiba "));
        QPointer<frmDbSelection> d = &openDialog();
        pathBox(*d)->setText(typed);
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());
        QTest::qWait(10);
        QVERIFY(d && d->isVisible());
        // openDatabase leaves the new path in databasePath when it fails, so this holds only
        // because the dialog puts the old one back.
        QCOMPARE(runState().databasePath, pathBefore);
        QCOMPARE(runState().currentDb.get(), before);
        QCOMPARE(readFile(config_), configBefore);
    }

    // A database file that another program holds, that is write-protected or that has a damaged
    // page is refused with its own message; the file stays as it was and so does the database
    // open before.
    void okOnBadDatabaseFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("locked") << "locked"
                                << "Az adatbázis-állományt egy másik program zárolja, ezért most nem nyitható meg: %1\n"
                                   "Kérem, próbálja újra később!";
        QTest::newRow("write-protected") << "readonly"
                                         << "Az adatbázis-állomány írásvédett, ezért nem nyitható meg: %1\n"
                                            "A program csak írható adatbázissal tud dolgozni.";
        QTest::newRow("damaged page") << "damaged" << "Az adatbázis-állomány sérült, ezért nem nyitható meg: %1";
    }

    void okOnBadDatabaseFile() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Another program writing the file: a second connection holding its write lock.
        std::unique_ptr<db::Database> holder;
        // Declared after the connection it belongs to, so that it is destroyed first if a check
        // ends the test early.
        std::unique_ptr<db::Transaction> lock;
        if (kind == QLatin1String("locked")) {
            holder = db::Database::open(otherDb_);
            lock = std::make_unique<db::Transaction>(*holder);
            // Setting the column to itself takes the write lock without changing any value, so the
            // file can be compared afterwards.
            holder->execute(QStringLiteral("update ArchitectureSubset set name = name"));
        } else if (kind == QLatin1String("readonly")) {
            QVERIFY(QFile::setPermissions(otherDb_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            // The root page of the Function table is looked up, not assumed. The inner block
            // closes the connection again before the file is changed behind its back.
            int page = 0, pageSize = 0;
            {
                auto d = db::Database::open(otherDb_);
                page = d->openRecordset(QStringLiteral("select rootpage from sqlite_master where name = 'Function'")).field(0).toInt();
                pageSize = d->openRecordset(QStringLiteral("pragma page_size")).field(0).toInt();
            }
            // Page 1 begins with the file header. Damage there would make the file no database at
            // all, which is another case with another message.
            QVERIFY(page > 1);
            QFile f(otherDb_);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Pages count from 1, so page 5 of 4096 bytes begins at 4 * 4096 = 16384.
            f.seek(qint64(page - 1) * pageSize);
            // These bytes cover the start of the page, where SQLite keeps the page type; 0xff is
            // not a valid one.
            f.write(QByteArray(16, '\xff'));
        }
        // Read after the preparation, so the damaged bytes are part of what has to stay unchanged.
        const QByteArray fileBefore = readFile(otherDb_);
        const QByteArray configBefore = readFile(config_);
        const db::Database* before = runState().currentDb.get();
        const QString pathBefore = runState().databasePath;

        ScriptedBoxes boxes;
        boxes.expect(message.arg(otherDb_), QStringLiteral(" Hiba "));
        QPointer<frmDbSelection> d = &openDialog();
        pathBox(*d)->setText(otherDb_);
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(d && d->isVisible());
        QCOMPARE(runState().databasePath, pathBefore);
        QCOMPARE(runState().currentDb.get(), before);
        // The same pointer alone would not show that the connection still works, so it has to
        // answer a query too.
        QCOMPARE(currentDb().openRecordset(QStringLiteral("select count(*) from Function")).field(0).toInt() > 0, true);
        QCOMPARE(readFile(config_), configBefore);
        // The transaction ends before its connection closes, and both before the file is read
        // again, so that the comparison sees its final state.
        lock.reset();
        holder.reset();
        QCOMPARE(readFile(otherDb_), fileBefore);
        // Made writable again so that the temporary folder can be removed; Windows refuses to
        // delete read-only files.
        QFile::setPermissions(otherDb_, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Recording keeps the rest of the file as the file model reads and writes it.
    void recordingKeepsTheRestOfTheFile() {
        // Section and key differ in case from "Database" and "fullPathName" and must still be
        // found. The untidy spacing shows what saving evens out: "x = 1" becomes "x=1" and an
        // empty line separates the sections, while comments and the key's own spelling remain.
        writeFile(config_, "; where the data lives\r\n[Other]\r\n  x = 1  \r\n[DATABASE] ; kept\r\n"
                           "FullPathName = old.mdb\r\nmore=2\r\n\r\n\r\n");
        dbsel::saveDatabasePath(config_, QStringLiteral("/data/new.mdb"));
        QCOMPARE(readFile(config_),
                 QByteArray("; where the data lives\r\n[Other]\r\nx=1\r\n\r\n[DATABASE] ; kept\r\n"
                            "FullPathName=/data/new.mdb\r\nmore=2\r\n\r\n\r\n"));
    }

    // When the path cannot be recorded, the database is open all the same: the confirmation is
    // followed by a " Hiba " box that says why, the dialog closes, and the file stays as it was.
    void recordingFails_data() {
        // Null and empty differ here: the slot tests isNull(), so an empty but non-null array
        // would create an empty file.
        QTest::addColumn<QByteArray>("content"); // null: no configuration file
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason"); // empty: the file model's own load error
        QTest::newRow("no configuration file") << QByteArray() << false << QString();
        QTest::newRow("configuration path is a folder") << QByteArray() << true << QString();
        // The key is there but in another section, which must not count.
        QTest::newRow("no Database section")
            << QByteArray("[Other]\r\nfullPathName=x\r\n") << false
            << QStringLiteral("A konfigurációs állományban nincs \"Database\" szakasz.");
        QTest::newRow("no fullPathName key")
            << QByteArray("[Database]\r\npath=x\r\n") << false
            << QStringLiteral(
                   "A konfigurációs állomány \"Database\" szakaszában nincs \"fullPathName\" kulcs.");
        // With these line ends the section is still recognised but the key is not, so the reason
        // names the missing key.
        QTest::newRow("line ends LF only")
            << QByteArray("[Database]\nfullPathName=x\n") << false
            << QStringLiteral(
                   "A konfigurációs állomány \"Database\" szakaszában nincs \"fullPathName\" kulcs.");
    }

    void recordingFails() {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        // init() has written a good file, which must go before a folder can take its name or a
        // missing file can be tried.
        QFile::remove(config_);
        if (folder)
            QVERIFY(QDir().mkpath(config_));
        else if (!content.isNull())
            writeFile(config_, content);
        if (reason.isEmpty()) {
            try {
                // Loading the same path through the file model gives the text that depends on the
                // system, so the table need not spell it out. If loading succeeds, the row has
                // lost its purpose and the test fails.
                ini::iniFile().Load(config_);
                QFAIL("the file model loaded it");
            } catch (const ini::IniError& e) {
                reason = e.description();
            }
        }
        const QByteArray configBefore = readFile(config_);
        const QString expected = QDir::toNativeSeparators(otherDb_);

        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral(" Aktuális adatbázis: \r\n\r\n    ") + expected + QStringLiteral("     "),
                     QStringLiteral(" "));
        // Scripted second because the order counts: the database is confirmed as open first, then
        // the failed recording is reported.
        boxes.expect(QStringLiteral("Az adatbázis helyét nem sikerült beírni a konfigurációs állományba (") +
                         config_ + QStringLiteral(").\r\n\r\n") + reason,
                     QStringLiteral(" Hiba "));
        QPointer<frmDbSelection> d = &openDialog();
        pathBox(*d)->setText(otherDb_);
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());
        QTRY_VERIFY(!d);
        QCOMPARE(currentDb().path(), expected);
        QCOMPARE(runState().databasePath, expected);
        QCOMPARE(readFile(config_), configBefore);
        // readFile() gives the same empty result for a folder and for nothing at all, so these
        // last two checks tell them apart and show that no file was created.
        QCOMPARE(QFileInfo(config_).isDir(), folder);
        QCOMPARE(QFileInfo::exists(config_), folder || !content.isNull());
    }

    void exitChangesNothing() {
        const QByteArray configBefore = readFile(config_);
        const db::Database* before = runState().currentDb.get();
        const QString pathBefore = runState().databasePath;
        // Nothing is scripted, so ok() also shows that leaving the dialog asks no question.
        ScriptedBoxes boxes;
        QPointer<frmDbSelection> d = &openDialog();
        // A path that OK would accept, so the unchanged state below is due to the exit button and
        // not to useless input.
        pathBox(*d)->setText(otherDb_);
        input::clickOn(child<QPushButton>(d, "CancelButton"));
        QTRY_VERIFY(!d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(runState().currentDb.get(), before);
        QCOMPARE(runState().databasePath, pathBefore);
        QCOMPARE(readFile(config_), configBefore);
    }

    void filePathIn_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << QStringLiteral("/home/data") << QStringLiteral("/")
                                << QStringLiteral("/home/data/x.mdb");
        // A root already ends in the separator, so none is added: "/" gives /x.mdb and not
        // //x.mdb. The drive root below follows the same rule.
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/") << QStringLiteral("/x.mdb");
        QTest::newRow("drive folder")
            << QStringLiteral("C:\\Data") << QStringLiteral("\\") << QStringLiteral("C:\\Data\\x.mdb");
        QTest::newRow("drive root") << QStringLiteral("C:\\") << QStringLiteral("\\")
                                    << QStringLiteral("C:\\x.mdb");
    }

    void filePathIn() {
        QFETCH(QString, folder);
        QFETCH(QString, sep);
        QFETCH(QString, expected);
        // The separator is passed in, so the backslash rows can be checked on any platform.
        QCOMPARE(dbsel::filePathIn(folder, QStringLiteral("x.mdb"), sep.at(0)), expected);
    }
};

// The dialog and the fake main window are widgets, which need the full application object that
// this macro creates.
QTEST_MAIN(DbSelectionTest)
#include "tst_dbselection.moc"
