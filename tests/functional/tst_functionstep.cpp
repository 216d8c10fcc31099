/*
 * Drives the function-selection dialog by clicking its real controls, then compares its tree,
 * list, text boxes, buttons and IDs with what the database rows call for. A test loads the fixture
 * rows first, opens the dialog through openStep, acts through the Step helpers and reads the
 * outcome from the dialog or from the tables. Boxes that the dialog shows are answered by a
 * responder prepared before the click that triggers them. Two tests leave the dialog aside and run
 * FunctionIdList against a plain QStringList as the model.
 */
#include "FunctionFixture.h"
#include "OpenModeText.h"
#include "UserInput.h"
#include "functional/FassStep.h"
#include "functional/frmFassSelectionFunctionsData.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <random>

using namespace functionstep;

namespace {

// The step's controls, found by their names.
struct Step {
    // The three pointers are borrowed: Step frees nothing, and cleanup drops the dialogs. A copy
    // of Step works on the same dialog.
    frmFassSelectionFunctions* dlg = nullptr;
    ui::TreeView* tree = nullptr;
    ui::ListBox* list = nullptr;

    // The name must be that of a control in the dialog. findChild gives null for an unknown name,
    // and text, subtitle and click use the result directly.
    QPushButton* button(const char* name) const { return dlg->findChild<QPushButton*>(QLatin1String(name)); }
    QString text(const char* name) const {
        return dlg->findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
    }
    QString subtitle() const { return dlg->findChild<QLabel*>(QStringLiteral("lblSubTitle"))->text(); }

    // The function IDs standing in the tree, sorted.
    QStringList treeFunctions() const {
        // Node keys carry their level as a prefix: g_ for an area, s_ for a sub-area, u_ for a
        // function. Sorting makes comparisons independent of where a node stands; tests that care
        // about the order read childKeys or rootKeys instead.
        QStringList ids;
        for (const QString& key : tree->keys())
            if (key.startsWith(QLatin1String("u_")))
                ids << tree->text(key);
        ids.sort();
        return ids;
    }

    // Opens the ancestors from the nearest upwards and stops at a root, whose parent key is empty.
    // For u_F1.1.1 that is s_F1.1, then g_F1. The node itself is left as it was. Sub-areas open
    // collapsed, so without this a function node would have no visible place to click.
    void expandTo(const QString& key) const {
        for (QString up = tree->parentKey(key); !up.isEmpty(); up = tree->parentKey(up))
            tree->setExpanded(up, true);
    }
    // Aims 12 pixels to the right of the check box, so the click lands on the label and selects
    // the node without changing its check. The height comes from the node's own row.
    void clickNode(const QString& key) const {
        expandTo(key);
        input::clickAt(tree->viewport(),
                       QPoint(tree->checkBoxRect(key).right() + 12, tree->nodeRect(key).center().y()));
    }
    // Hits the middle of the check box, which toggles it: a second click on the same key unchecks
    // it again.
    void clickBox(const QString& key) const {
        expandTo(key);
        input::clickAt(tree->viewport(), tree->checkBoxRect(key).center());
    }
    // The item must be in the list, since its row is looked up by text. A click marks the row in
    // addition to those marked before, which lets tests mark several rows one after the other.
    void clickItem(const QString& item) const {
        input::clickAt(list->viewport(), list->itemRect(list->findText(item)).center());
    }
    void click(const char* name) const { input::clickOn(button(name)); }
};

// Call it after the fixture and any extra rows are in place, because initForm fills the dialog
// from the database. The sub-set is the one current at this moment; a later change of
// currentFassId does not reach the open dialog, which the save test relies on.
Step openStep(const QString& mode) {
    Step step;
    step.dlg = &ui::dialog<frmFassSelectionFunctions>();
    step.dlg->initForm(runState().currentFassId, openModeFromText(mode));
    step.tree = step.dlg->findChild<ui::TreeView*>(QStringLiteral("treeUNs"));
    step.list = step.dlg->findChild<ui::ListBox*>(QStringLiteral("lstDest"));
    // A warning and not QVERIFY, because that macro returns without a value and so cannot stand in
    // a function that returns a Step.
    if (!QTest::qWaitForWindowExposed(step.dlg))
        qWarning("the function step was not shown");
    return step;
}

// Gives -1 when no status comes back, the same value the opening rows use for a missing sub-set.
// The ID is bound as a parameter, and the default is the fixture's own sub-set.
int statusOf(TestDatabase& db, const QString& fass = kFass) {
    const QString status =
        db.scalar("SELECT status FROM ArchitectureSubset WHERE architectureSubsetID = ?", {fass});
    return status.isEmpty() ? -1 : status.toInt();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init and cleanup run around each row, so no row sees the changes of
// another.
class TestFunctionStep : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void treeNodes();
    void descriptions_data();
    void descriptions();
    void addMovesCheckedFunctions_data();
    void addMovesCheckedFunctions();
    void addWithNothingChecked();
    void removeGivesBack_data();
    void removeGivesBack();
    void removeRecreatesAreaNode();
    void removeManyFollowsTheRule_data();
    void removeManyFollowsTheRule();
    void functionIdListKeepsOrderAndCopies();
    void functionIdListRemovesManyAsOneByOne_data();
    void functionIdListRemovesManyAsOneByOne();
    void listOperations();
    void exploreButton_data();
    void exploreButton();
    void save_data();
    void save();
    void confirmationAnsweredNo();
    void failedSaveKeepsEarlierChoice_data();
    void failedSaveKeepsEarlierChoice();

private:
    // Created in init and released in cleanup for each row; the order of release is set there and
    // not left to the destructor.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<ScriptedBoxes> boxes_; // every box a test does not expect fails it
};

void TestFunctionStep::init() {
    db_ = std::make_unique<TestDatabase>();
    main_ = std::make_unique<FakeMainWindow>();
    boxes_ = std::make_unique<ScriptedBoxes>();
}

// Dialogs go first, while the database, main window and responder they may still use exist. The
// verdict and the report are copied out before boxes_ is reset. QVERIFY2 stands last because it
// returns on failure: placed earlier, it would skip the resets and leave this row's objects to the
// next one.
void TestFunctionStep::cleanup() {
    dropDialogs();
    const bool boxesOk = boxes_->ok();
    const QByteArray report = boxes_->report();
    boxes_.reset();
    main_.reset();
    db_.reset();
    QVERIFY2(boxesOk, report);
}

// What opening shows follows the status alone for the tree and the list, the mode and the status
// for the subtitle.
void TestFunctionStep::opening_data() {
    QTest::addColumn<int>("status"); // -1: the sub-set's row is missing
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("list");

    const QStringList none;
    // With an empty mode, status 1 shows no subtitle at all, while the same mode gives the related
    // subtitle at 6 and the full one at 7.
    QTest::newRow("status 1") << 1 << "" << none << "" << none << none;
    QTest::newRow("status 1, modify") << 1 << "modify" << none << kSubtitleRelated << none << none;
    QTest::newRow("no row, modify") << -1 << "modify" << none << kSubtitleRelated << none << none;
    QTest::newRow("status 2, complete") << 2 << "complete" << none << kSubtitleRelated << kIdentified << none;
    // The tree offers the identified functions minus the saved ones. F1.1.3 is not associated with
    // the chosen needs, yet it stays in the list, because saved rows are shown as they are apart
    // from the blanks around them.
    QTest::newRow("status 3, saved rows trimmed and not filtered")
        << 3 << "modify" << QStringList{"F1.1.1", " F1.1.3 "} << kSubtitleRelated
        << QStringList{"F1.1.2", "F1.2.1", "F2.1.2", "F2.2.1"} << QStringList{"F1.1.1", "F1.1.3"};
    QTest::newRow("status 6") << 6 << "" << QStringList{"F1.2.1"} << kSubtitleRelated
                              << QStringList{"F1.1.1", "F1.1.2", "F2.1.2", "F2.2.1"} << QStringList{"F1.2.1"};
    // From status 7 on every function is on offer, so the tree is the full set less the saved one.
    // F1.2.2 is not among the identified functions, so these rows would fail if the narrower offer
    // were still used.
    QStringList allButOne = kAllFunctions;
    allButOne.removeOne("F1.2.2");
    QTest::newRow("status 7, empty mode")
        << 7 << "" << QStringList{"F1.2.2"} << kSubtitleAll << allButOne << QStringList{"F1.2.2"};
    QTest::newRow("status 8, complete")
        << 8 << "complete" << QStringList{"F1.2.2"} << kSubtitleAll << allButOne << QStringList{"F1.2.2"};
    QTest::newRow("status 9, modify: related subtitle over every function")
        << 9 << "modify" << QStringList{"F1.2.2"} << kSubtitleRelated << allButOne << QStringList{"F1.2.2"};
}

void TestFunctionStep::opening() {
    QFETCH(int, status);
    QFETCH(QString, mode);
    QFETCH(QStringList, saved);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, list);
    loadFunctionFixture(*db_, status, saved);

    const Step step = openStep(mode);
    QCOMPARE(step.dlg->windowTitle(), QStringLiteral("Funkcionális szerkezet"));
    QCOMPARE(openModeText(step.dlg->mode()), mode);
    QCOMPARE(step.dlg->fassStatus(), qint16(status));
    QCOMPARE(step.subtitle(), subtitle);
    QCOMPARE(step.treeFunctions(), tree);
    QCOMPARE(step.list->itemTexts(), list);
    // Sorted copies are compared, because the dialog keeps its chosen IDs in the order they were
    // added, while the list box shows them sorted.
    QStringList chosen = step.dlg->selectedFunctions;
    chosen.sort();
    QCOMPARE(chosen, list);
    QStringList offered = step.dlg->availableFunctions;
    offered.sort();
    QCOMPARE(offered, tree);
    // OK and Remove follow one rule: enabled exactly when the list holds something. Explore stays
    // disabled until a node has been clicked.
    QCOMPARE(step.button("btnOk")->isEnabled(), !list.isEmpty());
    QCOMPARE(step.button("btnRemove")->isEnabled(), !list.isEmpty());
    QVERIFY(!step.button("btnExplore")->isEnabled());
}

// Only areas show their name beside the ID; sub-areas and functions show the bare ID. Areas start
// expanded and sub-areas collapsed. The apostrophe in the first name checks that quotes come
// through unharmed, and F1.1.3 is missing under s_F1.1 because no chosen need calls for it.
void TestFunctionStep::treeNodes() {
    loadFunctionFixture(*db_, 2);
    const Step step = openStep("modify");
    QCOMPARE(step.tree->rootKeys(), (QStringList{"g_F1", "g_F2"}));
    QCOMPARE(step.tree->text("g_F1"), QStringLiteral("F1 (Customer 'care')"));
    QCOMPARE(step.tree->text("g_F2"), QStringLiteral("F2 (Hálózat)"));
    QVERIFY(step.tree->isExpanded("g_F1"));
    QCOMPARE(step.tree->childKeys("g_F1"), (QStringList{"s_F1.1", "s_F1.2"}));
    QCOMPARE(step.tree->text("s_F1.1"), QStringLiteral("F1.1"));
    QVERIFY(!step.tree->isExpanded("s_F1.1"));
    QCOMPARE(step.tree->childKeys("s_F1.1"), (QStringList{"u_F1.1.1", "u_F1.1.2"}));
    QCOMPARE(step.tree->text("u_F1.1.2"), QStringLiteral("F1.1.2"));
}

// The node click joins name and description with "+", the plain click that follows it with "&":
// the plain click's text is the one left. CR LF becomes a blank in the description (the user-need
// box shows its lines as lines).
void TestFunctionStep::descriptions_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QString>("userNeeds");
    QTest::newRow("area") << "g_F1"
                          << "Customer 'care' - Everything about customers"
                          << "";
    // With "&" a missing description counts as empty text, so the name and the separator remain,
    // trailing blank included. With "+" the whole text would be empty.
    QTest::newRow("area without description") << "g_F2"
                                              << "Hálózat - "
                                              << "";
    QTest::newRow("sub-area without description") << "s_F2.2"
                                                  << "Leaks - "
                                                  << "";
    QTest::newRow("function") << "u_F1.1.1"
                              << "Read meters - Reads every meter once a month"
                              << "1.1.1.1 : Meters are read\n";
}

void TestFunctionStep::descriptions() {
    QFETCH(QString, node);
    QFETCH(QString, descr);
    QFETCH(QString, userNeeds);
    loadFunctionFixture(*db_, 3, {"F2.1.2"});
    const Step step = openStep("modify");

    // Leaves a known state for the click to replace: an empty description and a filled user-need
    // box. The node click must then overwrite both, so text left over from the list cannot pass
    // for the node's own.
    step.list->setListIndex(0); // the chosen function without a description: "+" gives nothing
    QCOMPARE(step.text("txtDescr"), QString());
    QCOMPARE(step.text("txtUserNeed"), QStringLiteral("1.1.1.2 : Bills are sent\n"));

    step.clickNode(node);
    QCOMPARE(step.tree->selectedKey(), node);
    // Tree and list share the text boxes, so selecting a node takes the current row away from the
    // list.
    QCOMPARE(step.list->listIndex(), -1);
    QCOMPARE(step.text("txtDescr"), descr);
    QCOMPARE(step.text("txtUserNeed"), userNeeds);
}

// Add moves every checked function node, and every function node whose sub-area is checked.
void TestFunctionStep::addMovesCheckedFunctions_data() {
    QTest::addColumn<QStringList>("boxes"); // clicked in this order
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("kept");

    // F1.2.1 is the only function offered under s_F1.2, and still that node is kept: an emptied
    // sub-area node goes only when it was checked itself, as the next row shows.
    QTest::newRow("one function") << QStringList{"u_F1.2.1"} << QStringList{"F1.2.1"}
                                  << QStringList{"u_F1.2.1"} << QStringList{"g_F1", "s_F1.2", "u_F1.1.1"};
    QTest::newRow("a sub-area") << QStringList{"s_F1.1"} << QStringList{"F1.1.1", "F1.1.2"}
                                << QStringList{"s_F1.1", "u_F1.1.1", "u_F1.1.2"}
                                << QStringList{"g_F1", "s_F1.2"};
    // The first click checks the sub-area together with its functions, the second unchecks F1.1.2
    // alone. The sub-area is still checked, and that is enough to move F1.1.2 as well.
    QTest::newRow("a function unchecked under its checked sub-area")
        << QStringList{"s_F1.1", "u_F1.1.2"} << QStringList{"F1.1.1", "F1.1.2"} << QStringList{"s_F1.1"}
        << QStringList{"g_F1"};
    QTest::newRow("an area") << QStringList{"g_F1"} << QStringList{"F1.1.1", "F1.1.2", "F1.2.1"}
                             << QStringList{"g_F1", "s_F1.1", "s_F1.2"} << QStringList{"g_F2", "u_F2.2.1"};
    // The second click takes the check off s_F1.2 and F1.2.1. They stay, and g_F1 stays with them
    // because it still has something below it, unlike in the row before.
    QTest::newRow("an area with one sub-area unchecked keeps what was not chosen")
        << QStringList{"g_F1", "s_F1.2"} << QStringList{"F1.1.1", "F1.1.2"} << QStringList{"s_F1.1"}
        << QStringList{"g_F1", "s_F1.2", "u_F1.2.1"};
}

void TestFunctionStep::addMovesCheckedFunctions() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, list);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, kept);
    loadFunctionFixture(*db_, 2);
    const Step step = openStep("modify");

    for (const QString& key : boxes)
        step.clickBox(key);
    step.click("btnAdd");

    QCOMPARE(step.list->itemTexts(), list);
    // The ID list behind the box must change in step with it, and each moved ID must leave the
    // offer; the tree alone would not show a mismatch.
    QCOMPARE(step.dlg->selectedFunctions.size(), list.size());
    for (const QString& id : list)
        QVERIFY(!step.dlg->availableFunctions.contains(id));
    for (const QString& key : gone)
        QVERIFY2(!step.tree->contains(key), qPrintable(key));
    for (const QString& key : kept)
        QVERIFY2(step.tree->contains(key), qPrintable(key));
    // Add leaves no check behind, not even on nodes that stay. A leftover check would move
    // functions the user did not pick at the next Add.
    for (const QString& key : step.tree->keys())
        QVERIFY2(!step.tree->isChecked(key), qPrintable(key));

    // The first chosen function is current and described.
    QCOMPARE(step.list->listIndex(), 0);
    // The box shows the description with CR LF turned into a blank, so the expected text gets the
    // same replacement.
    QCOMPARE(step.text("txtDescr"), describeFunction(currentDb(), list.first()).replace("\r\n", " "));
    QVERIFY(!step.text("txtUserNeed").isEmpty());
    QCOMPARE(step.tree->selectedKey(), QString());
    QVERIFY(step.button("btnOk")->isEnabled());
    QVERIFY(step.button("btnRemove")->isEnabled());
}

void TestFunctionStep::addWithNothingChecked() {
    loadFunctionFixture(*db_, 2);
    const Step step = openStep("modify");
    // The keys are compared in their order, so a tree that was rebuilt differently would fail too,
    // not only one that lost nodes.
    const QStringList keys = step.tree->keys();
    step.click("btnAdd");
    QCOMPARE(step.tree->keys(), keys);
    QCOMPARE(step.list->count(), 0);
    QVERIFY(!step.button("btnOk")->isEnabled());
}

// Remove gives a function back to the tree when it is associated with the chosen user needs,
// drops it from the step when not, and leaves it in the list when it is no function at all.
void TestFunctionStep::removeGivesBack_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("inTree");
    QTest::addColumn<bool>("inList");

    QTest::newRow("associated") << 3 << "F1.1.1" << true << false;
    QTest::newRow("not associated") << 3 << "F1.1.3" << false << false;
    // The same function as in the row before, with only the status changed: at 3 it vanishes from
    // the step, at 7 it returns to the tree.
    QTest::newRow("at status 7 every function is associated") << 7 << "F1.1.3" << true << false;
    QTest::newRow("not in Function") << 3 << "F9.9.9" << false << true;
}

void TestFunctionStep::removeGivesBack() {
    QFETCH(int, status);
    QFETCH(QString, function);
    QFETCH(bool, inTree);
    QFETCH(bool, inList);
    // F1.2.1 is saved as well, so the list does not run empty. That is why OK must still be
    // enabled at the end, and it shows that Remove touches only the marked row.
    loadFunctionFixture(*db_, status, {function, "F1.2.1"});
    const Step step = openStep("modify");

    step.clickItem(function); // marks it and makes it current
    step.click("btnRemove");

    QCOMPARE(step.tree->contains("u_" + function), inTree);
    QCOMPARE(step.dlg->availableFunctions.contains(function), inTree);
    QCOMPARE(step.list->contains(function, Qt::CaseSensitive), inList);
    QCOMPARE(step.dlg->selectedFunctions.contains(function), inList);
    QVERIFY(step.list->contains("F1.2.1"));
    if (inTree) {
        // Back under its own sub-area, which stands sorted.
        const QString subArea = "s_" + function.left(4);
        // The first four characters of a function ID name its sub-area: F1.1.3 gives F1.1. This
        // holds as long as area and sub-area numbers have one digit.
        QCOMPARE(step.tree->parentKey("u_" + function), subArea);
        QStringList texts;
        for (const QString& child : step.tree->childKeys(subArea))
            texts << step.tree->text(child);
        QStringList sorted = texts;
        sorted.sort();
        QCOMPARE(texts, sorted);
    }
    // After Remove no row is current and the description is cleared, even when the function stayed
    // in the list.
    QCOMPARE(step.list->listIndex(), -1);
    QCOMPARE(step.text("txtDescr"), QString());
    QVERIFY(step.button("btnOk")->isEnabled());
}

void TestFunctionStep::removeRecreatesAreaNode() {
    loadFunctionFixture(*db_, 2);
    const Step step = openStep("modify");
    // Checking the area takes both of its functions, so the area node itself goes and Remove has
    // to build all three levels anew.
    step.clickBox("g_F2");
    step.click("btnAdd");
    QVERIFY(!step.tree->contains("g_F2"));
    QCOMPARE(step.list->itemTexts(), (QStringList{"F2.1.2", "F2.2.1"}));

    step.clickItem("F2.2.1");
    step.clickItem("F2.1.2");
    step.click("btnRemove");
    QCOMPARE(step.list->count(), 0);
    QCOMPARE(step.tree->rootKeys(), (QStringList{"g_F1", "g_F2"}));
    QCOMPARE(step.tree->text("g_F2"), QStringLiteral("F2 (Hálózat)"));
    QVERIFY(step.tree->isExpanded("g_F2"));
    // Rows are given back from the bottom of the list: F2.2.1 creates s_F2.2 first, then F2.1.2
    // adds s_F2.1 behind it. A recreated sub-area is appended, not sorted in, while the functions
    // inside one are kept sorted.
    QCOMPARE(step.tree->childKeys("g_F2"), (QStringList{"s_F2.2", "s_F2.1"})); // given back last first
    QVERIFY(!step.tree->isExpanded("s_F2.1"));
    QCOMPARE(step.tree->childKeys("s_F2.1"), QStringList{"u_F2.1.2"});
    QVERIFY(!step.button("btnOk")->isEnabled());
    QVERIFY(!step.button("btnRemove")->isEnabled());
}

// Giving back many functions at once reads the rule off one pass over Function instead of asking
// for each function: every function still ends where the rule for one function puts it.
void TestFunctionStep::removeManyFollowsTheRule_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("called for or not") << 3;
    QTest::newRow("at status 7 every function is associated") << 7;
}

void TestFunctionStep::removeManyFollowsTheRule() {
    QFETCH(int, status);
    QStringList saved = kAllFunctions;
    loadFunctionFixture(*db_, status);
    // Adds two sub-areas of 60 functions each to the fixture. They must be written before
    // openStep, as the dialog reads its rows when it opens.
    db_->exec("INSERT INTO FunctionalArea VALUES ('F3', 'Extra', NULL)");
    for (const char* subArea : {"F3.1", "F3.2"}) {
        db_->exec("INSERT INTO FunctionalSubArea VALUES (?, 'F3', 'Extra part', NULL)", {subArea});
        // Counting down inserts the functions in falling order, so sorted nodes in the tree cannot
        // come from the order of the rows. The numbers are not padded, so the sort has to cope
        // with both F3.1.9 and F3.1.10.
        for (int i = 60; i >= 1; --i) {
            const QString id = QStringLiteral("%1.%2").arg(QLatin1String(subArea)).arg(i);
            db_->exec("INSERT INTO \"Function\" VALUES (?, 'Extra', NULL, ?)", {id, subArea});
            if (i % 3 == 0)
                db_->exec("INSERT INTO RelationUserNeedFunction VALUES (?, '1.1.1.2')", {id});
            saved << id;
        }
    }
    saved << "F9.9.9"; // no such function
    for (const QString& function : saved)
        db_->exec("INSERT INTO RelationArchitectureFunction VALUES (?, ?)", {kFass, function});
    const Step step = openStep("modify");
    // All saved rows are listed, including F9.9.9, which has no row in Function.
    QCOMPARE(step.list->count(), saved.size());

    step.click("btnSelectAll");
    step.click("btnRemove");

    QCOMPARE(step.list->itemTexts(), QStringList{"F9.9.9"});
    QCOMPARE(step.dlg->selectedFunctions, QStringList{"F9.9.9"});
    for (const QString& function : saved) {
        if (function == "F9.9.9")
            continue;
        // The rule for a single function is the yardstick: it is asked for each ID separately, and
        // the result of the bulk removal has to agree with it. F9.9.9 is left out because it never
        // leaves the list.
        const bool associated = isAssociated(currentDb(), kFass, qint16(status), function);
        QVERIFY2(step.tree->contains("u_" + function) == associated, qPrintable(function));
        QCOMPARE(step.dlg->availableFunctions.contains(function), associated);
        if (associated)
            QCOMPARE(step.tree->parentKey("u_" + function), "s_" + function.left(4));
    }
    // All functions of F3 were in the list at opening, so this area node can only have been made
    // while giving them back.
    QCOMPARE(step.tree->text("g_F3"), QStringLiteral("F3 (Extra)"));
    QVERIFY(step.tree->isExpanded("g_F3"));
    // Each sub-area's functions stand sorted.
    for (const QString& key : step.tree->keys()) {
        if (!key.startsWith("s_"))
            continue;
        const QStringList children = step.tree->childKeys(key);
        // Neighbours are compared with the list box's own ordering, so the tree and the list agree
        // on what sorted means. Equal texts are allowed.
        for (qsizetype i = 1; i < children.size(); ++i)
            QVERIFY(step.list->compare(step.tree->text(children[i - 1]), step.tree->text(children[i])) <= 0);
    }
}

// The offer and the choice behave as a plain list of IDs (copies, the first copy taken out, order
// kept) through thousands of changes, also after the copies taken out are dropped.
void TestFunctionStep::functionIdListKeepsOrderAndCopies() {
    FunctionIdList ids;
    QStringList model;
    // The fixed seed repeats the same sequence in every run, so a failure can be reproduced.
    std::mt19937 random(11);
    for (int step = 0; step < 20000; ++step) {
        // With only 300 different IDs over 20000 steps, many copies pile up, and removals hit IDs
        // with several copies, one copy or none.
        const QString id = QStringLiteral("F%1").arg(random() % 300);
        // Mostly growing at first, mostly shrinking later, down to empty now and then.
        const bool append = random() % 100 < (step < 10000 ? 70u : 30u);
        if (append) {
            ids.append(id);
            model.append(id);
        } else {
            // Compares the return values as well: both must agree on whether there was a copy to
            // take out.
            QCOMPARE(ids.removeOne(id), model.removeOne(id));
        }
        QCOMPARE(ids.size(), model.size());
        QCOMPARE(ids.contains(id), model.contains(id));
        QCOMPARE(ids.count(id), model.count(id));
        // The whole content is compared only now and then, at steps 0, 997, 1994 and so on,
        // because it walks the entire list; the cheaper questions above run at every step.
        if (step % 997 == 0)
            QCOMPARE(ids.toList(), model);
    }
    QCOMPARE(ids.toList(), model);
    // Emptying from the front takes the first copy each time, so a list that removed some other
    // copy would drift from the model.
    while (!model.isEmpty()) {
        QVERIFY(ids.removeOne(model.first()));
        model.removeFirst();
    }
    QVERIFY(ids.isEmpty());
    // An emptied list must take new IDs again, and appending several at once keeps their order and
    // their copies.
    ids.append(QStringList{"F1", "F2", "F1"});
    QCOMPARE(ids.toList(), (QStringList{"F1", "F2", "F1"}));
}

// Taking many IDs out at once ends as taking each out by itself, in the same order, says for each
// whether it had a copy, and leaves a list that goes on working: the list's own IDs in its order or
// the reverse, others of the same count, missing IDs and extra copies, enough to be tidied.
void TestFunctionStep::functionIdListRemovesManyAsOneByOne_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids");

    const QStringList items{"F1", "F2", "F1", "F3"};
    QTest::newRow("the list in its order") << items << items;
    QTest::newRow("the list reversed") << items << QStringList{"F3", "F1", "F2", "F1"};
    QTest::newRow("the list shuffled") << items << QStringList{"F1", "F3", "F1", "F2"};
    // Four IDs against four items, but F3 is asked for twice and stands there once: the answers
    // are true, true, true, false, and one F1 remains. Equal counts alone must not be taken for
    // equal content.
    QTest::newRow("as many, not the same") << items << QStringList{"F1", "F2", "F3", "F3"};
    QTest::newRow("as many, letter case") << items << QStringList{"F1", "F2", "f1", "F3"};
    // F9 is missing and the third F1 finds no copy left, so the answers are false, true, true,
    // false, true and only F2 remains.
    QTest::newRow("missing IDs and extra copies") << items << QStringList{"F9", "F1", "F1", "F1", "F3"};
    QTest::newRow("none") << items << QStringList{};
    QTest::newRow("from an empty list") << QStringList{} << QStringList{"F1"};
    QStringList many, most;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("F%1").arg(i % 120);
    // Runs over the odd numbers from 299 down to 41, which makes 130 IDs: each odd number from F1
    // to F129 twice. F121 to F129 are not in the list, giving 10 misses. The other 120 requests
    // succeed, so 180 of the 300 items stay.
    for (int i = 299; i >= 40; i -= 2)
        most << QStringLiteral("F%1").arg(i % 130);
    QTest::newRow("most of a long list") << many << most;
}

void TestFunctionStep::functionIdListRemovesManyAsOneByOne() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);
    FunctionIdList list(items);
    QStringList model = items;
    // The expected answers come from removing the IDs one by one from the model, which also leaves
    // the model in the state the bulk removal has to reach.
    std::vector<bool> expected;
    for (const QString& id : ids)
        expected.push_back(model.removeOne(id));

    QCOMPARE(list.removeEach(ids), expected);
    QCOMPARE(list.toList(), model);
    QCOMPARE(list.size(), model.size());
    // The requested IDs are included, so those that were never in the list must report a count of
    // zero.
    for (const QString& id : items + ids) {
        QCOMPARE(list.count(id), model.count(id));
        QCOMPARE(list.contains(id), model.contains(id));
    }
    // F2 may still be in the list at this point. Appending another and removing one shows that the
    // older copy goes first, and that positions are still right after the bulk removal.
    list.append(QStringList{"F2", "F7"});
    model << "F2" << "F7";
    QCOMPARE(list.removeOne("F2"), model.removeOne("F2"));
    QCOMPARE(list.toList(), model);
}

// The list operations the exploration dialog calls, and SelectFunction with a function the tree's
// query gave twice.
void TestFunctionStep::listOperations() {
    loadFunctionFixture(*db_, 3, {"F1.2.1"});
    // The tree's query gives every row twice.
    const QString once =
        db_->scalar("SELECT sqlText FROM StoredQuery WHERE name = 'qryIdentifiedFbyUNCorres'");
    // UNION ALL keeps the duplicates, where UNION would fold them into one. The new text is bound
    // as a parameter, so quotes in the query do no harm. This has to happen before the dialog
    // opens and runs the query.
    db_->exec("UPDATE StoredQuery SET sqlText = ? WHERE name = 'qryIdentifiedFbyUNCorres'",
              {"SELECT * FROM (" + once + ") UNION ALL SELECT * FROM (" + once + ")"});
    const Step step = openStep("modify");

    // The offer keeps both copies, while the tree has one node for the key. SelectFunction takes
    // one copy and the node, so one copy stays on offer without a node.
    QCOMPARE(step.dlg->availableFunctions.count("F1.1.1"), 2);
    QCOMPARE(step.tree->keys().count("u_F1.1.1"), 1);
    step.dlg->SelectFunction("u_F1.1.1", "F1.1.1");
    QCOMPARE(step.dlg->availableFunctions.count("F1.1.1"), 1);
    QVERIFY(!step.tree->contains("u_F1.1.1"));
    QCOMPARE(step.list->itemTexts(), (QStringList{"F1.1.1", "F1.2.1"}));

    step.dlg->SelectFunction("u_F1.1.3", "F1.1.3"); // not on offer: nothing
    QCOMPARE(step.list->count(), 2);

    // Adding an ID that is already chosen changes nothing, so two calls leave one F1.2.3.
    step.dlg->AddToSelectedFunctionList("F1.2.3");
    step.dlg->AddToSelectedFunctionList("F1.2.3");
    step.dlg->AddToSelectedFunctionList("f1.2.3"); // another letter case is another item
    QCOMPARE(step.list->itemTexts(), (QStringList{"F1.1.1", "F1.2.1", "F1.2.3", "f1.2.3"}));
    // The chosen IDs keep the order of adding, so the saved F1.2.1 comes first, while the list box
    // above shows the same IDs sorted.
    QCOMPARE(step.dlg->selectedFunctions, (QStringList{"F1.2.1", "F1.1.1", "F1.2.3", "f1.2.3"}));

    step.dlg->RemoveFromSelectedFunctionList("F2.2.1"); // not chosen: nothing
    step.dlg->RemoveFromSelectedFunctionList("F1.2.3");
    QCOMPARE(step.list->itemTexts(), (QStringList{"F1.1.1", "F1.2.1", "f1.2.3"}));
    QCOMPARE(step.dlg->selectedFunctions, (QStringList{"F1.2.1", "F1.1.1", "f1.2.3"}));
    QVERIFY(!step.dlg->availableFunctions.contains("F1.2.3"));

    // A function the exploration gives back drops out even when it is associated.
    step.dlg->RemoveFromSelectedFunctionList("F1.1.1");
    QVERIFY(!step.list->contains("F1.1.1"));
    QVERIFY(!step.tree->contains("u_F1.1.1"));
    // The one copy is the second from the doubled query, left over from SelectFunction; the
    // removal itself puts nothing back on offer.
    QCOMPARE(step.dlg->availableFunctions.count("F1.1.1"), 1);

    // Taking a chosen function out of the choice puts it back on offer only when it is associated;
    // one not chosen changes nothing.
    step.dlg->AddToSelectedFunctionList("F1.1.3");
    // A copy taken beforehand, so the checks below compare changes and need not know how many
    // copies the doubled query left on offer.
    const FunctionIdList offerBefore = step.dlg->availableFunctions;
    step.dlg->DeselectFunction("F1.2.1"); // associated: a chosen need calls for it
    step.dlg->DeselectFunction("F1.1.3"); // not associated
    step.dlg->DeselectFunction("F2.2.1"); // not chosen
    QCOMPARE(step.dlg->selectedFunctions, (QStringList{"f1.2.3"}));
    QCOMPARE(step.dlg->availableFunctions.count("F1.2.1"), offerBefore.count("F1.2.1") + 1);
    QCOMPARE(step.dlg->availableFunctions.count("F1.1.3"), offerBefore.count("F1.1.3"));
    QCOMPARE(step.dlg->availableFunctions.count("F2.2.1"), offerBefore.count("F2.2.1"));
}

// The Explore button counts the unassociated functions of the clicked node's sub-area that are
// not in the chosen list.
void TestFunctionStep::exploreButton_data() {
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("caption");

    QTest::newRow("one, from a function node")
        << QStringList{} << QStringList{"u_F1.1.1"} << " explore Sub-Area F1.1 (1 unassociated Function)";
    QTest::newRow("several, from a sub-area node")
        << QStringList{} << QStringList{"s_F1.2"} << " explore Sub-Area F1.2 (3 unassociated Functions)";
    // Sub-area F1.2 has three unassociated functions; F1.2.3 is already chosen, which leaves two.
    QTest::newRow("several, one chosen already") << QStringList{"F1.2.3"} << QStringList{"u_F1.2.1"}
                                                 << " explore Sub-Area F1.2 (2 unassociated Functions)";
    QTest::newRow("none") << QStringList{} << QStringList{"u_F2.2.1"} << "";
    QTest::newRow("none left outside the list") << QStringList{"F1.1.3"} << QStringList{"u_F1.1.2"} << "";
    QTest::newRow("an area node leaves it as it was") << QStringList{} << QStringList{"u_F1.1.1", "g_F2"}
                                                      << " explore Sub-Area F1.1 (1 unassociated Function)";
    // F1.1.3 is saved so that the list has a row to click. Here the empty caption stands only for
    // a disabled button; the text is not compared after a list click.
    QTest::newRow("a click on the list disables it")
        << QStringList{"F1.1.3"} << QStringList{"s_F1.2", "list"} << "";
}

void TestFunctionStep::exploreButton() {
    QFETCH(QStringList, saved);
    QFETCH(QStringList, clicks);
    QFETCH(QString, caption);
    // Saved functions need a status above 2: at status 2 the step opens with an empty list even
    // when rows are saved.
    loadFunctionFixture(*db_, saved.isEmpty() ? 2 : 3, saved);
    const Step step = openStep("modify");

    for (const QString& click : clicks) {
        if (click == "list")
            step.clickItem(step.list->itemText(0));
        else
            step.clickNode(click);
    }
    QPushButton* explore = step.button("btnExplore");
    if (clicks.last() != "list")
        QCOMPARE(explore->text(), caption);
    // An empty expected caption means that nothing is left to explore, so the button must be
    // disabled.
    QCOMPARE(explore->isEnabled(), !caption.isEmpty());
}

// OK saves the list into the sub-set that was current at opening and raises the status to 3
// only from 2 or less; then the step closes and the data-flow step opens.
void TestFunctionStep::save_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("after");
    QTest::newRow("2 becomes 3") << 2 << 3;
    QTest::newRow("3 stays") << 3 << 3;
    QTest::newRow("5 stays") << 5 << 5;
    QTest::newRow("8 stays") << 8 << 8;
}

void TestFunctionStep::save() {
    QFETCH(int, status);
    QFETCH(int, after);
    loadFunctionFixture(*db_, status, status > 2 ? QStringList{"F1.2.1", "F2.1.1"} : QStringList{});
    // A second sub-set at status 2, the status a save would raise. If the dialog read the current
    // sub-set at saving and not at opening, this one would get the rows and become 3.
    db_->exec("INSERT INTO ArchitectureSubset VALUES ('Arch2', 'Beta', '', 2)");
    const Step step = openStep("complete");
    runState().currentFassId = "Arch2"; // another sub-set became current meanwhile

    step.clickBox("s_F1.1");
    step.click("btnAdd");
    // With an earlier choice, one function is added and one taken out, so the save has to drop a
    // stored row as well as insert new ones.
    if (status > 2) {
        step.clickItem("F2.1.1");
        step.click("btnRemove");
    }
    // Read before OK, as the dialog may be gone afterwards. The content depends on the status: at
    // 8 sub-area F1.1 also offers F1.1.3, at the lower ones only F1.1.1 and F1.1.2.
    const QStringList expected = step.list->itemTexts();

    // The answer has to be prepared before the click, because the box opens and is answered while
    // the click is being handled.
    boxes_->expect(kConfirmFunctionsText, kConfirmFunctionsTitle, ui::Answer::Yes);
    // Becomes null if the dialog is deleted on closing, so the check below accepts both a deleted
    // dialog and a hidden one.
    const QPointer<frmFassSelectionFunctions> dlg(step.dlg);
    step.click("btnOk");
    QVERIFY2(boxes_->ok(), boxes_->report());

    QCOMPARE(savedFunctions(*db_), expected);
    QCOMPARE(statusOf(*db_), after);
    QCOMPARE(savedFunctions(*db_, "Arch2"), QStringList());
    QCOMPARE(statusOf(*db_, "Arch2"), 2);
    QVERIFY(!dlg || !dlg->isVisible());
    QVERIFY(ui::existingDialog<frmFassSelDataFlows>() != nullptr);
}

void TestFunctionStep::confirmationAnsweredNo() {
    loadFunctionFixture(*db_, 3, {"F1.2.1"});
    const Step step = openStep("modify");
    step.clickBox("s_F1.1");
    step.click("btnAdd");

    boxes_->expect(kConfirmFunctionsText, kConfirmFunctionsTitle, ui::Answer::No);
    step.click("btnOk");
    QVERIFY2(boxes_->ok(), boxes_->report());

    // Answering No leaves the stored rows and the status alone, but the edited list stays on
    // screen, so the user can go on from there.
    QCOMPARE(savedFunctions(*db_), QStringList{"F1.2.1"});
    QCOMPARE(statusOf(*db_), 3);
    QVERIFY(step.dlg->isVisible());
    QCOMPARE(step.list->itemTexts(), (QStringList{"F1.1.1", "F1.1.2", "F1.2.1"}));
    QVERIFY(ui::existingDialog<frmFassSelDataFlows>() == nullptr);
}

// A save that fails part-way leaves the earlier choice and status as they were, says so, and the
// step stays open with its list.
void TestFunctionStep::failedSaveKeepsEarlierChoice_data() {
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<bool>("tableKept");
    // F1.1.2 is the second of the two chosen functions. By the time it is refused, the old row has
    // been deleted, so F2.1.1 can be found again only if the whole save is undone.
    QTest::newRow("an insert refused after the delete ran")
        << "CREATE TRIGGER refuse BEFORE INSERT ON RelationArchitectureFunction "
           "WHEN NEW.functionID = 'F1.1.2' BEGIN SELECT RAISE(ABORT, 'refused'); END"
        << true;
    QTest::newRow("the relation table gone") << "DROP TABLE RelationArchitectureFunction" << false;
}

void TestFunctionStep::failedSaveKeepsEarlierChoice() {
    QFETCH(QString, sabotage);
    QFETCH(bool, tableKept);
    // At status 2 the saved F2.1.1 is not shown in the list, which is why the list at the end
    // holds just the two added functions while the table must still hold F2.1.1.
    loadFunctionFixture(*db_, 2, {"F2.1.1"});
    const Step step = openStep("modify");
    step.clickBox("s_F1.1");
    step.click("btnAdd");
    // Done after opening and choosing, so only the save meets the damage.
    db_->exec(sabotage);

    // The failure box carries the database's own message after the fixed text.
    QStringList shown;
    // Takes the place of the scripted boxes for this click, since the failure text ends in a
    // database message that cannot be given word for word. It holds a reference to shown and must
    // therefore be gone before this function ends; resetting boxes_ sees to that, ahead of any
    // check that could return early.
    ui::setResponder([&](const QString& text, const QString& title, ui::Buttons) {
        shown << title + "|" + text;
        return text == kConfirmFunctionsText ? ui::Answer::Yes : ui::Answer::Ok;
    });
    step.click("btnOk");
    boxes_.reset(); // its destructor takes the responder away: make the next one after it
    boxes_ = std::make_unique<ScriptedBoxes>();

    // Exactly two boxes: the confirmation, then the failure. Only the start of the second is
    // compared, because the rest comes from the database.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], kConfirmFunctionsTitle + "|" + kConfirmFunctionsText);
    QVERIFY2(shown[1].startsWith(" Hiba |" + kSaveFailedText), qPrintable(shown[1]));
    // With the table dropped there is nothing to read back, so only the status is checked in that
    // row.
    if (tableKept)
        QCOMPARE(savedFunctions(*db_), QStringList{"F2.1.1"});
    QCOMPARE(statusOf(*db_), 2);
    QVERIFY(step.dlg->isVisible());
    QCOMPARE(step.list->itemTexts(), (QStringList{"F1.1.1", "F1.1.2"}));
    QVERIFY(ui::existingDialog<frmFassSelDataFlows>() == nullptr);
}

// Supplies main with the application object and runs the class. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFunctionStep)
#include "tst_functionstep.moc"
