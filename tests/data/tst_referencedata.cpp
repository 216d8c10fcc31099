// Integrity of the sample reference architecture that the build puts into every database: every
// key has the form the program splits and joins, every reference resolves, and the sample holds
// the cases that the selection rules and the consistency report need to be seen working.
#include "common/TestSupport.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The ID one level up: "1.2.3.4" -> "1.2.3", "F1.2.3" -> "F1.2", "T4.2" -> "T4". Relies on the
// last part being digits, which identifierForms checks.
QString parentOf(const QString& column) {
    // The inner rtrim drops all trailing digits and the outer one the dot left behind, so "1.2.13"
    // becomes "1.2." and then "1.2". The result is SQL text, so the argument is a column name, not
    // a value.
    return QStringLiteral("rtrim(rtrim(%1, '0123456789'), '.')").arg(column);
}

// Number of data flows that have the element as one of their two end points.
QString flowCount(const QString& column) {
    // A correlated subquery: Dataflow has no column such as functionID, so the name resolves to
    // the row of the enclosing query. A column name that Dataflow shares would be compared within
    // Dataflow instead.
    return QStringLiteral("(SELECT count(*) FROM Dataflow WHERE parentID = %1 OR targetID = %1)").arg(column);
}

// UNION ALL keeps duplicates, which the uniqueness rule below needs: with UNION an ID used by two
// kinds would be merged into one row and go unnoticed.
const QString kElementIds =
    QStringLiteral("SELECT functionID AS id FROM \"Function\" UNION ALL SELECT datastoreID FROM Datastore "
                   "UNION ALL SELECT terminatorID FROM Terminator UNION ALL SELECT actorID FROM Actor");
const QString kFunctionIds = QStringLiteral("SELECT functionID FROM \"Function\"");
const QString kCalledFunctions = QStringLiteral("SELECT functionID FROM RelationUserNeedFunction");

// Every name shown in a list, with the table it comes from.
const QString kNames = QStringLiteral(
    "SELECT 'Dataflow ' || dataflowID AS id, name FROM Dataflow UNION ALL "
    "SELECT datastoreID, name FROM Datastore UNION ALL SELECT functionID, name FROM \"Function\" UNION ALL "
    "SELECT terminatorID, name FROM Terminator UNION ALL SELECT actorID, name FROM Actor");

// The first SELECT names the columns id and description for the whole union. Data-flow keys are
// plain numbers, so they get a prefix that tells them apart in a failure message.
const QString kDescriptions = QStringLiteral(
    "SELECT userNeedID AS id, description FROM UserNeed UNION ALL SELECT functionID, description FROM "
    "\"Function\" "
    "UNION ALL SELECT datastoreID, description FROM Datastore UNION ALL "
    "SELECT 'Dataflow ' || dataflowID, description FROM Dataflow UNION ALL "
    "SELECT groupID, description FROM UserNeedGroup UNION ALL SELECT actorID, description FROM Actor");

// The name serves both as the test row's name and as the failure message. The query must return
// exactly one column, because offenders() reads it as t(x).
struct Rule {
    const char* name;
    QString offenders; // one row per offending element, its first column naming it
};

// Rules that must hold in any copy of the reference architecture: each query lists what breaks it.
const std::vector<Rule>& referenceRules() {
    // Built once and shared by the per-rule test and the scaled-copy test. NULL needs care in a
    // new rule: NULL NOT IN (...) is not true, so a missing reference slips through unless IS NULL
    // is tested as well. In the end-point rule ifnull also matters, since concatenating NULL gives
    // NULL and group_concat skips it; a flow 12 without a parent is thus listed as "12: NULL". The
    // hierarchy rules derive the parent key with parentOf, so a function F1.2.3 has to carry the
    // sub-area F1.2.
    static const std::vector<Rule> rules = {
        {"data-flow end point is an element",
         QStringLiteral(
             "SELECT dataflowID || ': ' || ifnull(e, 'NULL') FROM (SELECT dataflowID, parentID AS e FROM "
             "Dataflow UNION ALL SELECT dataflowID, targetID FROM Dataflow) WHERE e IS NULL OR e NOT IN (%1)")
             .arg(kElementIds)},
        {"data flow has a function at one end",
         QStringLiteral("SELECT dataflowID FROM Dataflow WHERE parentID NOT IN (%1) AND targetID NOT IN (%1)")
             .arg(kFunctionIds)},
        {"data flow joins two different elements",
         QStringLiteral("SELECT dataflowID FROM Dataflow WHERE parentID = targetID")},
        {"element IDs are unique across kinds",
         QStringLiteral("SELECT id FROM (%1) GROUP BY id HAVING count(*) > 1").arg(kElementIds)},
        {"user need's topic exists",
         QStringLiteral("SELECT userNeedID FROM UserNeed WHERE %1 NOT IN (SELECT topicID FROM UserNeedTopic)")
             .arg(parentOf(QStringLiteral("userNeedID")))},
        {"topic's service exists",
         QStringLiteral(
             "SELECT topicID FROM UserNeedTopic WHERE %1 NOT IN (SELECT serviceID FROM UserNeedService)")
             .arg(parentOf(QStringLiteral("topicID")))},
        {"service's group exists",
         QStringLiteral(
             "SELECT serviceID FROM UserNeedService WHERE %1 NOT IN (SELECT groupID FROM UserNeedGroup)")
             .arg(parentOf(QStringLiteral("serviceID")))},
        {"function's sub-area is its ID's first two parts and exists",
         QStringLiteral("SELECT functionID FROM \"Function\" WHERE subAreaID IS NULL OR subAreaID <> %1 "
                        "OR subAreaID NOT IN (SELECT subAreaID FROM FunctionalSubArea)")
             .arg(parentOf(QStringLiteral("functionID")))},
        {"sub-area's functional area is its ID's first part and exists",
         QStringLiteral("SELECT subAreaID FROM FunctionalSubArea WHERE functionalAreaID IS NULL OR "
                        "functionalAreaID <> %1 "
                        "OR functionalAreaID NOT IN (SELECT functionalAreaID FROM FunctionalArea)")
             .arg(parentOf(QStringLiteral("subAreaID")))},
        {"actor's terminator exists",
         QStringLiteral("SELECT actorID FROM Actor WHERE %1 NOT IN (SELECT terminatorID FROM Terminator)")
             .arg(parentOf(QStringLiteral("actorID")))},
        {"related user need exists", QStringLiteral("SELECT userNeedID FROM RelationUserNeedFunction WHERE "
                                                    "userNeedID NOT IN (SELECT userNeedID FROM UserNeed)")},
        {"related function exists",
         QStringLiteral("SELECT functionID FROM RelationUserNeedFunction WHERE functionID NOT IN (%1)")
             .arg(kFunctionIds)},
        {"every user need calls for a function",
         QStringLiteral("SELECT userNeedID FROM UserNeed WHERE userNeedID NOT IN (SELECT userNeedID FROM "
                        "RelationUserNeedFunction)")},
        {"every element has a name",
         QStringLiteral("SELECT id FROM (%1) WHERE trim(ifnull(name, '')) = ''").arg(kNames)},
        {"every user need has a description",
         QStringLiteral("SELECT userNeedID FROM UserNeed WHERE trim(ifnull(description, '')) = ''")},
    };
    return rules;
}

// Folds the rows of a one-column query into one text, such as "F1.2.2, F1.2.4". group_concat gives
// NULL when there are no rows, which the callers read as an empty text, meaning that nothing was
// found.
QString offenders(TestDatabase& db, const QString& sql) {
    return db.scalar(QStringLiteral("WITH t(x) AS (%1) SELECT group_concat(x, ', ') FROM t").arg(sql));
}

} // namespace

class TestReferenceData : public QObject {
    Q_OBJECT

private slots:
    void referencesResolve_data() {
        QTest::addColumn<QString>("query");
        // One row per rule, so a broken rule fails under its own name and the remaining rules are
        // still checked.
        for (const Rule& rule : referenceRules())
            QTest::newRow(rule.name) << rule.offenders;
    }
    void referencesResolve() {
        QFETCH(QString, query);
        TestDatabase db;
        // Comparing the list with an empty text, instead of checking a count, makes a failure
        // print the offending IDs.
        QCOMPARE(offenders(db, query), QString());
    }

    // The copies that mkdb --scale makes for benchmarks keep every rule.
    void scaledCopiesResolve() {
        TestDatabase db(3);
        // Copies are named "<name> (<copy>)"; the originals have no parentheses.
        const int originals =
            db.count(QStringLiteral("SELECT count(*) FROM Dataflow WHERE name NOT LIKE '%(%)'"));
        // Without this check an empty table would pass the next comparison, as 3 * 0 is 0.
        QVERIFY(originals > 0);
        // Scale 3 means the originals plus two copies of each, so 10 original flows would give 30
        // rows.
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM Dataflow")), 3 * originals);
        for (const Rule& rule : referenceRules())
            QVERIFY2(offenders(db, rule.offenders).isEmpty(), rule.name);
    }

    void identifierForms_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("pattern");
        const auto row = [](const char* table, const char* column, const char* pattern) {
            QTest::newRow(table) << QString::fromLatin1(table) << QString::fromLatin1(column)
                                 << QString::fromLatin1(pattern);
        };
        row("UserNeedGroup", "groupID", R"(\d+)");
        row("UserNeedService", "serviceID", R"(\d+\.\d+)");
        row("UserNeedTopic", "topicID", R"(\d+\.\d+\.\d+)");
        row("UserNeed", "userNeedID", R"(\d+\.\d+\.\d+\.\d+)");
        row("FunctionalArea", "functionalAreaID", R"(F\d+)");
        row("FunctionalSubArea", "subAreaID", R"(F\d+\.\d+)");
        row("Function", "functionID", R"(F\d+\.\d+\.\d+)");
        // The leading letter keeps the kinds of element apart, and an actor such as T4.2 leads
        // back to its terminator T4.
        row("Datastore", "datastoreID", R"(D\d+)");
        row("Terminator", "terminatorID", R"(T\d+)");
        row("Actor", "actorID", R"(T\d+\.\d+)");
    }
    void identifierForms() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, pattern);
        TestDatabase db;
        // Anchoring makes the pattern cover the whole key; unanchored, \d+ would also accept
        // "x12". By default \d matches ASCII digits only, the same ones that parentOf trims.
        const QRegularExpression form(QRegularExpression::anchoredPattern(pattern));
        const QStringList ids =
            db.scalar(QStringLiteral("SELECT group_concat(%1, char(10)) FROM \"%2\"").arg(column, table))
                .split(u'\n');
        // Splitting an empty text gives a list with one empty entry, so the second condition is
        // the one that catches an empty table.
        QVERIFY(!ids.isEmpty() && !ids.first().isEmpty());
        for (const QString& id : ids)
            QVERIFY2(form.match(id).hasMatch(), qPrintable(table + u' ' + id));
    }

    // The sample holds at least `minimum` elements of each case the selection rules distinguish.
    void specialCases_data() {
        QTest::addColumn<QString>("matches");
        QTest::addColumn<int>("minimum");
        // Returns two columns, so each row below wraps it in a SELECT that picks the one it
        // counts.
        const QString uncalled =
            QStringLiteral("SELECT functionID, subAreaID FROM \"Function\" WHERE functionID NOT IN (%1)")
                .arg(kCalledFunctions);
        QTest::newRow("functions no user need calls for")
            << QStringLiteral("SELECT functionID FROM (%1)").arg(uncalled) << 4;
        // DISTINCT makes this count sub-areas: two uncalled functions in the same sub-area count
        // once.
        QTest::newRow("sub-areas with such functions")
            << QStringLiteral("SELECT DISTINCT subAreaID FROM (%1)").arg(uncalled) << 2;
        QTest::newRow("sub-areas with called and uncalled functions")
            << QStringLiteral("SELECT DISTINCT subAreaID FROM (%1) WHERE subAreaID IN (SELECT f.subAreaID "
                              "FROM \"Function\" f "
                              "WHERE f.functionID IN (%2))")
                   .arg(uncalled, kCalledFunctions)
            << 1;
        // The first arg call fills %1 to %3 in one pass and the second puts the number in %4. The
        // text from flowCount has its own markers filled already, so it adds none that the second
        // call could hit.
        const auto byFlows = [](const QString& table, const QString& id, int flows) {
            return QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = %4")
                .arg(id, table, flowCount(id))
                .arg(flows);
        };
        QTest::newRow("functions without data flows") << byFlows("Function", "functionID", 0) << 1;
        QTest::newRow("functions with one data flow") << byFlows("Function", "functionID", 1) << 1;
        QTest::newRow("data stores without data flows") << byFlows("Datastore", "datastoreID", 0) << 1;
        QTest::newRow("data stores with one data flow") << byFlows("Datastore", "datastoreID", 1) << 1;
        QTest::newRow("actors without data flows") << byFlows("Actor", "actorID", 0) << 1;
        // The function may be at either end, hence the two mirrored halves; a flow that satisfies
        // both is still listed once. The table name goes in unquoted, so the caller passes
        // Function with its quotes.
        const auto between = [](const QString& table, const QString& id) {
            return QStringLiteral("SELECT dataflowID FROM Dataflow WHERE (parentID IN (%1) AND targetID IN "
                                  "(SELECT %2 FROM %3)) "
                                  "OR (targetID IN (%1) AND parentID IN (SELECT %2 FROM %3))")
                .arg(kFunctionIds, id, table);
        };
        QTest::newRow("flows between a function and a terminator")
            << between("Terminator", "terminatorID") << 2;
        QTest::newRow("flows between a function and an actor") << between("Actor", "actorID") << 2;
        QTest::newRow("flows between two functions") << between("\"Function\"", "functionID") << 2;
        QTest::newRow("flows between a function and a data store")
            << between("Datastore", "datastoreID") << 2;
        // GLOB, unlike LIKE, accepts a character set in brackets and respects case. The pattern
        // lands inside an SQL literal, so an apostrophe has to be doubled: *''* searches for *'*.
        const auto names = [](const QString& pattern) {
            return QStringLiteral("SELECT id FROM (%1) WHERE name GLOB '%2'").arg(kNames, pattern);
        };
        QTest::newRow("names with an apostrophe") << names(QStringLiteral("*''*")) << 2;
        // Both cases are listed because GLOB does not fold them; one such letter is enough for a
        // match.
        QTest::newRow("names with Hungarian letters") << names(QStringLiteral("*[áéíóöőúüűÁÉÍÓÖŐÚÜŰ]*")) << 3;
        QTest::newRow("names with a semicolon or double quote") << names(QStringLiteral("*[;\"]*")) << 1;
        // SQLite's length counts characters of a text, not bytes, so accented letters count once.
        // A NULL description has a NULL length and is left out.
        QTest::newRow("descriptions longer than 255 characters")
            << QStringLiteral("SELECT id FROM (%1) WHERE length(description) > 255").arg(kDescriptions) << 3;
    }
    void specialCases() {
        QFETCH(QString, matches);
        QFETCH(int, minimum);
        TestDatabase db;
        const QString found = offenders(db, matches);
        // An empty text would split into one empty entry, so it is counted as 0 separately. The
        // count relies on the selected values holding no ", " themselves, which is why the queries
        // return IDs and not names.
        const qsizetype count = found.isEmpty() ? 0 : found.split(QStringLiteral(", ")).size();
        QVERIFY2(count >= minimum, qPrintable(QStringLiteral("%1 found: %2").arg(count).arg(found)));
    }

    // Apostrophes, semicolons, quotes and accented letters arrive in the database unchanged.
    void textsKeepTheirCharacters_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The prefix stops before the apostrophe, so a damaged name is still found and the
        // comparison shows what became of it. LIKE ignores case for ASCII letters, so 'operator%'
        // finds "Operator's log".
        QTest::newRow("apostrophe") << QStringLiteral(
                                           "SELECT name FROM Datastore WHERE name LIKE 'operator%'")
                                    << QStringLiteral("Operator's log");
        // LIKE folds ASCII letters only, so the accented letters of the prefix must be in the same
        // case as in the stored name.
        QTest::newRow("Hungarian data store")
            << QStringLiteral("SELECT name FROM Datastore WHERE name LIKE 'Árvíz%'")
            << QStringLiteral("Árvízvédelmi napló");
        QTest::newRow("Hungarian data flow")
            << QStringLiteral("SELECT name FROM Dataflow WHERE name LIKE 'mérőóra%'")
            << QStringLiteral("Mérőóra-állás őszi leolvasás");
        QTest::newRow("double quote")
            << QStringLiteral("SELECT name FROM Dataflow WHERE name LIKE 'open data%'")
            << QStringLiteral("Open data set \"Water in figures\"");
        QTest::newRow("semicolon") << QStringLiteral(
                                          "SELECT name FROM Dataflow WHERE name LIKE 'payment reminder%'")
                                   << QStringLiteral("Payment reminder; final notice");
    }
    void textsKeepTheirCharacters() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TestDatabase db;
        QCOMPARE(db.scalar(sql), expected);
    }
};

QTEST_GUILESS_MAIN(TestReferenceData)
#include "tst_referencedata.moc"
