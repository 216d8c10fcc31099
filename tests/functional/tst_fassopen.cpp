// Opening a functional sub-set: the lists of the two modes, the step at which each status
// resumes, the copy offer for a sub-set that a physical sub-set uses, and the menu and status-bar
// switches.
#include "UserInput.h"
#include "DialogProbe.h"
#include "OpenModeText.h"
#include "TestSupport.h"
#include "functional/FassRoute.h"
#include "functional/frmFassOpenData.h"
#include "physical/WorkFixture.h"
#include "shared/CurrentSubset.h"
#include "shared/RunState.h"
#include "shared/SubsetStatus.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Column type for the step column below: QTest keeps table cells in a QVariant, so addColumn and
// QFETCH need FassStepId known as a metatype, declared at global scope before its first use.
Q_DECLARE_METATYPE(FassStepId)

class TestFassOpen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsTheSubsetsOfTheMode_data();
    void listsTheSubsetsOfTheMode();
    void nothingToListSaysSoAndCloses_data();
    void nothingToListSaysSoAndCloses();
    void choosingANameShowsItsDescription();
    void continuingResumesAtTheStepOfTheStatus_data();
    void continuingResumesAtTheStepOfTheStatus();
    void editingOpensTheUserNeedStep();
    void editingAUsedSubsetOffersACopy_data();
    void editingAUsedSubsetOffersACopy();
    void aNameListedTwiceContinuesTheFirst();
    void exitClearsTheNameAndKeepsTheKey();

private:
    frmFassOpen& open(const QString& mode);
    // A missing dialog or control ends the test program, in every build type.
    template <class W> W* control(const char* name) {
        frmFassOpen* dlg = ui::existingDialog<frmFassOpen>();
        // A dialog that does not exist and a control that is not found both end up as a null w, so
        // the one check below covers both and callers may use the result unchecked. open() has to
        // run first, since the lookup does not create the dialog.
        W* w = dlg ? dlg->findChild<W*>(name) : nullptr;
        if (!w)
            qFatal("frmFassOpen: no control %s", name);
        return w;
    }
    void clickOk() { input::clickOn(control<QPushButton>("btnOk")); }

    // The fixture is built on *db_, so it is declared last and goes first, both here and in
    // cleanup().
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<WorkFixture> fx_;
};

void TestFassOpen::init() {
    db_ = std::make_unique<TestDatabase>();
    main_ = std::make_unique<FakeMainWindow>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    // Starts switched off, so that finding it on after OK shows that the dialog did it, and
    // finding it off after a refused copy shows that it was left alone.
    main_->setMenuItemEnabled("menuToolsFunctSR", false);
}

// Takes down in the reverse order of init(): the dialogs while the main window and the database
// still exist, then the fixture before the database it was built on.
void TestFassOpen::cleanup() {
    destroyDialogs();
    fx_.reset();
    main_.reset();
    db_.reset();
}

// Converts the mode text of the data tables and fills the dialog through initForm. With nothing to
// list the dialog has closed again by the time this returns, so tests that look at it afterwards
// keep a QPointer instead of the reference.
frmFassOpen& TestFassOpen::open(const QString& mode) {
    frmFassOpen& dlg = ui::dialog<frmFassOpen>();
    dlg.initForm(openModeFromText(mode));
    return dlg;
}

void TestFassOpen::listsTheSubsetsOfTheMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("names");
    // Of the five sub-sets, Delta at 9 and Epszilon at 12 drop out, while 8, 3 and 1 remain. The
    // lower-case name tests the sorting: by plain character codes "béta" would come after "Gamma".
    QTest::newRow("continue: below 9 only, 8 included") << "complete" << QStringList{"Alfa", "béta", "Gamma"};
    QTest::newRow("edit: all, in name order")
        << "modify" << QStringList{"Alfa", "béta", "Delta", "Epszilon", "Gamma"};
}

void TestFassOpen::listsTheSubsetsOfTheMode() {
    QFETCH(QString, mode);
    QFETCH(QStringList, names);
    // The rows go in out of name order, so a list in order of insertion would fail.
    fx_->addFass("A5", "Gamma", 8);
    fx_->addFass("A2", "béta", 3);
    fx_->addFass("A4", "Epszilon", 12);
    fx_->addFass("A1", "Alfa", 1);
    fx_->addFass("A3", "Delta", 9);

    // Opened first in the other mode: a second initForm starts from fresh state.
    open(mode == "modify" ? "complete" : "modify");
    // Entries left over from the first opening would show up here, for instance the five of the
    // edit list where three are expected.
    frmFassOpen& dlg = open(mode);
    QCOMPARE(dlg.windowTitle(), "Leválogatás a funkcionális szerkezetből: " + mode.toLower());
    QVERIFY(dlg.isVisible());
    auto* cmb = control<QComboBox>("cmbSource");
    QStringList listed;
    for (int i = 0; i < cmb->count(); ++i)
        listed << cmb->itemText(i);
    QCOMPARE(listed, names);
    QCOMPARE(cmb->currentIndex(), 0);
    // Nothing was picked by hand: filling the list alone must select the first entry and show its
    // description.
    QCOMPARE(control<QPlainTextEdit>("txtDescr")->toPlainText(), "Description of Alfa");
}

void TestFassOpen::nothingToListSaysSoAndCloses_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("completeSubsetExists");
    QTest::newRow("continue with every sub-set complete") << "complete" << true;
    // Two ways to an empty list: a sub-set at status 9 exists but cannot be continued, or the
    // table holds no sub-set at all.
    QTest::newRow("edit without any sub-set") << "modify" << false;
}

void TestFassOpen::nothingToListSaysSoAndCloses() {
    QFETCH(QString, mode);
    QFETCH(bool, completeSubsetExists);
    if (completeSubsetExists)
        fx_->addFass("A1", "Kész", 9);
    // The script must stand before open(), because the message comes up while initForm is still
    // running.
    ScriptedBoxes boxes;
    boxes.expect(" Nincs funkcionális szerkezet a következőhöz: " + mode + " ", " Figyelem ");
    // The QPointer turns null if closing deletes the dialog, so the check below does not touch a
    // dead object.
    QPointer<frmFassOpen> dlg = &open(mode);
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
    QCOMPARE(openedSteps(), QStringList());
}

void TestFassOpen::choosingANameShowsItsDescription() {
    fx_->addFass("A1", "Alfa", 1);
    fx_->addFass("A2", "Béta", 2);
    // Done before opening, so that the dialog meets the null when it reads the sub-set. It must
    // show as empty text.
    db_->exec("update ArchitectureSubset set description = null where architectureSubsetID = 'A1'");
    open("modify");
    auto* txt = control<QPlainTextEdit>("txtDescr");
    // Goes to Béta first because index 0 is already selected and setting it again would signal no
    // change. Coming back to Alfa then also shows that a null description replaces the previous
    // text.
    control<QComboBox>("cmbSource")->setCurrentIndex(1);
    QCOMPARE(txt->toPlainText(), "Description of Béta");
    control<QComboBox>("cmbSource")->setCurrentIndex(0);
    QCOMPARE(txt->toPlainText(), "");
}

void TestFassOpen::continuingResumesAtTheStepOfTheStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("dialog"); // "" = none
    QTest::addColumn<FassStepId>("step");
    QTest::addColumn<QString>("mode");
    // The mode column is what the resumed step is handed: the first two steps get "complete", the
    // later ones none.
    QTest::newRow("1: user needs") << 1 << "frmFassSelUN" << FassStepId::UserNeeds << "complete";
    QTest::newRow("2: functions") << 2 << "frmFassSelectionFunctions" << FassStepId::Functions << "complete";
    QTest::newRow("3: data flows") << 3 << "frmFassSelDataFlows" << FassStepId::Dataflows << "";
    QTest::newRow("4: data stores") << 4 << "frmFassSelDataStores" << FassStepId::Datastores << "";
    QTest::newRow("5: further data flows")
        << 5 << "frmFassAdditionDF" << FassStepId::AdditionalDataflows << "";
    QTest::newRow("6: terminators and actors")
        << 6 << "frmFassSelTerminsActors" << FassStepId::TerminatorsActors << "";
    QTest::newRow("7: overview") << 7 << "frmFassOverviewErrors" << FassStepId::Overview << "";
    QTest::newRow("8: overview") << 8 << "frmFassOverviewErrors" << FassStepId::Overview << "";
    QTest::newRow("0: nothing") << 0 << "" << FassStepId::None << "";
    // -1 stands for a missing row, which is also what getArchitectureSubsetStatus returns for one.
    QTest::newRow("row deleted after the list was filled") << -1 << "" << FassStepId::None << "";
}

void TestFassOpen::continuingResumesAtTheStepOfTheStatus() {
    QFETCH(int, status);
    QFETCH(QString, dialog);
    QFETCH(FassStepId, step);
    QFETCH(QString, mode);
    // The mapping from status to step is compared by itself before any dialog opens, so a failure
    // here points to the route and a later one to the dialog.
    QCOMPARE(fassResumeForStatus(status).step, step);
    QCOMPARE(openModeText(fassResumeForStatus(status).mode), mode);

    // The deleted-row case is inserted with 3 so that it gets into the list. The apostrophe in the
    // name would end an SQL text literal if the name were pasted into a statement unescaped.
    fx_->addFass("ArchK", "Kút's", status < 0 ? 3 : status);
    QPointer<frmFassOpen> dlg = &open("complete");
    // OK must read the status anew: with the 3 known when the list was filled, the data flow step
    // would open instead of none.
    if (status < 0) // another dialog deleted it meanwhile
        db_->exec("delete from ArchitectureSubset where architectureSubsetID = 'ArchK'");
    ScriptedBoxes boxes;
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(openedSteps(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QVERIFY(!isOpen(dlg));
    // From here on the checks hold for each row, even for those that open no step: the choice
    // becomes current and the menus switch regardless.
    QCOMPARE(runState().currentFassId, "ArchK");
    QCOMPARE(runState().currentFassName, "Kút's");
    QCOMPARE(main_->statusPanelText(2), "Current Sub-set Functional Viewpoint: \"Kút's\" ");
    QVERIFY(!main_->isMenuItemEnabled("menuDbLocat"));
    QVERIFY(main_->isMenuItemEnabled("menuToolsFunctSR"));
    // Continuing moves to a step but leaves the stored status as it was.
    QCOMPARE(getArchitectureSubsetStatus("ArchK"), status < 0 ? -1 : status);
}

// Status 5 would continue at the further data flows. Editing starts at the user needs instead and
// keeps the 5.
void TestFassOpen::editingOpensTheUserNeedStep() {
    fx_->addFass("ArchE", "Ötös", 5);
    QPointer<frmFassOpen> dlg = &open("modify");
    ScriptedBoxes boxes;
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(openedSteps(), QStringList{"frmFassSelUN"});
    QVERIFY(!isOpen(dlg));
    QCOMPARE(runState().currentFassId, "ArchE");
    QVERIFY(!main_->isMenuItemEnabled("menuDbLocat"));
    QVERIFY(main_->isMenuItemEnabled("menuToolsFunctSR"));
    QCOMPARE(getArchitectureSubsetStatus("ArchE"), 5);
}

void TestFassOpen::editingAUsedSubsetOffersACopy_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no: the dialog stays") << false;
    QTest::newRow("yes: the copy dialog opens") << true;
}

void TestFassOpen::editingAUsedSubsetOffersACopy() {
    QFETCH(bool, yes);
    fx_->addFass("ArchA", "Alfa", 1);
    fx_->addFass("ArchU", "Used", 9);
    fx_->addPhysicalSystem(3, "Physical", "ArchU");
    QPointer<frmFassOpen> dlg = &open("modify");
    // Sorted by name, "Alfa" is at 0 and "Used" at 1, the one that physical system 3 refers to.
    control<QComboBox>("cmbSource")->setCurrentIndex(1);
    ScriptedBoxes boxes;
    boxes.expect("Ezt a funkcionális leválogatást már korábban fizikai szerkezethez rendelték..\r\n"
                 "Szeretne egy másolatot belőle?",
                 ui::kAppTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    // The sub-set becomes current whichever answer is given; the answer decides what happens to
    // the dialog, the next step and menuToolsFunctSR.
    QCOMPARE(runState().currentFassId, "ArchU");
    QCOMPARE(main_->statusPanelText(2), "Current Sub-set Functional Viewpoint: \"Used\" ");
    QVERIFY(!main_->isMenuItemEnabled("menuDbLocat"));
    if (yes) {
        QCOMPARE(openedSteps(), QStringList{"frmFassClonation"});
        QCOMPARE(ui::existingDialog<frmFassClonation>()->sourceSubsetID(), "ArchU");
        QVERIFY(!isOpen(dlg));
        QVERIFY(main_->isMenuItemEnabled("menuToolsFunctSR"));
    } else {
        QCOMPARE(openedSteps(), QStringList());
        QVERIFY(isOpen(dlg));
        QVERIFY(!main_->isMenuItemEnabled("menuToolsFunctSR"));
    }
}

// OK finds the sub-set by its name, so with two of the same name the first listed is taken even
// when the second is selected.
void TestFassOpen::aNameListedTwiceContinuesTheFirst() {
    fx_->addFass("ArchX1", "Ikrek", 3);
    fx_->addFass("ArchX2", "Ikrek", 4);
    const QList<FassListItem> listed = fassListForOpening(currentDb(), OpenMode::Complete);
    QCOMPARE(listed.size(), 2);
    open("complete");
    auto* cmb = control<QComboBox>("cmbSource");
    QCOMPARE(cmb->count(), 2);
    cmb->setCurrentIndex(1);
    ScriptedBoxes boxes;
    clickOk();
    QVERIFY2(boxes.ok(), boxes.report());
    // The order of equal names is not assumed: the expected key comes from the list itself, and
    // the step follows from its status, 3 for ArchX1 or 4 for ArchX2.
    QCOMPARE(runState().currentFassId, listed[0].id);
    QCOMPARE(openedSteps(),
             QStringList{listed[0].id == "ArchX1" ? "frmFassSelDataFlows" : "frmFassSelDataStores"});
}

void TestFassOpen::exitClearsTheNameAndKeepsTheKey() {
    fx_->addFass("ArchA", "Alfa", 1);
    // State left by an earlier choice, different from the listed sub-set, so that what exit clears
    // and what it keeps can be told apart.
    runState().currentFassId = "ArchOld";
    setCurrentFassName("Old");
    main_->setMenuItemEnabled("menuDbLocat", false);
    QPointer<frmFassOpen> dlg = &open("modify");
    ScriptedBoxes boxes;
    input::clickOn(control<QPushButton>("btnExit"));
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
    QCOMPARE(openedSteps(), QStringList());
    QCOMPARE(main_->statusPanelText(2), "");
    QCOMPARE(runState().currentFassName, "");
    QVERIFY(main_->isMenuItemEnabled("menuDbLocat"));
    QCOMPARE(runState().currentFassId, "ArchOld");
}

// Creates the application object that widgets need and runs the slots. The moc file below is
// included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFassOpen)
#include "tst_fassopen.moc"
