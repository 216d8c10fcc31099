/*
 * Checks the generated record keys, the time format used in them, the list of relation tables, and
 * the questions asked on exit and on saving. Key tests replace the clock and the random source
 * through os, so the expected text can be worked out in advance. Dialog tests queue the expected
 * message, title and answer in ScriptedBoxes before the call and ask it for a report afterwards.
 * The exit test also looks at the database to see which tables survive each answer.
 */
#include "common/TestSupport.h"
#include "platform/os/Os.h"
#include "platform/os/Random.h"
#include "shared/DatabaseSession.h"
#include "shared/Keys.h"
#include "shared/LeavingStep.h"
#include "shared/RelationTables.h"
#include "shared/ScratchTables.h"

#include <QLocale>
#include <QSet>
#include <QTest>

namespace {
// Minute 05 and second 09 differ from each other and from the hour, so each can be found in a
// formatted time.
const QDateTime kClock(QDate(2024, 3, 7), QTime(14, 5, 9));

// The argument is also the prefix the key must start with. Whatever is neither "Arch" nor "Sub"
// ends up at newModuleID().
QString makeKey(const QString& routine) {
    if (routine == "Arch")
        return newArchitectureSubsetID();
    if (routine == "Sub")
        return newSubSystemID();
    return newModuleID();
}
} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyForm_data();
    void keyForm();
    void randomPart_data();
    void randomPart();
    void keysOfOneInstantDiffer();
    void generatorStaysInRange();
    void timeFormatWithoutZone_data();
    void timeFormatWithoutZone();
    void relationTables();
    void confirmExit_data();
    void confirmExit();
    void confirmExitWithoutDatabase();
    void askSaveWork_data();
    void askSaveWork();
};

// Qt Test calls this before each test function and each data row, so every one of them starts with
// the clock standing at kClock.
void TestKeys::init() {
    os::setClock([] { return kClock; });
}

// Runs after a failed test as well, so a replaced clock or random source does not reach the next
// one.
void TestKeys::cleanup() {
    os::setClock({});
    os::setRandomSource({});
}

void TestKeys::keyForm_data() {
    QTest::addColumn<QString>("prefix");
    QTest::newRow("functional sub-set") << "Arch";
    QTest::newRow("sub-system") << "Sub";
    QTest::newRow("module") << "Mod";
}

void TestKeys::keyForm() {
    QFETCH(QString, prefix);
    int reseeds = 0, draws = 0;
    // The first function supplies the draws, the second is called on a reseed. Both hold
    // references to the local counters, so they must not be called once this function has
    // returned.
    os::setRandomSource([&] { return ++draws, 0.512; }, [&] { ++reseeds; });

    const QString key = makeKey(prefix);
    // The generator is reseeded before the one draw, on every call.
    QCOMPARE(reseeds, 1);
    QCOMPARE(draws, 1);

    // The key carries the date in the machine's own short format, so the expected head is built
    // from the same locale and not written out.
    const QString date = QLocale::system().toString(kClock.date(), QLocale::ShortFormat);
    const QString head = prefix + date + "-";
    QVERIFY2(key.startsWith(head), qPrintable(key));
    QVERIFY2(key.endsWith("-512"), qPrintable(key));
    // The 4 is the length of "-512". In the C locale "Arch7 Mar 2024-14:05:09-512" has 27
    // characters and a head of 15, which leaves the 8 of "14:05:09".
    const QString time = key.mid(head.size(), key.size() - head.size() - 4);
    // The machine's long time format with seconds, without its time zone.
    QVERIFY2(time.indexOf("05") >= 0 && time.indexOf("09") > time.indexOf("05"), qPrintable(time));
    const QString zone = kClock.timeZoneAbbreviation();
    // The empty check is needed because contains() is true for an empty string.
    QVERIFY2(zone.isEmpty() || !time.contains(zone), qPrintable(time));
    // Machines whose settings these tests know (ctest runs them in the C locale).
    if (QLocale::system().name() == "C")
        QCOMPARE(key, prefix + "7 Mar 2024-14:05:09-512");
    if (QLocale::system().name() == "hu_HU")
        QCOMPARE(key, prefix + "2024. 03. 07.-14:05:09-512");

    makeKey(prefix);
    QCOMPARE(reseeds, 2);
}

// The suffix is the draw times 1000, rounded to the nearest whole number: 0.0126 gives 12.6 and so
// 13, 0.9996 gives 999.6 and so 1000. Suffixes therefore run from 0 to 1000, one to four digits
// long.
void TestKeys::randomPart_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("rounded down") << 0.0004 << "0";
    QTest::newRow("rounded up") << 0.0126 << "13";
    QTest::newRow("1000 can occur") << 0.9996 << "1000";
    QTest::newRow("the largest draw") << 0.9999999999 << "1000";
}

void TestKeys::randomPart() {
    QFETCH(double, draw);
    QFETCH(QString, suffix);
    os::setRandomSource([draw] { return draw; });
    const QString key = newModuleID();
    // Taking the last field keeps this right even where the locale's date contains dashes.
    QCOMPARE(key.section('-', -1), suffix);
}

void TestKeys::keysOfOneInstantDiffer() {
    // The clock stands still: every reseed sees the same time, yet the keys must not repeat.
    QSet<QString> keys;
    for (int i = 0; i < 50; ++i)
        keys.insert(newArchitectureSubsetID());
    // Seeding from the time alone would give one key 50 times. With 1001 possible suffixes a few
    // chance repeats are normal, so the test asks for more than 40 and not for 50.
    QVERIFY2(keys.size() > 40, qPrintable(QString::number(keys.size())));
}

void TestKeys::generatorStaysInRange() {
    // Drops the fixed clock that init() has set, so the keys here are made without it.
    os::setClock({});
    QSet<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int n = newSubSystemID().section('-', -1).toInt();
        QVERIFY(n >= 0 && n <= 1000);
        seen.insert(n);
        const double r = os::rnd();
        QVERIFY(r >= 0.0 && r < 1.0);
    }
    // With 5000 even draws over 1001 values only about 7 are expected to be missed, so 900 leaves
    // ample room. It also catches suffixes that are not numbers, since toInt() turns those into 0,
    // which passes the range check.
    QVERIFY(seen.size() > 900);
}

void TestKeys::timeFormatWithoutZone_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zone at the end") << "HH:mm:ss t"
                                     << "HH:mm:ss";
    QTest::newRow("Hungarian") << "H:mm:ss t"
                               << "H:mm:ss";
    QTest::newRow("long zone name") << "HH:mm:ss tttt"
                                    << "HH:mm:ss";
    QTest::newRow("twelve hours") << "h:mm:ss AP t"
                                  << "h:mm:ss AP";
    QTest::newRow("zone in front") << "t HH:mm:ss"
                                   << "HH:mm:ss";
    // The brackets go with the zone, as do the spaces that set it apart in the other rows.
    QTest::newRow("zone in brackets") << "H:mm:ss (t)"
                                      << "H:mm:ss";
    QTest::newRow("zone in the middle") << "AP t h:mm:ss"
                                        << "AP h:mm:ss";
    QTest::newRow("quoted text stays") << "H:mm:ss 'ч'. t"
                                       << "H:mm:ss 'ч'.";
    // Only the bare t after 'h' is a zone. The one inside 'at' is literal text and must survive.
    QTest::newRow("quoted t stays") << "HH'h't mm'at'"
                                    << "HH'h' mm'at'";
    QTest::newRow("no zone") << "HH:mm:ss"
                             << "HH:mm:ss";
}

void TestKeys::timeFormatWithoutZone() {
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(::timeFormatWithoutZone(format), expected);
}

void TestKeys::relationTables() {
    const QStringList expected{"RelationArchitectureUserNeed",   "RelationArchitectureFunction",
                               "RelationArchitectureDataflow",   "RelationArchitectureDatastore",
                               "RelationArchitectureTerminator", "RelationArchitectureActor"};
    Collection first = getArchitectureRelationTables();
    QCOMPARE(first.items(), expected);
    for (int i = 1; i <= first.count(); ++i)
        QCOMPARE(first.keyAt(i), QString());
    // Changing the returned collection must not show in the next call's result, so each caller has
    // a list of its own.
    first.remove(1);
    first.add("changed");
    QCOMPARE(getArchitectureRelationTables().items(), expected);
}

void TestKeys::confirmExit_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("tablesThere");
    QTest::newRow("yes drops the scratch tables") << true << true;
    QTest::newRow("yes without scratch tables") << true << false;
    QTest::newRow("no keeps them") << false << true;
}

void TestKeys::confirmExit() {
    QFETCH(bool, yes);
    QFETCH(bool, tablesThere);
    TestDatabase db;
    const QStringList scratch{"__aux1", "__aux2", "__tmp"};
    if (tablesThere) {
        for (const QString& t : scratch) {
            ScratchTables(currentDb()).make(t);
            // The row lets the check below tell a table that was kept from one that was emptied or
            // made anew.
            db.exec(QString("INSERT INTO %1 VALUES ('F1.1.1', 'Sub A')").arg(t));
        }
    }

    ScriptedBoxes boxes;
    boxes.expect(" Biztosan ki szeretne lépni? \r\n (Az aktuális munka mentésre kerül \r\n és bármikor "
                 "visszatérhet ahhoz.) ",
                 " Megerősítés ", yes ? ui::Answer::Yes : ui::Answer::No);
    QCOMPARE(::confirmExit(), yes);
    QVERIFY2(boxes.ok(), boxes.report());

    for (const QString& t : scratch) {
        // A scratch table may exist only if it was made and the answer was no.
        QCOMPARE(currentDb().tableExists(t), tablesThere && !yes);
        if (tablesThere && !yes)
            QCOMPARE(db.count(QString("select count(*) from %1").arg(t)), 1);
    }
    // Dropping the scratch tables must leave the ordinary ones in place.
    QVERIFY(currentDb().tableExists("ArchitectureSubset"));
}

// No TestDatabase is set up here: the question must still be asked, and yes must still be
// returned.
void TestKeys::confirmExitWithoutDatabase() {
    resetRunState();
    ScriptedBoxes boxes;
    boxes.expect(" Biztosan ki szeretne lépni? \r\n (Az aktuális munka mentésre kerül \r\n és bármikor "
                 "visszatérhet ahhoz.) ",
                 " Megerősítés ", ui::Answer::Yes);
    QVERIFY(::confirmExit());
    QVERIFY2(boxes.ok(), boxes.report());
}

void TestKeys::askSaveWork_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << int(ui::Answer::Yes) << true;
    QTest::newRow("no") << int(ui::Answer::No) << false;
}

void TestKeys::askSaveWork() {
    QFETCH(int, answer);
    QFETCH(bool, result);
    ScriptedBoxes boxes;
    // The row carries the answer as an int, so it is cast back before it is queued.
    boxes.expect(" Szeretné a munkát elmenteni?", "TARVO kiválasztó eszköz", static_cast<ui::Answer>(answer));
    QCOMPARE(::askSaveWork(), result);
    QVERIFY2(boxes.ok(), boxes.report());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
