// Deleting a physical sub-set with its sub-systems, modules, both allocations and physical data
// flows: exactly its own rows go, all of them together or none.
#include "TestSupport.h"
#include "physical/PhysicalSystemDeletion.h"
#include "physical/WorkFixture.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"

#include <QtTest>
#include <algorithm>

// The tests work with sets of rows written as text, each beginning with its table's name. The
// fixture returns the rows it inserts for a physical sub-set, so the expected state after a
// deletion is the earlier set minus those rows.
class TestPhysicalDeletion : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deletesExactlyItsOwnRows_data();
    void deletesExactlyItsOwnRows();
    void unknownNameFindsNoKey_data();
    void unknownNameFindsNoKey();
    void failureLeavesEverything_data();
    void failureLeavesEverything();
    void deletesTensOfThousandsOfRows();
    void storedQueriesTakeTheKeyAsTextOrNumber();

private:
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
    QSet<QString> p1_; // rows of the physical sub-set under test, "Elosztóhálózat" (key 7)
};

void TestPhysicalDeletion::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    // Sub-sets 7 and 8 will both stand on ArchA and 9 on ArchB, so a deletion that went by the
    // functional sub-set instead of the physical key would take rows of 8 and be noticed.
    fx_->addFass("ArchA", "Water network", 9);
    fx_->addFass("ArchB", "Billing", 9);
    // A module without a sub-system belongs to no physical sub-set, so no deletion finds it.
    fx_->insert("Module", {"Mod-loose", "Loose module", ""});
    fx_->insert("RelationModuleElement", {"F1.1.1", "Mod-loose"});
}

void TestPhysicalDeletion::cleanup() {
    fx_.reset();
    db_.reset();
}

void TestPhysicalDeletion::deletesExactlyItsOwnRows_data() {
    QTest::addColumn<QString>("stored"); // the physical sub-set's name
    QTest::addColumn<QString>("how");    // "key" or "name"
    QTest::addColumn<QString>("name");   // as the caller gives it
    QTest::addColumn<qint64>("key");
    // How many sub-systems the fixture creates; with 0 there are no modules or allocations either.
    QTest::addColumn<int>("subsystems");
    const QString n = QStringLiteral("Elosztóhálózat");
    QTest::newRow("by key") << n << "key"
                            << "" << qint64(7) << 2;
    QTest::newRow("by name") << n << "name" << n << qint64(7) << 2;
    // The accented letters matter: SQLite's built-in case folding covers ASCII only, so matching Ó
    // with ó needs more than its default comparison.
    QTest::newRow("by name in other letter case, with blanks") << n << "name"
                                                               << "  ELOSZTÓHÁLÓZAT " << qint64(7) << 2;
    // 40000 is above 32767, the largest qint16, so a key narrowed to that type anywhere on the way
    // would miss the row.
    QTest::newRow("a key beyond 16 bits") << n << "key"
                                          << "" << qint64(40000) << 2;
    QTest::newRow("without sub-systems: its row and its flows") << n << "key"
                                                                << "" << qint64(7) << 0;
    // An apostrophe ends an SQL text literal, so the name is found only if the lookup passes it as
    // a parameter or doubles the apostrophe.
    QTest::newRow("a name with apostrophes") << "O'Neill's network"
                                             << "name"
                                             << "O'Neill's network" << qint64(7) << 1;
}

void TestPhysicalDeletion::deletesExactlyItsOwnRows() {
    QFETCH(QString, stored);
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(qint64, key);
    QFETCH(int, subsystems);
    const QSet<QString> mine = fx_->addPhysicalSystem(key, stored, "ArchA", subsystems);
    fx_->addPhysicalSystem(8, "Mérőhálózat", "ArchA");
    fx_->addPhysicalSystem(9, "Számlázás", "ArchB");
    // Without this check a table the fixture left empty would make the final comparison pass while
    // proving nothing about that table. The bar after the name keeps a table from being matched by
    // a longer name that begins the same way.
    if (subsystems > 0) // the fixture reaches every physical table
        for (const QString& table : kPhysicalTables)
            QVERIFY2(std::any_of(mine.begin(), mine.end(),
                                 [&](const QString& r) { return r.startsWith(table + '|'); }),
                     qPrintable(table));
    const QSet<QString> before = workRows();

    ScriptedBoxes boxes; // the deletion itself never asks
    if (how == "key") {
        deletePhysicalSystem(currentDb(), QString::number(key));
    } else {
        // The name is first turned into a key and the key back into the stored name, so a lookup
        // that finds the wrong sub-set fails here, before anything is deleted.
        const QString id = getPhysicalSystemIDByName(currentDb(), name);
        QCOMPARE(id, QString::number(key));
        QCOMPARE(getPhysicalSystemName(currentDb(), id), stored);
        deletePhysicalSystem(currentDb(), id);
    }
    QVERIFY2(boxes.ok(), boxes.report());
    // Set difference catches both errors: a row left behind appears as extra, and a row of 8, 9 or
    // the loose module taken by mistake appears as missing.
    QCOMPARE(workRows(), before - mine);
}

void TestPhysicalDeletion::unknownNameFindsNoKey_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("no such name") << "Nincs ilyen";
    QTest::newRow("empty name") << "";
    // This name exists, but as a functional sub-set's, so the lookup must search the physical ones
    // only.
    QTest::newRow("the functional sub-set's name") << "Water network";
}

void TestPhysicalDeletion::unknownNameFindsNoKey() {
    QFETCH(QString, name);
    fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA");
    const QSet<QString> before = workRows();
    const QString id = getPhysicalSystemIDByName(currentDb(), name);
    // QString compares a null and an empty string as equal, so either counts as no key.
    QCOMPARE(id, QString());
    deletePhysicalSystem(currentDb(), id); // no key: nothing to delete
    QCOMPARE(workRows(), before);
}

void TestPhysicalDeletion::failureLeavesEverything_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // a part of the error's text
    // The error must name the query that was not found.
    QTest::newRow("a missing stored query") << "DELETE FROM StoredQuery WHERE name = 'qryDeletePDF'"
                                            << "qryDeletePDF";
    // The trigger blocks a single sub-system, so other rows may already be deleted when it strikes
    // and have to come back. The trigger raises 'locked', yet the expected text is the Hungarian
    // for "cannot be deleted", so the program's own wording must reach the caller.
    QTest::newRow("a sub-system row that cannot be deleted")
        << "CREATE TRIGGER locked BEFORE DELETE ON SubSystem WHEN old.subsystemID = 'Sub-7-2' "
           "BEGIN SELECT RAISE(ABORT, 'locked'); END"
        << "nem törölhető";
    QTest::newRow("a module allocation that cannot be deleted")
        << "CREATE TRIGGER locked BEFORE DELETE ON RelationModuleElement "
           "BEGIN SELECT RAISE(ABORT, 'locked'); END"
        << "nem törölhető";
}

void TestPhysicalDeletion::failureLeavesEverything() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA");
    db_->exec(fault);
    // Taken once the fault is in place, so that only the deletion's own changes could make a
    // difference.
    const QSet<QString> before = workRows();
    // Caught by hand because the message is examined too. QFAIL leaves the test at once if nothing
    // was thrown.
    try {
        deletePhysicalSystem(currentDb(), "7");
        QFAIL("the deletion should have failed");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(workRows(), before);
}

void TestPhysicalDeletion::deletesTensOfThousandsOfRows() {
    QSet<QString> mine = fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA");
    fx_->addPhysicalSystem(8, "Mérőhálózat", "ArchA");
    // Far more allocations than one pass of deleteRecords takes.
    {
        // One transaction for all 24000 inserts; outside one, SQLite would commit after every
        // statement, which is far slower.
        db::Transaction tx(currentDb());
        for (int i = 0; i < 12000; ++i) {
            // One module and one sub-system take 12000 allocations each, so both allocation tables
            // are large.
            mine << fx_->insert("RelationModuleElement", {QStringLiteral("E%1").arg(i), "Mod-7-1-1"});
            mine << fx_->insert("RelationSubsystemElement", {QStringLiteral("E%1").arg(i), "Sub-7-2"});
        }
        tx.commit();
    }
    const QSet<QString> others = workRows() - mine;
    deletePhysicalSystem(currentDb(), "7");
    // The counts come first because they give a short message on failure, unlike two large sets.
    // The dash after 7 keeps keys such as Mod-70 out of the pattern.
    QCOMPARE(db_->count("select count(*) from RelationModuleElement where moduleID like 'Mod-7-%'"), 0);
    QCOMPARE(db_->count("select count(*) from RelationSubsystemElement where subsystemID like 'Sub-7-%'"), 0);
    QCOMPARE(workRows(), others);
}

void TestPhysicalDeletion::storedQueriesTakeTheKeyAsTextOrNumber() {
    fx_->addPhysicalSystem(7, "Elosztóhálózat", "ArchA");
    fx_->addPhysicalSystem(8, "Mérőhálózat", "ArchA");
    // The links go before the flows: a link row holds only the two flow keys, so its sub-set can
    // be found only through a PhysicalDataflow row that still exists.
    db::QueryDef relations = currentDb().queryDef("qryDeletePDFRelation");
    relations.setParameter("Physical System ID", qint16(7));
    QCOMPARE(relations.execute(), 6);
    db::QueryDef flows = currentDb().queryDef("qryDeletePDF");
    // The same parameter is given as a number above and as text here. SQLite does not treat the
    // number 7 and the text '7' as equal without a conversion, so both forms are run, and the row
    // counts of 6 and 3 show that each matched.
    flows.setParameter("Physical System ID", QStringLiteral("7"));
    QCOMPARE(flows.execute(), 3);
    QCOMPARE(db_->count("select count(*) from PhysicalDataflow where physicalSystemID = 8"), 3);
    // Links carry no sub-set key, so those of sub-set 8 are told by their flow keys above 800; all
    // six must remain.
    QCOMPARE(
        db_->count("select count(*) from RelationDataflowPhysicalDataflow where physicalDataflowID > 800"),
        6);
}

QTEST_MAIN(TestPhysicalDeletion)
#include "tst_physicaldeletion.moc"
