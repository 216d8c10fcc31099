// Creating a physical sub-set: the list of complete functional sub-sets, the checks of OK with
// their messages, the row written, the run state and status bar afterwards, and the refusals that
// leave the database as it was.
#include "UserInput.h"
#include "TestSupport.h"
#include "physical/frmPassNew.h"
#include "physical/PassRoute.h"
#include "physical/frmPassOverviewSubSys.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Looks a control up by type and name and stops the whole run with qFatal if there is none, so
// callers can use the result without a null check.
template <class T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The blanks belong to the title and are compared with it.
const QString kFigyelem = QStringLiteral(" Figyelem ");
// Holds apostrophes and accented letters, so the check for a taken name is tried on both quoting
// and non-ASCII letter case.
const QString kTaken = QStringLiteral("Elosztó 'régi'");

} // namespace

class PassNewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;

    // The dialog is fetched again after initForm() because it may have closed itself in there, as
    // it does when there is nothing to list. Callers ask isOpen() before relying on it.
    frmPassNew* openDialog() {
        ui::dialog<frmPassNew>().initForm();
        return ui::existingDialog<frmPassNew>();
    }
    // Deferred deletions are carried out first. The pointers are compared before d is used, so a
    // dialog that has been deleted meanwhile is not touched.
    static bool isOpen(frmPassNew* d) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ui::existingDialog<frmPassNew>() == d && d->isVisible();
    }
    static QComboBox* list(frmPassNew* d) { return child<QComboBox>(d, "cmbSource"); }
    static QStringList listed(frmPassNew* d) {
        QStringList names;
        for (int i = 0; i < list(d)->count(); ++i)
            names << list(d)->itemText(i);
        return names;
    }
    // Sets both texts directly; these tests are about the check made by OK, not about single keys.
    static void type(frmPassNew* d, const QString& name, const QString& description) {
        child<QLineEdit>(d, "txtPassName")->setText(name);
        child<QPlainTextEdit>(d, "txtPassDescr")->setPlainText(description);
    }
    static void clickOk(frmPassNew* d) { input::clickOn(child<QPushButton>(d, "btnOk")); }
    // The starting data holds two rows, so 2 means nothing was written and 3 that one was added.
    int passCount() { return db_->count(QStringLiteral("select count(*) from PhysicalSystem")); }

private slots:
    // Besides the data, this sets a current sub-set, a status text and a disabled menu item that
    // differ from what the dialog would leave behind, so a test can tell "unchanged" from "reset".
    void init() {
        db_ = std::make_unique<TestDatabase>();
        main_ = std::make_unique<FakeMainWindow>();
        // Complete at 9 and beyond; two complete ones share a name; one is still being chosen.
        db_->exec("INSERT INTO ArchitectureSubset VALUES ('ArchW', 'Vízhálózat', 'A vízhálózat leírása', 9)");
        db_->exec("INSERT INTO ArchitectureSubset VALUES ('ArchB', 'Billing', NULL, 12)");
        db_->exec("INSERT INTO ArchitectureSubset VALUES ('ArchB2', 'Billing', 'The second one', 9)");
        db_->exec("INSERT INTO ArchitectureSubset VALUES ('ArchU', 'Unfinished', 'Not complete', 8)");
        // The keys 3 and 4 are fixed so that a test can pick out a newly created row as the one
        // with a key above 4.
        db_->exec("INSERT INTO PhysicalSystem VALUES (3, ?, 'old', 4, 'ArchW')", {kTaken});
        db_->exec("INSERT INTO PhysicalSystem VALUES (4, 'Hálózat 1', 'old', 4, 'ArchW')");
        runState().currentPassId = 3;
        runState().currentPassName = kTaken;
        main_->setStatusPanelText(2, QStringLiteral("earlier text"));
        main_->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
    }

    // A successful creation leaves the overview step open, so the steps are closed first. The
    // dialog follows, and then the main window and the database they work with. Deleting a null
    // dialog does nothing.
    void cleanup() {
        closePassSteps();
        delete ui::existingDialog<frmPassNew>();
        main_.reset();
        db_.reset();
    }

    // "Unfinished" with status 8 is left out, while 9 and 12 are both in. The entries are sorted
    // by name, and the two called "Billing" are both kept.
    void listsTheCompleteFunctionalSubsets() {
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(isOpen(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("Fizikai szerkezet: Új"));
        QCOMPARE(child<QLabel>(d, "Label3")->text(), QStringLiteral("Funkcionális szerkezet leválogatása:"));
        QCOMPARE(child<QPushButton>(d, "btnOk")->text(), QStringLiteral("&OK"));
        QCOMPARE(child<QPushButton>(d, "btnExit")->text(), QStringLiteral("&Kilép"));
        QCOMPARE(listed(d), (QStringList{"Billing", "Billing", "Vízhálózat"}));
        QCOMPARE(list(d)->currentIndex(), 0);
        auto* descr = child<QPlainTextEdit>(d, "txtDescr");
        QCOMPARE(descr->toPlainText(), QString()); // the first Billing has none
        // Changing the choice has to bring up the description of that very entry. The two
        // "Billing" entries can be told apart by it: the first has none, the second "The second
        // one".
        list(d)->setCurrentIndex(2);
        QCOMPARE(descr->toPlainText(), QStringLiteral("A vízhálózat leírása"));
        list(d)->setCurrentIndex(1);
        QCOMPARE(descr->toPlainText(), QStringLiteral("The second one"));
    }

    // With the status of all sub-sets lowered to 8 the list would be empty, so the dialog tells
    // the user and closes instead of staying open without a choice.
    void noCompleteSubsetClosesTheDialog() {
        db_->exec("UPDATE ArchitectureSubset SET status = 8");
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral(" Nincs elérhető fizikai szerkezet. "), kFigyelem);
        frmPassNew* d = openDialog();
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
    }

    // Each name is stored trimmed and exactly as typed otherwise, found back by equality, made
    // current and shown in the status bar; the description is null only for an empty box.
    void createsTheSubset_data() {
        // "typed" goes into the box and "name" is what must be stored. An invalid QVariant in
        // "stored" means the description column must be null.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QVariant>("stored");
        // The name loses its blanks on both sides, the description just the leading ones: "
        // leírás \n" is stored as "leírás \n", with the blank and the line break at its end.
        QTest::newRow("blanks around the name and the description")
            << "  Mérőhálózat  " << "Mérőhálózat" << "  leírás \n" << QVariant("leírás \n");
        QTest::newRow("no description") << "Mérőhálózat" << "Mérőhálózat" << "" << QVariant();
        // Whether null is stored depends on the box before trimming: three blanks are not an empty
        // box, so an empty text is stored and not null.
        QTest::newRow("a description of blanks") << "Mérőhálózat" << "Mérőhálózat" << "   " << QVariant("");
        QTest::newRow("apostrophes, quotes and a semicolon")
            << "O'Neill \"fő\"; drop table SubSystem" << "O'Neill \"fő\"; drop table SubSystem" << "a'b" << QVariant("a'b");
        QTest::newRow("Hungarian letters") << "ÁÉÍÓÖŐÚÜŰ áéíóöőúüű" << "ÁÉÍÓÖŐÚÜŰ áéíóöőúüű" << "x" << QVariant("x");
        // As a pattern either would match "Hálózat 1".
        QTest::newRow("LIKE pattern characters are no pattern")
            << "Hálózat _%" << "Hálózat _%" << "x" << QVariant("x");
        // As a wildcard ? would take the "1" and * the empty rest, so a search by pattern would
        // report this name as taken.
        QTest::newRow("wildcards are no pattern") << "Hálózat ?*" << "Hálózat ?*" << "x" << QVariant("x");
        QTest::newRow("51 characters") << QString(51, u'n') << QString(51, u'n') << "x" << QVariant("x");
        QTest::newRow("5000 characters") << QString(5000, u'ő') << QString(5000, u'ő') << QString(5000, u'd')
                                         << QVariant(QString(5000, u'd'));
    }

    // Follows one creation through all its effects: the message, the row, the run state, the
    // status bar, the closed dialog and the step opened on the new key.
    void createsTheSubset() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QVariant, stored);
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        list(d)->setCurrentIndex(2); // Vízhálózat
        type(d, typed, description);
        // The message names the trimmed name, not the text as typed.
        boxes.expect(QStringLiteral("Új fizikai szerkezet beállítva: ") + name, QStringLiteral("OK"));
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());

        QCOMPARE(passCount(), 3);
        // The starting rows have the keys 3 and 4, so this finds the new one without knowing its
        // number.
        const QString key = db_->scalar("select physicalSystemID from PhysicalSystem where physicalSystemID > 4");
        // The name is compared as text read back, with the key bound as a parameter, so quotes in
        // the name cannot disturb the query.
        QCOMPARE(db_->scalar("select name from PhysicalSystem where physicalSystemID = ?", {key}), name);
        QCOMPARE(db_->count("select count(*) from PhysicalSystem where physicalSystemID = ? and status = 1 "
                            "and architectureSubsetID = 'ArchW'",
                            {key}),
                 1);
        // Read through a recordset because null and an empty text must be told apart here, which a
        // plain string could not do.
        db::Recordset rs =
            currentDb().openRecordset("select description from PhysicalSystem where physicalSystemID = ?", {key});
        QCOMPARE(rs.field(0).isNull(), !stored.isValid());
        if (stored.isValid())
            QCOMPARE(rs.field(0).toString(), stored.toString());

        // The key in the run state has to be the one the database gave, not a guess made before
        // the insert.
        QCOMPARE(QString::number(runState().currentPassId), key);
        QCOMPARE(runState().currentPassName, name);
        QCOMPARE(main_->statusPanelText(2), QStringLiteral("Current Phys. Spec. Sys.: \"%1\" ").arg(name));
        QVERIFY(!main_->isMenuItemEnabled(QStringLiteral("menuDbLocat"))); // creating leaves the menu alone
        QVERIFY(!isOpen(d));
        frmPassOverviewSubSys* step = ui::existingDialog<frmPassOverviewSubSys>();
        QVERIFY(step && step->isVisible());
        // The step must work on the new sub-set and not on number 3, which was current before.
        QCOMPARE(QString::number(step->passId()), key);
    }

    // Two complete functional sub-sets of one name: the entry chosen decides which one is used.
    void theChosenEntryDecidesTheFunctionalSubset() {
        // Index 1 is the second "Billing", ArchB2. Looking the sub-set up by its name could just
        // as well find ArchB, so the row written shows whether the chosen entry was used.
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        list(d)->setCurrentIndex(1);
        type(d, "Második", "");
        boxes.expect(QStringLiteral("Új fizikai szerkezet beállítva: Második"), QStringLiteral("OK"));
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(db_->scalar("select architectureSubsetID from PhysicalSystem where name = 'Második'"),
                 QStringLiteral("ArchB2"));
    }

    // A refused name shows its box; nothing is written, the dialog stays with the input and the
    // run state as it was.
    void refusedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        const QString taken = QStringLiteral("ERROR.\r\nNem alkalmazható név.. Egy korábbi fizikai szerkezet "
                                             "használja ezt a nevet: ");
        QTest::newRow("empty") << QString() << QStringLiteral("Először adjon nevet!");
        QTest::newRow("blanks only") << QStringLiteral("    ") << QStringLiteral("Először adjon nevet!");
        QTest::newRow("taken, with its apostrophes") << kTaken << taken + kTaken;
        // The comparison ignores letter case beyond ASCII, as Ó and É must match ó and é; SQLite's
        // built-in case handling covers just the ASCII letters. The message repeats the name as
        // the user wrote it, not as it is stored.
        QTest::newRow("taken in another letter case")
            << QStringLiteral("ELOSZTÓ 'RÉGI'") << taken + QStringLiteral("ELOSZTÓ 'RÉGI'");
        // The blanks are removed before the comparison, and the message shows the name without
        // them.
        QTest::newRow("taken after trimming") << QStringLiteral("  ") + kTaken + QStringLiteral(" ") << taken + kTaken;
    }

    // Announces the box, presses OK and then checks that nothing has moved.
    void refusedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        type(d, typed, QStringLiteral("leírás"));
        boxes.expect(box, ui::kAppTitle);
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(passCount(), 2);
        QVERIFY(isOpen(d));
        // The box keeps the untrimmed text, so the user can correct what was entered.
        QCOMPARE(child<QLineEdit>(d, "txtPassName")->text(), typed);
        QCOMPARE(child<QPlainTextEdit>(d, "txtPassDescr")->toPlainText(), QStringLiteral("leírás"));
        QCOMPARE(runState().currentPassId, qint16(3));
        QCOMPARE(main_->statusPanelText(2), QStringLiteral("earlier text"));
    }

    // The chosen functional sub-set is deleted, or reopened below completion, while the dialog is
    // open: nothing is written and the list shows what is left; with nothing left it closes.
    void functionalSubsetGoneMeanwhile_data() {
        // "change" is the statement run behind the open dialog, and "left" is what its list must
        // offer afterwards.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("deleted") << "DELETE FROM ArchitectureSubset WHERE architectureSubsetID = 'ArchW'"
                                 << QStringList{"Billing", "Billing"};
        QTest::newRow("no longer complete") << "UPDATE ArchitectureSubset SET status = 3 WHERE architectureSubsetID = 'ArchW'"
                                            << QStringList{"Billing", "Billing"};
        // Lowers all the sub-sets at once, which leads to the second message and closes the
        // dialog.
        QTest::newRow("nothing complete left") << "UPDATE ArchitectureSubset SET status = 3" << QStringList{};
    }

    // OK has to look at the database again instead of trusting the list, which was filled when the
    // dialog opened.
    void functionalSubsetGoneMeanwhile() {
        QFETCH(QString, change);
        QFETCH(QStringList, left);
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        list(d)->setCurrentIndex(2); // Vízhálózat
        type(d, "Új hálózat", "leírás");
        // Run between the choice and OK, when the dialog has already read the sub-set as complete.
        db_->exec(change);
        boxes.expect(kPassNewFassGoneText, kFigyelem);
        // With nothing left, the reload of the list brings up its own message after the first, so
        // two boxes are expected in this order.
        if (left.isEmpty())
            boxes.expect(QStringLiteral(" Nincs elérhető fizikai szerkezet. "), kFigyelem);
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(passCount(), 2);
        QCOMPARE(runState().currentPassId, qint16(3));
        QCOMPARE(isOpen(d), !left.isEmpty());
        if (!left.isEmpty()) {
            // The list is refreshed, but the name typed stays, so the user can pick another
            // sub-set and go on.
            QCOMPARE(listed(d), left);
            QCOMPARE(child<QLineEdit>(d, "txtPassName")->text(), QStringLiteral("Új hálózat"));
        }
    }

    // The insert fails, or the database gives a key the program cannot hold: the failure box,
    // the dialog closes, no row stays and the current physical sub-set is unchanged.
    void creationFails_data() {
        QTest::addColumn<QString>("fault");
        // With 32767 in use the next key is 32768, one more than the signed 16-bit key in the run
        // state can hold.
        QTest::newRow("a key beyond 32767") << "INSERT INTO PhysicalSystem VALUES (32767, 'Utolsó', NULL, 1, 'ArchW')";
        QTest::newRow("the insert is refused")
            << "CREATE TRIGGER refuse BEFORE INSERT ON PhysicalSystem BEGIN SELECT RAISE(ABORT, 'refused'); END";
    }

    // Two faults with one expected outcome: whether the insert itself fails or its key turns out
    // unusable, no trace of the new sub-set may remain.
    void creationFails() {
        QFETCH(QString, fault);
        db_->exec(fault);
        // Counted after the fault is set up, since the first case adds a row of its own and starts
        // from 3 instead of 2.
        const int before = passCount();
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        type(d, "Túl sok", "");
        boxes.expect(QStringLiteral("Hiba történt az új fizikai szerkezet beállítása közben: Túl sok"),
                     QStringLiteral(" Error (27423)"));
        clickOk(d);
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(passCount(), before);
        // Looks for the name as well as the count, so a row left behind under a key out of range
        // would be noticed.
        QCOMPARE(db_->count("select count(*) from PhysicalSystem where name = 'Túl sok'"), 0);
        QVERIFY(!isOpen(d));
        QCOMPARE(runState().currentPassId, qint16(3));
        QCOMPARE(runState().currentPassName, kTaken);
    }

    // Leaving by the exit button is not neutral: the name and the status text are cleared and the
    // menu item is enabled again, while the key stays at 3 and no row is written.
    void exitForgetsTheNameAndKeepsTheKey() {
        ScriptedBoxes boxes;
        frmPassNew* d = openDialog();
        type(d, "Meg sem", "");
        input::clickOn(child<QPushButton>(d, "btnExit"));
        QVERIFY2(boxes.ok(), boxes.report());
        QVERIFY(!isOpen(d));
        QCOMPARE(passCount(), 2);
        QCOMPARE(runState().currentPassId, qint16(3));
        QCOMPARE(runState().currentPassName, QString());
        QCOMPARE(main_->statusPanelText(2), QString());
        QVERIFY(main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")));
    }
};

// As the test class is defined in this source file, its moc output has to be included after it for
// the slots to be found.
QTEST_MAIN(PassNewTest)
#include "tst_passnew.moc"
