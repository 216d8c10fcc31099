/*
 * Runs a sorted, multi-mark list box through its public calls and through simulated mouse and key
 * input, and compares texts, data, marks and the current item afterwards. Bulk adds are checked
 * against a second list filled one item at a time, so single adding defines the expected order,
 * including the order of equal texts. The rows of a data slot feed the test slot of the same name,
 * and each test builds its own lists, so no state passes between tests. A click log is usually
 * attached only after the setup, because setting the current index from code also fires clicked().
 */
#include "UserInput.h"
#include "platform/ui/ListBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <random>
#include <stdexcept>

using ui::ListBox;

namespace {

// The list's texts and, for each, whether it is marked ("*").
QStringList marksOf(const ListBox& list) {
    // The star goes in front of the text, so one comparison checks order and marks together.
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << (list.isSelected(i) ? QStringLiteral("*") : QString()) + list.itemText(i);
    return out;
}

// Adds through addItem, so the items end up in the list's order and not in the order given. Tests
// that address items by number pass texts already in order, or count on the sorted position.
void fill(ListBox& list, const QStringList& texts) {
    for (const QString& text : texts)
        list.addItem(text);
}

// Records what the list looked like each time clicked() fired: the handler must see the new state.
struct ClickLog {
    // The lambda keeps the address of this log and of the list, so the log must stay where it was
    // built and must not be copied or moved while the list can still fire. The connection has no
    // context object and lasts until the list is destroyed.
    explicit ClickLog(ListBox& list) {
        QObject::connect(&list, &ListBox::clicked, [this, &list] { indexes << list.listIndex(); });
    }
    // One entry for each firing: the size tells how often clicked() fired, and the values tell
    // which item was current at that moment, -1 for none.
    QList<int> indexes;
};

} // namespace

// Qt Test calls the private slots in the order of their declaration, and runs a slot ending in
// _data first to supply rows to its partner. A new test must be declared here to be run.
class TestListBox : public QObject {
    Q_OBJECT

private slots:
    void keepsItemsSorted_data();
    void keepsItemsSorted();
    void itemDataTravelsWithItsItem();
    void largeBulkFillIsSorted();
    void bulkFillOfOrderedStretches_data();
    void bulkFillOfOrderedStretches();
    void removingManyAtOnce();
    void takingItemsFromAnotherList();
    void bulkChangesKeepTheCurrentItemAndQtsRules();
    void marksAreDrawn();

    void userClickTogglesMarkAndMakesCurrent();
    void keyboardMovesCurrentAndSpaceToggles();
    void focusDoesNotPickACurrentItem();

    void codeSetCurrentRunsClickHandling_data();
    void codeSetCurrentRunsClickHandling();
    void invalidIndexThrowsAndFiresNothing();
    void marksFromCodeFireNothing();
    void removingAndAddingKeepTheCurrentItemRight_data();
    void removingAndAddingKeepTheCurrentItemRight();
    void clearEmptiesWithoutClick();

    void findText_data();
    void findText();
};

void TestListBox::keepsItemsSorted_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("sorted");

    // The four words starting with a differ only in case or length: "A" comes first as the shorter
    // text, and alma, Alma, ALMA keep the order they were added in.
    QTest::newRow("letter case ignored, equal texts in order of adding")
        << QStringList{"b", "alma", "Alma", "A", "ALMA"} << QStringList{"A", "alma", "Alma", "ALMA", "b"};
    // The pair cukor and csak decides here: letter by letter "cs" would come before "cu", but as a
    // letter of its own cs follows every word in plain c.
    QTest::newRow("cs and zs are letters after c and z")
        << QStringList{"csak", "dob", "cukor", "zsák", "zab", "Zebra"}
        << QStringList{"cukor", "csak", "dob", "zab", "Zebra", "zsák"};
    QTest::newRow("gy and sz are letters after g and s")
        << QStringList{"gyár", "gumi", "szó", "sör"} << QStringList{"gumi", "gyár", "sör", "szó"};
    // An accent on ó counts only when the letters are otherwise equal, so ól falls between ok and
    // oz. The letters ö and ő form a separate letter after o, so even the lone ő follows oz, and
    // it precedes öt because it is shorter.
    QTest::newRow("accents second to the letter, ö after o")
        << QStringList{"öt", "pék", "oz", "ól", "ő", "ok"} << QStringList{"ok", "ól", "oz", "ő", "öt", "pék"};
    QTest::newRow("capital accented letters") << QStringList{"Árvíz", "Zebra", "ablak", "Ábel", "b"}
                                              << QStringList{"Ábel", "ablak", "Árvíz", "b", "Zebra"};
    // Digits are not read as numbers: 1.10 precedes 1.2 because 1 is less than 2 at the third
    // character, and 10 follows 1.2 because the dot sorts before a digit.
    QTest::newRow("identifiers compare as text")
        << QStringList{"1.2", "1.10", "1.1", "10", "2"} << QStringList{"1.1", "1.10", "1.2", "10", "2"};
    // A blank sorts before an apostrophe and both sort before a letter; neither is skipped in
    // comparing.
    QTest::newRow("blank and apostrophe")
        << QStringList{"ab", "a b", "a'b", "a"} << QStringList{"a", "a b", "a'b", "ab"};
}

// One by one, in one bulk add, and in a bulk add into a list that already has items: the same order.
void TestListBox::keepsItemsSorted() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, sorted);

    ListBox single;
    for (const QString& text : added) {
        // The returned index holds only until the next add, so it is checked at once. In the first
        // row "b" lands at 0, and "alma" then also lands at 0 and pushes it to 1.
        const int at = single.addItem(text);
        QCOMPARE(single.itemText(at), text);
    }
    QCOMPARE(single.itemTexts(), sorted);

    ListBox bulk;
    bulk.addItems(added);
    QCOMPARE(bulk.itemTexts(), sorted);

    ListBox mixed;
    // With five texts half is 2, so the first row adds b and alma, then Alma, A and ALMA. The
    // second call has to place A before the alma already there and the two equal texts after it.
    const qsizetype half = added.size() / 2;
    mixed.addItems(added.mid(0, half));
    mixed.addItems(added.mid(half));
    QCOMPARE(mixed.itemTexts(), sorted);
}

void TestListBox::itemDataTravelsWithItsItem() {
    ListBox list;
    // The items are given out of order, so c moves from input position 0 to index 3 and must bring
    // its 3 along. The item without data must stay without it and not take a neighbour's.
    list.addItems(QList<ui::ListBoxItem>{{"c", 3}, {"a", 1}, {"b", QVariant()}});
    list.addItem("aa", 11);
    QCOMPARE(list.itemTexts(), (QStringList{"a", "aa", "b", "c"}));
    QCOMPARE(list.itemData(0), QVariant(1));
    QCOMPARE(list.itemData(1), QVariant(11));
    QVERIFY(!list.itemData(2).isValid());
    QCOMPARE(list.itemData(3), QVariant(3));
}

// Several items go at once, in any order given; what stays keeps its data, nothing stays marked,
// and the current item is dropped only when it went.
void TestListBox::removingManyAtOnce() {
    ListBox list;
    list.addItems(QList<ui::ListBoxItem>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    list.setSelected(0, true);
    list.setSelected(3, true);
    list.setListIndex(2);
    // Both indexes refer to the list as it was before the call: 3 is d and 1 is b. If b went first
    // and 3 were then looked up again, e would be removed in place of d.
    list.removeItems({3, 1});
    QCOMPARE(list.itemTexts(), (QStringList{"a", "c", "e"}));
    QCOMPARE(list.itemData(2), QVariant(5));
    // The mark of a is gone too, although a stayed: removeItems clears all marks.
    QCOMPARE(list.selectedCount(), 0);
    QCOMPARE(list.currentText(), QString("c"));
    // After the first removal c stands at index 1, so this call removes the current item.
    list.removeItems({1});
    QCOMPARE(list.listIndex(), -1);
    // Index 0 is valid and 7 is not. The call must refuse the whole set before changing anything,
    // so a is still there afterwards.
    QVERIFY_THROWS_EXCEPTION(std::exception, list.removeItems({0, 7}));
    QCOMPARE(list.itemTexts(), (QStringList{"a", "e"}));
}

// A large fill full of equal texts: the bulk add puts every item (told apart by its data) where
// adding them one by one does.
void TestListBox::largeBulkFillIsSorted() {
    // Nine words with twenty number endings give at most 180 different texts for 3000 items, and
    // words that differ only in case compare as equal, so long runs of equal texts are certain.
    const QStringList words{"alma", "Alma", "ALMA", "árvíz", "Árvíz", "cukor", "csak", "Szűrő", "szuro"};
    QList<ui::ListBoxItem> items;
    // The fixed seed gives the same items on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i)
        items.append({words[int(random() % words.size())] + QString::number(random() % 20), i});

    ListBox single;
    for (const ui::ListBoxItem& item : items)
        single.addItem(item.text, item.data);
    ListBox bulk;
    // The first 2000 items go into an empty list, the other 1000 are merged among items already
    // there.
    bulk.addItems(items.mid(0, 2000));
    bulk.addItems(items.mid(2000));
    // Items placed one by one among items placed in bulk.
    for (const QString& text : QStringList{"alma5", "Árvíz3", "cukor", "csak19"}) {
        // The data -1 sets these four late items apart from the 3000 numbered from 0.
        single.addItem(text, -1);
        bulk.addItem(text, -1);
    }

    QCOMPARE(bulk.count(), 3004);
    const QStringList texts = bulk.itemTexts();
    // The comparison must be strictly less: is_sorted then accepts equal neighbours and fails only
    // where a text comes before its predecessor.
    QVERIFY(std::is_sorted(texts.begin(), texts.end(),
                           [&](const QString& a, const QString& b) { return bulk.compare(a, b) < 0; }));
    // Sorted texts alone would not show two equal items swapped. The data is the input position,
    // so it does.
    for (int i = 0; i < 3004; ++i)
        QCOMPARE(bulk.itemData(i), single.itemData(i));
}

// Fills that come in a few rising or falling stretches (a query sorted by another rule, a tree read
// backwards), with equal texts told apart by their data: the bulk add puts every item where adding
// them one by one does.
void TestListBox::bulkFillOfOrderedStretches_data() {
    // The number of stretches also sets their length, 400 / stretches + 3: one stretch has 403
    // items, 5 have 83 each, 7 have 60 each, and 200 or 150 have only 5 each.
    QTest::addColumn<int>("stretches");
    QTest::addColumn<bool>("falling");
    QTest::newRow("one rising") << 1 << false;
    QTest::newRow("one falling") << 1 << true;
    QTest::newRow("a few rising") << 5 << false;
    QTest::newRow("a few falling") << 7 << true;
    QTest::newRow("many short ones") << 200 << false;
    QTest::newRow("many short falling ones") << 150 << true;
}

void TestListBox::bulkFillOfOrderedStretches() {
    QFETCH(int, stretches);
    QFETCH(bool, falling);
    const QStringList words{"alma", "Alma", "árvíz", "b_1", "b.1", "b1", "cukor", "csak", "Szűrő", "zsák"};
    QList<ui::ListBoxItem> items;
    // Counts on across the stretches, so each item's data is its position in the whole input.
    int data = 0;
    for (int s = 0; s < stretches; ++s) {
        QStringList stretch;
        // A step of 3 through ten words reaches each word before repeating, and s * 7 starts each
        // stretch at another word. For s = 0 the texts begin alma0, b_11, cukor2, zsák3, árvíz0.
        for (int i = 0; i < 400 / stretches + 3; ++i)
            stretch << words[(s * 7 + i * 3) % words.size()] + QString::number((s + i) % 4);
        // A list box does the sorting, so a stretch rises by the list's own rule and not by the
        // plain order of QString.
        ListBox sorter;
        sorter.addItems(stretch);
        stretch = sorter.itemTexts();
        // Reversed before the data is handed out. Equal texts therefore still carry rising numbers
        // in input order, and they must come out in that order from a falling stretch too.
        if (falling)
            std::reverse(stretch.begin(), stretch.end());
        for (const QString& text : stretch)
            items.append({text, data++});
    }

    ListBox single;
    for (const ui::ListBoxItem& item : items)
        single.addItem(item.text, item.data);
    ListBox bulk;
    bulk.addItems(items);
    // Texts are compared first, so a wrong order shows up as such; the loop after it then finds
    // equal texts that changed places.
    QCOMPARE(bulk.itemTexts(), single.itemTexts());
    for (int i = 0; i < bulk.count(); ++i)
        QCOMPARE(bulk.itemData(i), single.itemData(i));
}

// Items taken from another list land where adding their texts in the order given puts them
// (equal texts in that order, after the equal ones already there), without their data; the
// source loses them and keeps no mark.
void TestListBox::takingItemsFromAnotherList() {
    ListBox source;
    // These are already in order, so the indexes below are: 0 alma, 1 Alma, 2 b, 3 c, 4 csak.
    source.addItems(QList<ui::ListBoxItem>{{"alma", 1}, {"Alma", 2}, {"b", 3}, {"c", 4}, {"csak", 5}});
    source.setSelected(3, true);
    source.setListIndex(4);
    ListBox target;
    target.addItems(QStringList{"ALMA", "cukor"});
    target.setListIndex(1);
    ClickLog log(target);

    // The order given is csak, Alma, alma, b. Alma is named before alma and so lands before it,
    // the reverse of their order in the source, and both follow the equal ALMA.
    target.takeItems(source, {4, 1, 0, 2});
    QCOMPARE(target.itemTexts(), (QStringList{"ALMA", "Alma", "alma", "b", "cukor", "csak"}));
    QVERIFY(!target.itemData(1).isValid());
    // cukor moved from index 1 to 4 and is still current, and the empty log shows that this shift
    // is no click.
    QCOMPARE(target.currentText(), QString("cukor"));
    QCOMPARE(target.selectedCount(), 0);
    QCOMPARE(source.itemTexts(), QStringList{"c"});
    QCOMPARE(source.itemData(0), QVariant(4));
    QCOMPARE(source.selectedCount(), 0);
    QCOMPARE(source.listIndex(), -1);
    QVERIFY(log.indexes.isEmpty());

    // Only c is left, so index 1 is out of range and c must not move either. A list also refuses
    // to take items from itself, and the counts show both lists unchanged.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, target.takeItems(source, {0, 1}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, target.takeItems(target, {0}));
    QCOMPARE(source.count(), 1);
    QCOMPARE(target.count(), 6);
}

// Fills into one gap and into many, removals of one run and of scattered items, marks and
// clearing, with the view shown: the view's model keeps Qt's rules, and the current item stays on
// its item through every bulk change that leaves it.
void TestListBox::bulkChangesKeepTheCurrentItemAndQtsRules() {
    ListBox list;
    // The tester checks the model at each signal it sends, so it has to be there before the first
    // item is added.
    QAbstractItemModelTester tester(list.view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QStringList texts;
    // Padding to three digits makes the text order equal the number order, m000 to m299.
    for (int i = 0; i < 300; ++i)
        texts << QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'));
    list.addItems(texts.mid(100, 100));                 // into the empty list
    // m150 is at index 50 here. The fill at the end leaves it there, and the fill at the start
    // moves it to 150.
    list.setListIndex(list.findText("m150"));
    list.addItems(texts.mid(200));                      // one gap, at the end
    list.addItems(texts.mid(0, 100));                   // one gap, at the start
    QCOMPARE(list.currentText(), QString("m150"));
    // m0505 goes after m050, m1 between m099 and m100, and m2505 after m250. Two of the three are
    // before m150, which moves from 150 to 152.
    list.addItems(QStringList{"m0505", "m1", "m2505"}); // many gaps
    QCOMPARE(list.currentText(), QString("m150"));
    QCOMPARE(list.itemText(list.listIndex() - 1), QString("m149"));
    QCOMPARE(list.count(), 303);

    list.setAllItemsSelected(true);
    QCOMPARE(list.selectedCount(), 303);
    list.setSelected(5, false);
    QCOMPARE(list.selectedIndexes().size(), 302);
    list.removeItems({0, 1, 2, 3});                     // one run, marks cleared
    QCOMPARE(list.selectedCount(), 0);
    QCOMPARE(list.currentText(), QString("m150"));
    // Both findText calls run before the removal, so the four indexes refer to the same state. The
    // list now begins with m004, so 3 is m007 and 7 is m011; 299 items become 295.
    list.removeItems({list.findText("m2505"), 7, list.findText("m0505"), 3}); // scattered
    QCOMPARE(list.count(), 295);
    QCOMPARE(list.currentText(), QString("m150"));
    QVERIFY(!list.contains("m0505") && !list.contains("m2505"));
    QCOMPARE(list.itemTexts().mid(0, 5), (QStringList{"m004", "m005", "m006", "m008", "m009"}));
    // The current item is among the three removed, so no item is current, and 292 items remain.
    list.removeItems({list.listIndex(), 0, 290});
    QCOMPARE(list.listIndex(), -1);

    ListBox other;
    other.addItems(QStringList{"m150", "x"});
    list.setListIndex(10);
    const QString current = list.currentText();
    list.takeItems(other, {1, 0});
    QCOMPARE(list.currentText(), current);
    QCOMPARE(list.count(), 294);
    list.clear();
    QCOMPARE(list.view()->model()->rowCount(), 0);
    // Filling again after clear() and reading through the model shows that the view's side works
    // on as well.
    list.addItem("again");
    QCOMPARE(list.view()->model()->index(0, 0).data().toString(), QString("again"));
}

// A marked item is drawn as a selected one, an unmarked one as the list's background.
void TestListBox::marksAreDrawn() {
    ListBox list;
    fill(list, {"a", "b", "c"});
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setSelected(1, true);
    // Samples a pixel near the right end of the row, away from the short text. itemRect is in
    // viewport coordinates while grab() draws the whole widget, so the point has to be mapped
    // first.
    const auto colourAt = [&](int index) {
        const QRect rect = list.itemRect(index);
        const QPoint inList = list.viewport()->mapTo(&list, QPoint(rect.right() - 3, rect.center().y()));
        return list.grab().toImage().pixelColor(inList);
    };
    const QColor unmarked = colourAt(0);
    // Two unmarked rows must match before a difference in the third can count as its mark.
    QCOMPARE(colourAt(2), unmarked);
    QVERIFY(colourAt(1) != unmarked);
    list.setAllItemsSelected(false);
    QCOMPARE(colourAt(1), unmarked);
    input::clickAt(list.viewport(), list.itemRect(2).center());
    QVERIFY(colourAt(2) != unmarked);
}

void TestListBox::userClickTogglesMarkAndMakesCurrent() {
    ListBox list;
    fill(list, {"a", "b", "c", "d"});
    // The height leaves blank room below the four rows, which the last click of this test needs.
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    ClickLog log(list);

    input::clickAt(list.viewport(), list.itemRect(1).center());
    QCOMPARE(marksOf(list), (QStringList{"a", "*b", "c", "d"}));
    QCOMPARE(list.listIndex(), 1);
    input::clickAt(list.viewport(), list.itemRect(3).center());
    QCOMPARE(marksOf(list), (QStringList{"a", "*b", "c", "*d"}));
    QCOMPARE(list.listIndex(), 3);
    // A second click on the current item takes its mark away and keeps it current.
    input::clickAt(list.viewport(), list.itemRect(3).center());
    QCOMPARE(marksOf(list), (QStringList{"a", "*b", "c", "d"}));
    QCOMPARE(list.listIndex(), 3);
    // Modifier keys change nothing about that.
    input::clickAt(list.viewport(), list.itemRect(0).center(), Qt::ShiftModifier);
    QCOMPARE(marksOf(list), (QStringList{"*a", "*b", "c", "d"}));
    // The second 3 is the click that took the mark away: a click on the item already current fires
    // as well.
    QCOMPARE(log.indexes, (QList<int>{1, 3, 3, 0}));

    // A click below the last item is no click on an item.
    input::clickAt(list.viewport(), QPoint(5, list.viewport()->height() - 2));
    QCOMPARE(log.indexes.size(), 4);
    QCOMPARE(list.selectedCount(), 2);
}

void TestListBox::keyboardMovesCurrentAndSpaceToggles() {
    ListBox list;
    fill(list, {"a", "b", "c"});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Done before the log exists, since this call fires clicked() itself.
    list.setListIndex(0);
    ClickLog log(list);

    input::focus(list.view());
    input::click(Qt::Key_Down);
    QCOMPARE(list.listIndex(), 1);
    QCOMPARE(list.selectedCount(), 0);
    input::click(Qt::Key_Space);
    QCOMPARE(marksOf(list), (QStringList{"a", "*b", "c"}));
    // Select-all is no key of this list.
    input::click(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list.selectedCount(), 1);
    // One entry is for the move by Down, one for the toggle by Space; Ctrl+A added none.
    QCOMPARE(log.indexes, (QList<int>{1, 1}));
}

void TestListBox::focusDoesNotPickACurrentItem() {
    ListBox list;
    fill(list, {"a", "b"});
    // Attached before the window is shown, so a click fired by showing or focusing would be
    // recorded too.
    ClickLog log(list);
    list.show();
    input::focus(list.view());
    QCOMPARE(list.listIndex(), -1);
    QVERIFY(log.indexes.isEmpty());
}

void TestListBox::codeSetCurrentRunsClickHandling_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // -1 stands for no current item, both as the start and as the index set.
    QTest::newRow("none to first") << -1 << 0;
    QTest::newRow("one item to another") << 0 << 2;
    QTest::newRow("the same item again") << 2 << 2;
    QTest::newRow("taken away") << 1 << -1;
    QTest::newRow("none to none") << -1 << -1;
}

// Every setListIndex counts as a click: the handling runs once and sees the new current item;
// the marks stay as they were.
void TestListBox::codeSetCurrentRunsClickHandling() {
    QFETCH(int, before);
    QFETCH(int, after);
    ListBox list;
    fill(list, {"a", "b", "c"});
    list.setSelected(1, true);
    // A freshly filled list has no current item, so for -1 there is nothing to set.
    if (before >= 0)
        list.setListIndex(before);
    ClickLog log(list);

    list.setListIndex(after);
    QCOMPARE(log.indexes, QList<int>{after});
    QCOMPARE(list.listIndex(), after);
    QCOMPARE(list.currentText(), after >= 0 ? list.itemText(after) : QString());
    QCOMPARE(marksOf(list), (QStringList{"a", "*b", "c"}));

    // click() runs the handling again without changing the current item, even when there is none:
    // the last row logs -1 twice.
    list.click();
    QCOMPARE(log.indexes, (QList<int>{after, after}));
}

void TestListBox::invalidIndexThrowsAndFiresNothing() {
    ListBox list;
    fill(list, {"a", "b"});
    list.setListIndex(1);
    ClickLog log(list);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, list.setListIndex(2));
    // -1 is a valid argument meaning no item, so -2 is the first invalid one below, as 2 is the
    // first above.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, list.setListIndex(-2));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, list.removeItem(2));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, list.itemText(-1));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, list.setSelected(5, true));
    QVERIFY(log.indexes.isEmpty());
    QCOMPARE(list.listIndex(), 1);
    QCOMPARE(list.count(), 2);
}

void TestListBox::marksFromCodeFireNothing() {
    ListBox list;
    fill(list, {"a", "b", "c"});
    ClickLog log(list);
    // Unlike setListIndex, setting marks neither counts as a click nor makes an item current.
    list.setSelected(2, true);
    list.setSelected(0, true);
    list.setSelected(2, false);
    QCOMPARE(marksOf(list), (QStringList{"*a", "b", "c"}));
    list.setAllItemsSelected(true);
    QCOMPARE(list.selectedIndexes(), (QList<int>{0, 1, 2}));
    list.setAllItemsSelected(false);
    QCOMPARE(list.selectedCount(), 0);
    QCOMPARE(list.listIndex(), -1);
    QVERIFY(log.indexes.isEmpty());
}

void TestListBox::removingAndAddingKeepTheCurrentItemRight_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("change"); // "-N" removes item N, "+text" adds text
    QTest::addColumn<QString>("currentAfter");

    QTest::newRow("remove the current item") << 1 << "-1" << QString();
    QTest::newRow("remove the last item, current") << 3 << "-3" << QString();
    QTest::newRow("remove the first item, current") << 0 << "-0" << QString();
    // c moves from index 2 to 1, so the current item has to be followed by its identity; keeping
    // the number 2 would make d current.
    QTest::newRow("remove an item before the current") << 2 << "-0"
                                                       << "c";
    QTest::newRow("remove an item after the current") << 1 << "-3"
                                                      << "b";
    QTest::newRow("add before the current") << 2 << "+aa"
                                            << "c";
    QTest::newRow("add with no current item") << -1 << "+aa" << QString();
}

void TestListBox::removingAndAddingKeepTheCurrentItemRight() {
    QFETCH(int, current);
    QFETCH(QString, change);
    QFETCH(QString, currentAfter);
    ListBox list;
    fill(list, {"a", "b", "c", "d"});
    list.setSelected(2, true);
    if (current >= 0)
        list.setListIndex(current);
    ClickLog log(list);

    // The single removeItem and addItem leave the other items' marks alone, whereas removeItems
    // clears them.
    if (change.startsWith(u'-'))
        list.removeItem(change.mid(1).toInt());
    else
        list.addItem(change.mid(1));
    QCOMPARE(list.currentText(), currentAfter);
    // An empty text can stand for no current item because none of the items used here has an empty
    // text.
    QCOMPARE(list.listIndex() < 0, currentAfter.isEmpty());
    QVERIFY(log.indexes.isEmpty());
    // The mark stays with its item.
    if (change != "-2")
        QVERIFY(list.isSelected(list.findText("c")));
}

void TestListBox::clearEmptiesWithoutClick() {
    ListBox list;
    fill(list, {"a", "b"});
    list.setSelected(0, true);
    list.setListIndex(1);
    ClickLog log(list);
    // Drops the current item silently, whereas setListIndex(-1) would fire.
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.selectedCount(), 0);
    QVERIFY(log.indexes.isEmpty());
    // The new item takes index 0, where the marked item was, and must not inherit its mark.
    fill(list, {"x"});
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.selectedCount(), 0);
}

void TestListBox::findText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("found");
    QTest::newRow("exact") << "Árvíz" << true << 1;
    QTest::newRow("other case, insensitive") << "árvíz" << false << 1;
    QTest::newRow("other case, sensitive") << "árvíz" << true << -1;
    // Ignoring case does not ignore accents, although sorting puts á beside a; a prefix or an
    // extra blank is no match either.
    QTest::newRow("accent differs") << "arviz" << false << -1;
    QTest::newRow("prefix only") << "Ár" << false << -1;
    QTest::newRow("blank differs") << "Árvíz " << false << -1;
}

void TestListBox::findText() {
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(int, found);
    ListBox list;
    // Sorting puts ablak first, so Árvíz is expected at index 1 although it is added first.
    fill(list, {"Árvíz", "ablak", "tó"});
    QCOMPARE(list.findText(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), found);
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
