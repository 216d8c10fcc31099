#include "platform/ui/TreeView.h"
#include "UserInput.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <stdexcept>

using ui::TreeView;

namespace {

// g1
//   s1
//     u1
//     u2
//   s2
// g2
//   s3
// g3
void buildSample(TreeView& tree) {
    tree.addRoot("g1", "G1");
    tree.add("g1", "s1", "S1");
    tree.addRoot("g2", "G2");
    tree.add("s1", "u1", "U1");
    tree.add("g1", "s2", "S2");
    tree.add("g2", "s3", "S3");
    tree.add("s1", "u2", "U2");
    tree.addRoot("g3", "G3");
}

const QStringList kSampleOrder{"g1", "s1", "g2", "u1", "s2", "s3", "u2", "g3"};

// Every user-visible event of the tree, in the order it came.
struct EventLog {
    explicit EventLog(TreeView& tree) {
        QObject::connect(&tree, &TreeView::nodeCheck, [this, &tree](const QString& key) {
            events << QStringLiteral("check %1 %2").arg(key, tree.isChecked(key) ? "on" : "off");
        });
        QObject::connect(&tree, &TreeView::nodeClick, [this, &tree](const QString& key) {
            events << QStringLiteral("node %1 selected=%2").arg(key, tree.selectedKey());
        });
        QObject::connect(&tree, &TreeView::clicked, [this] { events << QStringLiteral("click"); });
    }
    QStringList events;
};

void showAndExpand(TreeView& tree) {
    for (const QString& key : tree.keys())
        tree.setExpanded(key, true);
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
}

} // namespace

class TestTreeView : public QObject {
    Q_OBJECT

private slots:
    void collectionKeepsOrderOfAddition();
    void links_data();
    void links();
    void refusedAdditions_data();
    void refusedAdditions();
    void removal_data();
    void removal();
    void removalAndSelection_data();
    void removalAndSelection();
    void removingManyAtOnce_data();
    void removingManyAtOnce();

    void codeChangesFireNothing();
    void userClickOnBoxTogglesAndReportsCheck();
    void userClickOnNodeSelectsAndReportsClick();
    void marksSetOutOfSightShowWhenOpened();
    void spaceKeyTogglesTheSelectedNode();
    void keyReleaseIsReported();
    void focusDoesNotSelect();

    void sortChildrenSortsOneLevel();
    void sortingKeepsEqualTextsInPlace_data();
    void sortingKeepsEqualTextsInPlace();
    void nodeStatesReadTheCollection();
    void expandedFlag();

    void fillingManyAtOnce_data();
    void fillingManyAtOnce();
    void filledNodesReportTheUsersChecks();
    void keysStayFoundThroughManyChanges();
    void viewShowsTheNodesTexts();
    void viewsModelKeepsQtsRules();
};

void TestTreeView::collectionKeepsOrderOfAddition() {
    TreeView tree;
    buildSample(tree);
    QCOMPARE(tree.keys(), kSampleOrder);
    QCOMPARE(tree.count(), 8);
    for (int position = 1; position <= tree.count(); ++position) {
        QCOMPARE(tree.keyAt(position), kSampleOrder[position - 1]);
        QCOMPARE(tree.position(kSampleOrder[position - 1]), position);
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.keyAt(0));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.keyAt(9));
    // Keys are found without regard to letter case, and keep their own spelling.
    QVERIFY(tree.contains("G1"));
    QCOMPARE(tree.text("S1"), QString("S1"));
    QCOMPARE(tree.parentKey("U1"), QString("s1"));
    QVERIFY(!tree.contains("x"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.text("x"));
}

void TestTreeView::links_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("firstChild");
    QTest::addColumn<QString>("nextSibling");
    QTest::addColumn<QString>("lastSibling");
    QTest::addColumn<QStringList>("children");

    QTest::newRow("first root") << "g1"
                                << ""
                                << "s1"
                                << "g2"
                                << "g3" << QStringList{"s1", "s2"};
    QTest::newRow("last root") << "g3"
                               << ""
                               << ""
                               << ""
                               << "g3" << QStringList{};
    QTest::newRow("child with children") << "s1"
                                         << "g1"
                                         << "u1"
                                         << "s2"
                                         << "s2" << QStringList{"u1", "u2"};
    QTest::newRow("last child") << "s2"
                                << "g1"
                                << ""
                                << ""
                                << "s2" << QStringList{};
    QTest::newRow("only child") << "s3"
                                << "g2"
                                << ""
                                << ""
                                << "s3" << QStringList{};
    QTest::newRow("grandchild") << "u1"
                                << "s1"
                                << ""
                                << "u2"
                                << "u2" << QStringList{};
}

void TestTreeView::links() {
    QFETCH(QString, key);
    TreeView tree;
    buildSample(tree);
    QTEST(tree.parentKey(key), "parent");
    QTEST(tree.firstChildKey(key), "firstChild");
    QTEST(tree.nextSiblingKey(key), "nextSibling");
    QTEST(tree.lastSiblingKey(key), "lastSibling");
    QTEST(tree.childKeys(key), "children");
    QFETCH(QStringList, children);
    QCOMPARE(tree.childCount(key), children.size());
    QCOMPARE(tree.lastChildKey(key), children.isEmpty() ? QString() : children.last());
}

void TestTreeView::refusedAdditions_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("key");
    QTest::newRow("key of a root") << ""
                                   << "g2";
    QTest::newRow("key of a child, as a root") << ""
                                               << "u1";
    QTest::newRow("key of a child, under another node") << "g3"
                                                        << "s1";
    QTest::newRow("key in other letter case") << "g1"
                                              << "S2";
    QTest::newRow("parent not in the tree") << "nope"
                                            << "new";
    QTest::newRow("empty key") << "g1"
                               << "";
}

// A refused node leaves the tree as it was; tryAdd says so instead of throwing.
void TestTreeView::refusedAdditions() {
    QFETCH(QString, parent);
    QFETCH(QString, key);
    TreeView tree;
    buildSample(tree);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.add(parent, key, "new text"));
    QVERIFY(!tree.tryAdd(parent, key, "new text"));
    QCOMPARE(tree.keys(), kSampleOrder);
    if (tree.contains(key))
        QVERIFY(tree.text(key) != "new text");
}

void TestTreeView::removal_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("node with a subtree") << "s1" << QStringList{"g1", "g2", "s2", "s3", "g3"};
    QTest::newRow("root with everything below") << "g1" << QStringList{"g2", "s3", "g3"};
    QTest::newRow("leaf") << "u1" << QStringList{"g1", "s1", "g2", "s2", "s3", "u2", "g3"};
    QTest::newRow("last node") << "g3" << QStringList{"g1", "s1", "g2", "u1", "s2", "s3", "u2"};
}

void TestTreeView::removal() {
    QFETCH(QString, removed);
    QFETCH(QStringList, left);
    TreeView tree;
    buildSample(tree);
    tree.remove(removed);
    QCOMPARE(tree.keys(), left);
    for (int position = 1; position <= tree.count(); ++position)
        QCOMPARE(tree.keyAt(position), left[position - 1]);
    for (const QString& key : kSampleOrder)
        QCOMPARE(tree.contains(key), left.contains(key));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.remove(removed));

    // The key is free again; the node comes back last.
    tree.addRoot(removed, "again");
    QCOMPARE(tree.keyAt(tree.count()), removed);
    QCOMPARE(tree.rootKeys().last(), removed);
}

void TestTreeView::removalAndSelection_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("the selected node") << "s2"
                                       << "s2"
                                       << "";
    QTest::newRow("an ancestor of the selected node") << "u2"
                                                      << "g1"
                                                      << "";
    QTest::newRow("the sibling before the selected node") << "s2"
                                                          << "s1"
                                                          << "s2";
    QTest::newRow("another root") << "u1"
                                  << "g3"
                                  << "u1";
    QTest::newRow("nothing selected") << ""
                                      << "g2"
                                      << "";
}

// Qt would select a neighbour of a removed selected node; the tree selects nothing then.
void TestTreeView::removalAndSelection() {
    QFETCH(QString, selected);
    QFETCH(QString, removed);
    QFETCH(QString, selectedAfter);
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    if (!selected.isEmpty())
        tree.setSelectedKey(selected);
    QCOMPARE(tree.selectedKey(), selected);
    EventLog log(tree);
    tree.remove(removed);
    QCOMPARE(tree.selectedKey(), selectedAfter);
    QVERIFY(log.events.isEmpty());
}

void TestTreeView::removingManyAtOnce_data() {
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("leaves of two parents")
        << QStringList{"u2", "s3", "u1"} << "s2" << QStringList{"g1", "s1", "g2", "s2", "g3"} << "s2";
    QTest::newRow("a node and one below it")
        << QStringList{"u1", "s1"} << "u2" << QStringList{"g1", "g2", "s2", "s3", "g3"} << "";
    QTest::newRow("roots") << QStringList{"g3", "g1"} << "" << QStringList{"g2", "s3"} << "";
    QTest::newRow("nothing") << QStringList{} << "s3" << kSampleOrder << "s3";
}

// Removing several nodes at once leaves the tree as removing them one by one does: the order, the
// links, the check marks and the expanded nodes of what stays, and the selection.
void TestTreeView::removingManyAtOnce() {
    QFETCH(QStringList, removed);
    QFETCH(QString, selected);
    QFETCH(QStringList, left);
    QFETCH(QString, selectedAfter);
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    tree.setChecked("s2", true);
    tree.setChecked("u2", true);
    if (!selected.isEmpty())
        tree.setSelectedKey(selected);
    EventLog log(tree);

    tree.remove(removed);
    QCOMPARE(tree.keys(), left);
    QCOMPARE(tree.selectedKey(), selectedAfter);
    QVERIFY(log.events.isEmpty());
    for (const QString& key : kSampleOrder) {
        QCOMPARE(tree.contains(key), left.contains(key));
        if (!tree.contains(key))
            continue;
        QCOMPARE(tree.isChecked(key), key == "s2" || key == "u2");
        if (tree.childCount(key) > 0)
            QVERIFY2(tree.isExpanded(key), qPrintable(key));
    }
    if (tree.contains("s1")) {
        QStringList children{"u1", "u2"};
        for (const QString& key : removed)
            children.removeAll(key);
        QCOMPARE(tree.childKeys("s1"), children);
    }
    if (tree.contains("g1"))
        QCOMPARE(tree.parentKey("s2"), QString("g1"));

    // A key that is not there changes nothing.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.remove(QStringList{left.value(0, "g1"), "nope"}));
    QCOMPARE(tree.keys(), left);
}

void TestTreeView::codeChangesFireNothing() {
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    EventLog log(tree);
    tree.setChecked("s1", true);
    tree.setChecked("u2", true);
    tree.setChecked("s1", false);
    tree.setText("g2", "renamed");
    tree.setSelectedKey("u1");
    tree.setExpanded("g1", false);
    tree.sortChildren("g1");
    tree.clearSelection();
    QVERIFY(!tree.isChecked("s1"));
    QVERIFY(tree.isChecked("u2"));
    QCOMPARE(tree.text("g2"), QString("renamed"));
    QCOMPARE(tree.selectedKey(), QString());
    QVERIFY(log.events.isEmpty());
}

// A click on the box toggles the mark (the handler sees the new one), selects nothing and is no
// node click.
void TestTreeView::userClickOnBoxTogglesAndReportsCheck() {
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    tree.setChecked("u1", true);
    EventLog log(tree);

    const QRect box = tree.checkBoxRect("s1");
    QVERIFY(box.isValid());
    QVERIFY(tree.nodeRect("s1").contains(box.center()));
    input::clickAt(tree.viewport(), box.center());
    input::clickAt(tree.viewport(), tree.checkBoxRect("u1").center());
    input::clickAt(tree.viewport(), box.center());
    QCOMPARE(log.events, (QStringList{"check s1 on", "check u1 off", "check s1 off"}));
    QCOMPARE(tree.selectedKey(), QString());
    // The parent and the children keep their marks: spreading a mark is the caller's business.
    QVERIFY(!tree.isChecked("g1"));
    QVERIFY(!tree.isChecked("u2"));
}

// Marks set while the drawing is off or under a closed node (laid out once, later) are the
// marks the view shows and the boxes a click then finds at their places.
void TestTreeView::marksSetOutOfSightShowWhenOpened() {
    TreeView tree;
    buildSample(tree);
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setExpanded("g1", true); // s1 and s2 in sight, u1 and u2 under the closed s1
    tree.setChecked("u1", true);
    tree.setChecked("u2", true);
    {
        ui::TreeUpdate update(tree);
        tree.setChecked("s2", true);
        tree.setChecked("u2", false);
    }
    tree.setExpanded("s1", true);
    const auto shown = [&tree](const QString& key) {
        const QModelIndex index = tree.view()->indexAt(tree.nodeRect(key).center());
        return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    for (const QString& key : QStringList{"g1", "s1", "u1", "u2", "s2"})
        QCOMPARE(shown(key), tree.isChecked(key));
    QVERIFY(tree.isChecked("u1") && tree.isChecked("s2") && !tree.isChecked("u2"));
    EventLog log(tree);
    input::clickAt(tree.viewport(), tree.checkBoxRect("u2").center());
    QCOMPARE(log.events, (QStringList{"check u2 on"}));
    QVERIFY(shown("u2"));
}

void TestTreeView::userClickOnNodeSelectsAndReportsClick() {
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    EventLog log(tree);

    const QRect node = tree.nodeRect("u2");
    const QPoint onText(tree.checkBoxRect("u2").right() + 12, node.center().y());
    input::clickAt(tree.viewport(), onText);
    QCOMPARE(log.events, (QStringList{"node u2 selected=u2", "click"}));
    QVERIFY(!tree.isChecked("u2"));

    // Below the last node: a click on the tree, on no node.
    log.events.clear();
    input::clickAt(tree.viewport(), QPoint(node.center().x(), tree.viewport()->height() - 3));
    QCOMPARE(log.events, QStringList{"click"});
}

void TestTreeView::spaceKeyTogglesTheSelectedNode() {
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    tree.setSelectedKey("s3");
    EventLog log(tree);
    input::focus(tree.view());
    input::click(Qt::Key_Space);
    QCOMPARE(log.events, QStringList{"check s3 on"});
    QVERIFY(tree.isChecked("s3"));
}

void TestTreeView::keyReleaseIsReported() {
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    tree.setSelectedKey("g1");
    QSignalSpy keyUp(&tree, &TreeView::keyUp);
    input::focus(tree.view());
    input::click(Qt::Key_Down);
    QCOMPARE(keyUp.count(), 1);
    QCOMPARE(keyUp.at(0).at(0).toInt(), int(Qt::Key_Down));
    QCOMPARE(tree.selectedKey(), QString("s1"));
}

void TestTreeView::focusDoesNotSelect() {
    TreeView tree;
    buildSample(tree);
    showAndExpand(tree);
    input::focus(tree.view());
    QCOMPARE(tree.selectedKey(), QString());
    QVERIFY(!tree.view()->currentIndex().isValid());
}

// Only the children of the node move; what hangs below them moves with them, keeping marks and
// expansion; the collection's order is untouched.
void TestTreeView::sortChildrenSortsOneLevel() {
    TreeView tree;
    tree.addRoot("r", "r");
    tree.add("r", "k1", "zsák");
    tree.add("r", "k2", "Cukor");
    tree.add("r", "k3", "csak");
    tree.add("r", "k4", "cukor");
    tree.add("r", "k5", "ablak");
    tree.add("k1", "k1b", "b");
    tree.add("k1", "k1a", "a");
    tree.addRoot("q", "a root sorting first");
    tree.setExpanded("k1", true);
    tree.setChecked("k1a", true);
    const QStringList order = tree.keys();

    tree.sortChildren("r");
    QCOMPARE(tree.childKeys("r"), (QStringList{"k5", "k2", "k4", "k3", "k1"}));
    QCOMPARE(tree.childKeys("k1"), (QStringList{"k1b", "k1a"}));
    QCOMPARE(tree.rootKeys(), (QStringList{"r", "q"}));
    QCOMPARE(tree.keys(), order);
    QVERIFY(tree.isExpanded("k1"));
    QVERIFY(tree.isChecked("k1a"));
    QCOMPARE(tree.nextSiblingKey("k4"), QString("k3"));
    QCOMPARE(tree.lastSiblingKey("k5"), QString("k1"));
    QCOMPARE(tree.parentKey("k1a"), QString("k1"));
}

// Children in any order end in the stable order of their texts (letter case ignored, so that "b"
// and "B" are equal and keep their places), whether named by key or by position, and a node named
// twice is sorted once: children standing in falling order, with or without equal texts among
// them, rising, mixed, two, one.
void TestTreeView::sortingKeepsEqualTextsInPlace_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("sorted"); // the children's keys (k + their place before)
    QTest::addColumn<bool>("byPosition");
    QTest::addColumn<bool>("namedTwice");

    const QStringList falling{"d", "c", "b", "a"};
    const QStringList fallingSorted{"k3", "k2", "k1", "k0"};
    QTest::newRow("falling") << falling << fallingSorted << false << false;
    QTest::newRow("falling, by position") << falling << fallingSorted << true << false;
    QTest::newRow("falling, named twice") << falling << fallingSorted << false << true;
    QTest::newRow("falling, by position, named twice") << falling << fallingSorted << true << true;
    QTest::newRow("falling with equal texts")
        << QStringList{"c", "b", "B", "a"} << QStringList{"k3", "k1", "k2", "k0"} << false << false;
    QTest::newRow("falling, then equal at the end")
        << QStringList{"c", "b", "a", "A"} << QStringList{"k2", "k3", "k1", "k0"} << true << true;
    QTest::newRow("rising with equal texts")
        << QStringList{"a", "B", "b", "c"} << QStringList{"k0", "k1", "k2", "k3"} << false << true;
    QTest::newRow("falling but for the last")
        << QStringList{"c", "b", "a", "d"} << QStringList{"k2", "k1", "k0", "k3"} << true << false;
    QTest::newRow("two falling") << QStringList{"b", "a"} << QStringList{"k1", "k0"} << false << true;
    QTest::newRow("two equal") << QStringList{"A", "a"} << QStringList{"k0", "k1"} << true << true;
    QTest::newRow("one") << QStringList{"a"} << QStringList{"k0"} << false << false;
}

void TestTreeView::sortingKeepsEqualTextsInPlace() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, sorted);
    QFETCH(bool, byPosition);
    QFETCH(bool, namedTwice);
    TreeView tree;
    tree.addRoot("first", "first");
    tree.addRoot("r", "r");
    for (qsizetype i = 0; i < texts.size(); ++i)
        tree.add("r", QStringLiteral("k%1").arg(i), texts[i]);
    tree.add("k0", "below", "below");
    const QStringList order = tree.keys();

    if (byPosition)
        tree.sortChildrenAt(namedTwice ? std::vector<int>{2, 1, 2} : std::vector<int>{2});
    else
        tree.sortChildren(namedTwice ? QStringList{"r", "first", "r"} : QStringList{"r"});
    QCOMPARE(tree.childKeys("r"), sorted);
    QCOMPARE(tree.keys(), order);
    QCOMPARE(tree.parentKey("below"), QString("k0"));
    QCOMPARE(tree.nextSiblingKey(sorted.first()), sorted.size() > 1 ? sorted[1] : QString());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tree.sortChildrenAt({tree.count() + 1}));
}

// The states read in one pass say of every node what the look-ups by key say, before and after
// removals, a sort and changed marks; a missing parent reads as 0, and position i + 1 is entry i.
void TestTreeView::nodeStatesReadTheCollection() {
    TreeView tree;
    buildSample(tree);
    tree.setChecked("s1", true);
    tree.setChecked("g3", true);
    const auto agree = [&tree] {
        const std::vector<ui::TreeNodeState> states = tree.nodeStates();
        QCOMPARE(static_cast<int>(states.size()), tree.count());
        for (int position = 1; position <= tree.count(); ++position) {
            const ui::TreeNodeState& state = states[static_cast<size_t>(position - 1)];
            const QString key = tree.keyAt(position);
            QCOMPARE(state.key, key);
            QCOMPARE(state.text, tree.text(key));
            const QString parent = tree.parentKey(key);
            QCOMPARE(state.parent, parent.isEmpty() ? 0 : tree.position(parent));
            QCOMPARE(state.childCount, tree.childCount(key));
            QCOMPARE(state.checked, tree.isChecked(key));
        }
    };
    agree();
    const std::vector<ui::TreeNodeState> first = tree.nodeStates();
    QCOMPARE(first[3].key, QString("u1"));
    QCOMPARE(first[3].parent, 2);
    QCOMPARE(first[1].childCount, 2);
    QVERIFY(first[1].checked);
    tree.remove(QStringList{"u1", "g2"});
    tree.setChecked("s1", false);
    tree.setChecked("u2", true);
    tree.add("g3", "s9", "A");
    tree.sortChildren(QStringList{"g1", "g3"});
    agree();
    tree.clear();
    QVERIFY(tree.nodeStates().empty());
}

// A root is expanded as soon as it is added, before it has children (the steps fill it so), and
// stays so when children come; new nodes are collapsed and unchecked. The tree need not be shown.
void TestTreeView::expandedFlag() {
    TreeView tree;
    tree.beginUpdate();
    tree.addRoot("g", "g");
    tree.setExpanded("g", true);
    QVERIFY(tree.isExpanded("g"));
    tree.add("g", "s", "s");
    tree.add("s", "t", "t");
    tree.endUpdate();
    QVERIFY(tree.isExpanded("g"));
    QVERIFY(!tree.isExpanded("s"));
    QVERIFY(!tree.isChecked("s"));
    tree.setExpanded("g", false);
    QVERIFY(!tree.isExpanded("g"));

    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setExpanded("s", true);
    QVERIFY(tree.isExpanded("s"));
    tree.remove("s");
    tree.add("g", "s", "s");
    QVERIFY(!tree.isExpanded("s"));
}

namespace {

// A tree's whole shape, to compare a fill at once with adding one node at a time.
QStringList shape(const TreeView& tree) {
    QStringList lines;
    for (const QString& key : tree.keys())
        lines << QStringLiteral("%1 '%2' under '%3' children [%4] %5 %6")
                     .arg(key, tree.text(key), tree.parentKey(key), tree.childKeys(key).join(u','),
                          tree.isExpanded(key) ? "open" : "closed", tree.isChecked(key) ? "on" : "off");
    return lines;
}

} // namespace

void TestTreeView::fillingManyAtOnce_data() {
    QTest::addColumn<QStringList>("before"); // "parent/key" added one at a time first
    QTest::addColumn<QStringList>("nodes");  // "parent/key" filled at once; a trailing "+" expands
    QTest::addColumn<QStringList>("added");  // the nodes tryAdd() takes, in the order given

    QTest::newRow("new tree") << QStringList{}
                              << QStringList{"/g1+", "g1/s1", "/g2", "s1/u1+", "g1/s2", "g2/s3", "s1/u2", "/g3"}
                              << kSampleOrder;
    QTest::newRow("under nodes already there")
        << QStringList{"/g1", "g1/s1", "/g2"} << QStringList{"s1/u1", "g1/s2+", "g2/s3", "s1/u2", "/g3+", "g3/s4+"}
        << QStringList{"u1", "s2", "s3", "u2", "g3", "s4"};
    // Skipped as tryAdd skips them: an empty key, a key there already (in any case, in the tree
    // or earlier in the list), a parent that comes only later or never.
    QTest::newRow("refused nodes are skipped")
        << QStringList{"/g1"}
        << QStringList{"g1/", "/G1", "g1/s1", "g1/S1", "s2/u1", "/s2", "x/u2", "s2/u3", "S2/u4"}
        << QStringList{"s1", "s2", "u3", "u4"};
}

void TestTreeView::fillingManyAtOnce() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, added);

    TreeView atOnce, oneByOne;
    for (TreeView* tree : {&atOnce, &oneByOne})
        for (const QString& node : before)
            tree->add(node.section(u'/', 0, 0), node.section(u'/', 1), node.section(u'/', 1).toUpper());
    std::vector<ui::TreeNode> fill;
    QStringList taken;
    for (QString node : nodes) {
        const bool expand = node.endsWith(u'+');
        node.remove(u'+');
        const QString parent = node.section(u'/', 0, 0), key = node.section(u'/', 1);
        fill.push_back({parent, key, key.toUpper(), expand});
        if (oneByOne.tryAdd(parent, key, key.toUpper())) {
            taken << key;
            if (expand)
                oneByOne.setExpanded(key, true);
        }
    }
    QCOMPARE(taken, added);
    QSignalSpy checks(&atOnce, &TreeView::nodeCheck);
    QCOMPARE(atOnce.addNodes(fill), static_cast<int>(added.size()));
    QCOMPARE(shape(atOnce), shape(oneByOne));
    QCOMPARE(checks.count(), 0);
    // Positions follow the order of addition, and the widget holds the same nodes.
    for (int position = 1; position <= atOnce.count(); ++position)
        QCOMPARE(atOnce.position(atOnce.keyAt(position)), position);
    QCOMPARE(atOnce.view()->model()->rowCount(), atOnce.rootKeys().size());
}

void TestTreeView::filledNodesReportTheUsersChecks() {
    TreeView tree;
    tree.addNodes({{"", "g1", "G1", true}, {"g1", "s1", "S1", false}, {"g1", "s2", "S2", false}});
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    EventLog log(tree);
    tree.setChecked("s1", true); // code: no event
    input::clickAt(tree.viewport(), tree.checkBoxRect("s2").center());
    input::clickAt(tree.viewport(), tree.checkBoxRect("s1").center());
    QCOMPARE(log.events, (QStringList{"check s2 on", "check s1 off"}));
    // A tree without check boxes fills nodes without them.
    TreeView plain;
    plain.setCheckBoxes(false);
    plain.addNodes({{"", "g", "G", false}});
    QVERIFY(!(plain.view()->model()->index(0, 0).flags() & Qt::ItemIsUserCheckable));
}

// Thousands of keys, many of them alike but for their last characters and letter case, found
// (in any letter case) or not found after filling, removing one at a time, removing many at
// once and adding again.
void TestTreeView::keysStayFoundThroughManyChanges() {
    TreeView tree;
    std::vector<ui::TreeNode> fill;
    QStringList keys;
    for (int g = 0; g < 30; ++g) {
        const QString group = QStringLiteral("Grp%1").arg(g);
        fill.push_back({QString(), group, group, g % 2 == 0});
        keys << group;
        for (int e = 0; e < 100; ++e) {
            const QString key = QStringLiteral("s_Elem%1x").arg(g * 100 + e, 5, 10, QChar('0'));
            fill.push_back({group, key, key, false});
            keys << key;
        }
    }
    QCOMPARE(tree.addNodes(fill), static_cast<int>(keys.size()));

    QSet<QString> gone;
    for (int i = 1; i < keys.size(); i += 7) {
        if (keys[i].startsWith("Grp") || gone.contains(keys[i]))
            continue;
        tree.remove(keys[i].toUpper());
        gone.insert(keys[i]);
    }
    QStringList many;
    for (int i = 3; i < keys.size(); i += 5)
        if (!keys[i].startsWith("Grp") && !gone.contains(keys[i]))
            many << keys[i];
    many << QStringLiteral("grp29"); // a whole group with what is below it
    tree.remove(many);
    for (const QString& key : keys)
        if (many.contains(key) || key == QStringLiteral("Grp29") || key.startsWith(QStringLiteral("s_Elem029")))
            gone.insert(key);
    for (const QString& key : keys) {
        QCOMPARE(tree.contains(key), !gone.contains(key));
        QCOMPARE(tree.contains(key.toLower()), !gone.contains(key));
        QCOMPARE(tree.contains(key.toUpper()), !gone.contains(key));
    }
    QCOMPARE(tree.count(), static_cast<int>(keys.size() - gone.size()));

    // A removed key can come back; one that is there cannot come twice, in any letter case.
    const QString back = keys[1];
    QVERIFY(gone.contains(back));
    QVERIFY(tree.tryAdd(QString(), back, QStringLiteral("back")));
    QVERIFY(tree.contains(back.toLower()));
    QVERIFY(!tree.tryAdd(QString(), QStringLiteral("GRP0"), QStringLiteral("again")));
    QVERIFY(!tree.tryAdd(QString(), back.toUpper(), QStringLiteral("again")));
    tree.clear();
    for (const QString& key : keys)
        QVERIFY(!tree.contains(key));
    QVERIFY(tree.tryAdd(QString(), keys[0], keys[0]));
}

// The texts the view draws and finds are the nodes' texts, after a fill and after a change.
void TestTreeView::viewShowsTheNodesTexts() {
    TreeView tree;
    tree.addNodes({{"", "g1", "Group one", true}, {"g1", "s1", "Element", false}});
    QTreeView* view = tree.view();
    const QModelIndex first = view->model()->index(0, 0);
    QCOMPARE(first.data().toString(), QString("Group one"));
    QCOMPARE(view->model()->index(0, 0, first).data().toString(), QString("Element"));
    QCOMPARE(view->model()->data(first, Qt::DisplayRole).toString(), QString("Group one"));
    QSignalSpy changes(view->model(), &QAbstractItemModel::dataChanged);
    tree.setText("g1", "Renamed");
    QCOMPARE(view->model()->data(first, Qt::DisplayRole).toString(), QString("Renamed"));
    QCOMPARE(changes.count(), 1);
    tree.setText("g1", "Renamed"); // the same text: no change to draw
    QCOMPARE(changes.count(), 1);
    QCOMPARE(view->model()
                 ->match(first, Qt::DisplayRole, QString("Element"), -1, Qt::MatchExactly | Qt::MatchRecursive)
                 .size(),
             1);
    QCOMPARE(tree.text("s1"), QString("Element"));
}

// What the view is shown of the nodes keeps the rules every Qt view relies on (parents and rows
// agree, changes announced as they happen) through fills, removals one and many at a time,
// sorting, marks and clearing, with the view shown and nodes open.
void TestTreeView::viewsModelKeepsQtsRules() {
    TreeView tree;
    QAbstractItemModelTester tester(tree.view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    buildSample(tree);
    showAndExpand(tree);
    tree.addNodes({{"g3", "s4", "zeta", true}, {"s4", "u4", "b", false}, {"s4", "u5", "a", false}, {"", "g4", "G4", true}});
    tree.setSelectedKey("u5");
    tree.sortChildren(QStringList{"s4", "g1"});
    QCOMPARE(tree.childKeys("s4"), (QStringList{"u5", "u4"}));
    QCOMPARE(tree.selectedKey(), QString("u5"));
    tree.setChecked("u4", true);
    tree.setText("u4", "c");
    tree.remove("u1");
    tree.remove(QStringList{"s2", "g2", "u4"});
    QCOMPARE(tree.keys(), (QStringList{"g1", "s1", "u2", "g3", "s4", "u5", "g4"}));
    QCOMPARE(tree.selectedKey(), QString("u5"));
    QVERIFY(tree.isExpanded("s4"));
    QCOMPARE(tree.view()->model()->rowCount(tree.view()->model()->index(0, 0)), 1);
    tree.clear();
    QCOMPARE(tree.view()->model()->rowCount(), 0);
    tree.addRoot("g1", "again");
    QCOMPARE(tree.view()->model()->index(0, 0).data().toString(), QString("again"));
}

QTEST_MAIN(TestTreeView)
#include "tst_treeview.moc"
