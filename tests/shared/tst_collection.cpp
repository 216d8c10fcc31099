/*
 * Checks a list of strings addressed by position from 1 or by an optional key, together with the
 * free functions that remove a value from it or empty it. The tests build a collection, change it,
 * then read it back by position and by key, so that items and keys are seen to stay paired. A
 * rejected add or removal must throw CollectionError and leave the count as it was.
 */
#include "shared/Collection.h"

#include <QTest>

namespace {
// Items past the end of keys get an empty string from value(), which counts as having no key.
Collection collectionOf(const QStringList& items, const QStringList& keys = {}) {
    Collection col;
    for (qsizetype i = 0; i < items.size(); ++i)
        col.add(items[i], keys.value(i));
    return col;
}
} // namespace

// Qt Test runs a slot once per row of the _data slot that bears its name. Two slots share their
// names with free functions, so calls inside the class need the leading :: to reach those.
class TestCollection : public QObject {
    Q_OBJECT
private slots:
    void removeFromCollection_data();
    void removeFromCollection();
    void keysIgnoreCaseAndStayUnique();
    void keysFollowTheirItemsWhenOthersAreRemoved();
    void positionsOutOfRangeFail_data();
    void positionsOutOfRangeFail();
    void clearCollection();
};

void TestCollection::removeFromCollection_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("leftKeys");

    // "b" stands at 2 and 4. Removing 4 leaves k1, k2, k3, whereas removing 2 would leave k1, k3,
    // k4.
    QTest::newRow("the matching item with the highest position")
        << QStringList{"a", "b", "c", "b"} << "b" << QStringList{"a", "b", "c"}
        << QStringList{"k1", "k2", "k3"};
    QTest::newRow("from the middle") << QStringList{"a", "b", "c", "d"} << "b" << QStringList{"a", "c", "d"}
                                     << QStringList{"k1", "k3", "k4"};
    QTest::newRow("letter case counts")
        << QStringList{"a", "b"} << "B" << QStringList{"a", "b"} << QStringList{"k1", "k2"};
    QTest::newRow("no match") << QStringList{"a", "b"} << "x" << QStringList{"a", "b"}
                              << QStringList{"k1", "k2"};
    QTest::newRow("the only item") << QStringList{"a"} << "a" << QStringList{} << QStringList{};
    QTest::newRow("empty collection") << QStringList{} << "a" << QStringList{} << QStringList{};
}

void TestCollection::removeFromCollection() {
    QFETCH(QStringList, items);
    QFETCH(QString, value);
    QFETCH(QStringList, left);
    QFETCH(QStringList, leftKeys);

    Collection col = collectionOf(items, QStringList{"k1", "k2", "k3", "k4"}.mid(0, items.size()));
    ::removeFromCollection(value, col);
    QCOMPARE(col.items(), left);
    QStringList keys;
    for (int i = 1; i <= col.count(); ++i)
        keys << col.keyAt(i);
    // QCOMPARE leaves the function on a mismatch, so past this point leftKeys has one entry per
    // item and the index below stays in range.
    QCOMPARE(keys, leftKeys);
    // The keys still lead to their own items.
    for (int i = 1; i <= col.count(); ++i)
        QCOMPARE(col.item(leftKeys[i - 1]), left[i - 1]);

    ::removeFromCollection(value, static_cast<Collection*>(nullptr)); // an absent collection is left alone
}

void TestCollection::keysIgnoreCaseAndStayUnique() {
    Collection col;
    col.add("F1.1.1", "Árvíz");
    col.add("without key");
    col.add("F1.1.2", "other");

    QCOMPARE(col.item("ÁRVÍZ"), QString("F1.1.1"));
    QVERIFY(col.containsKey("árvíz"));
    // The second item has no key, and an empty key must not find it.
    QVERIFY(!col.containsKey(""));

    try {
        col.add("F9", "árVÍZ");
        QFAIL("a taken key was accepted");
    } catch (const CollectionError& e) {
        QCOMPARE(e.number(), CollectionError::DuplicateKey);
    }
    QCOMPARE(col.count(), 3);
    QCOMPARE(col.item("Árvíz"), QString("F1.1.1"));

    try {
        col.item("missing");
        QFAIL("a missing key gave an item");
    } catch (const CollectionError& e) {
        QCOMPARE(e.number(), CollectionError::InvalidArgument);
    }
}

void TestCollection::keysFollowTheirItemsWhenOthersAreRemoved() {
    Collection col = collectionOf({"a", "b", "c", "d"}, {"ka", "", "kc", "kd"});
    col.remove(1);
    // After "a" has gone, "c" is found by its key in another letter case. "d" then moves from
    // position 4 to 2 and must still answer to "kd".
    col.remove("KC");
    QCOMPARE(col.items(), QStringList({"b", "d"}));
    QCOMPARE(col.item("kd"), QString("d"));
    QVERIFY(!col.containsKey("ka"));
    col.add("a again", "ka"); // a removed item's key is free again
    QCOMPARE(col.item(3), QString("a again"));
    QCOMPARE(col.item("ka"), QString("a again"));
}

void TestCollection::positionsOutOfRangeFail_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -1;
    // The collection under test holds two items, so 3 is the first position past the end.
    QTest::newRow("after the last") << 3;
}

void TestCollection::positionsOutOfRangeFail() {
    QFETCH(int, position);
    Collection col = collectionOf({"a", "b"});
    QVERIFY_THROWS_EXCEPTION(CollectionError, col.item(position));
    QVERIFY_THROWS_EXCEPTION(CollectionError, col.remove(position));
    QCOMPARE(col.count(), 2);
}

void TestCollection::clearCollection() {
    ::clearCollection(static_cast<Collection*>(nullptr)); // absent: nothing happens

    Collection empty;
    ::clearCollection(empty);
    QCOMPARE(empty.count(), 0);

    Collection col = collectionOf({"a", "b", "c"}, {"ka", "kb", "kc"});
    ::clearCollection(&col);
    QVERIFY(col.isEmpty());
    // Clearing must drop the keys too, or adding "kb" again would fail as a duplicate.
    QVERIFY(!col.containsKey("kb"));
    col.add("b", "kb");
    QCOMPARE(col.item("kb"), QString("b"));
}

QTEST_GUILESS_MAIN(TestCollection)
#include "tst_collection.moc"
