/*
 * Builds small trees of keyed nodes in a TreeView, runs the tree helpers on them and compares
 * keys, marks, parents and expansion with what a table row expects. A key is a level prefix (g_,
 * s_, t_, u_) plus a dotted path, so the keys alone show the shape of the tree. A slot ending in
 * _data fills the rows, and Qt Test runs the slot it belongs to once per row, with trees made
 * afresh. Two slots share their name with a helper, so helpers are called with a leading ::, which
 * skips the class scope. A TreeFill gets finish() before its tree is read.
 */
#include "UserInput.h"
#include "functional/TreeHelpers.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"

#include <QSignalSpy>
#include <QTest>

using ui::ListBox;
using ui::TreeView;

namespace {

// Builds the user-need tree the way the user-need step loads it: a root per group (expanded), then
// service, topic and need, each added once.
void buildUserNeedTree(TreeView& tree, const QStringList& userNeedIDs) {
    for (const QString& id : userNeedIDs) {
        // "a.b.c.1" becomes g_a, s_a.b, t_a.b.c and u_a.b.c.1. An id needs at least three parts
        // here, because p[1] and p[2] are read without a length check.
        const QStringList p = id.split(u'.');
        const QString group = p[0], service = group + "." + p[1], topic = service + "." + p[2];
        // Parents go in before children, since a child names its parent by key. "a.b.c.1" and
        // "a.b.d.1" both ask for g_a and s_a.b; tryAdd lets the second request pass without a
        // second node.
        tree.tryAdd({}, "g_" + group, group);
        tree.setExpanded("g_" + group, true);
        tree.tryAdd("g_" + group, "s_" + service, service);
        tree.tryAdd("s_" + service, "t_" + topic, topic);
        tree.tryAdd("t_" + topic, "u_" + id, id);
    }
}

// The ids branch at each level: two needs in topic a.b.c, a second topic in service a.b, a second
// service in group a, and a second group x that work on g_a must leave alone.
const QStringList kNeeds{"a.b.c.1", "a.b.c.2", "a.b.d.1", "a.e.f.1", "x.y.z.1"};

QStringList checkedKeys(const TreeView& tree) {
    QStringList out;
    // The result follows the order of keys(), which is the order the nodes were added in, so
    // expected lists must be written in that order too.
    for (const QString& key : tree.keys())
        if (tree.isChecked(key))
            out << key;
    return out;
}

} // namespace

class TestTreeHelpers : public QObject {
    Q_OBJECT

private slots:
    void setSubtreeChecked_data();
    void setSubtreeChecked();
    void checkingByHandSpreadsDownOnly();
    void returnUserNeedToTree_data();
    void returnUserNeedToTree();
    void returnManyUserNeedsAsOneByOne_data();
    void returnManyUserNeedsAsOneByOne();
    void leavesOfAFillEndAsAdded_data();
    void leavesOfAFillEndAsAdded();
};

void TestTreeHelpers::setSubtreeChecked_data() {
    QTest::addColumn<QStringList>("checkedBefore");
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("checkedAfter");

    const QStringList allOfA{"s_a.b",     "t_a.b.c", "u_a.b.c.1", "u_a.b.c.2", "t_a.b.d",
                             "u_a.b.d.1", "s_a.e",   "t_a.e.f",   "u_a.e.f.1"};
    QTest::newRow("a group checks everything below it, not itself")
        << QStringList{} << "g_a" << true << true << allOfA;
    // g_a stands first because it was added before its descendants; the comparison is by position,
    // not as a set.
    QStringList afterTopic = QStringList{"g_a"} + allOfA;
    afterTopic.removeAll("t_a.b.c"); // the user has just unchecked it
    QStringList expectedTopic = afterTopic;
    expectedTopic.removeAll("u_a.b.c.1");
    expectedTopic.removeAll("u_a.b.c.2");
    QTest::newRow("unchecking a topic unchecks only its needs")
        << afterTopic << "t_a.b.c" << false << true << expectedTopic;
    QTest::newRow("without recursion only the direct children")
        << QStringList{} << "g_a" << true << false << QStringList{"s_a.b", "s_a.e"};
    QTest::newRow("a node without children changes nothing")
        << QStringList{"t_a.b.d"} << "u_a.b.c.1" << true << true << QStringList{"t_a.b.d"};
    // Unchecking g_a clears s_a.b, t_a.b.c and u_a.b.c.1 below it, but the mark of g_a itself
    // stays for the caller to decide.
    QTest::newRow("the node keeps its own mark") << QStringList{"g_a", "s_a.b", "t_a.b.c", "u_a.b.c.1"}
                                                 << "g_a" << false << true << QStringList{"g_a"};
    QTest::newRow("parent and other branches untouched")
        << QStringList{"g_a", "u_a.b.d.1", "u_a.e.f.1", "u_x.y.z.1"} << "s_a.b" << false << true
        << QStringList{"g_a", "u_a.e.f.1", "u_x.y.z.1"};
}

void TestTreeHelpers::setSubtreeChecked() {
    QFETCH(QStringList, checkedBefore);
    QFETCH(QString, node);
    QFETCH(bool, checked);
    QFETCH(bool, recursive);
    TreeView tree;
    buildUserNeedTree(tree, kNeeds);
    for (const QString& key : checkedBefore)
        tree.setChecked(key, true);
    // The spy is attached after the marks are set up, so it counts just the signals sent during
    // the helper's run.
    QSignalSpy checks(&tree, &TreeView::nodeCheck);

    ::setSubtreeChecked(tree, node, checked, recursive);
    QTEST(checkedKeys(tree), "checkedAfter");
    // Marks spread by code must not raise nodeCheck. A handler on that signal calls the same
    // helper, so it would otherwise be entered again for each node that was changed.
    QCOMPARE(checks.count(), 0);
}

// The steps' node-check handling as the user meets it: a click on a box spreads that mark to
// everything below and leaves the nodes above alone.
void TestTreeHelpers::checkingByHandSpreadsDownOnly() {
    TreeView tree;
    buildUserNeedTree(tree, kNeeds);
    // The builder expands groups alone. Opening the rest brings the topic and need rows into view,
    // so that their check boxes have a place that can be clicked.
    for (const QString& key : tree.keys())
        tree.setExpanded(key, true);
    // The handler reads the mark back from the tree, so it relies on the clicked node having its
    // new state by the time the signal arrives. That state is then copied downwards.
    QObject::connect(&tree, &TreeView::nodeCheck, [&tree](const QString& key) {
        ::setSubtreeChecked(tree, key, tree.isChecked(key), true);
    });
    tree.resize(300, 400);
    tree.show();
    // Clicks go to positions in the viewport, so the window has to be on screen before any
    // rectangle is asked for.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    input::clickAt(tree.viewport(), tree.checkBoxRect("g_a").center());
    QCOMPARE(checkedKeys(tree), (QStringList{"g_a", "s_a.b", "t_a.b.c", "u_a.b.c.1", "u_a.b.c.2", "t_a.b.d",
                                             "u_a.b.d.1", "s_a.e", "t_a.e.f", "u_a.e.f.1"}));
    // The topic was checked by the click on g_a, so this click unchecks it together with its two
    // needs. Service and group above keep their marks although part of their branch is now empty.
    input::clickAt(tree.viewport(), tree.checkBoxRect("t_a.b.c").center());
    QCOMPARE(checkedKeys(tree),
             (QStringList{"g_a", "s_a.b", "t_a.b.d", "u_a.b.d.1", "s_a.e", "t_a.e.f", "u_a.e.f.1"}));
    // Checking one need does not check its topic again: nothing travels upwards in either
    // direction.
    input::clickAt(tree.viewport(), tree.checkBoxRect("u_a.b.c.2").center());
    QVERIFY(tree.isChecked("u_a.b.c.2"));
    QVERIFY(!tree.isChecked("t_a.b.c"));
}

void TestTreeHelpers::returnUserNeedToTree_data() {
    QTest::addColumn<QStringList>("needsInTree");
    QTest::addColumn<QStringList>("removedFirst");
    QTest::addColumn<QString>("userNeedID");
    QTest::addColumn<QStringList>("newKeys"); // added, in this order, at the end of the collection
    QTest::addColumn<QString>("needParent");  // "" when the need gets no node

    // Removing g_a takes its whole branch along, so all three parents must be made anew. Just the
    // returned need comes back under them; a.b.c.1 stays away.
    QTest::newRow("whole group gone: group, service and topic come back")
        << QStringList{"a.b.c.1", "x.y.z.1"} << QStringList{"g_a"} << "a.b.c.2"
        << QStringList{"g_a", "s_a.b", "t_a.b.c", "u_a.b.c.2"} << "t_a.b.c";
    QTest::newRow("topic gone, service there")
        << QStringList{"a.b.c.1", "a.b.d.1"} << QStringList{"t_a.b.c"} << "a.b.c.2"
        << QStringList{"t_a.b.c", "u_a.b.c.2"} << "t_a.b.c";
    QTest::newRow("topic there: only the need, as its last child")
        << QStringList{"a.b.c.1", "a.b.c.3"} << QStringList{} << "a.b.c.2" << QStringList{"u_a.b.c.2"}
        << "t_a.b.c";
    // No node is added, yet the need still has to leave the list.
    QTest::newRow("need node already there")
        << QStringList{"a.b.c.1"} << QStringList{} << "a.b.c.1" << QStringList{} << "t_a.b.c";
    // The topic is found from the first three parts of the id, so "a.b.c" and "a.b.c.d.e" both
    // land under t_a.b.c if it exists. Missing parents are made for ids of four parts alone, as
    // the rows further down show.
    QTest::newRow("three parts, topic there")
        << QStringList{"a.b.c.1"} << QStringList{} << "a.b.c" << QStringList{"u_a.b.c"} << "t_a.b.c";
    QTest::newRow("five parts, topic there")
        << QStringList{"a.b.c.1"} << QStringList{} << "a.b.c.d.e" << QStringList{"u_a.b.c.d.e"} << "t_a.b.c";
    QTest::newRow("five parts, group gone: no nodes")
        << QStringList{"x.y.z.1"} << QStringList{} << "a.b.c.d.e" << QStringList{} << "";
    QTest::newRow("three parts, topic gone: no nodes")
        << QStringList{"x.y.z.1"} << QStringList{} << "a.b.c" << QStringList{} << "";
    QTest::newRow("two parts: no nodes")
        << QStringList{"x.y.z.1"} << QStringList{} << "a.b" << QStringList{} << "";
    QTest::newRow("no dot at all: no nodes")
        << QStringList{"x.y.z.1"} << QStringList{} << "abc" << QStringList{} << "";
}

// The need leaves the list in every case; nodes already in the tree keep their place, check mark
// and expansion; recreated nodes come last, collapsed and unchecked.
void TestTreeHelpers::returnUserNeedToTree() {
    QFETCH(QStringList, needsInTree);
    QFETCH(QStringList, removedFirst);
    QFETCH(QString, userNeedID);
    QFETCH(QStringList, newKeys);
    QFETCH(QString, needParent);

    TreeView tree;
    buildUserNeedTree(tree, needsInTree);
    for (const QString& key : removedFirst)
        tree.remove(key);
    // Some state on the nodes that stay, to see that it is kept.
    const QStringList before = tree.keys();
    // Every second node gets a mark, at positions 0, 2, 4 and so on, so a helper that sets or
    // clears marks on existing nodes is caught either way.
    for (int i = 0; i < before.size(); i += 2)
        tree.setChecked(before[i], true);
    QHash<QString, bool> expandedBefore;
    for (const QString& key : before)
        expandedBefore[key] = tree.isExpanded(key);

    ListBox list;
    // The list keeps its items in sorted order, so "a.b.c.2" added first ends between "0.first"
    // and "zz.other". The position must therefore be looked up after all items are in.
    list.addItems({userNeedID, "zz.other", "0.first"});
    const int index = list.findText(userNeedID);

    ::returnUserNeedToTree(tree, list, userNeedID, index);
    QCOMPARE(list.itemTexts(), (QStringList{"0.first", "zz.other"}));
    // Comparing with before + newKeys checks two things at once: existing nodes keep their order,
    // and new ones come after them, parent before child.
    QCOMPARE(tree.keys(), before + newKeys);
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(tree.isChecked(before[i]), i % 2 == 0);
        QCOMPARE(tree.isExpanded(before[i]), expandedBefore[before[i]]);
    }
    for (const QString& key : newKeys) {
        QVERIFY(!tree.isChecked(key));
        QVERIFY(!tree.isExpanded(key));
        // mid(2) drops the level prefix: the node "s_a.b" shows "a.b".
        QCOMPARE(tree.text(key), key.mid(2));
    }
    const QString needKey = "u_" + userNeedID;
    if (needParent.isEmpty()) {
        QVERIFY(!tree.contains(needKey));
    } else {
        QCOMPARE(tree.parentKey(needKey), needParent);
        QCOMPARE(tree.lastChildKey(needParent), needKey);
    }
    // The first new key tells the highest level that was recreated. value(0) gives an empty string
    // for an empty list, so rows without new nodes skip both checks.
    if (newKeys.value(0) == "g_a")
        QCOMPARE(tree.rootKeys().last(), QString("g_a"));
    if (newKeys.value(0) == "t_a.b.c")
        QCOMPARE(tree.lastChildKey("s_a.b"), QString("t_a.b.c"));
}


// Many needs given back into one fill end as when each one goes back by itself, in the same order:
// runs of one topic, service or group, needs of other lengths between them, needs already there,
// letter case and empty parts.
void TestTreeHelpers::returnManyUserNeedsAsOneByOne_data() {
    QTest::addColumn<QStringList>("needsInTree");
    QTest::addColumn<QStringList>("removedFirst");
    QTest::addColumn<QStringList>("givenBack");

    QTest::newRow("runs of a topic, a service, a group")
        << kNeeds << QStringList{"g_a"} << QStringList{"a.b.c.3", "a.b.c.2", "a.b.c.1", "a.b.d.1",
                                                       "a.e.f.1", "a.e.g.1", "x.y.z.2", "b.b.c.1"};
    // The first need brings the topic back, which lets "a.b.c" and "a.b.c.d.e" find a parent
    // afterwards. "ab" gets no node and must not disturb the needs around it.
    QTest::newRow("other lengths between a topic's needs")
        << kNeeds << QStringList{"t_a.b.c"}
        << QStringList{"a.b.c.2", "a.b.c", "a.b.c.1", "a.b.c.d.e", "a.b.c.4", "ab", "a.b.c.5"};
    // "A.B.C.9" and "a.b.c.9" differ in case alone, and "a..f.1" has an empty service part. The
    // row names no expected tree; it demands that both ways treat such ids alike.
    QTest::newRow("needs there already, letter case, empty parts")
        << kNeeds << QStringList{"s_a.e"}
        << QStringList{"a.b.c.1", "A.B.C.9", "a.b.c.9", "a.e.f.1", "a..f.1", "a..f.2", ".b.c.1", "x.y.z.1"};
}

void TestTreeHelpers::returnManyUserNeedsAsOneByOne() {
    QFETCH(QStringList, needsInTree);
    QFETCH(QStringList, removedFirst);
    QFETCH(QStringList, givenBack);

    TreeView together, oneByOne;
    // Both trees start from the same nodes and the same removals, so a later difference can come
    // just from the way the needs were given back.
    for (TreeView* tree : {&together, &oneByOne}) {
        buildUserNeedTree(*tree, needsInTree);
        for (const QString& key : removedFirst)
            tree->remove(key);
    }
    TreeFill fill(together);
    ::returnUserNeedsToTree(fill, givenBack);
    fill.finish();
    TreeFill single(oneByOne);
    for (const QString& id : givenBack)
        ::returnUserNeedToTree(single, id);
    single.finish();

    // Equal key lists are checked first, so each key looked up below exists in both trees.
    QCOMPARE(together.keys(), oneByOne.keys());
    for (const QString& key : together.keys()) {
        QCOMPARE(together.parentKey(key), oneByOne.parentKey(key));
        QCOMPARE(together.text(key), oneByOne.text(key));
        QCOMPARE(together.isExpanded(key), oneByOne.isExpanded(key));
    }
}

// A fill that takes some of its nodes as leaves, without add()'s look-ups, ends with the tree the
// same fill makes taking every node through add(). Each step: "N" (add) or "L" (leaf), the
// parent's key ("-" for none) and the key, which is also the text.
void TestTreeHelpers::leavesOfAFillEndAsAdded_data() {
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("under a node of the tree and of the fill")
        << QStringList{"L s u1", "N g s2", "L s2 u2", "L s2 u3"};
    QTest::newRow("under no such node") << QStringList{"L x u1", "L - u2", "N g s2", "L s2 u3"};
    // The first leaf names s3 before s3 exists, the second one after. The fill must give the same
    // answer as add() at both moments.
    QTest::newRow("under a node that comes later") << QStringList{"L s3 u1", "N g s3", "L s3 u2"};
    QTest::newRow("a key the tree has, in another letter case") << QStringList{"L g S", "L s U0", "L s u5"};
    QTest::newRow("a key taken before in the fill") << QStringList{"L s u1", "L s U1", "N s u1", "L s u2"};
    QTest::newRow("an empty key") << QStringList{"L s ", "L s u1"};
}

void TestTreeHelpers::leavesOfAFillEndAsAdded() {
    QFETCH(QStringList, steps);
    TreeView leaves, added;
    // The starting nodes g, s and u0 are put in directly, outside a fill, so the steps meet nodes
    // the tree already had as well as nodes the fill has just taken.
    for (TreeView* tree : {&leaves, &added}) {
        tree->addRoot("g", "g");
        tree->add("g", "s", "s");
        tree->add("s", "u0", "u0");
    }
    TreeFill withLeaves(leaves), withAdd(added);
    for (const QString& step : steps) {
        // split() keeps empty parts, so "L s " still yields three, the last one an empty key.
        const QStringList part = step.split(u' ');
        const QString parent = part[1] == "-" ? QString() : part[1];
        if (part[0] == "L")
            withLeaves.addLeaf(parent, part[2], part[2]);
        else
            withLeaves.add(parent, part[2], part[2]);
        // The second fill takes add() for "L" steps too; it is the reference the leaf route is
        // measured against.
        withAdd.add(parent, part[2], part[2]);
    }
    withLeaves.finish();
    withAdd.finish();

    QCOMPARE(leaves.keys(), added.keys());
    for (const QString& key : added.keys()) {
        QCOMPARE(leaves.parentKey(key), added.parentKey(key));
        QCOMPARE(leaves.text(key), added.text(key));
        // Child lists are compared with their order, which parent keys alone would not show.
        QCOMPARE(leaves.childKeys(key), added.childKeys(key));
    }
}

// QTEST_MAIN supplies main(), so this source builds into a program of its own. The moc include is
// needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestTreeHelpers)
#include "tst_treehelpers.moc"
