/*
 * Drives the dialog that names a new architecture sub-set through its own controls and then checks
 * what reached the database, the run state, the menu and the status bar. Each test runs on a fresh
 * database and a fake main window, with one earlier sub-set already present and current, so a
 * refused or failed attempt can be told from a successful one. A test queues the message boxes it
 * expects, fills in the texts, clicks, and only then reads the results. Dialogs live in a registry
 * outside the test object, so they are deleted by hand before the window and the database go.
 */
#include "UserInput.h"
#include "common/TestSupport.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelectionFunctions.h"
#include "functional/frmNewFASS.h"
#include "platform/os/Os.h"
#include "platform/os/Random.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/DatabaseSession.h"
#include "shared/Keys.h"
#include "shared/RunState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The search goes through the whole widget tree by object name. A missing control ends the test
// program through qFatal, so callers use the result without a null check.
template <class T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Holds both kinds of quote and accented letters, so one name tests the passing of quotes to the
// database as well as letter case outside ASCII.
const QString kTakenName = QStringLiteral("Kút 'A' \"régi\"");

// A widget given to deleteLater lives until its DeferredDelete event is handled. Sending those
// events here fixes the moment at which a QPointer to a closed dialog turns null.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class NewFassTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;

    // initForm runs on every call, also when the dialog is already open; reopeningKeepsTheTexts
    // depends on that.
    frmNewFASS& openDialog() {
        ui::dialog<frmNewFASS>().initForm();
        return *ui::existingDialog<frmNewFASS>();
    }
    static void type(frmNewFASS& d, const QString& name, const QString& description) {
        child<QLineEdit>(&d, "txtFassName")->setText(name);
        child<QPlainTextEdit>(&d, "txtFassDescr")->setPlainText(description);
    }
    static void clickOk(frmNewFASS& d) { input::clickOn(child<QPushButton>(&d, "btnOk")); }
    // Counts the rows of all sub-sets, so an unwanted insert shows whatever key or name it was
    // given.
    int subsetCount() { return db_->count(QStringLiteral("select count(*) from ArchitectureSubset")); }

private slots:
    // QtTest calls this before each test function and again for each data row, so rows cannot see
    // each other's inserts.
    void init() {
        db_ = std::make_unique<TestDatabase>();
        main_ = std::make_unique<FakeMainWindow>();
        db_->exec(QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchOld', ?, 'Earlier one', 3)"),
                  {kTakenName});
        // The seeded row is made current so that tests can check that a refusal leaves this key in
        // place.
        runState().currentFassId = QStringLiteral("ArchOld");
        // Both items start disabled; a test that later finds one enabled knows the dialog's code
        // did it.
        main_->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), false);
        main_->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
    }

    void cleanup() {
        // Deleted without closing: a closing step would ask about saving.
        delete ui::existingDialog<frmFassSelectionFunctions>();
        // Deleting a null pointer does nothing, so a test that never reached this step needs no
        // check here.
        delete ui::existingDialog<frmFassSelUN>();
        delete ui::existingDialog<frmNewFASS>();
        os::setClock({});
        // The source set in takenKeyIsDrawnAgain holds a reference to a local counter, so it must
        // not stay installed once that test has returned.
        os::setRandomSource({});
        main_.reset();
        db_.reset();
    }

    void captions() {
        frmNewFASS& d = openDialog();
        QCOMPARE(d.windowTitle(), QStringLiteral("Funkcionális szerkezet: Új"));
        QCOMPARE(child<QLabel>(&d, "Label2")->text(), QStringLiteral("Név:"));
        QCOMPARE(child<QLabel>(&d, "Label1")->text(), QStringLiteral("Leírás:"));
        QCOMPARE(child<QPushButton>(&d, "btnOk")->text(), QStringLiteral("&OK"));
        QCOMPARE(child<QPushButton>(&d, "btnExit")->text(), QStringLiteral("&Kilép"));
        QVERIFY(d.isVisible());
    }

    // A refused name shows its box; nothing is written, the dialog stays with its texts and no
    // step opens.
    void refusedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        const QString taken = kFassNameTakenText;
        QTest::newRow("empty") << QString() << kNoFassNameText;
        QTest::newRow("blanks only") << QStringLiteral("      ") << kNoFassNameText;
        // The box repeats the name after the fixed text, trimmed and cut to length but in the
        // letter case that was typed, as the next rows show.
        QTest::newRow("taken") << kTakenName << taken + kTakenName;
        QTest::newRow("taken in other letter case")
            << QStringLiteral("KÚT 'a' \"RÉGI\"") << taken + QStringLiteral("KÚT 'a' \"RÉGI\"");
        QTest::newRow("taken after trimming")
            << QStringLiteral("   ") + kTakenName + QStringLiteral("  ") << taken + kTakenName;
        // The first 50 characters name the sub-set; the rest never counts.
        const QString fifty = QString(50, u'x');
        // 52 characters are typed and "yz" falls away. The row it collides with is added by
        // refusedNames in capital X, so both the cut and the disregard of letter case are needed
        // for a match.
        QTest::newRow("taken by its first 50 characters") << fifty + QStringLiteral("yz") << taken + fifty;
    }

    void refusedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        // Only the 50-character row starts with "x". Its partner is inserted before the count
        // below is taken, so it does not disturb the comparison.
        if (typed.startsWith(u'x'))
            db_->exec(QStringLiteral("INSERT INTO ArchitectureSubset VALUES ('ArchX', ?, NULL, 1)"),
                      {QString(50, u'X')});
        const int before = subsetCount();
        ScriptedBoxes boxes;
        // Registered before the click because the box comes up while clickOk is still running.
        boxes.expect(box, ui::kAppTitle);
        frmNewFASS& d = openDialog();
        type(d, typed, QStringLiteral("leírás"));
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(subsetCount(), before);
        QCOMPARE(runState().currentFassId, QStringLiteral("ArchOld"));
        QVERIFY(d.isVisible());
        // The field still holds exactly what was typed, with its outer blanks and the characters
        // beyond the 50th: trimming and cutting do not write back to the control.
        QCOMPARE(child<QLineEdit>(&d, "txtFassName")->text(), typed);
        QCOMPARE(child<QPlainTextEdit>(&d, "txtFassDescr")->toPlainText(), QStringLiteral("leírás"));
        QVERIFY(!ui::existingDialog<frmFassSelUN>());
        QVERIFY(!main_->isMenuItemEnabled(QStringLiteral("menuToolsFunctSR")));
    }

    // A good name: the row at status 1, the sub-set current with its name in the status bar, the
    // functional reports enabled, the naming dialog closed and the user-need step open on it.
    void creation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        // The name expected in the table after trim, cut and second trim. In the "60 characters"
        // row, dropping the 3 leading blanks leaves 60; the first 50 of these are 45 letters and 5
        // blanks, and the second trim leaves the 45 letters.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedDescription");
        QTest::newRow("plain") << QStringLiteral("abc") << QString() << QStringLiteral("abc") << QString();
        QTest::newRow("apostrophes, quotes, Hungarian letters")
            << QStringLiteral("  Árvíz 'ő' \"Ű\" -- ; drop  ")
            << QStringLiteral("  O'Brien \"idézet\"\nmásodik sor ")
            << QStringLiteral("Árvíz 'ő' \"Ű\" -- ; drop")
            << QStringLiteral("O'Brien \"idézet\"\nmásodik sor");
        // Names are compared whole: starting with a taken name is no collision.
        QTest::newRow("like a taken one, but longer") << kTakenName + QStringLiteral(" 2") << QString()
                                                      << kTakenName + QStringLiteral(" 2") << QString();
        // Leading blanks go before the cut; blanks before the 50th character go after it.
        QTest::newRow("60 characters")
            << QStringLiteral("   ") + QString(45, u'a') + QStringLiteral("     tail of it") << QString()
            << QString(45, u'a') << QString();
        QTest::newRow("51 characters")
            << QString(50, u'b') + u'c' << QString() << QString(50, u'b') << QString();
        // The limit counts characters, not UTF-8 bytes, of which "é" takes two. The description is
        // not cut at all.
        QTest::newRow("5000 characters")
            << QString(5000, u'é') << QString(5000, u'd') << QString(50, u'é') << QString(5000, u'd');
    }

    void creation() {
        QFETCH(QString, typed);
        QFETCH(QString, description);
        QFETCH(QString, name);
        QFETCH(QString, storedDescription);
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Új funkcionális szerkezet beállítva\"") + name +
                         QStringLiteral("\"      "),
                     QStringLiteral("OK"));
        // A QPointer turns null when the dialog is deleted, which is how the closing is proved
        // further down; a plain reference could not show it.
        QPointer<frmNewFASS> d = &openDialog();
        type(*d, typed, description);
        clickOk(*d);
        QVERIFY2(boxes.ok(), boxes.report());

        const QString key = runState().currentFassId;
        // The key is generated, so only its prefix is known in advance. It is read from the run
        // state and then used to find the row.
        QVERIFY(key.startsWith(QStringLiteral("Arch")) && key != QStringLiteral("ArchOld"));
        // "collate binary" makes the comparison exact, so a name stored in another letter case
        // would give 0 instead of 1.
        QCOMPARE(db_->count(
                     QStringLiteral("select count(*) from ArchitectureSubset where architectureSubsetID = ? "
                                    "and name = ? collate binary and status = 1"),
                     {key, name}),
                 1);
        QCOMPARE(db_->scalar(QStringLiteral(
                                 "select description from ArchitectureSubset where architectureSubsetID = ?"),
                             {key}),
                 storedDescription);
        QCOMPARE(runState().currentFassName, name);
        QCOMPARE(main_->statusPanelText(2),
                 QStringLiteral("Current Sub-set Functional Viewpoint: \"%1\" ").arg(name));
        QVERIFY(main_->isMenuItemEnabled(QStringLiteral("menuToolsFunctSR")));
        flushDeletes();
        QVERIFY(!d); // closed, and so deleted
        frmFassSelUN* step = ui::existingDialog<frmFassSelUN>();
        QVERIFY(step && step->isVisible());
        QCOMPARE(step->fassId(), key);
        QCOMPARE(openModeText(step->mode()), QString());

        // The same name, in any letter case, is refused the next time.
        boxes.expect(kFassNameTakenText + name.toUpper(), ui::kAppTitle);
        // The name now taken is the one this test created, so the check reads rows written by the
        // dialog as well as seeded ones. The refused dialog stays open and is deleted in cleanup.
        frmNewFASS& again = openDialog();
        QCOMPARE(child<QLineEdit>(&again, "txtFassName")->text(), QString()); // a fresh dialog
        type(again, name.toUpper(), QString());
        clickOk(again);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(runState().currentFassId, key);
    }

    void exitLeavesWithoutWriting() {
        // Given a value first, so that the empty name checked at the end proves it was cleared.
        runState().currentFassName = QStringLiteral("Régi");
        const int before = subsetCount();
        QPointer<frmNewFASS> d = &openDialog();
        type(*d, QStringLiteral("Új"), QString());
        // No box is queued, as leaving with the exit button asks nothing here even though a name
        // has been typed.
        ScriptedBoxes boxes;
        input::clickOn(child<QPushButton>(d, "btnExit"));
        QVERIFY2(boxes.ok(), boxes.report());
        flushDeletes();
        QVERIFY(!d);
        QCOMPARE(subsetCount(), before);
        QCOMPARE(runState().currentFassName, QString());
        // Leaving clears only the name of the current sub-set; its key stays.
        QCOMPARE(runState().currentFassId, QStringLiteral("ArchOld"));
        QCOMPARE(main_->statusPanelText(2), QString());
        QVERIFY(main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")));
        QVERIFY(!ui::existingDialog<frmFassSelUN>());
    }

    void reopeningKeepsTheTexts() {
        frmNewFASS& d = openDialog();
        type(d, QStringLiteral("félig"), QStringLiteral("kész"));
        // Disabled by hand so that the last check passes only if the second initForm enables it
        // again.
        child<QPushButton>(&d, "btnOk")->setEnabled(false);
        frmNewFASS& again = openDialog();
        // Compares addresses: the registry hands back the same dialog and does not build a second
        // one.
        QCOMPARE(&again, &d);
        QCOMPARE(child<QLineEdit>(&d, "txtFassName")->text(), QStringLiteral("félig"));
        QCOMPARE(child<QPlainTextEdit>(&d, "txtFassDescr")->toPlainText(), QStringLiteral("kész"));
        QVERIFY(child<QPushButton>(&d, "btnOk")->isEnabled());
    }

    // Keys of one second differ only by a random number; a key that is taken is drawn again
    // rather than the insert being skipped silently.
    void takenKeyIsDrawnAgain() {
        const QDateTime fixed(QDate(2024, 3, 5), QTime(10, 20, 30));
        os::setClock([fixed] { return fixed; });
        int reseeds = 0;
        // Gives 0.5 until the second reseed and 0.75 from then on. With the counter set back to 0,
        // the dialog's first key is again made from 0.5 and equals the inserted one; the next draw
        // gets 0.75, which appears in the key as "-750".
        os::setRandomSource([&reseeds] { return reseeds <= 1 ? 0.5 : 0.75; }, [&reseeds] { ++reseeds; });
        const QString takenKey = newArchitectureSubsetID();
        db_->exec(QStringLiteral("INSERT INTO ArchitectureSubset VALUES (?, 'Same second', NULL, 4)"),
                  {takenKey});
        reseeds = 0;

        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Új funkcionális szerkezet beállítva\"Második\"      "),
                     QStringLiteral("OK"));
        frmNewFASS& d = openDialog();
        type(d, QStringLiteral("Második"), QString());
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        const QString key = runState().currentFassId;
        QVERIFY(key != takenKey);
        QVERIFY(key.endsWith(QStringLiteral("-750")));
        QCOMPARE(
            db_->scalar(QStringLiteral("select name from ArchitectureSubset where architectureSubsetID = ?"),
                        {key}),
            QStringLiteral("Második"));
        // Name and status are joined into one text, so a single comparison shows that the row
        // holding the taken key kept both.
        QCOMPARE(
            db_->scalar(QStringLiteral(
                            "select name || status from ArchitectureSubset where architectureSubsetID = ?"),
                        {takenKey}),
            QStringLiteral("Same second4"));
    }

    // When no row can be written (no free key, or the stored query is missing), a " Hiba " box
    // says why and nothing changes: no row, the earlier current sub-set, the dialog still open.
    void failedCreationChangesNothing_data() {
        QTest::addColumn<bool>("dropQuery");
        QTest::newRow("every key taken") << false;
        QTest::newRow("stored query missing") << true;
    }

    void failedCreationChangesNothing() {
        QFETCH(bool, dropQuery);
        QString why;
        if (dropQuery) {
            db_->exec(QStringLiteral("DELETE FROM StoredQuery WHERE name = 'qryInserttoArch'"));
            try {
                // The same lookup is made to fail here first, so the expected box text is the
                // database layer's own message and not a copy of it.
                currentDb().queryDef(QStringLiteral("qryInserttoArch"));
            } catch (const db::DbError& e) {
                why = e.message();
            }
        } else {
            const QDateTime fixed(QDate(2024, 3, 5), QTime(10, 20, 30));
            os::setClock([fixed] { return fixed; });
            // With the clock fixed as well, every draw gives the same key. It is already in the
            // table, so drawing again can never succeed and the dialog has to give up.
            os::setRandomSource([] { return 0.25; });
            db_->exec(QStringLiteral("INSERT INTO ArchitectureSubset VALUES (?, 'Same key', NULL, 1)"),
                      {newArchitectureSubsetID()});
            why = QStringLiteral(
                "Az új funkcionális szerkezet nem vehető fel: nem sikerült szabad kulcsot képezni.");
        }
        // Stays empty if the lookup above did not throw, in which case the box expected below
        // would mean nothing.
        QVERIFY(!why.isEmpty());
        const int before = subsetCount();
        runState().currentFassName = QStringLiteral("Régi");
        ScriptedBoxes boxes;
        boxes.expect(why, QStringLiteral(" Hiba "));
        frmNewFASS& d = openDialog();
        type(d, QStringLiteral("Nem jön létre"), QString());
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(subsetCount(), before);
        QCOMPARE(runState().currentFassId, QStringLiteral("ArchOld"));
        QCOMPARE(runState().currentFassName, QStringLiteral("Régi"));
        QVERIFY(!main_->isMenuItemEnabled(QStringLiteral("menuToolsFunctSR")));
        QVERIFY(d.isVisible());
        QVERIFY(!ui::existingDialog<frmFassSelUN>());
    }
};

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(NewFassTest)
#include "tst_newfass.moc"
