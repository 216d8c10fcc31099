/*
 * Exercises the step in which terminators and actors are chosen for a sub-set: the tree offers
 * elements, the list holds the chosen ones, and saving writes the list to two relation tables and
 * may raise the status. Each test creates its own database, main window and box script, fills a
 * sub-set with makeSubset, and only then calls openStep, since opening reads from all of that.
 * Clicks go through the window, and results are read back from the tree, the list and the tables.
 * Tree keys carry "g_" for a root and "s_" for a child before the element's id, and an id with a
 * "." after its first character is an actor.
 */
#include "DialogProbe.h"
#include "OpenModeText.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelTerminsActorsData.h"
#include "platform/db/Database.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// The sub-set "X": data flows 1 (T4.2 -> F1.1.1), 13 (F1.2.2 -> T1), 18 (F1.2.4 -> T1.1) and
// 34 (F2.1.1 -> T5.1); terminators T2 and T3 and actors T1.1, T3.1 and T3.2 already chosen.
void makeSubset(TestDatabase& db, const QString& id, int status) {
    // openStep builds the current name from the same "Sub-set " prefix and id, so the name in the
    // run state agrees with this row.
    db.exec("insert into ArchitectureSubset values (?, ?, '', ?)", {id, "Sub-set " + id, status});
    for (int df : {1, 13, 18, 34})
        db.exec("insert into RelationArchitectureDataflow values (?, ?)", {id, df});
    for (const char* t : {"T2", "T3"})
        db.exec("insert into RelationArchitectureTerminator values (?, ?)", {id, t});
    for (const char* a : {"T1.1", "T3.1", "T3.2"})
        db.exec("insert into RelationArchitectureActor values (?, ?)", {id, a});
}

// The connected view lists the T ends of the four data flows, sorted and each as a root of its
// own: 1 gives T4.2, 13 gives T1, 18 gives T1.1 and 34 gives T5.1. T1.1 is on offer although it is
// already chosen.
const QString kConnectedShape = "T1 T1.1 T4.2 T5.1";
// The full view leaves out what is chosen. T1 lacks actor 1 because T1.1 is chosen; T2 is chosen
// itself but still stands as the root of its two free actors; T3 is missing because it and both
// its actors are chosen.
const QString kAllUnselectedShape = "T1[2,3] T4[1,2] T5[1,2,3,4] T2[1,2]";
// Must stay in the order of the list, terminators and actors mixed and sorted by id, because tests
// use indexOf on it as a list index.
const QStringList kSaved{"T1.1", "T2", "T3", "T3.1", "T3.2"};

// The roots by text in tree order, each with the texts of its children; "-" marks a root that is
// not expanded.
QString shape(const ui::TreeView& tree) {
    QStringList parts;
    for (const QString& root : tree.rootKeys()) {
        QString part = tree.text(root);
        QStringList children;
        for (const QString& child : tree.childKeys(root))
            children << tree.text(child);
        // A root T1 with children "2" and "3" becomes "T1[2,3]", while a root without children is
        // its text alone.
        if (!children.isEmpty())
            part += "[" + children.join(",") + "]";
        // This applies to childless roots too, so a shape such as "T1 T1.1" without dashes also
        // says that both are set as expanded.
        if (!tree.isExpanded(root))
            part += "-";
        parts << part;
    }
    return parts.join(" ");
}

QStringList checkedKeys(const ui::TreeView& tree) {
    QStringList keys;
    for (const QString& key : tree.keys())
        if (tree.isChecked(key))
            keys << key;
    return keys;
}

// Reads through currentDb(), so the caller's TestDatabase must still be alive. Table and column
// names cannot be bound as parameters and are put into the text; the id is bound. Rows come back
// sorted, so expected lists have to be sorted as well.
QStringList rows(TestDatabase&, const QString& table, const QString& column, const QString& id = "X") {
    db::Recordset rs = currentDb().openRecordset(
        QString("select %1 from %2 where architectureSubsetID = ? order by 1").arg(column, table), {id});
    return rs.column(column);
}

QString statusOf(TestDatabase& db, const QString& id = "X") {
    return db.scalar("select status from ArchitectureSubset where architectureSubsetID = ?", {id});
}

// Holds plain pointers to controls owned by the dialog, so a Step is usable only while its dialog
// lives. Tests in which the dialog closes keep a QPointer to it beside the Step.
struct Step {
    frmFassSelTerminsActors* dlg;
    ui::TreeView* tree;
    ui::ListBox* list;
    QPlainTextEdit* descr;
    QPushButton* button(const char* name) const { return dlg->findChild<QPushButton*>(name); }
    void click(const char* name) const { input::clickOn(button(name)); }
    // Clicks through the window, where the node or item stands in the viewport now.
    void checkNode(const QString& key) const { input::clickAt(tree->viewport(), tree->checkBoxRect(key).center()); }
    void clickNode(const QString& key) const { input::clickAt(tree->viewport(), tree->nodeRect(key).center()); }
    void clickItem(int index) const { input::clickAt(list->viewport(), list->itemRect(index).center()); }
};

// Sets the current sub-set before the dialog is opened on it. Called again while the step is open,
// it reloads that same dialog, so an earlier Step then shows the new contents too.
Step openStep(const QString& id, const QString& mode) {
    runState().currentFassId = id;
    setCurrentFassName("Sub-set " + id);
    frmFassSelTerminsActors& dlg = ui::dialog<frmFassSelTerminsActors>();
    // Large enough for the sample tree and list to be shown without scrolling, as the clicks aim
    // at positions inside the viewport.
    dlg.resize(900, 1000);
    dlg.initForm(runState().currentFassId, openModeFromText(mode));
    Step s{&dlg, dlg.findChild<ui::TreeView*>("treeUNs"), dlg.findChild<ui::ListBox*>("lstDest"),
           dlg.findChild<QPlainTextEdit*>("txtDescr")};
    // A window that does not appear in time gives only a warning here; the test goes on and fails
    // at a later check if it needed the window.
    if (!QTest::qWaitForWindowExposed(&dlg))
        qWarning("the step was not shown");
    return s;
}

} // namespace

// QtTest runs the private slots as tests, feeds each "_data" table to the slot it is named after,
// and calls cleanup after every data row.
class TerminatorStepTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void treeByModeAndStatus_data();
    void treeByModeAndStatus();
    void openingShowsSavedChoice();
    void add_data();
    void add();
    void removeActorRebuildsItsRoot();
    void removeTerminatorWhoseRootStands();
    void removeWithNothingChosenChangesNothing();
    void descriptions();
    void okSaves_data();
    void okSaves();
    void okWithNothingChosenAsks();
    void saveGoesToTheSubsetItOpenedOn();
    void chosenListNotLoadedIsNotOverwritten();
    void treeQueryFailingKeepsWhatLoaded();
    void leaving_data();
    void leaving();
    void helpOpensItsPage();

    void bigArchitecture();
};

// Runs after the test's locals are gone, so a dialog still open is deleted when its database and
// main window no longer exist.
void TerminatorStepTest::cleanup() {
    delete ui::existingDialog<frmFassSelTerminsActors>();
    delete ui::existingDialog<frmFassOverviewErrors>();
    // Dialogs closed during the test may still be waiting for their deferred delete; handling it
    // now keeps them out of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The opener in helpOpensItsPage captures a local list by reference and must not outlive that
    // test.
    os::setDocumentOpener({});
}

void TerminatorStepTest::treeByModeAndStatus_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<QString>("tree");

    const QString connected = kConnectedSubTitle;
    const QString all = kAllSubTitle;
    // "modify" gives the connected view at low and high status alike. In the other modes the
    // status decides: 2 and 6 give the connected view, 7 to 9 the full one, and status 1 in the
    // empty mode gives no tree and no subtitle.
    QTest::newRow("modify at status 1") << "modify" << 1 << connected << kConnectedShape;
    QTest::newRow("modify at status 9") << "modify" << 9 << connected << kConnectedShape;
    QTest::newRow("empty mode at status 2") << "" << 2 << connected << kConnectedShape;
    QTest::newRow("complete at status 6") << "complete" << 6 << connected << kConnectedShape;
    QTest::newRow("empty mode at status 7") << "" << 7 << all << kAllUnselectedShape;
    QTest::newRow("complete at status 8") << "complete" << 8 << all << kAllUnselectedShape;
    QTest::newRow("empty mode at status 9") << "" << 9 << all << kAllUnselectedShape;
    QTest::newRow("empty mode at status 1") << "" << 1 << ""
                                            << "";
    // The status -1 stands for a missing sub-set: the test then opens "Z", which has no row, and
    // expects the dialog to report -1 itself.
    QTest::newRow("complete, no such sub-set") << "complete" << -1 << ""
                                               << "";
}

void TerminatorStepTest::treeByModeAndStatus() {
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QString, subTitle);
    QFETCH(QString, tree);
    TestDatabase db;
    // "X" is created even for the missing sub-set case, with status 0, so that the empty list
    // expected for "Z" also shows that no other sub-set's choice leaks in.
    makeSubset(db, "X", std::max(status, 0));
    FakeMainWindow main;
    ScriptedBoxes boxes;

    const Step s = openStep(status < 0 ? "Z" : "X", mode);
    QCOMPARE(s.dlg->statusAtOpen(), qint16(status));
    QCOMPARE(s.dlg->findChild<QLabel*>("lblSubTitle")->text(), subTitle);
    QCOMPARE(shape(*s.tree), tree);
    QVERIFY(checkedKeys(*s.tree).isEmpty());
    // In the connected view actors are roots, so T1.1 has the prefix "g_" and not "s_".
    if (tree == kConnectedShape)
        QCOMPARE(s.tree->keys(), (QStringList{"g_T1", "g_T1.1", "g_T4.2", "g_T5.1"}));
    if (tree == kAllUnselectedShape) {
        // The node text "2" is shortened; the key still carries the full id, T1.2.
        QCOMPARE(s.tree->childKeys("g_T1"), (QStringList{"s_T1.2", "s_T1.3"}));
        QCOMPARE(s.tree->childKeys("g_T2"), (QStringList{"s_T2.1", "s_T2.2"}));
    }
    // The saved choice is listed in every mode and at every status, also where no tree is offered.
    QCOMPARE(s.list->itemTexts(), status < 0 ? QStringList() : kSaved);
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::openingShowsSavedChoice() {
    TestDatabase db;
    makeSubset(db, "X", 7);
    FakeMainWindow main;
    ScriptedBoxes boxes;

    // With nodes in the tree: no current item, no selected node, no description.
    Step s = openStep("X", "");
    // An index of -1 means that the list has no current item.
    QCOMPARE(s.list->listIndex(), -1);
    QCOMPARE(s.tree->selectedKey(), QString());
    QCOMPARE(s.descr->toPlainText(), QString());
    QVERIFY(s.button("btnRemove")->isEnabled());
    QVERIFY(s.button("btnOk")->isEnabled());

    // With an empty tree the first chosen item becomes current and shows its description. Opening
    // again while open starts afresh.
    db.exec("update ArchitectureSubset set status = 1");
    // Status 1 in the empty mode offers no tree, which is the case needed here.
    s = openStep("X", "");
    QCOMPARE(s.tree->count(), 0);
    QCOMPARE(s.list->itemTexts(), kSaved);
    // Item 0 is T1.1. The description field shows the element's name, " - " and its description.
    QCOMPARE(s.list->listIndex(), 0);
    QCOMPARE(s.descr->toPlainText(),
             QString("Household customer - A family or person living at a supplied address."));

    // Nothing saved and nothing on offer: the remove button is off.
    db.exec("delete from RelationArchitectureTerminator");
    db.exec("delete from RelationArchitectureActor");
    s = openStep("X", "");
    QCOMPARE(s.list->count(), 0);
    QVERIFY(!s.button("btnRemove")->isEnabled());
    QCOMPARE(s.descr->toPlainText(), QString());
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::add_data() {
    QTest::addColumn<QString>("action"); // "check" or "select" a node, or "none"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("added");
    // The tree expected after the add, in the notation of shape().
    QTest::addColumn<QString>("tree");

    // T1 takes along only the actors still in the tree, T1.2 and T1.3, since T1.1 was in the list
    // already. With nothing left under it, the root goes too.
    QTest::newRow("checked root takes its actors")
        << "check"
        << "g_T1" << QStringList{"T1", "T1.2", "T1.3"} << "T4[1,2] T5[1,2,3,4] T2[1,2]";
    // Taking one actor leaves its root and the other actors where they were.
    QTest::newRow("checked actor alone")
        << "check"
        << "s_T5.2" << QStringList{"T5.2"} << "T1[2,3] T4[1,2] T5[1,3,4] T2[1,2]";
    // With no box checked, the selected node is taken instead and brings its actors in the same
    // way.
    QTest::newRow("selected root takes its actors")
        << "select"
        << "g_T4" << QStringList{"T4", "T4.1", "T4.2"} << "T1[2,3] T5[1,2,3,4] T2[1,2]";
    QTest::newRow("selected actor") << "select"
                                    << "s_T2.1" << QStringList{"T2.1"} << "T1[2,3] T4[1,2] T5[1,2,3,4] T2[2]";
    QTest::newRow("nothing checked or selected") << "none"
                                                 << "" << QStringList{} << kAllUnselectedShape;
}

void TerminatorStepTest::add() {
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QStringList, added);
    QFETCH(QString, tree);
    TestDatabase db;
    makeSubset(db, "X", 7);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    const Step s = openStep("X", "");

    // Checking a box also selects the node and passes the check down to its actors, but not up to
    // the root.
    if (action == "check") {
        s.checkNode(key);
        QVERIFY(s.tree->isChecked(key));
        QCOMPARE(s.tree->selectedKey(), key);
        for (const QString& child : s.tree->childKeys(key))
            QVERIFY(s.tree->isChecked(child));
        // Checking an actor leaves its root alone.
        if (key.startsWith("s_"))
            QVERIFY(!s.tree->isChecked(s.tree->parentKey(key)));
    } else if (action == "select") {
        s.clickNode(key);
        QCOMPARE(s.tree->selectedKey(), key);
    }
    s.click("btnAdd");

    QStringList expected = kSaved + added;
    // The list keeps itself sorted, so the expected texts are sorted too; "T1" comes before "T1.1"
    // and "T5.2" ends up last.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(s.list->itemTexts(), expected);
    QCOMPARE(shape(*s.tree), tree);
    QVERIFY(checkedKeys(*s.tree).isEmpty());
    QCOMPARE(s.tree->selectedKey(), QString());
    // After an add the first item becomes current, even in the "none" row where nothing was moved.
    QCOMPARE(s.list->listIndex(), 0);
    // Only the row that adds T1 puts a new item at the top; in the others T1.1 remains first, so
    // its description is expected.
    QCOMPARE(s.descr->toPlainText(),
             expected[0] == "T1"
                 ? QString("Customer - Households and businesses supplied by the utility.")
                 : QString("Household customer - A family or person living at a supplied address."));
    QVERIFY(s.button("btnRemove")->isEnabled());
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::removeActorRebuildsItsRoot() {
    TestDatabase db;
    makeSubset(db, "X", 7);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    const Step s = openStep("X", "");
    // T3 and both its actors are chosen, so the tree starts without that root.
    QVERIFY(!s.tree->contains("g_T3"));

    // The marked item T3.2 goes back under a new root T3; then the current item T3.1 joins it and
    // the actors are sorted.
    s.list->setSelected(kSaved.indexOf("T3.2"), true);
    s.click("btnRemove");
    // The rebuilt root goes to the end of the tree. Its child shows the full id "T3.2", unlike the
    // short texts of loaded nodes, and T3 itself is still in the list.
    QCOMPARE(shape(*s.tree), kAllUnselectedShape + " T3[T3.2]");
    QCOMPARE(s.tree->childKeys("g_T3"), QStringList{"s_T3.2"});
    s.clickItem(s.list->findText("T3.1"));
    QCOMPARE(s.list->currentText(), QString("T3.1"));
    s.click("btnRemove");
    QCOMPARE(shape(*s.tree), kAllUnselectedShape + " T3[T3.1,T3.2]");
    QCOMPARE(s.list->itemTexts(), (QStringList{"T1.1", "T2", "T3"}));
    // Removing leaves no current item, whereas adding makes the first one current.
    QCOMPARE(s.list->listIndex(), -1);
    QCOMPARE(s.tree->selectedKey(), QString());
    QCOMPARE(s.descr->toPlainText(), QString());

    // Several marked items at once; the list empties and the remove button goes off.
    s.click("btnSelectAll");
    s.click("btnRemove");
    QCOMPARE(s.list->count(), 0);
    QVERIFY(!s.button("btnRemove")->isEnabled());
    // T1.1 returns under the existing root T1 and stands after "2" and "3", as its text is the
    // full id. T2 and T3 add no node, because roots for them are already in the tree.
    QCOMPARE(shape(*s.tree), "T1[2,3,T1.1] T4[1,2] T5[1,2,3,4] T2[1,2] T3[T3.1,T3.2]");
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::removeTerminatorWhoseRootStands() {
    TestDatabase db;
    makeSubset(db, "X", 7);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    const Step s = openStep("X", "");
    // Collapsed first, so that a root that was removed and built again would show by being
    // expanded. The keys alone would not reveal that.
    s.tree->setExpanded("g_T2", false);
    const QStringList keys = s.tree->keys();

    s.list->setSelected(kSaved.indexOf("T2"), true);
    s.click("btnRemove");
    QCOMPARE(s.tree->keys(), keys);
    QVERIFY(!s.tree->isExpanded("g_T2"));
    QCOMPARE(s.list->itemTexts(), (QStringList{"T1.1", "T3", "T3.1", "T3.2"}));
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::removeWithNothingChosenChangesNothing() {
    TestDatabase db;
    makeSubset(db, "X", 7);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    const Step s = openStep("X", "");
    // The list has no current or marked item after opening. Selecting a node gives the remove
    // button a selection and a description that it could wrongly clear.
    s.clickNode("s_T1.2");
    const QString descr = s.descr->toPlainText();
    QVERIFY(!descr.isEmpty());

    s.click("btnRemove");
    QCOMPARE(s.list->itemTexts(), kSaved);
    QCOMPARE(shape(*s.tree), kAllUnselectedShape);
    QCOMPARE(s.tree->selectedKey(), QString("s_T1.2"));
    QCOMPARE(s.descr->toPlainText(), descr);

    // Marking on an empty list changes nothing either.
    db.exec("delete from RelationArchitectureTerminator");
    db.exec("delete from RelationArchitectureActor");
    // This is the same dialog as the one behind the earlier Step, loaded again now that the
    // sub-set has no saved choice.
    const Step empty = openStep("X", "");
    empty.click("btnSelectAll");
    empty.click("btnClearSel");
    QCOMPARE(empty.list->count(), 0);
    QCOMPARE(empty.list->listIndex(), -1);
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::descriptions() {
    TestDatabase db;
    makeSubset(db, "X", 7);
    // In SQL, joining a null to a text gives null, so the name disappears along with the
    // description; that is why the field is expected to be empty below.
    db.exec("update Actor set description = null where actorID = 'T4.2'");
    FakeMainWindow main;
    ScriptedBoxes boxes;
    // "modify" is used because it gives the connected view although the status is 7.
    const Step s = openStep("X", "modify");

    // In the connected view an actor is a root: its key holds a "." and it reads from Actor.
    s.clickNode("g_T1.1");
    QCOMPARE(s.descr->toPlainText(),
             QString("Household customer - A family or person living at a supplied address."));
    s.clickNode("g_T1");
    QCOMPARE(s.descr->toPlainText(),
             QString("Customer - Households and businesses supplied by the utility."));
    // An element without a description shows nothing.
    s.clickNode("g_T4.2");
    QCOMPARE(s.descr->toPlainText(), QString());

    // A list item: a terminator from Terminator, an actor from Actor.
    s.clickItem(s.list->findText("T3"));
    QCOMPARE(s.descr->toPlainText(),
             QString("Authority - Public bodies that supervise drinking water and the environment."));
    s.clickItem(s.list->findText("T3.2"));
    QCOMPARE(s.descr->toPlainText(), QString("Environment agency - Licenses water abstraction and storm "
                                             "overflows and receives the yearly return."));
    // Clicking a node takes the current item away from the list.
    s.clickNode("g_T5.1");
    // The tree and the list share one description field, so only one of them keeps a current
    // element.
    QCOMPARE(s.list->listIndex(), -1);
    QCOMPARE(s.descr->toPlainText(), QString("Control room operator - The operator who watches and controls "
                                             "the supply from the control room."));
    // Checking a node selects it and shows its description.
    s.checkNode("g_T1");
    QCOMPARE(s.tree->selectedKey(), QString("g_T1"));
    QCOMPARE(s.descr->toPlainText(),
             QString("Customer - Households and businesses supplied by the utility."));
    // A key released in the tree, through the window, shows the node it moved to.
    s.clickNode("g_T4.2");
    // The key press below goes to whatever has the focus, so the click must have left it in the
    // tree.
    QCOMPARE(input::focused(), s.tree->view());
    input::click(Qt::Key_Up);
    const QString moved = s.tree->selectedKey();
    // Any other node will do: the expected text is read from the database for the node reached,
    // not fixed in advance.
    QVERIFY(moved != "g_T4.2" && !moved.isEmpty());
    // Drops the two characters of the key prefix, so "g_T1.1" becomes "T1.1".
    const QString id = moved.mid(2);
    QCOMPARE(s.descr->toPlainText(),
             db.scalar(id.contains(u'.') ? "select name || ' - ' || description from Actor where actorID = ?"
                                         : "select name || ' - ' || description from Terminator where terminatorID = ?",
                       {id}));
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::okSaves_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("check"); // node checked before OK
    QTest::addColumn<QStringList>("terminators");
    QTest::addColumn<QStringList>("actors");

    // ".x" is inserted by okSaves on top of the usual choice. It has to come through loading and
    // saving and end up among the terminators again.
    const QStringList savedT{".x", "T2", "T3"};
    const QStringList savedA{"T1.1", "T3.1", "T3.2"};
    // Saving lifts a status below 7 to 7 and leaves 7, 8 and 9 alone. T5.1 has a "." inside its
    // id, so it goes to the actor table.
    QTest::newRow("status 6 becomes 7")
        << "" << 6 << 7 << "g_T5.1" << savedT << (savedA + QStringList{"T5.1"});
    // In the connected view T1 has no children, so checking it adds the terminator alone.
    QTest::newRow("modify at 3 becomes 7")
        << "modify" << 3 << 7 << "g_T1" << (QStringList{".x", "T1", "T2", "T3"}) << savedA;
    // The connected view offers T1.1 again although it is chosen: it is written once.
    QTest::newRow("chosen element added again") << "modify" << 5 << 7 << "g_T1.1" << savedT << savedA;
    // In the full view T4 brings its actors T4.1 and T4.2, so one check writes to both tables.
    QTest::newRow("status 7 stays") << "" << 7 << 7 << "g_T4" << (savedT + QStringList{"T4"})
                                    << (QStringList{"T1.1", "T3.1", "T3.2", "T4.1", "T4.2"});
    // An empty key means that nothing is checked or added: the loaded choice is saved as it is.
    QTest::newRow("status 8 stays") << "complete" << 8 << 8 << "" << savedT << savedA;
    QTest::newRow("status 9 stays") << "" << 9 << 9 << "s_T2.2" << savedT
                                    << (QStringList{"T1.1", "T2.2", "T3.1", "T3.2"});
}

void TerminatorStepTest::okSaves() {
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(int, after);
    QFETCH(QString, check);
    QFETCH(QStringList, terminators);
    QFETCH(QStringList, actors);
    TestDatabase db;
    makeSubset(db, "X", status);
    // An item whose only "." is its first character is a terminator.
    db.exec("insert into RelationArchitectureTerminator values ('X', '.x')");
    // A second sub-set with the same elements shows whether saving deletes or updates rows beyond
    // its own id.
    makeSubset(db, "Other", 6);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    // The OK button closes the dialog, so it is held by a QPointer, which does not dangle if the
    // dialog is deleted.
    QPointer<frmFassSelTerminsActors> dlg = openStep("X", mode).dlg;
    // The description control is left null, so this Step serves only for the tree, the list and
    // the buttons.
    const Step s{dlg, dlg->findChild<ui::TreeView*>("treeUNs"), dlg->findChild<ui::ListBox*>("lstDest"),
                 nullptr};
    if (!check.isEmpty()) {
        s.checkNode(check);
        s.click("btnAdd");
    }
    s.click("btnOk");

    QCOMPARE(rows(db, "RelationArchitectureTerminator", "terminatorID"), terminators);
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID"), actors);
    QCOMPARE(statusOf(db), QString::number(after));
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID", "Other"),
             (QStringList{"T1.1", "T3.1", "T3.2"}));
    QCOMPARE(statusOf(db, "Other"), QString("6"));
    QVERIFY(!isOpen(dlg));
    QVERIFY(isOpen(ui::existingDialog<frmFassOverviewErrors>()));
    QCOMPARE(ui::existingDialog<frmFassOverviewErrors>()->fassId(), QString("X"));
    // Going on with OK keeps the current name; the exit button and a confirmed save on closing
    // clear it, as the leaving test shows.
    QCOMPARE(runState().currentFassName, QString("Sub-set X"));
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::okWithNothingChosenAsks() {
    TestDatabase db;
    makeSubset(db, "X", 6);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    QPointer<frmFassSelTerminsActors> dlg = openStep("X", "").dlg;
    const Step s{dlg, dlg->findChild<ui::TreeView*>("treeUNs"), dlg->findChild<ui::ListBox*>("lstDest"),
                 nullptr};
    // The saved choice has to be emptied by hand, because only an empty list brings up the
    // question.
    s.click("btnSelectAll");
    s.click("btnRemove");
    QCOMPARE(s.list->count(), 0);

    // No cancels the save: the rows and the status stay, and the dialog remains open for the
    // second try below.
    boxes.expect(kNoTerminatorChosenText, ui::kAppTitle, ui::Answer::No);
    s.click("btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(isOpen(dlg));
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID"), (QStringList{"T1.1", "T3.1", "T3.2"}));
    QCOMPARE(statusOf(db), QString("6"));
    QVERIFY(!ui::existingDialog<frmFassOverviewErrors>());

    boxes.expect(kNoTerminatorChosenText, ui::kAppTitle, ui::Answer::Yes);
    s.click("btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
    // With Yes the empty list is saved like any other: the old rows are deleted, and the status
    // still rises to 7.
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID"), QStringList());
    QCOMPARE(rows(db, "RelationArchitectureTerminator", "terminatorID"), QStringList());
    QCOMPARE(statusOf(db), QString("7"));
    QVERIFY(isOpen(ui::existingDialog<frmFassOverviewErrors>()));
}

void TerminatorStepTest::saveGoesToTheSubsetItOpenedOn() {
    TestDatabase db;
    makeSubset(db, "X", 6);
    makeSubset(db, "Y", 6);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    const Step s = openStep("X", "");
    // The run state moves to another sub-set while the step is open. The save must go by the id
    // passed to initForm, or it would change "Y".
    runState().currentFassId = "Y";
    s.checkNode("g_T5.1");
    s.click("btnAdd");
    s.click("btnOk");
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID", "X"),
             (QStringList{"T1.1", "T3.1", "T3.2", "T5.1"}));
    QCOMPARE(statusOf(db, "X"), QString("7"));
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID", "Y"), (QStringList{"T1.1", "T3.1", "T3.2"}));
    QCOMPARE(statusOf(db, "Y"), QString("6"));
    QVERIFY2(boxes.ok(), boxes.report());
}

// When the saved choice cannot be read, saving the (empty) list would delete it: the step says so
// and keeps the rows.
void TerminatorStepTest::chosenListNotLoadedIsNotOverwritten() {
    TestDatabase db;
    makeSubset(db, "X", 6);
    // Takes away only the query that fills the list; the tree is loaded by others and still
    // appears in full.
    db.exec("delete from StoredQuery where name = 'qrySelectedTandA'");
    FakeMainWindow main;
    ScriptedBoxes boxes;
    boxes.expect("A tárolt lekérdezés nem található: qrySelectedTandA", " Hiba ");
    QPointer<frmFassSelTerminsActors> dlg = openStep("X", "").dlg;
    QVERIFY2(boxes.ok(), boxes.report());
    const auto* tree = dlg->findChild<ui::TreeView*>("treeUNs");
    QCOMPARE(shape(*tree), kConnectedShape);
    QCOMPARE(dlg->findChild<ui::ListBox*>("lstDest")->count(), 0);

    // The list is empty, so the question about an empty choice comes first. Only after Yes does
    // the save run and refuse, which gives the second box.
    boxes.expect(kNoTerminatorChosenText, ui::kAppTitle, ui::Answer::Yes);
    boxes.expect(kSaveFailedText + "\r\n" + kChosenNotLoadedText, " Hiba ");
    input::clickOn(dlg->findChild<QPushButton*>("btnOk"));
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(isOpen(dlg));
    QCOMPARE(rows(db, "RelationArchitectureActor", "actorID"), (QStringList{"T1.1", "T3.1", "T3.2"}));
    // The status stays at 6 as well, so a refused save leaves no half-finished change.
    QCOMPARE(statusOf(db), QString("6"));
}

void TerminatorStepTest::treeQueryFailingKeepsWhatLoaded() {
    TestDatabase db;
    makeSubset(db, "X", 7);
    // The roots come from an earlier query, so they are in the tree before this one is found
    // missing.
    db.exec("delete from StoredQuery where name = 'qryTVUnselActors'");
    FakeMainWindow main;
    ScriptedBoxes boxes;
    boxes.expect("A tárolt lekérdezés nem található: qryTVUnselActors", " Hiba ");
    const Step s = openStep("X", "");
    QVERIFY2(boxes.ok(), boxes.report());
    // The three roots stay without actors. T2 is absent because it is chosen itself and would have
    // come in only as the root of its free actors.
    QCOMPARE(shape(*s.tree), QString("T1 T4 T5"));
    QCOMPARE(s.list->itemTexts(), kSaved);

    // The choice loaded, so the step saves as usual.
    s.clickNode("g_T4");
    // T4 has no children in this half-loaded tree, so only the terminator is added.
    s.click("btnAdd");
    s.click("btnOk");
    QCOMPARE(rows(db, "RelationArchitectureTerminator", "terminatorID"), (QStringList{"T2", "T3", "T4"}));
    QVERIFY2(boxes.ok(), boxes.report());
}

void TerminatorStepTest::leaving_data() {
    QTest::addColumn<QString>("how"); // "exit" or "close"
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("nameCleared");
    // Yes on the exit button confirms leaving and saves nothing, while Yes on the close box saves
    // first. No on the close box still closes the dialog, but it keeps the old rows and the
    // current name.
    QTest::newRow("exit, yes") << "exit" << true << false << true;
    QTest::newRow("close box, yes") << "close" << true << true << true;
    QTest::newRow("close box, no") << "close" << false << false << false;
}

void TerminatorStepTest::leaving() {
    QFETCH(QString, how);
    QFETCH(bool, yes);
    QFETCH(bool, saved);
    QFETCH(bool, nameCleared);
    TestDatabase db;
    makeSubset(db, "X", 6);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    QPointer<frmFassSelTerminsActors> dlg = openStep("X", "").dlg;
    const Step s{dlg, dlg->findChild<ui::TreeView*>("treeUNs"), dlg->findChild<ui::ListBox*>("lstDest"),
                 nullptr};
    // Adds T1 without saving, so that the table shows whether the way out wrote the list: T1 is
    // present only if it did.
    s.checkNode("g_T1");
    s.click("btnAdd");

    const ui::Answer answer = yes ? ui::Answer::Yes : ui::Answer::No;
    if (how == "exit") {
        boxes.expect(kConfirmExitText, kConfirmExitTitle, answer);
        s.click("btnEnd");
    } else {
        boxes.expect(kAskSaveWorkText, ui::kAppTitle, answer);
        // Closes the window as its close box would, passing through the close event that asks
        // about saving.
        dlg->close();
    }
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(dlg));
    const QStringList terminators = saved ? QStringList{"T1", "T2", "T3"} : QStringList{"T2", "T3"};
    QCOMPARE(rows(db, "RelationArchitectureTerminator", "terminatorID"), terminators);
    QCOMPARE(statusOf(db), saved ? QString("7") : QString("6"));
    QCOMPARE(runState().currentFassName, nameCleared ? QString() : QString("Sub-set X"));
    // The key of the current sub-set survives every way of leaving; only its name may be cleared.
    QCOMPARE(runState().currentFassId, QString("X"));
    QVERIFY(!ui::existingDialog<frmFassOverviewErrors>());
}

void TerminatorStepTest::helpOpensItsPage() {
    TestDatabase db;
    makeSubset(db, "X", 6);
    FakeMainWindow main;
    QStringList opened;
    // Records the path instead of starting a viewer; the return value true reports that the page
    // was opened.
    os::setDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    const Step s = openStep("X", "");
    s.click("cmdHelp");
    QCOMPARE(opened, QStringList{db.folder() + "/help/funct_terminators.html"});
}

// Ten copies of the sample architecture with every data flow chosen: the step opens on every
// terminator, takes every element and saves every actor.
void TerminatorStepTest::bigArchitecture() {
    // Builds ten copies of the sample data. No element is chosen yet, so nothing is held back from
    // the tree.
    TestDatabase big(10);
    big.exec("insert into ArchitectureSubset values ('B', 'Big', '', 7)");
    big.exec("insert into RelationArchitectureDataflow select 'B', dataflowID from Dataflow");
    FakeMainWindow main;
    ScriptedBoxes boxes;
    const Step s = openStep("B", "");
    QCOMPARE(s.tree->rootKeys().size(), 50);
    // The sample has 5 terminators with 3, 2, 2, 2 and 4 actors, 13 in all; ten copies give 50
    // roots and 130 children.
    QCOMPARE(s.tree->count(), 50 + 130);

    // Checked from code and not by clicks, as a tree of 180 nodes does not fit in the viewport.
    // The roots alone are enough, because adding a root takes its actors along.
    for (const QString& root : s.tree->rootKeys())
        s.tree->setChecked(root, true);
    s.click("btnAdd");
    s.click("btnOk");
    QCOMPARE(big.count("select count(*) from RelationArchitectureActor where architectureSubsetID = 'B'"),
             130);
    QVERIFY2(boxes.ok(), boxes.report());
}

QTEST_MAIN(TerminatorStepTest)
#include "tst_terminatorstep.moc"
