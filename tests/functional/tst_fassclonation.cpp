// Copying a functional sub-set: the new name's checks, the copy of every chosen element under a
// new key at status 1, the hand-over to the user-need step, and a copy that is whole or nothing.
#include "UserInput.h"
#include "DialogProbe.h"
#include "TestSupport.h"
#include "functional/frmFassClonationData.h"
#include "physical/WorkFixture.h"
#include "platform/os/Os.h"
#include "platform/os/Random.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shared/SubsetStatus.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Drives the copy dialog through its own controls and reads the outcome from the database, the run
// state and the main window. init builds a fresh database with two sub-sets for each test, and
// cleanup takes it down again. Most tests open the dialog with openOn, fill it with type, script
// the message boxes and then click; the script must come first because the boxes are answered
// during the click. A workRows snapshot from before the click is compared with one from after it,
// and chosen narrows the view to one sub-set. The last test carries a copy on through the later
// dialogs.
class TestFassClonation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedNames_data();
    void refusedNames();
    void copiesEveryChosenElement_data();
    void copiesEveryChosenElement();
    void storedName_data();
    void storedName();
    void aKeyAlreadyGivenIsNotReused();
    void failureWritesNothing();
    void sourceDeletedMeanwhile();
    void exitClearsTheNameAndKeepsTheSource();
    void aCopyWalkedThroughEveryStepKeepsWhatItCopied();

private:
    frmFassClonation& openOn(const QString& source);
    void type(const QString& name, const QString& description = {});
    // Goes through control, so a dialog that has already closed ends the program here instead of
    // the click being lost.
    void clickOk() { input::clickOn(control<QPushButton>("btnOk")); }
    // A missing dialog or control ends the test program, in every build type.
    template <class W> W* control(const char* name) {
        // Looks for an open dialog without making one; ui::dialog in openOn is the call that
        // creates it. Tests must therefore call openOn before control, type or clickOk.
        frmFassClonation* dlg = ui::existingDialog<frmFassClonation>();
        W* w = dlg ? dlg->findChild<W*>(name) : nullptr;
        if (!w)
            qFatal("frmFassClonation: no control %s", name);
        return w;
    }
    // The source's chosen elements, one "Table|value" per row.
    QSet<QString> chosen(const QString& id);

    // Members are destroyed in reverse order of declaration, so the fixture, which is built on
    // *db_, goes before the database even if cleanup did not run.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<WorkFixture> fx_;
};

// QtTest calls this before each test row, so rows of a data-driven test do not see each other's
// copies. The database has to exist before the fixture that writes to it.
void TestFassClonation::init() {
    db_ = std::make_unique<TestDatabase>();
    main_ = std::make_unique<FakeMainWindow>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    fx_->addFass("ArchSrc", "Hálózat", 9);
    // Gives the source a physical sub-set, so that a copy which wrongly took it along, or changed
    // it, would show in the workRows comparisons.
    fx_->addPhysicalSystem(1, "Fizikai", "ArchSrc");
    // The six counts run in the order user needs, functions, data flows, data stores, terminators,
    // actors: one of each here.
    fx_->addFass("ArchOther", "abc", 4, {1, 1, 1, 1, 1, 1});
    // As the opening dialog leaves it before it opens the copy.
    runState().currentFassId = "ArchSrc";
    setCurrentFassName("Hálózat");
    // Starts disabled so that both outcomes can be seen: a finished copy leaves it disabled, while
    // leaving by btnExit enables it.
    main_->setMenuItemEnabled("menuDbLocat", false);
}

// Also runs after a failed check, which leaves its test early. Dialogs go first, while the
// database and main window they work with still exist; the rest follows in the reverse order of
// init.
void TestFassClonation::cleanup() {
    destroyDialogs();
    // Takes out the source set by aKeyAlreadyGivenIsNotReused, which refers to a local list of
    // that test and must not be called once later tests run.
    os::setRandomSource({});
    fx_.reset();
    main_.reset();
    db_.reset();
}

frmFassClonation& TestFassClonation::openOn(const QString& source) {
    frmFassClonation& dlg = ui::dialog<frmFassClonation>();
    // initForm gets the source's key as an argument, so a test can copy a sub-set other than the
    // one the run state names as current.
    dlg.initForm(source);
    return dlg;
}

// Sets the texts directly, without key strokes, so blanks and over-long names reach the dialog
// exactly as given. The description defaults to empty.
void TestFassClonation::type(const QString& name, const QString& description) {
    control<QLineEdit>("txtFassName")->setText(name);
    control<QPlainTextEdit>("txtFassDescr")->setPlainText(description);
}

QSet<QString> TestFassClonation::chosen(const QString& id) {
    QSet<QString> rows;
    // Skips the first entry, which holds the sub-sets themselves and not their chosen elements.
    // The table name is joined into the text because SQL parameters can stand for values only; the
    // key is bound.
    for (const QString& table : kFunctionalTables.mid(1)) {
        db::Recordset rs =
            currentDb().openRecordset("select * from " + table + " where architectureSubsetID = ?", {id});
        for (; !rs.eof(); rs.moveNext())
            rows << table + '|' + rs.field(1).toString();
    }
    return rows;
}

void TestFassClonation::refusedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The refusal quotes the name as the dialog will use it, trimmed and cut, but in the letter
    // case typed: "  abc  " is quoted as "abc", and "ABC" stays "ABC" although the stored name is
    // "abc".
    const QString taken =
        "ERROR.\r\nNem alkalmazható név...  Egy korábbi fizikai szerkezet használja ezt a nevet ";
    QTest::newRow("empty") << ""
                           << "Először adjon nevet!";
    QTest::newRow("blanks only") << "     "
                                 << "Először adjon nevet!";
    QTest::newRow("the source's own name") << "Hálózat" << taken + "Hálózat";
    QTest::newRow("another sub-set's name") << "abc" << taken + "abc";
    QTest::newRow("in other letter case") << "ABC" << taken + "ABC";
    // Needs case folding beyond ASCII: SQLite's built-in NOCASE would treat Á and á as different
    // and let this name through.
    QTest::newRow("in other letter case, accented") << "HÁLÓZAT" << taken + "HÁLÓZAT";
    QTest::newRow("with blanks around") << "  abc  " << taken + "abc";
    // Two blanks, 50 x and 10 y make 62 characters. Trimming leaves 60 and the cut leaves the 50
    // x, which is the name refusedNames gives to ArchLong. Comparing the uncut name would find no
    // match and store a second sub-set under the same name.
    QTest::newRow("a long name whose first 50 characters are taken")
        << "  " + QString(50, 'x') + "yyyyyyyyyy" << taken + QString(50, 'x');
}

void TestFassClonation::refusedNames() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Added before the snapshot, so that it does not count as a row written by the refused copy.
    fx_->addFass("ArchLong", QString(50, 'x'), 2);
    const QSet<QString> before = workRows();
    // A QPointer turns null if the dialog is destroyed, so isOpen can be asked afterwards without
    // touching a dead object.
    QPointer<frmFassClonation> dlg = &openOn("ArchSrc");
    type(name, "leírás");
    ScriptedBoxes boxes;
    boxes.expect(message, ui::kAppTitle);
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), before);
    QVERIFY(isOpen(dlg));
    // The field keeps the text as typed, blanks and all; trimming applies to the checked name and
    // is not written back, so the user can correct the entry.
    QCOMPARE(control<QLineEdit>("txtFassName")->text(), name);
    QCOMPARE(control<QPlainTextEdit>("txtFassDescr")->toPlainText(), "leírás");
    QCOMPARE(openedSteps(), QStringList{"frmFassClonation"});
    QCOMPARE(runState().currentFassId, "ArchSrc");
}

void TestFassClonation::copiesEveryChosenElement_data() {
    QTest::addColumn<QList<int>>(
        "counts"); // user needs, functions, data flows, data stores, terminators, actors
    // The counts add up to 16, so the copy must add 17 rows: the elements and the sub-set's own
    // row. The next row expects 7 + 1, and the last expects the sub-set's row alone.
    QTest::newRow("every table") << QList<int>{3, 5, 4, 2, 1, 1};
    QTest::newRow("some tables empty") << QList<int>{2, 0, 3, 0, 0, 2};
    QTest::newRow("nothing chosen") << QList<int>{0, 0, 0, 0, 0, 0};
}

void TestFassClonation::copiesEveryChosenElement() {
    QFETCH(QList<int>, counts);
    // init left ArchSrc as the current sub-set, so finding ArchCopied's elements in the copy shows
    // that the source comes from initForm's argument.
    fx_->addFass("ArchCopied", "Forrás", 9, counts);
    const QSet<QString> before = workRows();
    QPointer<frmFassClonation> dlg = &openOn("ArchCopied");
    QCOMPARE(control<QLineEdit>("txtFassName")->text(), "");
    // The blanks around the description are there to be trimmed; the stored text is compared
    // without them below.
    type("Új hálózat", "  A másolat leírása  ");
    ScriptedBoxes boxes;
    boxes.expect("Új funkcionális szerkezet beállítva \"Új hálózat\"      ", "OK");
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());

    // The new key is generated and not known beforehand; it is read from the run state, which a
    // finished copy switches to the new sub-set.
    const QString key = runState().currentFassId;
    QVERIFY(key.startsWith("Arch"));
    QVERIFY(key != "ArchCopied");
    QCOMPARE(db_->scalar("select name from ArchitectureSubset where architectureSubsetID = ?", {key}),
             "Új hálózat");
    QCOMPARE(db_->scalar("select description from ArchitectureSubset where architectureSubsetID = ?", {key}),
             "A másolat leírása");
    // The source has status 9, yet the copy starts again at 1 because its steps have still to be
    // walked through.
    QCOMPARE(getArchitectureSubsetStatus(key), 1);
    QCOMPARE(chosen(key), chosen("ArchCopied"));
    // Equal sets alone would also hold if both were empty or if the source had lost rows; the sum
    // ties them to the numbers asked for.
    QCOMPARE(chosen(key).size(), std::accumulate(counts.begin(), counts.end(), 0));
    // Nothing else changed: the source, the other sub-sets and the physical sub-sets stay.
    QSet<QString> added = workRows() - before;
    QCOMPARE(before - workRows(), QSet<QString>());
    // One row for the sub-set itself plus its elements. A physical sub-set copied along would make
    // this number too large.
    QCOMPARE(added.size(), 1 + chosen(key).size());

    QCOMPARE(runState().currentFassName, "Új hálózat");
    QCOMPARE(main_->statusPanelText(2), "Current Sub-set Functional Viewpoint: \"Új hálózat\" ");
    QVERIFY(!main_->isMenuItemEnabled("menuDbLocat"));
    QVERIFY(!isOpen(dlg));
    // The copy dialog closes and the user-need step opens within the same click.
    QVERIFY(openedSteps().contains("frmFassSelUN"));
}

void TestFassClonation::storedName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("60 characters keep their first 50") << QString(60, 'n') << QString(50, 'n');
    // Three blanks and 55 n: trimming first leaves 55 and the cut 50. Cutting first would keep the
    // three blanks among the 50 and store 47 n.
    QTest::newRow("leading blanks go before the cut") << "   " + QString(55, 'n') << QString(50, 'n');
    // 48 n, five blanks and "tail" make 57 characters. The cut at 50 ends in two blanks, which
    // must go too, so the name is trimmed again after the cut.
    QTest::newRow("blanks at the cut go") << QString(48, 'n') + "     tail" << QString(48, 'n');
    QTest::newRow("apostrophes as typed") << "O'Brien's ''copy''"
                                          << "O'Brien's ''copy''";
    // Doubling apostrophes for SQL before the cut would leave 25 of them once read back; 50 shows
    // that the cut counts the characters typed.
    QTest::newRow("nothing but apostrophes") << QString(70, '\'') << QString(50, '\'');
}

void TestFassClonation::storedName() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    openOn("ArchSrc");
    type(typed);
    ScriptedBoxes boxes;
    // The message quotes the stored form, not the typed one, so it is built from the same column
    // as the database check.
    boxes.expect("Új funkcionális szerkezet beállítva \"" + stored + "\"      ", "OK");
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(db_->scalar("select name from ArchitectureSubset where architectureSubsetID = ?",
                         {runState().currentFassId}),
             stored);
    QCOMPARE(runState().currentFassName, stored);
    QCOMPARE(chosen(runState().currentFassId), chosen("ArchSrc"));
}

void TestFassClonation::aKeyAlreadyGivenIsNotReused() {
    // The clock stands still and the first draws repeat, so the first key is one already given.
    const QDateTime fixed = QDateTime::currentDateTime();
    os::setClock([fixed] { return fixed; });
    QList<double> draws{0.25, 0.25, 0.75};
    // Hands out 0.25, 0.25 and then 0.75 for good. The last value is never taken off the list, so
    // a key search that draws again finds a value however many draws it needs.
    os::setRandomSource([&draws] { return draws.size() > 1 ? draws.takeFirst() : draws.first(); });
    // Calls the copy directly, without the dialog, so nothing but the two copies draws from the
    // scripted source in between.
    const QString first = copyArchitectureSubset(currentDb(), "ArchOther", "Első", "");
    const QString second = copyArchitectureSubset(currentDb(), "ArchSrc", "Második", "");
    // Put back before the first check, because a failed QVERIFY returns at once and cleanup resets
    // the random source but not the clock.
    os::setClock({});
    QVERIFY(first != second);
    // Both sets are read after the second copy, so elements it had added under the first key would
    // show here.
    QCOMPARE(chosen(first), chosen("ArchOther"));
    QCOMPARE(chosen(second), chosen("ArchSrc"));
    QCOMPARE(db_->scalar("select name from ArchitectureSubset where architectureSubsetID = ?", {first}),
             "Első");
}

void TestFassClonation::failureWritesNothing() {
    // The last table refuses every row: the copy must not stay half made.
    db_->exec("CREATE TRIGGER refused BEFORE INSERT ON RelationArchitectureActor "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QSet<QString> before = workRows();
    QPointer<frmFassClonation> dlg = &openOn("ArchSrc");
    type("Másolat");
    QStringList shown;
    // Records the text instead of scripting it, because the message ends in the database's own
    // error text and just its beginning can be compared.
    ui::setResponder([&](const QString& text, const QString& title, ui::Buttons) {
        shown << title + '|' + text;
        return ui::Answer::Ok;
    });
    clickOk();
    // Removed before the checks: the responder refers to the local list, and a failed check would
    // leave the function with it still set.
    ui::setResponder({});
    // Guards the index below; reading shown[0] of an empty list would be out of range.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(" Hiba | A másolat nem készült el, az adatbázisba semmi sem íródott. \r\n"),
             qPrintable(shown[0]));
    QCOMPARE(workRows(), before);
    QCOMPARE(runState().currentFassId, "ArchSrc");
    QVERIFY(isOpen(dlg));
    QCOMPARE(openedSteps(), QStringList{"frmFassClonation"});
}

void TestFassClonation::sourceDeletedMeanwhile() {
    QPointer<frmFassClonation> dlg = &openOn("ArchSrc");
    // Done behind the open dialog, which still holds the key ArchSrc. The snapshot follows the
    // deletion, so that deletion is not taken for the copy's work.
    db_->exec("delete from ArchitectureSubset where architectureSubsetID = 'ArchSrc'");
    const QSet<QString> before = workRows();
    type("Másolat");
    ScriptedBoxes boxes;
    boxes.expect(" A másolandó funkcionális szerkezet időközben törlődött, a másolat nem készült el. ",
                 " Hiba ");
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(workRows(), before);
    QVERIFY(isOpen(dlg));
}

void TestFassClonation::exitClearsTheNameAndKeepsTheSource() {
    const QSet<QString> before = workRows();
    QPointer<frmFassClonation> dlg = &openOn("ArchSrc");
    type("Másolat");
    // Nothing is scripted: leaving with a name typed in is expected to raise no question.
    ScriptedBoxes boxes;
    input::clickOn(control<QPushButton>("btnExit"));
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
    QCOMPARE(workRows(), before);
    QCOMPARE(main_->statusPanelText(2), "");
    QVERIFY(main_->isMenuItemEnabled("menuDbLocat"));
    // Leaving clears the name shown in the status panel but not the key, so ArchSrc is still the
    // current sub-set for whatever opens next.
    QCOMPARE(runState().currentFassId, "ArchSrc");
}

// The statements must run in this order, since each later one reads the rows the earlier ones
// wrote. Following the sample's own links makes the source complete: the later steps offer what
// follows from the user needs, and a source picked at random could not come out of them unchanged.
void TestFassClonation::aCopyWalkedThroughEveryStepKeepsWhatItCopied() {
    // A complete source built from the sample: every user need of the first group, the functions
    // they call for, the data flows of those functions and the data stores at their ends.
    db_->exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) "
              "values ('ArchRoad', 'Teljes', '', 9)");
    // '1.%' needs the dot right after the 1, so 1.2 matches and 10.1 does not.
    db_->exec("insert into RelationArchitectureUserNeed select 'ArchRoad', userNeedID from UserNeed "
              "where userNeedID like '1.%'");
    // distinct is needed because two user needs may call for the same function, which the join
    // would list twice.
    db_->exec("insert into RelationArchitectureFunction select distinct 'ArchRoad', n.functionID "
              "from RelationUserNeedFunction n inner join RelationArchitectureUserNeed a "
              "on a.userNeedID = n.userNeedID where a.architectureSubsetID = 'ArchRoad'");
    db_->exec("insert into RelationArchitectureDataflow select 'ArchRoad', d.dataflowID from Dataflow d "
              "where d.parentID in (select functionID from RelationArchitectureFunction "
              "where architectureSubsetID = 'ArchRoad') or d.targetID in (select functionID from "
              "RelationArchitectureFunction where architectureSubsetID = 'ArchRoad')");
    // A data store joins once for each chosen data flow that starts or ends at it; distinct
    // reduces these to one row.
    db_->exec("insert into RelationArchitectureDatastore select distinct 'ArchRoad', s.datastoreID "
              "from Datastore s inner join Dataflow d on s.datastoreID in (d.parentID, d.targetID) "
              "inner join RelationArchitectureDataflow r on r.dataflowID = d.dataflowID "
              "where r.architectureSubsetID = 'ArchRoad'");
    const QSet<QString> source = chosen("ArchRoad");
    // These three checks guard the final comparison, which would prove little if the sample gave a
    // source with hardly any elements.
    QVERIFY(db_->count(
                "select count(*) from RelationArchitectureFunction where architectureSubsetID = 'ArchRoad'") >
            1);
    QVERIFY(db_->count(
                "select count(*) from RelationArchitectureDataflow where architectureSubsetID = 'ArchRoad'") >
            1);
    QVERIFY(
        db_->count(
            "select count(*) from RelationArchitectureDatastore where architectureSubsetID = 'ArchRoad'") >
        0);

    ScriptedBoxes boxes;
    openOn("ArchRoad");
    type("Másolat");
    boxes.expect(kCloneDoneText + "\"Másolat\"      ", "OK");
    clickOk();
    // Kept now, as later steps work on the same sub-set and the final checks need its key.
    const QString copy = runState().currentFassId;
    QVERIFY(copy != "ArchRoad");

    auto press = [](QWidget* dialog, const char* name) {
        auto* b = dialog ? dialog->findChild<QPushButton*>(name) : nullptr;
        if (!b)
            qFatal("no button %s", name);
        input::clickOn(b);
    };
    // Each step in turn takes everything it offers and goes on.
    QVERIFY(isOpen(ui::existingDialog<frmFassSelUN>()));
    // Nothing is chosen here: the user needs the copy brought along are to be carried on by btnOk
    // alone.
    press(ui::existingDialog<frmFassSelUN>(), "btnOk");

    frmFassSelectionFunctions* functions = ui::existingDialog<frmFassSelectionFunctions>();
    QVERIFY(isOpen(functions));
    auto* tree = functions->findChild<ui::TreeView*>("treeUNs");
    // The ticks must be set before btnAdd, which takes over what is ticked; btnOk then asks for
    // confirmation, so its answer is scripted in between.
    for (const QString& key : tree->keys())
        tree->setChecked(key, true);
    press(functions, "btnAdd");
    boxes.expect(kConfirmFunctionsText, kConfirmFunctionsTitle, ui::Answer::Yes);
    press(functions, "btnOk");

    // The data-flow and data-store steps take all they offer; the further data-flow step adds nothing.
    for (int step = 0; step < 3; ++step) {
        // Looked up inside the loop because each dialog appears when the one before it is
        // confirmed. The casts give the branches of the conditional a common type.
        QWidget* dialog = step == 0   ? static_cast<QWidget*>(ui::existingDialog<frmFassSelDataFlows>())
                          : step == 1 ? static_cast<QWidget*>(ui::existingDialog<frmFassSelDataStores>())
                                      : static_cast<QWidget*>(ui::existingDialog<frmFassAdditionDF>());
        QVERIFY(isOpen(dialog));
        if (step < 2) {
            // Without this check an empty offer would pass here and show up much later as a
            // difference in the final sets.
            QVERIFY(dialog->findChild<ui::ListBox*>("lstOrig")->count() > 0);
            press(dialog, "btnSelOrig");
            press(dialog, "btnAdd");
        }
        press(dialog, "btnOk");
    }
    frmFassSelTerminsActors* actors = ui::existingDialog<frmFassSelTerminsActors>();
    QVERIFY(isOpen(actors));
    // The source was given no terminators or actors, so the step may have nothing chosen and then
    // asks whether to go on. The question is scripted for that case alone, as an unused
    // expectation would be left over.
    if (actors->findChild<ui::ListBox*>("lstDest")->count() == 0)
        boxes.expect(kNoTerminatorChosenText, ui::kAppTitle, ui::Answer::Yes);
    press(actors, "btnOk");
    press(ui::existingDialog<frmFassOverviewErrors>(), "btnSaveAndExit");
    QVERIFY2(boxes.ok(), boxes.report());

    // From 1 after the copy to 9 after the last step, the status the source was given.
    QCOMPARE(getArchitectureSubsetStatus(copy), 9);
    QSet<QString> walked = chosen(copy);
    // Equality works both ways: the steps neither dropped a copied element nor added one the
    // source lacks.
    QCOMPARE(walked, source);
}

QTEST_MAIN(TestFassClonation)
#include "tst_fassclonation.moc"
