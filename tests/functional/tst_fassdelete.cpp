// Deleting a functional sub-set: the question with the physical sub-sets built on it, the
// deletion of exactly that sub-set's rows and its physical sub-sets' rows, the list and the run
// state afterwards, and a deletion that is whole or nothing.
#include "UserInput.h"
#include "DialogProbe.h"
#include "TestSupport.h"
#include "functional/frmFassDeleteData.h"
#include "physical/WorkFixture.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Checks the delete dialog by what it asks, which rows vanish and what the list and run state show
// afterwards. A test adds its sub-sets through the fixture and opens the dialog after that,
// because the list is filled on opening. It then scripts the question, clicks, and compares
// workRows with the earlier snapshot less the rows the fixture reported for the doomed sub-set.
// question builds the expected text, so the tests share one account of it. The last test bypasses
// the dialog and deletes on a second database.
QString question(const QString& name, const QStringList& physicals = {}) {
    QString text = "\r\n Biztos benne, hogy törölni szeretné a(z)\"" + name + "\" \r\n";
    // With no physical sub-sets the text ends in a lone question mark; the longer form below has
    // its question mark in the middle and ends with the list.
    if (physicals.isEmpty())
        return text + "?";
    text += "\r\n nevű funkcionális leválogatást és a fizikai szerkezetét? \r\n Érintett elemek: \r\n";
    for (int k = 1; k <= physicals.size(); ++k) {
        if (k <= 9)
            text += QStringLiteral("   %1. %2\r\n").arg(k).arg(physicals[k - 1]);
        else if (k == 10)
            text += "     ...... \r\n";
    }
    return text;
}

// Also tells the question from the error report in failureDeletesNothing, which answers by title.
const QString kTitle = " Törlés megerősítése ";

} // namespace

class TestFassDelete : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deletesExactlyTheSubsetAndItsPhysicalSubsets_data();
    void deletesExactlyTheSubsetAndItsPhysicalSubsets();
    void questionListsThePhysicalSubsets_data();
    void questionListsThePhysicalSubsets();
    void listAfterADeletion();
    void theOnlySubsetGoesAndTheDialogStays();
    void nothingToDeleteSaysSoAndCloses();
    void aSubsetDeletedMeanwhileDeletesNothing();
    void failureDeletesNothing();
    void deletesTensOfThousandsOfChosenElements();
    void exitClearsTheNameAndDeletesNothing();
    void deletesOnTheDatabaseItIsHanded();

private:
    frmFassDelete& openDialog();
    // A missing dialog or control ends the test program, in every build type.
    template <class W> W* control(const char* name) {
        // Finds an open dialog and does not create one, so openDialog has to come first.
        frmFassDelete* dlg = ui::existingDialog<frmFassDelete>();
        W* w = dlg ? dlg->findChild<W*>(name) : nullptr;
        if (!w)
            qFatal("frmFassDelete: no control %s", name);
        return w;
    }
    // Fetched afresh at each use, so no test holds a pointer to the list across a deletion.
    QComboBox* list() { return control<QComboBox>("cmbSource"); }
    void clickDelete() { input::clickOn(control<QPushButton>("btnOk")); }

    // Declared in the order of creation, so automatic destruction takes the fixture before the
    // database it refers to.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<WorkFixture> fx_;
};

// Leaves the database without functional sub-sets of its own; tests add what they need, and
// nothingToDeleteSaysSoAndCloses depends on there being none.
void TestFassDelete::init() {
    db_ = std::make_unique<TestDatabase>();
    main_ = std::make_unique<FakeMainWindow>();
    fx_ = std::make_unique<WorkFixture>(*db_);
}

// Dialogs go first, while the database and main window still exist, then the rest in the reverse
// order of init. It runs after failed tests too.
void TestFassDelete::cleanup() {
    destroyDialogs();
    fx_.reset();
    main_.reset();
    db_.reset();
}

frmFassDelete& TestFassDelete::openDialog() {
    frmFassDelete& dlg = ui::dialog<frmFassDelete>();
    // With no sub-set in the database the message appears and the dialog closes inside this call,
    // so a box expected from opening must be scripted beforehand.
    dlg.initForm();
    return dlg;
}

void TestFassDelete::deletesExactlyTheSubsetAndItsPhysicalSubsets_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "Hálózat";
    // An apostrophe would end a quoted SQL text early, so this row fails if the name is joined
    // into a statement unescaped.
    QTest::newRow("name with apostrophes") << "O'Brien's hálózat";
}

void TestFassDelete::deletesExactlyTheSubsetAndItsPhysicalSubsets() {
    QFETCH(QString, name);
    // Two functional sub-sets with two physical sub-sets each; one key is beyond 16 bits.
    QSet<QString> doomed = fx_->addFass("ArchA", name, 9);
    doomed += fx_->addPhysicalSystem(40000, "Elosztás", "ArchA");
    doomed += fx_->addPhysicalSystem(3, "Mérés", "ArchA");
    fx_->addFass("ArchB", "Számlázás", 9);
    fx_->addPhysicalSystem(4, "Számlák", "ArchB");
    fx_->addPhysicalSystem(5, "Díjak", "ArchB");
    const QSet<QString> before = workRows();
    // The current sub-set is ArchB while ArchA is deleted, which separates the effect on the run
    // state from the deletion itself.
    runState().currentFassId = "ArchB";
    setCurrentFassName("Számlázás");
    main_->setMenuItemEnabled("menuDbLocat", false);

    QPointer<frmFassDelete> dlg = &openDialog();
    QCOMPARE(list()->currentText(), name);
    QCOMPARE(control<QPlainTextEdit>("txtDescr")->toPlainText(), "Description of " + name);
    ScriptedBoxes boxes;
    // Key 3 comes before key 40000, so Mérés is listed first although Elosztás was added first.
    boxes.expect(question(name, {"Mérés", "Elosztás"}), kTitle, ui::Answer::Yes);
    clickDelete();
    QVERIFY2(boxes.ok(), boxes.report());

    // Checks both directions at once: a doomed row left behind and a row of ArchB taken along
    // would each make the sets differ.
    QCOMPARE(workRows(), before - doomed);
    // Deleting a sub-set that is not the current one still forgets the current one.
    QCOMPARE(runState().currentFassId, "-1");
    QCOMPARE(runState().currentFassName, "");
    QCOMPARE(main_->statusPanelText(2), "");
    QVERIFY(main_->isMenuItemEnabled("menuDbLocat"));
    QVERIFY(isOpen(dlg));
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentText(), "Számlázás");
    QCOMPARE(control<QPlainTextEdit>("txtDescr")->toPlainText(), "Description of Számlázás");
}

void TestFassDelete::questionListsThePhysicalSubsets_data() {
    QTest::addColumn<int>("physicals");
    QTest::addColumn<bool>("yes");
    // The rows cover no list, a short list and a cut list; the answer No is tried with and without
    // physical sub-sets, and must leave everything.
    QTest::newRow("none, no") << 0 << false;
    QTest::newRow("none, yes") << 0 << true;
    QTest::newRow("three, no") << 3 << false;
    QTest::newRow("three, yes") << 3 << true;
    QTest::newRow("twelve: nine and dots, yes") << 12 << true;
}

void TestFassDelete::questionListsThePhysicalSubsets() {
    QFETCH(int, physicals);
    QFETCH(bool, yes);
    QSet<QString> doomed = fx_->addFass("ArchA", "Hálózat", 9);
    fx_->addFass("ArchB", "Más", 9);
    // Belongs to ArchB, so it must neither appear in the question nor be deleted.
    fx_->addPhysicalSystem(90, "Másik", "ArchB");
    // Keys run against the names' order: the question lists by key.
    QStringList names;
    for (int k = 1; k <= physicals; ++k) {
        // k = 1 gives key 11 and "Fizikai Y", k = 12 gives key 22 and "Fizikai N": keys rise while
        // names fall. Sorting by name would turn the list round.
        const QString n = QStringLiteral("Fizikai %1").arg(QChar('Z' - k));
        // All twelve are doomed, though the question names just nine, Y to Q; cutting the list
        // must not cut the deletion.
        doomed += fx_->addPhysicalSystem(10 + k, n, "ArchA", 1);
        names << n;
    }
    const QSet<QString> before = workRows();
    openDialog();
    ScriptedBoxes boxes;
    boxes.expect(question("Hálózat", names), kTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    clickDelete();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), yes ? before - doomed : before);
    QCOMPARE(list()->count(), yes ? 1 : 2);
}

void TestFassDelete::listAfterADeletion() {
    fx_->addFass("A1", "Alfa", 1);
    fx_->addFass("A2", "Béta", 2);
    fx_->addFass("A3", "Gamma", 9);
    openDialog();
    ScriptedBoxes boxes;
    // The first goes: the next one takes its place and shows its description.
    boxes.expect(question("Alfa"), kTitle, ui::Answer::Yes);
    clickDelete();
    QCOMPARE(list()->currentText(), "Béta");
    QCOMPARE(control<QPlainTextEdit>("txtDescr")->toPlainText(), "Description of Béta");
    // The last goes: nothing is current and the description is empty.
    list()->setCurrentIndex(1);
    boxes.expect(question("Gamma"), kTitle, ui::Answer::Yes);
    clickDelete();
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentIndex(), -1);
    QCOMPARE(control<QPlainTextEdit>("txtDescr")->toPlainText(), "");
    // Delete with no current name asks about an empty name and deletes nothing.
    runState().currentFassId = "A2";
    setCurrentFassName("Béta");
    const QSet<QString> before = workRows();
    boxes.expect(question(""), kTitle, ui::Answer::Yes);
    clickDelete();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), before);
    // A confirmed deletion that matches no sub-set leaves the run state and the status panel
    // alone, unlike one that succeeds.
    QCOMPARE(runState().currentFassId, "A2");
    QCOMPARE(main_->statusPanelText(2), "Current Sub-set Functional Viewpoint: \"Béta\" ");
    QCOMPARE(list()->count(), 1);
}

void TestFassDelete::theOnlySubsetGoesAndTheDialogStays() {
    fx_->addFass("A1", "Alfa", 1);
    QPointer<frmFassDelete> dlg = &openDialog();
    ScriptedBoxes boxes;
    boxes.expect(question("Alfa"), kTitle, ui::Answer::Yes);
    clickDelete();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(db_->count("select count(*) from ArchitectureSubset"), 0);
    QVERIFY(isOpen(dlg));
    // The dialog stays open with its list hidden and btnOk disabled, so a further deletion cannot
    // be started.
    QVERIFY(!list()->isVisible());
    QVERIFY(!control<QPushButton>("btnOk")->isEnabled());
    QCOMPARE(control<QPlainTextEdit>("txtDescr")->toPlainText(), "");
}

void TestFassDelete::nothingToDeleteSaysSoAndCloses() {
    ScriptedBoxes boxes;
    // Scripted before openDialog, since the message comes while the dialog opens and not from a
    // click.
    boxes.expect(" Nincs törölhető funkcionális szerkezet. ", " Figyelem ");
    QPointer<frmFassDelete> dlg = &openDialog();
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
}

void TestFassDelete::aSubsetDeletedMeanwhileDeletesNothing() {
    fx_->addFass("A1", "Alfa", 1);
    fx_->addFass("A2", "Béta", 2);
    fx_->addPhysicalSystem(7, "Fizikai", "A2");
    openDialog();
    // Another dialog deleted the row, leaving the rest as it was.
    db_->exec("delete from ArchitectureSubset where architectureSubsetID = 'A1'");
    runState().currentFassId = "A2";
    const QSet<QString> before = workRows();
    ScriptedBoxes boxes;
    boxes.expect(question("Alfa"), kTitle, ui::Answer::Yes);
    clickDelete();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), before);
    QCOMPARE(runState().currentFassId, "A2");
    // Two entries still: the list is not reloaded when nothing was deleted, so the vanished Alfa
    // remains in it.
    QCOMPARE(list()->count(), 2);
}

void TestFassDelete::failureDeletesNothing() {
    fx_->addFass("ArchA", "Hálózat", 9);
    fx_->addPhysicalSystem(3, "Mérés", "ArchA");
    fx_->addFass("ArchB", "Számlázás", 9);
    // One chosen function cannot be deleted, as a locked row could not be.
    db_->exec("CREATE TRIGGER locked BEFORE DELETE ON RelationArchitectureFunction "
              "WHEN old.functionID = 'F1.1.3' BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const QSet<QString> before = workRows();
    runState().currentFassId = "ArchA";
    openDialog();
    QStringList shown;
    ui::setResponder([&](const QString& text, const QString& title, ui::Buttons) {
        shown << title + '|' + text;
        // Two boxes come from one click: the question, answered Yes, and then the report, answered
        // Ok. The title decides which is which.
        return title == kTitle ? ui::Answer::Yes : ui::Answer::Ok;
    });
    clickDelete();
    // Taken out before the checks, since it refers to the local list and a failed check returns at
    // once.
    ui::setResponder({});
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], kTitle + '|' + question("Hálózat", {"Mérés"}));
    QVERIFY2(shown[1].startsWith(" Hiba | A törlés nem sikerült, az adatbázisból semmi sem törlődött. \r\n"),
             qPrintable(shown[1]));
    QCOMPARE(workRows(), before);
    // The run state is cleared after a successful deletion only; here ArchA still exists and stays
    // current.
    QCOMPARE(runState().currentFassId, "ArchA");
    QCOMPARE(list()->count(), 2);
}

void TestFassDelete::deletesTensOfThousandsOfChosenElements() {
    QSet<QString> doomed = fx_->addFass("ArchA", "Nagy", 9);
    doomed += fx_->addPhysicalSystem(3, "Mérés", "ArchA");
    fx_->addFass("ArchB", "Kicsi", 9, {1, 1, 1, 1, 1, 1});
    {
        // One transaction for the 24000 rows, 12000 in each of two tables; without it SQLite would
        // commit every insert separately, which is far slower. The block ends it before the dialog
        // starts its own work.
        db::Transaction tx(currentDb());
        for (int i = 100; i < 12100; ++i) {
            doomed << fx_->insert("RelationArchitectureDataflow", {"ArchA", i});
            doomed << fx_->insert("RelationArchitectureUserNeed",
                                  {"ArchA", QStringLiteral("9.9.9.%1").arg(i)});
        }
        tx.commit();
    }
    const QSet<QString> before = workRows();
    openDialog();
    // Picked by name, so the test does not depend on the order in which the list shows the two
    // sub-sets.
    list()->setCurrentIndex(list()->findText("Nagy"));
    ScriptedBoxes boxes;
    boxes.expect(question("Nagy", {"Mérés"}), kTitle, ui::Answer::Yes);
    clickDelete();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), before - doomed);
}

void TestFassDelete::exitClearsTheNameAndDeletesNothing() {
    fx_->addFass("A1", "Alfa", 1);
    runState().currentFassId = "A1";
    setCurrentFassName("Alfa");
    main_->setMenuItemEnabled("menuDbLocat", false);
    const QSet<QString> before = workRows();
    QPointer<frmFassDelete> dlg = &openDialog();
    // No box is scripted, as leaving asks nothing.
    ScriptedBoxes boxes;
    input::clickOn(control<QPushButton>("btnExit"));
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
    QCOMPARE(workRows(), before);
    QCOMPARE(main_->statusPanelText(2), "");
    QVERIFY(main_->isMenuItemEnabled("menuDbLocat"));
    // The shown name is cleared and the menu item enabled again, yet the key stays: leaving is not
    // a deletion.
    QCOMPARE(runState().currentFassId, "A1");
}

// The test defined below this line still runs, because its slot is declared in the class; the moc
// include has to follow the class, as the class is declared in this source file.
QTEST_MAIN(TestFassDelete)
// Deleting on a second connection to another file takes the sub-set from that file only, every
// row of it, and leaves the current file as it was.
void TestFassDelete::deletesOnTheDatabaseItIsHanded() {
    fx_->addFass("ArchA", "Hálózat", 9);
    fx_->addPhysicalSystem(3, "Mérés", "ArchA");
    fx_->addFass("ArchB", "Számlázás", 9);
    const QSet<QString> before = workRows();
    const QString copy = db_->folder() + "/second.mdb";
    // QFile::copy does not overwrite, so this fails if the target already exists. The copy is made
    // after the fixture's rows are in, so both files start with the same sub-sets.
    QVERIFY(QFile::copy(db_->path(), copy));
    std::unique_ptr<db::Database> second = db::Database::open(copy);

    // The physical sub-sets are read from the second database as well; reading them from the
    // current one would mix two files, even though their contents match here.
    deleteArchitectureSubset(*second, "ArchA", physicalSystemsOf(*second, "ArchA"));

    // ArchA exists in both files under the same key, so a statement sent to the current database
    // by mistake would take rows from it and show here.
    QCOMPARE(workRows(), before);
    for (const QString& table : kFunctionalTables + QStringList{"PhysicalSystem"}) {
        db::Recordset rs = second->openRecordset(
            "select count(*) from " + table + " where architectureSubsetID = ?", {"ArchA"});
        // count(*) gives one row even when nothing matches, so the field can be read without
        // testing for the end. The table's name is the failure message, as the loop would not show
        // which one kept rows.
        QVERIFY2(rs.field(0).toInt() == 0, qPrintable(table));
    }
    // The one left is ArchB, so the deletion did not empty the second file.
    QCOMPARE(second->openRecordset("select count(*) from ArchitectureSubset").field(0).toInt(), 1);
}

#include "tst_fassdelete.moc"
