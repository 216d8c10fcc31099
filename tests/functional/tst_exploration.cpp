/*
 * Drives the dialog that explores a sub-area together with the function step that opens it, by
 * clicking real widgets and comparing what both show afterwards. Tests load the fixture rows
 * first, then open the step, then the exploration over it, because the step takes its sub-set from
 * the run state. The two dialogs work on the step's chosen functions: a removal reaches them at
 * once, while additions stay in the exploration until its OK hands them over. Database, main
 * window and message boxes are built anew around each test.
 */
#include "UserInput.h"
#include "FunctionFixture.h"
#include "functional/frmFassSelectionFunctionsData.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace functionstep;

namespace {

// The search covers all descendants and gives null for an unknown name, which callers here use
// directly, so the name must match an existing object name exactly.
QPushButton* buttonOf(QWidget* dlg, const char* name) {
    return dlg->findChild<QPushButton*>(QLatin1String(name));
}
ui::ListBox* listOf(QWidget* dlg, const char* name) {
    return dlg->findChild<ui::ListBox*>(QLatin1String(name));
}
QString textOf(QWidget* dlg, const char* name) {
    return dlg->findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
}
// The item must be in the list and in view: nothing is scrolled, and the point is in the
// coordinates of the viewport, which receives the click.
void clickItem(ui::ListBox* list, const QString& item) {
    input::clickAt(list->viewport(), list->itemRect(list->findText(item)).center());
}

// Reads the sub-set from the run state at the moment of the call, so the fixture has to be loaded
// before. A step that does not appear only gives a warning; the checks of the calling test then
// decide.
frmFassSelectionFunctions* openStep() {
    auto* step = &ui::dialog<frmFassSelectionFunctions>();
    step->initForm(runState().currentFassId, OpenMode::Modify);
    if (!QTest::qWaitForWindowExposed(step))
        qWarning("the function step was not shown");
    return step;
}

// Opens the exploration of a sub-area as the function step's Explore button does: the step is
// hidden first.
frmFassExploringSubArea* explore(frmFassSelectionFunctions* step, const QString& subAreaID) {
    step->hide();
    // The dialog of a kind exists once, so the one fetched here is the one that exploreSubArea()
    // fills.
    auto* dlg = &ui::dialog<frmFassExploringSubArea>();
    step->exploreSubArea(subAreaID);
    if (!QTest::qWaitForWindowExposed(dlg))
        qWarning("the exploration dialog was not shown");
    return dlg;
}

} // namespace

class TestExploration : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void exploreButtonOpensTheSubArea_data();
    void exploreButtonOpensTheSubArea();
    void removeLeavesTheStepAtOnce();
    void okHandsTheAdditionsOver();
    void closeBoxDiscardsAdditions();
    void okWithNothingChosen();
    void handedOverFunctionsAreSaved();

private:
    // Created in this order by init() for each test and each data row, and released in reverse by
    // cleanup().
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<ScriptedBoxes> boxes_;
};

void TestExploration::init() {
    db_ = std::make_unique<TestDatabase>();
    main_ = std::make_unique<FakeMainWindow>();
    boxes_ = std::make_unique<ScriptedBoxes>();
}

// The dialogs go first, while the database and main window they use still exist. The outcome of
// the boxes is copied before they are released, and it is checked last because a failing QVERIFY2
// returns at once and would skip the releases.
void TestExploration::cleanup() {
    dropDialogs();
    const bool boxesOk = boxes_->ok();
    const QByteArray report = boxes_->report();
    boxes_.reset();
    main_.reset();
    db_.reset();
    QVERIFY2(boxesOk, report);
}

// The unassociated functions of the sub-area, split by the step's chosen functions, compared
// as exact text after trimming.
void TestExploration::opening_data() {
    QTest::addColumn<QString>("subArea");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("queryRows"); // replaces the stored query's rows when not empty
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("descr");

    const QString prefix =
        QStringLiteral("Leválogatása  funkcionális szerkezetből: Funkcionális alterület -  ");
    // F1.1.1 is chosen in the step but lies in another sub-area, so neither list shows it. F1.2.3
    // moves to the chosen side, and the description is that of F1.2.2, the first function still
    // offered.
    QTest::newRow("some chosen") << "F1.2" << QStringList{"F1.2.3", "F1.1.1"} << ""
                                 << prefix + "F1.2 \"Billing\" " << QStringList{"F1.2.2", "F1.2.4"}
                                 << QStringList{"F1.2.3"} << "Remind payers - Sends reminders";
    QTest::newRow("all chosen already")
        << "F1.1" << QStringList{"F1.1.3"} << "" << prefix + "F1.1 \"Metering\" " << QStringList{}
        << QStringList{"F1.1.3"} << "";
    QTest::newRow("none unassociated") << "F2.2" << QStringList{} << "" << prefix + "F2.2 \"Leaks\" "
                                       << QStringList{} << QStringList{} << "";
    // An unknown sub-area still opens the dialog, with empty quotes where its name would stand and
    // both lists empty.
    QTest::newRow("no such sub-area")
        << "F7.7" << QStringList{} << "" << prefix + "F7.7 \"\" " << QStringList{} << QStringList{} << "";
    // ' F1.2.3 ' trims to the saved F1.2.3 and counts as chosen. 'f1.2.4' differs in case from the
    // saved F1.2.4, so it is offered, yet its description is still found. The NULL row adds
    // nothing to either list.
    QTest::newRow("blanks trimmed, letter case counts")
        << "F1.2" << QStringList{"F1.2.3", "F1.2.4"}
        << "SELECT ' F1.2.3 ' AS functionID UNION ALL SELECT 'f1.2.4' UNION ALL SELECT NULL"
        << prefix + "F1.2 \"Billing\" " << QStringList{"f1.2.4"} << QStringList{"F1.2.3"}
        << "Close accounts - Closes them";
}

void TestExploration::opening() {
    QFETCH(QString, subArea);
    QFETCH(QStringList, saved);
    QFETCH(QString, queryRows);
    QFETCH(QString, caption);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, chosen);
    QFETCH(QString, descr);
    loadFunctionFixture(*db_, 3, saved);
    if (!queryRows.isEmpty())
        db_->exec("UPDATE StoredQuery SET sqlText = ? WHERE name = 'qryUnAssociatedFunctions'", {queryRows});
    frmFassSelectionFunctions* step = openStep();
    // Planted so that the count of 0 checked below proves that opening an exploration empties what
    // an earlier one left.
    step->exploredFunctions.add("stale", "stale");

    frmFassExploringSubArea* dlg = explore(step, subArea);
    QCOMPARE(dlg->windowTitle(), caption);
    QCOMPARE(listOf(dlg, "lstOrig")->itemTexts(), offered);
    QCOMPARE(listOf(dlg, "lstDest")->itemTexts(), chosen);
    // The first offered function becomes current, which fills the description; with nothing
    // offered there is no current item and the description stays empty.
    QCOMPARE(listOf(dlg, "lstOrig")->listIndex(), offered.isEmpty() ? -1 : 0);
    QCOMPARE(textOf(dlg, "txtDescr"), descr);
    QCOMPARE(step->exploredFunctions.count(), 0);
    // The buttons are enabled whatever the lists hold, even in the rows where both are empty.
    for (const char* name :
         {"btnAdd", "btnRemove", "btnSelOrig", "btnClrOrig", "btnSelectAll", "btnClearSel", "btnOk"})
        QVERIFY2(buttonOf(dlg, name)->isEnabled(), name);
    QVERIFY(!step->isVisible());
}

// Explore passes the sub-area of the clicked node and hides the step.
void TestExploration::exploreButtonOpensTheSubArea_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("subArea");
    QTest::newRow("function node") << "u_F1.2.1"
                                   << "F1.2";
    QTest::newRow("sub-area node") << "s_F1.1"
                                   << "F1.1";
}

void TestExploration::exploreButtonOpensTheSubArea() {
    QFETCH(QString, node);
    QFETCH(QString, subArea);
    loadFunctionFixture(*db_, 2);
    frmFassSelectionFunctions* step = openStep();
    auto* tree = step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    // The ancestors are expanded from the node upwards, since a node under a collapsed parent has
    // no place on screen to click.
    for (QString up = tree->parentKey(node); !up.isEmpty(); up = tree->parentKey(up))
        tree->setExpanded(up, true);
    // Aims 12 pixels right of the check box, at the node's text, so the click selects the node
    // instead of changing its mark; the selection is what enables Explore.
    input::clickAt(tree->viewport(), QPoint(tree->checkBoxRect(node).right() + 12, tree->nodeRect(node).center().y()));
    QPushButton* btnExplore = buttonOf(step, "btnExplore");
    QVERIFY(btnExplore->isEnabled());
    input::clickOn(btnExplore);

    // Looks the dialog up without creating it, so a click that opened nothing shows as null.
    auto* dlg = ui::existingDialog<frmFassExploringSubArea>();
    QVERIFY(dlg && dlg->isVisible());
    // The blank before and the quote after delimit the identifier: a title for F1.2.1 would not
    // pass for F1.2.
    QVERIFY(dlg->windowTitle().contains(" " + subArea + " \""));
    QVERIFY(!step->isVisible());
    QVERIFY(!btnExplore->isEnabled());
}

// Giving a function back takes it out of the step's choice at once; closing by the close box
// does not bring it back, shows the step and clears the sub-set's name in the status bar.
void TestExploration::removeLeavesTheStepAtOnce() {
    // F1.1.1 belongs to another sub-area: it never appears in this exploration and must survive
    // the removal in the step.
    loadFunctionFixture(*db_, 3, {"F1.2.3", "F1.2.4", "F1.1.1"});
    frmFassSelectionFunctions* step = openStep();
    frmFassExploringSubArea* dlg = explore(step, "F1.2");
    ui::ListBox* lstDest = listOf(dlg, "lstDest");
    QCOMPARE(lstDest->itemTexts(), (QStringList{"F1.2.3", "F1.2.4"}));
    QCOMPARE(main_->statusPanelText(2), QStringLiteral("Current Sub-set Functional Viewpoint: \"Alpha\" "));

    clickItem(lstDest, "F1.2.3");
    input::clickOn(buttonOf(dlg, "btnRemove"));
    QCOMPARE(listOf(dlg, "lstOrig")->itemTexts(), (QStringList{"F1.2.2", "F1.2.3"}));
    auto* stepList = listOf(step, "lstDest");
    QCOMPARE(stepList->itemTexts(), (QStringList{"F1.1.1", "F1.2.4"}));
    QCOMPARE(step->selectedFunctions, (QStringList{"F1.1.1", "F1.2.4"}));

    dlg->close();
    QCOMPARE(stepList->itemTexts(), (QStringList{"F1.1.1", "F1.2.4"}));
    QVERIFY(step->isVisible());
    QCOMPARE(main_->statusPanelText(2), QString());
    QVERIFY(main_->isMenuItemEnabled("menuDbLocat"));
    QCOMPARE(runState().currentFassId, kFass);
    // F1.2.3 is not called for by the user needs, so giving it back does not put it into the
    // step's tree.
    QVERIFY(!step->findChild<ui::TreeView*>(QStringLiteral("treeUNs"))->contains("u_F1.2.3"));
}

// OK puts the added functions into the step's chosen list, those chosen already stay once; the
// step's description is emptied and its remove button follows its list.
void TestExploration::okHandsTheAdditionsOver() {
    loadFunctionFixture(*db_, 3, {"F1.2.3"});
    frmFassSelectionFunctions* step = openStep();
    QPushButton* stepRemove = buttonOf(step, "btnRemove");
    // Disabled by hand, so that finding it enabled at the end can only come from the handover.
    stepRemove->setEnabled(false);
    auto* stepList = listOf(step, "lstDest");
    stepList->setListIndex(0); // describes F1.2.3 in the step
    QVERIFY(!textOf(step, "txtDescr").isEmpty());

    frmFassExploringSubArea* dlg = explore(step, "F1.2");
    ui::ListBox* lstOrig = listOf(dlg, "lstOrig");
    clickItem(lstOrig, "F1.2.2");
    clickItem(lstOrig, "F1.2.4");
    input::clickOn(buttonOf(dlg, "btnAdd"));
    QCOMPARE(listOf(dlg, "lstDest")->itemTexts(), (QStringList{"F1.2.2", "F1.2.3", "F1.2.4"}));
    QCOMPARE(stepList->count(), 1); // nothing handed over before OK

    // Closing may delete the dialog, which would leave a plain pointer dangling; QPointer turns
    // null then, and both a deleted and a hidden dialog count as closed.
    const QPointer<frmFassExploringSubArea> open(dlg);
    input::clickOn(buttonOf(dlg, "btnOk"));
    QVERIFY(!open || !open->isVisible());
    QCOMPARE(stepList->itemTexts(), (QStringList{"F1.2.2", "F1.2.3", "F1.2.4"}));
    // The list shows its items sorted, while selectedFunctions keeps the order of arrival: F1.2.3
    // was there first, then F1.2.2 and F1.2.4 were appended.
    QCOMPARE(step->selectedFunctions, (QStringList{"F1.2.3", "F1.2.2", "F1.2.4"}));
    QCOMPARE(step->exploredFunctions.count(), 0);
    QCOMPARE(textOf(step, "txtDescr"), QString());
    QVERIFY(stepRemove->isEnabled());
    QVERIFY(step->isVisible());
    QCOMPARE(main_->statusPanelText(2), QString());
}

// An addition lives only in the exploration's own list until OK, so closing leaves the step with
// F1.2.3 alone, unlike a removal, which closing does not undo.
void TestExploration::closeBoxDiscardsAdditions() {
    loadFunctionFixture(*db_, 3, {"F1.2.3"});
    frmFassSelectionFunctions* step = openStep();
    frmFassExploringSubArea* dlg = explore(step, "F1.2");
    clickItem(listOf(dlg, "lstOrig"), "F1.2.2");
    input::clickOn(buttonOf(dlg, "btnAdd"));
    dlg->close();
    QCOMPARE(listOf(step, "lstDest")->itemTexts(), QStringList{"F1.2.3"});
    QCOMPARE(step->selectedFunctions, QStringList{"F1.2.3"});
    QVERIFY(step->isVisible());
}

// F2.2 has no unassociated functions, so OK has nothing to hand over; it must still bring the step
// back with its earlier choice intact.
void TestExploration::okWithNothingChosen() {
    loadFunctionFixture(*db_, 3, {"F1.1.1"});
    frmFassSelectionFunctions* step = openStep();
    frmFassExploringSubArea* dlg = explore(step, "F2.2");
    QCOMPARE(listOf(dlg, "lstOrig")->count() + listOf(dlg, "lstDest")->count(), 0);
    input::clickOn(buttonOf(dlg, "btnOk"));
    QCOMPARE(listOf(step, "lstDest")->itemTexts(), QStringList{"F1.1.1"});
    QVERIFY(step->isVisible());
}

// The functions the exploration handed over are what the step's OK saves, into the sub-set the
// step was opened on.
void TestExploration::handedOverFunctionsAreSaved() {
    loadFunctionFixture(*db_, 3, {"F1.2.1"});
    frmFassSelectionFunctions* step = openStep();
    // Changed after the step was opened: the exploration follows the run state, while the step
    // goes on saving into the sub-set it was opened on.
    runState().currentFassId = "Other";
    frmFassExploringSubArea* dlg = explore(step, "F1.2");
    // F1.2.1 is called for by Arch1's user needs, not by those of "Other" (it has none).
    QCOMPARE(listOf(dlg, "lstOrig")->itemTexts(), (QStringList{"F1.2.2", "F1.2.3", "F1.2.4"}));
    QCOMPARE(listOf(dlg, "lstDest")->count(), 0);
    input::clickOn(buttonOf(dlg, "btnSelOrig"));
    input::clickOn(buttonOf(dlg, "btnAdd"));
    input::clickOn(buttonOf(dlg, "btnOk"));

    // Announced before the click, because the question is asked and answered while the click is
    // being handled.
    boxes_->expect(kConfirmFunctionsText, kConfirmFunctionsTitle, ui::Answer::Yes);
    input::clickOn(buttonOf(step, "btnOk"));
    QCOMPARE(savedFunctions(*db_), (QStringList{"F1.2.1", "F1.2.2", "F1.2.3", "F1.2.4"}));
}

QTEST_MAIN(TestExploration)
#include "tst_exploration.moc"
