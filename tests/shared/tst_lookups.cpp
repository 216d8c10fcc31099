/*
 * Runs the lookup and description routines against a handful of rows that init() writes into a new
 * test database for each run of a slot. Most tests are tables: a _data() function lists inputs and
 * expected results, and the slot of the same name fetches one row, calls the routine and compares.
 * The description tests first put a marker text such as "before" or "kept" in the box, which tells
 * an emptied box from an untouched one. Calls made after resetRunState() find no database open, so
 * whatever needs the rows has to come before it.
 */
#include "common/TestSupport.h"
#include "platform/db/DbError.h"
#include "shared/Lookups.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

// A fresh database per test whose tables hold only the rows below, whatever the sample
// reference data holds.
class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysByName_data();
    void keysByName();
    void getPhysicalSystemName_data();
    void getPhysicalSystemName();
    void nameExists_data();
    void nameExists();
    void isUsedByPhysicalSystem_data();
    void isUsedByPhysicalSystem();
    void lookupsWithoutDatabaseFail();
    void showDescription();
    void showFassDescription_data();
    void showFassDescription();
    void showUserNeedsOfFunction();

private:
    // Filled by init() and released by cleanup(), which Qt Test runs around each data row. The
    // _data() functions run outside that pair, so they must not use it.
    std::unique_ptr<TestDatabase> db_;
};

void TestLookups::init() {
    db_ = std::make_unique<TestDatabase>();
    // The deletes come before the inserts, so keys such as 'D7' or 42 cannot collide with sample
    // rows, and the "no row" cases depend on nothing but the inserts below.
    for (const char* table : {"Datastore", "Dataflow", "UserNeed", "RelationUserNeedFunction",
                              "ArchitectureSubset", "PhysicalSystem"})
        db_->exec(QString("DELETE FROM %1").arg(table));
    // The doubled apostrophe is SQL quoting; the stored name is O'Brien.
    db_->exec("INSERT INTO Datastore VALUES ('D7', 'O''Brien', 'Customer register')");
    // The null description is the one showDescription() has to turn into an empty box.
    db_->exec("INSERT INTO Datastore VALUES ('D8', 'Meter data', NULL)");
    db_->exec("INSERT INTO Dataflow VALUES (42, 'Meter reading', 'Monthly reading', 'F1.1.1', 'D8')");
    // Accented letters are here because SQLite's own case folding covers just ASCII; keysByName()
    // looks this row up in capitals.
    db_->exec("INSERT INTO Dataflow VALUES (43, 'Árvízjelzés', NULL, 'F1.1.2', 'T1')");
    db_->exec("INSERT INTO ArchitectureSubset VALUES ('Arch1', 'Alpha', 'The first sub-set', 9)");
    db_->exec("INSERT INTO ArchitectureSubset VALUES ('Arch2', 'Kút ''A''', NULL, 7)");
    // In a LIKE pattern the underscore stands for any one character, so 'Beta_1' would match this
    // row and the next. The two descriptions differ, which shows which row was really picked.
    db_->exec("INSERT INTO ArchitectureSubset VALUES ('Arch3', 'Beta_1', 'Underscore in the name', 9)");
    db_->exec("INSERT INTO ArchitectureSubset VALUES ('Arch4', 'Betax1', 'Matches Beta_1 as a pattern', 9)");
    // The two physical systems point to Arch1 and Arch2 and leave Arch3 and Arch4 without one. The
    // expected results of isUsedByPhysicalSystem() rest on this split.
    db_->exec(
        "INSERT INTO PhysicalSystem (physicalSystemID, name, description, status, architectureSubsetID) "
        "VALUES (7, 'Plant ''North''', 'Pumps', 1, 'Arch1')");
    db_->exec(
        "INSERT INTO PhysicalSystem (physicalSystemID, name, description, status, architectureSubsetID) "
        "VALUES (8, 'Plant South', NULL, 1, 'Arch2')");
}

void TestLookups::cleanup() {
    // Runs after a failed comparison too, since QCOMPARE just returns from the slot, so one
    // failing row does not hand its changed data to the next.
    db_.reset();
}

// An empty key is the expected answer for a name without a row: these lookups report "not found"
// by an empty text, not by an exception.
void TestLookups::keysByName_data() {
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");

    QTest::newRow("data store with an apostrophe") << "datastore"
                                                   << "O'Brien"
                                                   << "D7";
    QTest::newRow("data store, blanks trimmed") << "datastore"
                                                << "  Meter data "
                                                << "D8";
    // The name is taken literally. A caller that has already doubled the apostrophe for SQL asks
    // for a different name and gets nothing.
    QTest::newRow("data store, doubled apostrophes are not undone") << "datastore"
                                                                    << "O''Brien"
                                                                    << "";
    // The key is the number 42 in the table but is returned as text, like the other keys.
    QTest::newRow("data flow as decimal text, leading blank") << "dataflow"
                                                              << " Meter reading"
                                                              << "42";
    QTest::newRow("data flow, letter case ignored") << "dataflow"
                                                    << "METER reading"
                                                    << "42";
    QTest::newRow("data flow, case of Hungarian letters ignored") << "dataflow"
                                                                  << "ÁRVÍZJELZÉS"
                                                                  << "43";
    // "Meter" is the beginning of the stored "Meter reading"; the whole name has to match.
    QTest::newRow("data flow, no row") << "dataflow"
                                       << "Meter"
                                       << "";
    QTest::newRow("physical sub-set") << "physical"
                                      << "Plant 'North'"
                                      << "7";
    QTest::newRow("physical sub-set, no row") << "physical"
                                              << "Plant"
                                              << "";
    QTest::newRow("functional sub-set") << "fass"
                                        << "Kút 'A' "
                                        << "Arch2";
    // As a LIKE pattern "Alph%" would find Alpha, so an empty result shows that the name is
    // compared as plain text.
    QTest::newRow("functional sub-set, name is no pattern") << "fass"
                                                            << "Alph%"
                                                            << "";
    QTest::newRow("empty name") << "fass"
                                << ""
                                << "";
}

// The routine column picks the function under test. Any text other than the first three goes to
// getArchitectureSubsetIDByName(), so a new routine needs its own branch here or its rows would
// test the wrong function.
void TestLookups::keysByName() {
    QFETCH(QString, routine);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QString found;
    if (routine == "datastore")
        found = getDatastoreIDByName(name);
    else if (routine == "dataflow")
        found = getDataflowIDByName(name);
    else if (routine == "physical")
        found = getPhysicalSystemIDByName(name);
    else
        found = getArchitectureSubsetIDByName(name);
    QCOMPARE(found, key);
}

void TestLookups::getPhysicalSystemName_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("found") << "7"
                           << "Plant 'North'";
    QTest::newRow("other") << "8"
                           << "Plant South";
    // 7 and 8 are the only ids present. The ids 9, 0 and -1 all give an empty name, so a caller
    // may pass an id that stands for no selection without checking it first.
    QTest::newRow("no row") << "9"
                            << "";
    QTest::newRow("before any physical sub-set") << "0"
                                                 << "";
    QTest::newRow("none current") << "-1"
                                  << "";
}

void TestLookups::getPhysicalSystemName() {
    QFETCH(QString, id);
    QFETCH(QString, name);
    // The leading :: is needed because this slot has the same name as the function under test and
    // would hide it inside the class.
    QCOMPARE(::getPhysicalSystemName(id), name);
}

void TestLookups::nameExists_data() {
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("functional") << false << "Alpha" << true;
    QTest::newRow("functional, other case") << false << "ALPHA" << true;
    QTest::newRow("functional, apostrophes") << false << "Kút 'A'" << true;
    QTest::newRow("functional, not taken") << false << "Gamma" << false;
    // "Plant South" exists, but as a physical system. Together with the last row this shows that
    // each check looks at its own table, so the same name may be used once on either side.
    QTest::newRow("functional, a physical name") << false << "Plant South" << false;
    QTest::newRow("physical") << true << "Plant 'North'" << true;
    QTest::newRow("physical, a functional name") << true << "Alpha" << false;
}

void TestLookups::nameExists() {
    QFETCH(bool, physical);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(physical ? physicalSystemNameExists(name) : architectureSubsetNameExists(name), exists);
}

// Two conditions must both hold. Arch1 and Arch2 each have a physical system, yet the answer is
// true with status 9 or 10 and false with 7 or 8; Arch3 has status 9 but no physical system, so it
// is false as well.
void TestLookups::isUsedByPhysicalSystem_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("used");
    QTest::newRow("status 9 with a physical sub-set") << "Arch1" << 9 << true;
    QTest::newRow("status 10 with a physical sub-set") << "Arch1" << 10 << true;
    QTest::newRow("status 7 with a physical sub-set") << "Arch2" << 7 << false;
    QTest::newRow("status 8 with a physical sub-set") << "Arch2" << 8 << false;
    QTest::newRow("status 9 without one") << "Arch3" << 9 << false;
    QTest::newRow("no such sub-set") << "Arch99" << 9 << false;
}

void TestLookups::isUsedByPhysicalSystem() {
    QFETCH(QString, id);
    QFETCH(int, status);
    QFETCH(bool, used);
    // Overwrites the status given in init(), so one sub-set can serve for two statuses. For Arch99
    // the update matches no row and the lookup meets an unknown id.
    db_->exec("UPDATE ArchitectureSubset SET status = ? WHERE architectureSubsetID = ?", {status, id});
    QCOMPARE(::isUsedByPhysicalSystem(id), used);
}

// Without a database these routines must throw. An empty text or false would look like "no such
// row" to the caller, who might then go on to reuse a name that is taken.
void TestLookups::lookupsWithoutDatabaseFail() {
    resetRunState();
    QVERIFY_THROWS_EXCEPTION(db::DbError, getDatastoreIDByName("O'Brien"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, ::getPhysicalSystemName("7"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, architectureSubsetNameExists("Alpha"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, ::isUsedByPhysicalSystem("Arch1"));
}

void TestLookups::showDescription() {
    QTextEdit box;
    box.setPlainText("before");

    ::showDescription(" select description as descr from Datastore where datastoreID = ? ", &box, {"D7"});
    QCOMPARE(box.toPlainText(), QString("Customer register"));

    // A null description and a missing row both empty the box.
    box.setPlainText("before");
    ::showDescription(" select description as descr from Datastore where datastoreID = ? ", &box, {"D8"});
    // The marker was set again before this call; without it the box would have to differ from the
    // earlier text rather than be seen to be emptied.
    QCOMPARE(box.toPlainText(), QString());
    box.setPlainText("before");
    ::showDescription(" select description as descr from Datastore where datastoreID = ? ", &box, {"D99"});
    QCOMPARE(box.toPlainText(), QString());

    // Long texts are shortened; text that looks like markup is shown as written.
    db_->exec("UPDATE Datastore SET description = ? WHERE datastoreID = 'D8'",
              {"<b>bold</b> " + QString(300, u'x')});
    ::showDescription(" select description as descr from Datastore where datastoreID = 'D8' ", &box);
    // The stored text has 12 + 300 = 312 characters. The first 252 are kept, that is the 12 of the
    // markup part and 240 x's, and three dots bring the result to 255. Finding the tags in the
    // plain text shows they were not interpreted.
    QCOMPARE(box.toPlainText(), ("<b>bold</b> " + QString(300, u'x')).left(252) + "...");

    // A failing query leaves the box alone, also with no database open.
    box.setPlainText("kept");
    ::showDescription(" select nosuchcolumn as descr from Datastore ", &box);
    QCOMPARE(box.toPlainText(), QString("kept"));
    ::showDescription(" select description from Datastore where datastoreID = 'D7' ",
                      &box); // no descr column
    // This statement does run and finds a row; it merely lacks the descr column. That counts as an
    // empty description, not as a failure, so the box is emptied rather than kept.
    QCOMPARE(box.toPlainText(), QString());
    // The physical steps' boxes are emptied by a failing query instead, and nothing is reported.
    box.setPlainText("before");
    ::showDescription(" select nosuchcolumn as descr from Datastore ", &box, {}, FailedDescription::Empty);
    QCOMPARE(box.toPlainText(), QString());

    // From here on there is no open database, and a QLineEdit takes the place of the QTextEdit, as
    // the routine accepts both kinds of box.
    resetRunState();
    QLineEdit line("kept");
    ::showDescription(" select description as descr from Datastore ", &line);
    QCOMPARE(line.text(), QString("kept"));
    ::showDescription(" select description as descr from Datastore ", &line, {}, FailedDescription::Empty);
    QCOMPARE(line.text(), QString());
    // The previous call emptied the line, so the text has to be set again or the last check would
    // hold even if the call did nothing.
    line.setText("kept");
    // An empty statement empties the box without touching the (absent) database.
    ::showDescription(QString(), &line);
    QCOMPARE(line.text(), QString());
}

void TestLookups::showFassDescription_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("by name") << "Alpha"
                             << "The first sub-set";
    QTest::newRow("letter case ignored, blanks trimmed") << " aLPHA  "
                                                         << "The first sub-set";
    // A pattern search could return the description of 'Betax1' here, as the underscore would
    // match its x.
    QTest::newRow("underscore is no wildcard") << "Beta_1"
                                               << "Underscore in the name";
    QTest::newRow("percent is no wildcard") << "Beta%"
                                            << "";
    // A null description and an unknown name look the same to the user: both set the box to an
    // empty text.
    QTest::newRow("null description") << "Kút 'A'"
                                      << "";
    QTest::newRow("no row") << "Gamma"
                            << "";
}

void TestLookups::showFassDescription() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The TextBox wraps a function that stores the text in a local variable, so the routine can be
    // tested without a widget. The start value proves that an empty result was really written.
    QString text = "before";
    ::showFassDescription(name, TextBox([&text](const QString& t) { text = t; }));
    QCOMPARE(text, shown);

    resetRunState();
    text = "kept";
    // Unlike showDescription(), this routine passes the database error on to its caller. It must
    // do so before it writes to the box, which therefore still holds "kept".
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             ::showFassDescription(name, TextBox([&text](const QString& t) { text = t; })));
    QCOMPARE(text, QString("kept"));
}

void TestLookups::showUserNeedsOfFunction() {
    db_->exec("INSERT INTO UserNeed VALUES ('1.1.1.2', 'Report leaks')");
    // The needs and, further down, their links are inserted out of key order, so the ascending
    // list expected below can come only from sorting.
    db_->exec("INSERT INTO UserNeed VALUES ('1.1.1.1', 'Read meters')");
    db_->exec("INSERT INTO UserNeed VALUES ('1.2.1.1', NULL)");
    db_->exec("INSERT INTO UserNeed VALUES ('2.1.1.1', 'Not linked')");
    for (const char* need : {"1.2.1.1", "1.1.1.2", "1.1.1.1"})
        db_->exec("INSERT INTO RelationUserNeedFunction VALUES ('F1.1.1', ?)", {need});
    // The function id is F'2. Its need is also the one that must be absent from the list of
    // F1.1.1.
    db_->exec("INSERT INTO RelationUserNeedFunction VALUES ('F''2', '2.1.1.1')");

    QString text = "before";
    const TextBox box([&text](const QString& t) { text = t; });
    ::showUserNeedsOfFunction("F1.1.1", box);
    // Each need takes one line of key, " : " and text, closed by a carriage return and line feed,
    // the last line included. A null text leaves the key and separator in place instead of
    // dropping the need.
    QCOMPARE(text, QString("1.1.1.1 : Read meters\r\n1.1.1.2 : Report leaks\r\n1.2.1.1 : \r\n"));

    ::showUserNeedsOfFunction("F'2", box);
    // The same box is used again, so this also checks that a call replaces the earlier list rather
    // than adding to it.
    QCOMPARE(text, QString("2.1.1.1 : Not linked\r\n"));

    ::showUserNeedsOfFunction("F9.9.9", box);
    QCOMPARE(text, QString());

    resetRunState();
    text = "kept";
    QVERIFY_THROWS_EXCEPTION(db::DbError, ::showUserNeedsOfFunction("F1.1.1", box));
    QCOMPARE(text, QString("kept"));
}

// The text boxes are widgets and need a full application object, so the guiless variant of this
// macro would not do.
QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
