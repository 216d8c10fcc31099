/*
 * Tests the consistency report of an architecture sub-set and the overview dialog that shows it.
 * Helpers fill a fresh database with a sub-set's choices, and the expected report is built from
 * the same two headings that separate errors from warnings. The report tests call
 * checkFassConsistency() directly, while the dialog tests go through openOverview(), which sets
 * the shared run state before it opens the form. From there they press real buttons and compare
 * the stored status, the run state, the menus and the next step opened. The database and the fake
 * main window must exist before the dialog opens, and cleanup() removes the dialogs after they are
 * gone.
 */
#include "UserInput.h"
#include "DialogProbe.h"
#include "TestSupport.h"
#include "functional/FassConsistency.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Must stay above the report constants: objects in one source file are initialised in the order
// they are written, and report() already reads this one while those constants are built.
const QString kCrLf = QStringLiteral("\r\n");

// What a sub-set has chosen.
struct Choice {
    // Keys as the relation tables store them. Functions, data stores, terminators and actors have
    // text keys, data flows have integer keys.
    QStringList functions, datastores, terminators, actors;
    QList<int> dataflows;
};

// Writes the sub-set row and then one relation row for each key. Keys are not checked against the
// reference tables, so a test can choose elements that do not exist there, as the "gone" fixture
// does. The name "Sub-set " + id is the one openOverview() puts in the run state.
void makeSubset(TestDatabase& db, const QString& id, int status, const Choice& c) {
    db.exec("insert into ArchitectureSubset (architectureSubsetID, name, description, status) values (?, ?, "
            "'', ?)",
            {id, "Sub-set " + id, status});
    for (const QString& f : c.functions)
        db.exec("insert into RelationArchitectureFunction values (?, ?)", {id, f});
    for (const QString& d : c.datastores)
        db.exec("insert into RelationArchitectureDatastore values (?, ?)", {id, d});
    for (const QString& t : c.terminators)
        db.exec("insert into RelationArchitectureTerminator values (?, ?)", {id, t});
    for (const QString& a : c.actors)
        db.exec("insert into RelationArchitectureActor values (?, ?)", {id, a});
    // Data flows are bound as integers, unlike the text keys above.
    for (int df : c.dataflows)
        db.exec("insert into RelationArchitectureDataflow values (?, ?)", {id, df});
}

// Copies the keys out of the reference tables inside the database, so the choice follows whatever
// they hold, including the copies of a multiplied sample. The status is fixed at 7 and the name
// differs from the one makeSubset() gives.
void chooseEverything(TestDatabase& db, const QString& id) {
    db.exec("insert into ArchitectureSubset values (?, ?, '', 7)", {id, "Everything " + id});
    // Function is a word of SQL, so the table name is quoted here.
    db.exec("insert into RelationArchitectureFunction select ?, functionID from \"Function\"", {id});
    db.exec("insert into RelationArchitectureDatastore select ?, datastoreID from Datastore", {id});
    db.exec("insert into RelationArchitectureTerminator select ?, terminatorID from Terminator", {id});
    db.exec("insert into RelationArchitectureActor select ?, actorID from Actor", {id});
    db.exec("insert into RelationArchitectureDataflow select ?, dataflowID from Dataflow", {id});
}

// A sub-set of the sample architecture with every kind of finding. Data flow 900, added here,
// runs between a function and an actor that the reference tables do not know.
const Choice kAllFindings{{"F1.1.1", "F1.2.2", "F2.2.7", "F1.2.3"},
                          {"D3", "D8"},
                          {"T3"},
                          {"T1.3", "T4.2"},
                          {1, 5, 6, 13, 14, 15, 18, 900}};

// Each finding line carries its own CR LF, whereas "None." has none. Two more follow the errors in
// either case, so the warnings heading comes after one blank line when there are no errors and
// after two when there are some.
QString report(const QString& errors, const QString& warnings) {
    return "\t\t\tDetected errors:" + kCrLf + kCrLf + errors + kCrLf + kCrLf +
           "\t\t\tDetected warnings:" + kCrLf + kCrLf + warnings;
}
// Both headings are present even when nothing was found; a clean report is not an empty text.
const QString kCleanReport = report("None.", "None.");

// The order of the lines is part of the expectation: chosen elements without flows first, then
// missing functions, data stores, terminators and actors, then the warnings. One flow can give
// several lines: "Validated readings" runs from F1.1.2 to D2, neither is chosen, so it appears
// once under functions and once under data stores. "Orphan flow" names F9.9.9 without a title
// because no reference row supplies one. The spacing differs between "Data Store  D8" in an error
// and "Data Store D3" in a warning, and the comparison is exact.
const QString kAllFindingsReport = report(
    "Function  F2.2.7 - \"Manage spare parts stock\"  has no Data Flows associated with it.\r\n"
    "Data Store  D8 - \"Operator's log\"  has no Data Flows associated with it.\r\n"
    "Terminator  T3 - \"Authority\"  has no Data Flows associated with it.\r\n"
    "Actor  T1.3 - \"Customer's representative\"  has no Data Flows associated with it.\r\n"
    "Data Flow  \"Raw meter readings\" needs Function F1.1.2 - \"Validate meter readings\"\r\n"
    "Data Flow  \"Validated readings\" needs Function F1.1.2 - \"Validate meter readings\"\r\n"
    "Data Flow  \"Payment reminder; final notice\" needs Function F1.2.4 - \"Manage overdue accounts\"\r\n"
    "Data Flow  \"Orphan flow\" needs Function F9.9.9\r\n"
    "Data Flow  \"Validated readings\" needs Data Store D2 - \"Meter readings\"\r\n"
    "Data Flow  \"Customer bill\" needs Terminator \"T1\"\r\n"
    "Data Flow  \"Customer payment\" needs Terminator \"T1\"\r\n"
    "Data Flow  \"Payment reminder; final notice\" needs Actor \"T1.1\"\r\n"
    "Data Flow  \"Orphan flow\" needs Actor \"T9.9\"\r\n",
    "Function  F1.2.3 - \"Record payments\"  has only one Data Flow associated with it.\r\n"
    "Data Store D3 - \"Customer accounts\"  has only one Data Flow associated with it.\r\n");

// Must run on the same database as a sub-set made from kAllFindings, since that choice contains
// key 900. Without this row the two "Orphan flow" lines would be absent from the report.
void addOrphanFlow(TestDatabase& db) {
    db.exec("insert into Dataflow values (900, 'Orphan flow', null, 'F9.9.9', 'T9.9')");
}

// A sub-set of the pumping and reservoir control in which every chosen function and data store has
// two chosen data flows or more and every end of a chosen flow is chosen.
const Choice kClean{{"F2.1.1", "F2.1.2", "F2.1.3", "F2.1.4"},
                    {"D5"},
                    {},
                    {"T4.1", "T5.1", "T5.2"},
                    {33, 34, 35, 36, 37, 38, 39, 40, 41, 42}};

// existingDialog() gives null for a dialog that is not there, and deleting null does nothing, so
// this works whichever dialogs a test opened.
void deleteDialogs() {
    delete ui::existingDialog<frmFassOverviewErrors>();
    delete ui::existingDialog<frmFassSelectionFunctions>();
    delete ui::existingDialog<frmFassSelDataStores>();
    delete ui::existingDialog<frmFassSelTerminsActors>();
    // Carries out deletions that were queued with deleteLater() now, so that none of them is left
    // to run in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The text box shows CR LF as a line break.
QString shown(const QString& text) {
    // replace() changes the string it is called on, hence the copy of the constant argument.
    return QString(text).replace(kCrLf, QStringLiteral("\n"));
}

// Opens the overview the way the dialog tests need it: run state first, then the form, because the
// sub-set's id is read from the run state for initForm(). The same dialog object comes back on a
// second call. A caller that expects the dialog to close should hold it in a QPointer, which turns
// null if the object is deleted.
frmFassOverviewErrors& openOverview(const QString& fassId) {
    runState().currentFassId = fassId;
    // The name is set by hand and not read from the database. A test that checks the status panel
    // or the name relies on it matching what makeSubset() stored.
    setCurrentFassName("Sub-set " + fassId);
    frmFassOverviewErrors& dlg = ui::dialog<frmFassOverviewErrors>();
    dlg.initForm(runState().currentFassId);
    return dlg;
}

} // namespace

class ConsistencyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when the test has
    // failed. By then the test's local database and main window have been destroyed, so dialogs
    // that still exist are deleted without them.
    void cleanup();

    void reportOfEveryFinding();
    void reportOfCleanSubset();
    void reportOfBadInput_data();
    void reportOfBadInput();
    void lineForms_data();
    void lineForms();
    void missingQueryThrows();

    void openingShowsReportAndEnablesExport();
    void openingWithoutReportSaysWhy();
    void optionSetsBackCaption_data();
    void optionSetsBackCaption();
    void backOpensChosenStep_data();
    void backOpensChosenStep();
    void saveAndExitCompletes_data();
    void saveAndExitCompletes();
    void saveAndExitCompletesTheSubsetItOpenedOn();
    void failedCompletionChangesNothing();
    void closeBoxOnlyCloses();

    void bigArchitecture();
};

void ConsistencyTest::cleanup() {
    deleteDialogs();
}

// S2 chooses exactly the named elements that S1 lacks: F1.1.2, F1.2.4, D2, T1 and T1.1. If a query
// forgot to restrict itself to the sub-set asked for, the matching "needs" lines would vanish from
// S1's report.
void ConsistencyTest::reportOfEveryFinding() {
    TestDatabase db;
    addOrphanFlow(db);
    makeSubset(db, "S1", 7, kAllFindings);
    // Another sub-set's choices do not count.
    makeSubset(db, "S2", 7, {{"F1.1.2", "F1.2.4"}, {"D2"}, {"T1"}, {"T1.1"}, {16, 19}});
    QCOMPARE(checkFassConsistency(currentDb(), "S1"), kAllFindingsReport);
}

void ConsistencyTest::reportOfCleanSubset() {
    TestDatabase db;
    makeSubset(db, "C1", 7, kClean);
    QCOMPARE(checkFassConsistency(currentDb(), "C1"), kCleanReport);
}

void ConsistencyTest::reportOfBadInput_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");

    // An empty choice and an unknown id both give the clean report; neither is treated as an
    // error.
    QTest::newRow("no choices at all") << "empty" << kCleanReport;
    QTest::newRow("no such sub-set") << "none" << kCleanReport;
    // Chosen elements that the reference tables no longer hold have no name and no data flow; a
    // chosen data flow that is gone has no ends to check.
    QTest::newRow("chosen elements gone from the reference")
        << "gone"
        << report("Function  F9.1.1 - \"\"  has no Data Flows associated with it.\r\n"
                  "Data Store  D99 - \"\"  has no Data Flows associated with it.\r\n"
                  "Terminator  T9 - \"\"  has no Data Flows associated with it.\r\n"
                  "Actor  T9.1 - \"\"  has no Data Flows associated with it.\r\n",
                  "None.");
    // With every element chosen no end of a flow can be missing, so there are no "needs" lines.
    // What remains comes from the reference data alone: elements that no flow touches, and
    // functions or data stores touched by just one.
    QTest::newRow("every element chosen")
        << "all"
        << report(
               "Function  F2.2.7 - \"Manage spare parts stock\"  has no Data Flows associated with it.\r\n"
               "Data Store  D8 - \"Operator's log\"  has no Data Flows associated with it.\r\n"
               "Terminator  T3 - \"Authority\"  has no Data Flows associated with it.\r\n"
               "Actor  T1.3 - \"Customer's representative\"  has no Data Flows associated with it.\r\n",
               "Function  F1.1.5 - \"Archive meter history\"  has only one Data Flow associated with it.\r\n"
               "Function  F1.3.5 - \"Publish open data\"  has only one Data Flow associated with it.\r\n"
               "Function  F2.1.5 - \"Optimise pumping energy\"  has only one Data Flow associated with "
               "it.\r\n"
               "Function  F3.1.1 - \"Plan sampling\"  has only one Data Flow associated with it.\r\n"
               "Data Store D7 - \"Árvízvédelmi napló\"  has only one Data Flow associated with it.\r\n");
}

void ConsistencyTest::reportOfBadInput() {
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    // The "none" fixture matches no branch below, so sub-set X is never created and the report is
    // asked for an id that has no row.
    TestDatabase db;
    if (fixture == "empty")
        makeSubset(db, "X", 7, {});
    else if (fixture == "gone")
        makeSubset(db, "X", 7, {{"F9.1.1"}, {"D99"}, {"T9"}, {"T9.1"}, {999}});
    else if (fixture == "all")
        chooseEverything(db, "X");
    QCOMPARE(checkFassConsistency(currentDb(), "X"), expected);
}

// Each row names one stored query, gives the select list that replaces it, and states the line
// expected from it. The column aliases are part of the test: they have to be the names the report
// code reads, and they differ between queries, as with fName for a function and dsName for a data
// store.
void ConsistencyTest::lineForms_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("row"); // the select list of the one row the query returns
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("warnings");

    // The name itself contains quotes. They appear unchanged inside the quotes of the report,
    // neither doubled nor escaped.
    QTest::newRow("function without flows")
        << "qryFwithoutDF"
        << "'F1' as functionID, 'A \"b\"' as Name"
        << "Function  F1 - \"A \"b\"\"  has no Data Flows associated with it.\r\n"
        << "None.";
    QTest::newRow("data store without flows")
        << "qryDSwithoutDF"
        << "'D1' as datastoreID, 'S' as Name"
        << "Data Store  D1 - \"S\"  has no Data Flows associated with it.\r\n"
        << "None.";
    QTest::newRow("missing function with name") << "qryMissingFunctUnderDF"
                                                << "'Flow' as dfName, 'F1' as functionID, 'Name' as fName"
                                                << "Data Flow  \"Flow\" needs Function F1 - \"Name\"\r\n"
                                                << "None.";
    // An empty name and a null name, in this row and the next, both drop the whole \" - \" part
    // and leave just the key.
    QTest::newRow("missing function, empty name") << "qryMissingFunctUnderDF"
                                                  << "'Flow' as dfName, 'F1' as functionID, '' as fName"
                                                  << "Data Flow  \"Flow\" needs Function F1\r\n"
                                                  << "None.";
    QTest::newRow("missing function, null name") << "qryMissingFunctUnderDF"
                                                 << "'Flow' as dfName, 'F1' as functionID, null as fName"
                                                 << "Data Flow  \"Flow\" needs Function F1\r\n"
                                                 << "None.";
    QTest::newRow("missing data store, null name") << "qryMissingDStoresUnderDF"
                                                   << "'Flow' as dfName, 'D1' as datastoreID, null as dsName"
                                                   << "Data Flow  \"Flow\" needs Data Store D1\r\n"
                                                   << "None.";
    QTest::newRow("missing terminator") << "qryMissTerminatorsUnderDF"
                                        << "'T1' as entityID, 'Flow' as dfName"
                                        << "Data Flow  \"Flow\" needs Terminator \"T1\"\r\n"
                                        << "None.";
    // The key decides here: T1 gives a line and T1.1, with its dot, gives none. Actors are
    // reported through their own query, so a line from this one would name the same element a
    // second time under the wrong kind.
    QTest::newRow("terminator row holding an actor adds no line") << "qryMissTerminatorsUnderDF"
                                                                  << "'T1.1' as entityID, 'Flow' as dfName"
                                                                  << "None."
                                                                  << "None.";
    QTest::newRow("missing actor") << "qryMissActorsUnderDF"
                                   << "'Flow' as dfName, 'T1.1' as entityID"
                                   << "Data Flow  \"Flow\" needs Actor \"T1.1\"\r\n"
                                   << "None.";
    QTest::newRow("function with one flow")
        << "qryFCountDFOne"
        << "'F1' as functionID, 'N' as Name"
        << "None."
        << "Function  F1 - \"N\"  has only one Data Flow associated with it.\r\n";
    QTest::newRow("data store with one flow")
        << "qryDCountDFOne"
        << "'D1' as datastoreID, 'N' as Name"
        << "None."
        << "Data Store D1 - \"N\"  has only one Data Flow associated with it.\r\n";
}

// Each query replaced by one returning a single made-up row shows the line that row makes.
void ConsistencyTest::lineForms() {
    QFETCH(QString, query);
    QFETCH(QString, row);
    QFETCH(QString, errors);
    QFETCH(QString, warnings);
    TestDatabase db;
    // A sub-set without choices, so the queries left as they were find nothing and the report
    // holds only the line of the replaced one.
    makeSubset(db, "L", 7, {});
    // The replacement has to keep the parameter of the original query, because the report still
    // supplies the sub-set id under that name.
    const QString parameter = db.scalar("select parameters from StoredQuery where name = ?", {query});
    // Cuts off the last word of the declaration and keeps the rest, blanks included: from "a b
    // Text" it takes "a b". Without a blank lastIndexOf() gives -1, and left(-1) returns the text
    // whole.
    const QString name = parameter.left(parameter.lastIndexOf(' '));
    // The condition compares the parameter with 'L', so the made-up row appears only if the id of
    // the sub-set really reaches the query. The braces around %2 are literal text of the stored
    // SQL. Both values go into one arg() call, so a percent sign in the row would not be expanded
    // again.
    db.exec("update StoredQuery set sqlText = ? where name = ?",
            {QStringLiteral("select %1 where {%2} = 'L'").arg(row, name), query});
    QCOMPARE(checkFassConsistency(currentDb(), "L"), report(errors, warnings));
}

// The deleted query supplies the last section of the report. The exception therefore shows that
// the caller gets no partial report, even when the other sections could have been filled.
void ConsistencyTest::missingQueryThrows() {
    TestDatabase db;
    makeSubset(db, "S1", 7, kAllFindings);
    db.exec("delete from StoredQuery where name = 'qryDCountDFOne'");
    QVERIFY_THROWS_EXCEPTION(db::DbError, checkFassConsistency(currentDb(), "S1"));
}

void ConsistencyTest::openingShowsReportAndEnablesExport() {
    TestDatabase db;
    addOrphanFlow(db);
    makeSubset(db, "S1", 7, kAllFindings);
    FakeMainWindow main;
    // Switched off beforehand, so that finding it enabled after opening proves that the dialog did
    // it.
    main.setMenuItemEnabled("menuToolsExport", false);
    ScriptedBoxes boxes;

    frmFassOverviewErrors& dlg = openOverview("S1");
    QVERIFY(dlg.isVisible());
    QVERIFY(main.isMenuItemEnabled("menuToolsExport"));
    QCOMPARE(dlg.windowTitle(), QString("Funkcionális szerkezet"));
    QCOMPARE(dlg.findChild<QPlainTextEdit*>("txtErrors")->toPlainText(), shown(kAllFindingsReport));
    QVERIFY(dlg.option(0)->isChecked());
    QCOMPARE(dlg.findChild<QPushButton*>("btnBack")->text(), QString("&Vissza: Funkciók"));
    // The status is read from the sub-set's row on opening: 7 here, 8 after the second opening
    // below.
    QCOMPARE(dlg.statusAtOpen(), qint16(7));

    // Opening it again starts afresh: the report of the sub-set now current, the first option.
    makeSubset(db, "C1", 8, kClean);
    // Moves the selection away from the first option; otherwise the later check that the first one
    // is selected would hold even if reopening reset nothing.
    input::clickOn(dlg.option(2));
    openOverview("C1");
    QCOMPARE(&ui::dialog<frmFassOverviewErrors>(), &dlg);
    QCOMPARE(dlg.findChild<QPlainTextEdit*>("txtErrors")->toPlainText(), shown(kCleanReport));
    QVERIFY(dlg.option(0)->isChecked());
    QCOMPARE(dlg.statusAtOpen(), qint16(8));
    QVERIFY2(boxes.ok(), boxes.report());
}

// A report that cannot be built does not keep the dialog from opening. The user gets the message
// naming the missing query, the text box stays empty, and the export menu is enabled all the same.
void ConsistencyTest::openingWithoutReportSaysWhy() {
    TestDatabase db;
    makeSubset(db, "S1", 7, kClean);
    db.exec("delete from StoredQuery where name = 'qryMissActorsUnderDF'");
    FakeMainWindow main;
    main.setMenuItemEnabled("menuToolsExport", false);
    ScriptedBoxes boxes;
    // Scripted before openOverview(), because the box appears while the form is being opened.
    boxes.expect("A tárolt lekérdezés nem található: qryMissActorsUnderDF", " Hiba ");

    frmFassOverviewErrors& dlg = openOverview("S1");
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(dlg.isVisible());
    QVERIFY(main.isMenuItemEnabled("menuToolsExport"));
    QCOMPARE(dlg.findChild<QPlainTextEdit*>("txtErrors")->toPlainText(), QString());

    // Completing still works without the report.
    input::clickOn(dlg.findChild<QPushButton*>("btnSaveAndExit"));
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S1'"),
             QString("9"));
}

void ConsistencyTest::optionSetsBackCaption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("functions") << 0 << "&Vissza: Funkciók";
    QTest::newRow("data stores") << 1 << "&Vissza: Adatbázisok";
    QTest::newRow("terminators and actors") << 2 << "&Vissza: Érintettek";
}

void ConsistencyTest::optionSetsBackCaption() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    TestDatabase db;
    makeSubset(db, "S1", 7, kClean);
    FakeMainWindow main;
    frmFassOverviewErrors& dlg = openOverview("S1");
    // The three radio buttons share one object name, so a search by name yields the whole group.
    // The comparison below ties its order to the index that option() takes.
    const QList<QRadioButton*> options = dlg.findChildren<QRadioButton*>("Option1");
    QCOMPARE(options.size(), 3);
    QCOMPARE(options[index], dlg.option(index));
    // For index 0 the option is already selected on opening; the click must leave both it and the
    // caption as they are.
    input::clickOn(dlg.option(index));
    QVERIFY(dlg.option(index)->isChecked());
    QCOMPARE(dlg.findChild<QPushButton*>("btnBack")->text(), caption);
}

void ConsistencyTest::backOpensChosenStep_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("otherBecameCurrent");
    QTest::newRow("function step") << 0 << false;
    QTest::newRow("data-store step") << 1 << false;
    QTest::newRow("terminator and actor step") << 2 << false;
    QTest::newRow("function step, another sub-set current meanwhile") << 0 << true;
    QTest::newRow("terminator step, another sub-set current meanwhile") << 2 << true;
}

// Going back depends on the sub-set the report was made for, not on the one that is current when
// the button is pressed. S1 has status 7 and S2 status 5, so the status the step read on opening
// tells which of them it loaded.
void ConsistencyTest::backOpensChosenStep() {
    QFETCH(int, index);
    QFETCH(bool, otherBecameCurrent);
    TestDatabase db;
    makeSubset(db, "S1", 7, kClean);
    makeSubset(db, "S2", 5, kClean);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    // Back closes the overview, and the QPointer lets the test ask about it afterwards without
    // touching a deleted object.
    QPointer<frmFassOverviewErrors> dlg = &openOverview("S1");
    if (otherBecameCurrent) {
        runState().currentFassId = QStringLiteral("S2");
        setCurrentFassName(QStringLiteral("other"));
    }
    input::clickOn(dlg->option(index));
    input::clickOn(dlg->findChild<QPushButton*>("btnBack"));

    // The chosen step was started with the empty mode on the sub-set the report is about; the others
    // were not started.
    FassStep* const steps[3] = {ui::existingDialog<frmFassSelectionFunctions>(),
                                ui::existingDialog<frmFassSelDataStores>(),
                                ui::existingDialog<frmFassSelTerminsActors>()};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(steps[i] != nullptr, i == index);
    QCOMPARE(openModeText(steps[index]->mode()), QString());
    QCOMPARE(steps[index]->fassId(), QString("S1"));
    QCOMPARE(steps[index]->statusAtOpen(), qint16(7));
    if (index == 2)
        QVERIFY(steps[2]->isVisible());
    QVERIFY(!isOpen(dlg));
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S1'"),
             QString("7"));
    // In the rows where S2 had become current, Back has made S1 current again.
    QCOMPARE(runState().currentFassId, QString("S1"));
    QVERIFY2(boxes.ok(), boxes.report());
}

// Completion raises the status to 9 and never lowers it: 7 and 8 become 9, while 12 stays 12.
void ConsistencyTest::saveAndExitCompletes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("after");
    QTest::newRow("7 becomes 9") << 7 << 9;
    QTest::newRow("8 becomes 9") << 8 << 9;
    QTest::newRow("9 is not written") << 9 << 9;
    QTest::newRow("above 9 stays") << 12 << 12;
}

void ConsistencyTest::saveAndExitCompletes() {
    QFETCH(int, status);
    QFETCH(int, after);
    TestDatabase db;
    addOrphanFlow(db);
    makeSubset(db, "S1", status, kAllFindings); // errors do not stop completion
    FakeMainWindow main;
    ScriptedBoxes boxes;
    // These values are the opposite of, or differ from, what completion leaves behind, so each
    // check after the click sees a real change: one menu item goes off, the other on, and pass id
    // 4 becomes -1.
    main.setMenuItemEnabled("menuToolsFunctSR", true);
    main.setMenuItemEnabled("menuDbLocat", false);
    runState().currentPassId = 4;
    runState().currentPassName = "P";
    QPointer<frmFassOverviewErrors> dlg = &openOverview("S1");
    QCOMPARE(main.statusPanelText(2), QString("Current Sub-set Functional Viewpoint: \"Sub-set S1\" "));

    input::clickOn(dlg->findChild<QPushButton*>("btnSaveAndExit"));
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S1'"),
             QString::number(after));
    QCOMPARE(runState().currentFassId, QString());
    QCOMPARE(runState().currentFassName, QString());
    QCOMPARE(runState().currentPassId, qint16(-1));
    QCOMPARE(runState().currentPassName, QString());
    QCOMPARE(main.statusPanelText(2), QString());
    QVERIFY(main.isMenuItemEnabled("menuDbLocat"));
    QVERIFY(!main.isMenuItemEnabled("menuToolsFunctSR"));
    QVERIFY(main.isMenuItemEnabled("menuToolsExport"));
    QVERIFY(!isOpen(dlg));
    // Completing clears the run state but keeps the sub-set's stored choices: the four chosen
    // functions are still there.
    QCOMPARE(db.count("select count(*) from RelationArchitectureFunction where architectureSubsetID = 'S1'"),
             kAllFindings.functions.size());
    QVERIFY2(boxes.ok(), boxes.report());
}

// The overview completes the sub-set it reported on, even when another one became current since.
void ConsistencyTest::saveAndExitCompletesTheSubsetItOpenedOn() {
    TestDatabase db;
    makeSubset(db, "S1", 7, kClean);
    makeSubset(db, "S2", 7, kClean);
    FakeMainWindow main;
    frmFassOverviewErrors& dlg = openOverview("S1");
    // Only the current id changes; the dialog stays open on S1. If completion read the run state,
    // S2 would end with 9 and S1 would keep 7.
    runState().currentFassId = "S2";
    input::clickOn(dlg.findChild<QPushButton*>("btnSaveAndExit"));
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S1'"),
             QString("9"));
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S2'"),
             QString("7"));
}

// When the status cannot be written, nothing else of the completion may happen: the run state, the
// menu and the open dialog stay as they were, so the user can try again.
void ConsistencyTest::failedCompletionChangesNothing() {
    TestDatabase db;
    makeSubset(db, "S1", 7, kClean);
    FakeMainWindow main;
    main.setMenuItemEnabled("menuToolsFunctSR", true);
    QPointer<frmFassOverviewErrors> dlg = &openOverview("S1");
    // Created after the dialog has opened, so the refusal meets the completion and not the
    // preparation. It aborts any update of the sub-set table.
    db.exec("create trigger refuse before update on ArchitectureSubset begin select raise(abort, 'refused'); "
            "end");
    QString message;
    try {
        // Runs an equivalent update directly to learn the exact text the database reports. The
        // expected box is then built from it and not from a guess at its wording.
        currentDb().execute("update ArchitectureSubset set status = ? where architectureSubsetID = ?",
                            {9, "S1"});
    } catch (const db::DbError& e) {
        message = e.message();
    }
    QVERIFY(!message.isEmpty());
    ScriptedBoxes boxes;
    boxes.expect(message, " Hiba ");

    input::clickOn(dlg->findChild<QPushButton*>("btnSaveAndExit"));
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S1'"),
             QString("7"));
    QCOMPARE(runState().currentFassId, QString("S1"));
    QCOMPARE(runState().currentFassName, QString("Sub-set S1"));
    // The test never sets the pass id. Finding 0 and not the -1 that completion leaves shows that
    // the run state was not reset.
    QCOMPARE(runState().currentPassId, qint16(0));
    QVERIFY(main.isMenuItemEnabled("menuToolsFunctSR"));
    QVERIFY(isOpen(dlg));
}

// Closing by the close box neither completes the sub-set nor clears the run state, in contrast to
// the save button. No question is scripted because none is expected.
void ConsistencyTest::closeBoxOnlyCloses() {
    TestDatabase db;
    makeSubset(db, "S1", 7, kClean);
    FakeMainWindow main;
    ScriptedBoxes boxes;
    QPointer<frmFassOverviewErrors> dlg = &openOverview("S1");
    dlg->close();
    QVERIFY(!isOpen(dlg));
    QCOMPARE(db.scalar("select status from ArchitectureSubset where architectureSubsetID = 'S1'"),
             QString("7"));
    QCOMPARE(runState().currentFassId, QString("S1"));
    QCOMPARE(runState().currentFassName, QString("Sub-set S1"));
    QVERIFY2(boxes.ok(), boxes.report());
}

// Ten copies of the sample architecture, everything chosen: the report covers the copies and the
// overview opens on it.
void ConsistencyTest::bigArchitecture() {
    // The argument multiplies the sample. Keys and names of a copy carry its number, so F2.2.7 of
    // copy 10 is F2_10.2.7 and its name ends in "(10)".
    TestDatabase big(10);
    chooseEverything(big, "B");
    FakeMainWindow main;
    const QString text = checkFassConsistency(currentDb(), "B");
    QVERIFY(text.contains("Function  F2_10.2.7 - \"Manage spare parts stock (10)\"  has no Data Flows"));

    // The expected text is the report computed above, so this checks that a long report reaches
    // the text box complete and unaltered.
    QCOMPARE(openOverview("B").findChild<QPlainTextEdit*>("txtErrors")->toPlainText(), shown(text));
}

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(ConsistencyTest)
#include "tst_consistency.moc"
