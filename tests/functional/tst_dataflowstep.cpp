// The data-flow step: what it offers and preloads by status, how it describes a data flow, its
// save with the status raise and the hand-over to the data-store step, the refusal of an empty
// choice, leaving it, and choices that must survive a save (names with apostrophes, quotes and
// Hungarian letters, more saved rows than an offered list shows, rows it cannot show).
#include "DataStepFixture.h"

#include "OpenModeText.h"
#include "functional/DataStepData.h"

using namespace fixture;

namespace {

// Opens the step on the current sub-set, so a Subset must have been set up first. While the dialog
// exists, another call returns the same object and initialises it again; a test that wants a new
// one calls dropSteps() in between.
frmFassSelDataFlows& openStep(const QString& mode = QString()) {
    frmFassSelDataFlows& d = ui::dialog<frmFassSelDataFlows>();
    d.initForm(runState().currentFassId, openModeFromText(mode));
    return d;
}

// Works on its own copy of the list, so constants can be passed in. Names that are not in the list
// are ignored, which lets a caller pass saved flows that were never on offer.
QStringList without(QStringList all, const QStringList& gone) {
    for (const QString& g : gone)
        all.removeAll(g);
    return all;
}

// Reads the text box that shows source and target in the form "F1.1.2 >> D2".
QString direction(QWidget* d) {
    return child<QLineEdit>(d, "txtDirection")->text();
}

// 1500 data flows of their own between a metering function and a terminator.
void addBulkFlows(Subset& s, int first, int count) {
    // One transaction around the loop means a single commit for the 1500 rows instead of one for
    // each.
    db::Transaction tx(currentDb());
    for (int i = 0; i < count; ++i)
        s.db.exec("insert into Dataflow values (?, ?, 'Bulk', 'F1.1.1', 'T1')",
                  {first + i, QStringLiteral("Bulk flow %1").arg(first + i, 5, 10, QChar(u'0'))});
    tx.commit();
}

} // namespace

class DataflowStepTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so that no step left open by one case is
    // found by existingDialog() in the next.
    void cleanup() { dropSteps(); }

    void opensWithItsOfferAndPreload_data();
    void opensWithItsOfferAndPreload();
    void describesTheCurrentDataflow_data();
    void describesTheCurrentDataflow();
    void describingAFlowWithoutEndPointOrRow();
    void okSavesRaisesAndHandsOver_data();
    void okSavesRaisesAndHandsOver();
    void refusesAnEmptyChoice();
    void closeBoxOffersToSave_data();
    void closeBoxOffersToSave();
    void exitSavesNothing_data();
    void exitSavesNothing();
    void namesRoundTrip();
    void choosingEveryItem();
    void openingAnOpenStepStartsAfresh();
    void aChosenFlowGoneFromTheReferenceStopsTheSave();
    void offeredListStopsAtItsLimit();
    void savedChoicesAreNeverDropped();
    void helpOpensItsPage();
    void chainHandsTheModeOn();
    void largeArchitecture();
    void keysByNameKeepTheOrderAndNameWhatIsGone_data();
    void keysByNameKeepTheOrderAndNameWhatIsGone();
    void dataFunctionsUseTheDatabaseTheyAreHanded();
};

void DataflowStepTest::opensWithItsOfferAndPreload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("current"); // the list whose first item is current, "" for none

    // These are the names of flows 6, 9 and 13. "Customer bill" is not among the flows offered for
    // the metering functions, so its presence in the chosen list shows that saved flows are
    // preloaded whether or not a chosen function would offer them.
    const QStringList savedNames{"Validated readings", "Readings for archiving", "Customer bill"};
    QTest::newRow("status 3: the flows of the chosen functions")
        << 3 << kMeteringFunctions << QList<int>{} << kMeteringFlows << QStringList{} << "lstOrig";
    // The copy is needed because replaceInStrings() changes the list it is called on. Keys such as
    // f1.1.1 must still find their flows.
    QTest::newRow("function keys saved in other letter case")
        << 3 << QStringList(kMeteringFunctions).replaceInStrings("F", "f") << QList<int>{} << kMeteringFlows
        << QStringList{} << "lstOrig";
    QTest::newRow("status 4: the saved flows are chosen, and not offered again")
        << 4 << kMeteringFunctions << QList<int>{6, 9, 13} << without(kMeteringFlows, savedNames)
        << savedNames << "lstOrig";
    QTest::newRow("status 7: likewise") << 7 << kMeteringFunctions << QList<int>{6, 9, 13}
                                        << without(kMeteringFlows, savedNames) << savedNames << "lstOrig";
    // No function is chosen, so nothing can be offered, yet the saved flows still appear. The
    // first item of the chosen list then takes the part that the first offered item has otherwise.
    QTest::newRow("nothing on offer: the first chosen flow is current")
        << 5 << QStringList{} << QList<int>{6, 13} << QStringList{}
        << QStringList{"Validated readings", "Customer bill"} << "lstDest";
    QTest::newRow("nothing at all") << 3 << QStringList{} << QList<int>{} << QStringList{} << QStringList{}
                                    << "";
}

void DataflowStepTest::opensWithItsOfferAndPreload() {
    QFETCH(int, status);
    QFETCH(QStringList, functions);
    QFETCH(QList<int>, saved);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, chosen);
    QFETCH(QString, current);

    Subset s(static_cast<qint16>(status));
    s.chooseFunctions(functions);
    // Saved before the step opens, because the preload happens in initForm().
    s.chooseDataflows(saved);
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();

    QVERIFY(d.isVisible());
    QCOMPARE(d.windowTitle(), QStringLiteral("Funkcionális szerkezet"));
    QCOMPARE(subTitle(&d), QStringLiteral(" Adatfolyamok funkciókhoz rendelése"));
    // Compared in sorted form: which items are in the lists matters here, not their order.
    QCOMPARE(sorted(list(&d, "lstOrig")->itemTexts()), sorted(offered));
    QCOMPARE(sorted(list(&d, "lstDest")->itemTexts()), sorted(chosen));
    // On opening, OK and Remove depend on whether there are chosen flows. Later the buttons follow
    // other moments, which refusesAnEmptyChoice() goes through.
    QCOMPARE(button(&d, "btnOk")->isEnabled(), !chosen.isEmpty());
    QCOMPARE(button(&d, "btnRemove")->isEnabled(), !chosen.isEmpty());
    QVERIFY(button(&d, "btnAdd")->isEnabled()); // not switched on opening
    QCOMPARE(int(d.statusAtOpen()), status);

    // At most one of the two lists has a current item, since both share a single description box.
    // The offered list takes precedence; the chosen one gets the current item only when nothing is
    // on offer.
    if (current.isEmpty()) {
        QCOMPARE(list(&d, "lstOrig")->listIndex(), -1);
        QCOMPARE(list(&d, "lstDest")->listIndex(), -1);
        QCOMPARE(descr(&d), QString());
    } else {
        ui::ListBox* l = list(&d, current.toLatin1().constData());
        ui::ListBox* other = list(&d, current == "lstOrig" ? "lstDest" : "lstOrig");
        QCOMPARE(l->listIndex(), 0);
        QCOMPARE(other->listIndex(), -1);
        // The description starts with the name on a line of its own, so this prefix shows that the
        // box belongs to the item that is current.
        QVERIFY2(descr(&d).startsWith(l->itemText(0) + "\n"), qPrintable(descr(&d)));
    }
    QVERIFY2(boxes.ok(), boxes.report());
}

void DataflowStepTest::describesTheCurrentDataflow_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("direction");
    QTest::newRow("end points") << "Validated readings"
                                << "Validated readings\nReadings that passed the checks, with their source."
                                << "F1.1.2 >> D2";
    // A name with an apostrophe would break a look-up that pasted it into an SQL literal. The
    // quotes and the accented letters in the next rows try the same path, and the descriptions are
    // expected in full.
    QTest::newRow("apostrophe")
        << "Business customer's self-reading"
        << "Business customer's self-reading\nA meter reading reported by a business customer "
           "for one of its connections."
        << "T1.2 >> F1.1.4";
    QTest::newRow("quotes")
        << "Open data set \"Water in figures\""
        << "Open data set \"Water in figures\"\nThe yearly figures on consumption, leakage and "
           "quality, published for the town."
        << "F1.3.5 >> T2";
    QTest::newRow("Hungarian letters")
        << "Mérőóra-állás őszi leolvasás"
        << "Mérőóra-állás őszi leolvasás\nThe autumn meter reading that a household "
           "customer reports himself during the yearly reading campaign."
        << "T1.1 >> F1.1.4";
}

void DataflowStepTest::describesTheCurrentDataflow() {
    QFETCH(QString, item);
    QFETCH(QString, description);
    QFETCH(QString, direction);
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();

    clickItem(&d, "lstOrig", item);
    QCOMPARE(descr(&d), description);
    // The leading :: picks the helper function; inside this test the plain name is the fetched
    // column.
    QCOMPARE(::direction(&d), direction);

    // Moved across, it is described from the chosen list, and the offered list has no current item.
    click(&d, "btnAdd");
    QCOMPARE(list(&d, "lstDest")->currentText(), item);
    QCOMPARE(list(&d, "lstOrig")->listIndex(), -1);
    QCOMPARE(descr(&d), description);
    QVERIFY2(boxes.ok(), boxes.report());
}

void DataflowStepTest::describingAFlowWithoutEndPointOrRow() {
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    // Done before the step opens. The flow stays on offer because its source is still a chosen
    // function.
    s.db.exec("update Dataflow set targetID = null where name = 'Raw meter readings'");
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();

    clickItem(&d, "lstOrig", "Validated readings");
    QCOMPARE(::direction(&d), QStringLiteral("F1.1.2 >> D2"));
    // Without its target the flow's direction is not written: the box keeps the last one.
    clickItem(&d, "lstOrig", "Raw meter readings");
    QVERIFY(descr(&d).startsWith("Raw meter readings\n"));
    QCOMPARE(::direction(&d), QStringLiteral("F1.1.2 >> D2"));
    // A name that finds no data flow any more empties both boxes.
    s.db.exec("delete from Dataflow where name = 'Suspect meter list'");
    clickItem(&d, "lstOrig", "Suspect meter list");
    QCOMPARE(descr(&d), QString());
    QCOMPARE(::direction(&d), QString());
    QVERIFY2(boxes.ok(), boxes.report());
}

void DataflowStepTest::okSavesRaisesAndHandsOver_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QStringList>("toAdd");
    QTest::addColumn<QStringList>("toRemove");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("statusAfter");

    // The rows are the keys behind the names: "Validated readings" is 6 and "Business customer's
    // self-reading" is 3, listed by key. The status goes up to 4 and is left alone when it is
    // already higher.
    QTest::newRow("status 3 rises to 4, mode modify")
        << 3 << "modify" << QList<int>{}
        << QStringList{"Validated readings", "Business customer's self-reading"} << QStringList{}
        << QStringList{"3", "6"} << 4;
    QTest::newRow("status 3 rises to 4, empty mode")
        << 3 << "" << QList<int>{} << QStringList{"Remote meter reading"} << QStringList{} << QStringList{"1"}
        << 4;
    // Starts from 6, 13 and 17. Removing "Account balances" takes away 17 and the added autumn
    // reading is 2, which leaves 2, 6 and 13. Saving therefore stores the chosen list as it
    // stands, including 13, which none of the chosen functions offers.
    QTest::newRow("status 5 stays; saved flows kept, one removed, one added")
        << 5 << "" << QList<int>{6, 13, 17} << QStringList{"Mérőóra-állás őszi leolvasás"}
        << QStringList{"Account balances"} << QStringList{"2", "6", "13"} << 5;
    QTest::newRow("status 8 stays") << 8 << "complete" << QList<int>{6} << QStringList{"Raw meter readings"}
                                    << QStringList{} << QStringList{"5", "6"} << 8;
}

void DataflowStepTest::okSavesRaisesAndHandsOver() {
    QFETCH(int, status);
    QFETCH(QString, mode);
    QFETCH(QList<int>, saved);
    QFETCH(QStringList, toAdd);
    QFETCH(QStringList, toRemove);
    QFETCH(QStringList, rows);
    QFETCH(int, statusAfter);

    Subset s(static_cast<qint16>(status));
    s.chooseFunctions(kMeteringFunctions);
    s.chooseDataflows(saved);
    ScriptedBoxes boxes;
    // OK closes this step and opens the next, so the test holds the dialog in a QPointer and asks
    // only isOpen() about it afterwards.
    QPointer<frmFassSelDataFlows> d = &openStep(mode);
    add(d, toAdd);
    for (const QString& t : toRemove)
        clickItem(d, "lstDest", t);
    // Remove is pressed only when the case asks for it. After an add the moved item is the current
    // one in the chosen list, so an extra press could take it away again.
    if (!toRemove.isEmpty())
        click(d, "btnRemove");
    click(d, "btnOk");

    QCOMPARE(s.dataflowRows(), rows);
    QCOMPARE(s.status(), statusAfter);
    QVERIFY(!isOpen(d));
    frmFassSelDataStores* next = ui::existingDialog<frmFassSelDataStores>();
    QVERIFY(isOpen(next));
    // The mode is handed on unchanged, the empty one included.
    QCOMPARE(openModeText(next->mode()), mode);
    QCOMPARE(int(next->fassStatus()), statusAfter); // it opened after the save
    QCOMPARE(runState().currentFassName, kFassName);
    QVERIFY2(boxes.ok(), boxes.report());
}

// Follows the buttons through a choice that becomes empty. OK must not overwrite the saved flow 6,
// raise the status or open the next step when the chosen list is empty; it shows a message and
// leaves the step open.
void DataflowStepTest::refusesAnEmptyChoice() {
    Subset s(4);
    s.chooseFunctions(kMeteringFunctions);
    s.chooseDataflows({6});
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();

    // Removing the last chosen flow leaves OK enabled: the refusal is its message.
    clickItem(&d, "lstDest", "Validated readings");
    click(&d, "btnRemove");
    QVERIFY(button(&d, "btnOk")->isEnabled());
    QVERIFY(!button(&d, "btnRemove")->isEnabled());
    boxes.expect(" Nincs kiválasztott adatfolyam. ", " Nincs kiválasztott elem ");
    click(&d, "btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(d.isVisible());
    // Flow 6 was removed only in the dialog, so its saved row is still there.
    QCOMPARE(s.dataflowRows(), QStringList{"6"});
    QCOMPARE(s.status(), 4);
    QVERIFY(!ui::existingDialog<frmFassSelDataStores>());

    // The add message when nothing is marked or current; OK follows the chosen list after an add.
    click(&d, "btnClrOrig");
    // Add works on the marked items or else on the current one, so both have to be cleared to
    // reach the message: the button removes the marks and this line the current item.
    list(&d, "lstOrig")->setListIndex(-1);
    boxes.expect(" Kérjük, ellenőrizze a kiválasztott elemeket. ", " Nincs ellenőrizendő elem. ");
    click(&d, "btnAdd");
    QVERIFY2(boxes.ok(), boxes.report());
    // Even an add that moved nothing brings OK in line with the chosen list. It was still enabled
    // after the removal and is disabled now.
    QVERIFY(!button(&d, "btnOk")->isEnabled());
    add(&d, {"Raw meter readings"});
    QVERIFY(button(&d, "btnOk")->isEnabled());
    QVERIFY(button(&d, "btnRemove")->isEnabled());
    // Adding made an item current in the chosen list. Without clearing it, Remove would have
    // something to work on and the message would not appear.
    list(&d, "lstDest")->setListIndex(-1);
    boxes.expect(" Kérjük, ellenőrizze a kiválasztott elemeket.", " Nincs ellenőrizendő elem ");
    click(&d, "btnRemove");
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(list(&d, "lstDest")->itemTexts(), QStringList{"Raw meter readings"});
}

void DataflowStepTest::closeBoxOffersToSave_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes saves the empty choice and raises") << true;
    QTest::newRow("no saves nothing") << false;
}

// The close box takes another path than OK: it asks whether to save, accepts an empty choice and
// opens no further step.
void DataflowStepTest::closeBoxOffersToSave() {
    QFETCH(bool, yes);
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    // Since these rows are not shown at status 3, the chosen list is empty. Answering yes replaces
    // the two rows with nothing and raises the status to 4; answering no keeps both rows and
    // status 3.
    s.chooseDataflows({6, 9}); // rows the step does not preload at status 3
    ScriptedBoxes boxes;
    QPointer<frmFassSelDataFlows> d = &openStep("modify");

    // The answer has to be scripted before the close, because closing waits for it.
    boxes.expect(kAskSaveWorkText, ui::kAppTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    mainWindow()->closeChild(d);
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(d));
    // The parentheses keep the commas inside the braces from being taken as separate arguments of
    // the macro.
    QCOMPARE(s.dataflowRows(), (yes ? QStringList{} : QStringList{"6", "9"}));
    QCOMPARE(s.status(), yes ? 4 : 3);
    QCOMPARE(s.main.statusPanelText(2).isEmpty(), yes);
    // After yes the current sub-set's name and its status panel are cleared. After no they stay,
    // although the dialog has closed in both cases.
    QCOMPARE(runState().currentFassName, yes ? QString() : kFassName);
    QVERIFY(!ui::existingDialog<frmFassSelDataStores>()); // no further step
}

void DataflowStepTest::exitSavesNothing_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

// Leaving by the exit button discards the choice once confirmed; declining keeps the step open
// with the run state untouched. In neither case is anything written.
void DataflowStepTest::exitSavesNothing() {
    QFETCH(bool, yes);
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    ScriptedBoxes boxes;
    QPointer<frmFassSelDataFlows> d = &openStep();
    add(d, {"Validated readings"});

    boxes.expect(kConfirmExitText, kConfirmExitTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    click(d, "btnEnd");
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(isOpen(d), !yes);
    QCOMPARE(s.dataflowRows(), QStringList{});
    QCOMPARE(s.status(), 3);
    QCOMPARE(s.main.statusPanelText(2).isEmpty(), yes);
    QCOMPARE(runState().currentFassName, yes ? QString() : kFassName);
    // Only the name is cleared on leaving. The id of the current sub-set stays, whatever the
    // answer.
    QCOMPARE(runState().currentFassId, kFass);
}

// Saves names that are awkward in SQL and reads them back. The three names resolve to keys 3, 2
// and 32, and the second opening turns these keys into the same names again.
void DataflowStepTest::namesRoundTrip() {
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    ScriptedBoxes boxes;
    const QStringList names{"Business customer's self-reading", "Mérőóra-állás őszi leolvasás",
                            "Open data set \"Water in figures\""};
    add(&openStep(), names);
    click(ui::existingDialog<frmFassSelDataFlows>(), "btnOk");
    QCOMPARE(s.dataflowRows(), (QStringList{"2", "3", "32"}));
    // Removes the next step, which OK opened, and makes the following openStep() build a new
    // dialog, so its lists come from the database and not from the earlier object. The save raised
    // the status to 4, hence the preload.
    dropSteps();

    frmFassSelDataFlows& again = openStep();
    QCOMPARE(sorted(list(&again, "lstDest")->itemTexts()), sorted(names));
    QCOMPARE(sorted(list(&again, "lstOrig")->itemTexts()), sorted(without(kMeteringFlows, names)));
    QVERIFY2(boxes.ok(), boxes.report());
}

void DataflowStepTest::choosingEveryItem() {
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();
    // Marks the whole offered list, so one Add moves everything.
    click(&d, "btnSelOrig");
    QCOMPARE(list(&d, "lstOrig")->selectedCount(), kMeteringFlows.size());
    click(&d, "btnAdd");
    QCOMPARE(list(&d, "lstOrig")->count(), 0);
    // Add is disabled once an add has emptied the offered list, unlike on opening, where it stays
    // enabled even with nothing on offer.
    QVERIFY(!button(&d, "btnAdd")->isEnabled());
    QCOMPARE(list(&d, "lstDest")->count(), kMeteringFlows.size());
    click(&d, "btnOk");
    QCOMPARE(s.dataflowRows(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "32"}));
    QCOMPARE(s.status(), 4);
    QVERIFY2(boxes.ok(), boxes.report());
}

// Opening again must undo what the first opening left in the same dialog: the moved items go back
// on offer, the disabled Add is enabled, and OK is disabled. The earlier choice was not saved, so
// at status 3 nothing of it returns.
void DataflowStepTest::openingAnOpenStepStartsAfresh() {
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();
    click(&d, "btnSelOrig");
    click(&d, "btnAdd");
    QVERIFY(!button(&d, "btnAdd")->isEnabled());

    QCOMPARE(&openStep(), &d); // the one dialog, opened again
    QCOMPARE(sorted(list(&d, "lstOrig")->itemTexts()), sorted(kMeteringFlows));
    QCOMPARE(list(&d, "lstDest")->count(), 0);
    QVERIFY(button(&d, "btnAdd")->isEnabled());
    QVERIFY(!button(&d, "btnOk")->isEnabled());
    QVERIFY2(boxes.ok(), boxes.report());
}

// The lists hold names, and the save turns them into keys. A flow renamed while the step is open
// can therefore not be found any more, and the save is refused as a whole, even though "Raw meter
// readings" would still resolve.
void DataflowStepTest::aChosenFlowGoneFromTheReferenceStopsTheSave() {
    Subset s(4);
    s.chooseFunctions(kMeteringFunctions);
    s.chooseDataflows({13});
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();
    add(&d, {"Validated readings", "Raw meter readings"});
    s.db.exec("update Dataflow set name = 'Validated readings (old)' where dataflowID = 6");

    // The message lists just the names that were not found, each on its own indented line below
    // the explanation.
    boxes.expect(kSaveFailedText + "\r\n" + kDataflowsGoneText + "\r\n  Validated readings", " Hiba ");
    click(&d, "btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    // Nothing of the save stays: the earlier choice and the status are as they were.
    QCOMPARE(s.dataflowRows(), QStringList{"13"});
    QCOMPARE(s.status(), 4);
    QVERIFY(d.isVisible());
    QVERIFY(!ui::existingDialog<frmFassSelDataStores>());
}

void DataflowStepTest::offeredListStopsAtItsLimit() {
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    addBulkFlows(s, 1001, 1500);
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();
    // The bulk flows start at a chosen function, so 1510 flows qualify: the 1500 added and the ten
    // of the sample. The offered list ends at 1000.
    QCOMPARE(list(&d, "lstOrig")->count(), 1000);
    QVERIFY2(boxes.ok(), boxes.report()); // and nothing says so
}

// The limit of the offered list must not apply to saved choices. If the chosen list were cut off
// at 1000, the next save would write the shortened list and lose the rest without a word.
void DataflowStepTest::savedChoicesAreNeverDropped() {
    Subset s(4);
    s.chooseFunctions(kMeteringFunctions);
    addBulkFlows(s, 1001, 1500);
    {
        // The relation rows go in directly, in one transaction like the flows themselves.
        db::Transaction tx(currentDb());
        for (int id = 1001; id <= 2500; ++id)
            s.db.exec("insert into RelationArchitectureDataflow values (?, ?)", {kFass, id});
        tx.commit();
    }
    // A saved row whose data flow is gone from the reference, and one whose name is empty.
    s.chooseDataflows({99999});
    s.db.exec("insert into Dataflow values (5000, null, 'Nameless', 'F1.1.1', 'T1')");
    s.chooseDataflows({5000});
    ScriptedBoxes boxes;
    frmFassSelDataFlows& d = openStep();
    // Of the 1502 saved rows the list shows the 1500 that have a name.
    QCOMPARE(list(&d, "lstDest")->count(), 1500); // all of them, beyond the offered lists' limit
    QCOMPARE(list(&d, "lstOrig")->count(), kMeteringFlows.size());

    add(&d, {"Validated readings"});
    click(&d, "btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    // The 1500 shown, the one just added, and the two that the list could not show.
    QCOMPARE(s.dataflowRows().size(), 1500 + 1 + 2);
    QCOMPARE(
        s.db.count("select count(*) from RelationArchitectureDataflow where dataflowID in (6, 5000, 99999)"),
        3);
}

// HelpSpy collects the pages asked for, so the test can compare the path: the help folder lies
// beside the database file. No function needs to be chosen for this.
void DataflowStepTest::helpOpensItsPage() {
    Subset s(3);
    HelpSpy help;
    frmFassSelDataFlows& d = openStep();
    click(&d, "cmdHelp");
    QCOMPARE(help.opened, QStringList{s.db.folder() + "/help/funct_dataflows.html"});
}

// Walks through three steps, each opened by the OK of the one before, and checks that the mode
// "modify" and the choices made so far arrive in the next.
void DataflowStepTest::chainHandsTheModeOn() {
    Subset s(3);
    s.chooseFunctions(kMeteringFunctions);
    ScriptedBoxes boxes;
    QPointer<frmFassSelDataFlows> flows = &openStep("modify");
    add(flows, {"Validated readings", "Meter reading series"});
    click(flows, "btnOk");

    QPointer<frmFassSelDataStores> stores = ui::existingDialog<frmFassSelDataStores>();
    QVERIFY(isOpen(stores));
    // Of the two chosen flows only D2 comes up as a data store. The list shows it as "2 - Meter
    // readings", without the letter of its key, while the saved row holds D2.
    QCOMPARE(sorted(list(stores, "lstOrig")->itemTexts()), QStringList{"2 - Meter readings"});
    add(stores, {"2 - Meter readings"});
    click(stores, "btnOk");
    QCOMPARE(s.datastoreRows(), QStringList{"D2"});

    QPointer<frmFassAdditionDF> more = ui::existingDialog<frmFassAdditionDF>();
    QVERIFY(isOpen(more));
    QCOMPARE(openModeText(more->mode()), QStringLiteral("modify"));
    QCOMPARE(sorted(list(more, "lstOrig")->itemTexts()),
             (QStringList{"Billable consumption", "Readings for archiving"}));
    add(more, {"Billable consumption"});
    click(more, "btnOk");

    // The additional step adds flow 10 to the 6 and 7 of the first step; it does not replace them.
    // The status has gone from 3 to 6 across the three steps.
    QCOMPARE(s.dataflowRows(), (QStringList{"6", "7", "10"}));
    QCOMPARE(s.status(), 6);
    QVERIFY(!isOpen(flows) && !isOpen(stores) && !isOpen(more));
    QVERIFY(ui::existingDialog<frmFassSelTerminsActors>() != nullptr);
    QVERIFY2(boxes.ok(), boxes.report());
}

void DataflowStepTest::largeArchitecture() {
    // The sample ten times over, every function of area F1 chosen: each step opens, takes every
    // offered item and saves, and the data-flow step opens again on every saved flow.
    Subset s(3, 10);
    // The pattern also matches the copies, whose keys put the copy number after the area, in the
    // manner of F1_10.
    s.db.exec("insert into RelationArchitectureFunction select ?, functionID from \"Function\" where "
              "functionID like 'F1%'",
              {kFass});
    ScriptedBoxes boxes;
    auto takeAllAndOk = [&](QWidget* d) {
        click(d, "btnSelOrig");
        click(d, "btnAdd");
        click(d, "btnOk");
    };
    // The order of these three calls is fixed: each OK closes its step and opens the one that
    // existingDialog() fetches on the next line.
    takeAllAndOk(&openStep("modify"));
    takeAllAndOk(ui::existingDialog<frmFassSelDataStores>());
    takeAllAndOk(ui::existingDialog<frmFassAdditionDF>());
    QCOMPARE(s.status(), 6);
    QVERIFY(s.dataflowRows().size() > 300);
    dropSteps();

    frmFassSelDataFlows& again = openStep();
    // Each saved flow is back in the chosen list, including those that came from the additional
    // step. Pressing OK once more must then save without a message.
    QCOMPARE(list(&again, "lstDest")->count(), s.dataflowRows().size());
    click(&again, "btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
}

// main() needs only the class declaration, so the remaining tests can be defined below this line.
QTEST_MAIN(DataflowStepTest)
void DataflowStepTest::keysByNameKeepTheOrderAndNameWhatIsGone_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qlonglong>>("keys");
    QTest::addColumn<QStringList>("gone");
    // The keys follow the order of the names and not their own: 6, 5, 2.
    QTest::newRow("in the order given, letter case ignored")
        << QStringList{"Validated readings", "raw meter readings", "Mérőóra-állás őszi leolvasás"}
        << QList<qlonglong>{6, 5, 2} << QStringList{};
    QTest::newRow("a name with blanks around it is trimmed")
        << QStringList{"  Validated readings "} << QList<qlonglong>{6} << QStringList{};
    // Together with the row before, this shows that a name is not simply trimmed first. The stored
    // name ends in a blank, and a look-up of the trimmed text alone would miss it.
    QTest::newRow("a name that ends in a blank is found as it stands")
        << QStringList{"Blank at the end "} << QList<qlonglong>{9001} << QStringList{};
    // A single missing name makes the whole look-up fail, so "Validated readings" yields no key
    // here. A name given twice is reported twice.
    QTest::newRow("every name gone is listed, in order")
        << QStringList{"No such flow", "Validated readings", "Nor this one", "No such flow"}
        << QList<qlonglong>{} << QStringList{"No such flow", "Nor this one", "No such flow"};
    QTest::newRow("nothing chosen") << QStringList{} << QList<qlonglong>{} << QStringList{};
}

void DataflowStepTest::keysByNameKeepTheOrderAndNameWhatIsGone() {
    QFETCH(QStringList, names);
    QFETCH(QList<qlonglong>, keys);
    QFETCH(QStringList, gone);
    Subset s(4);
    s.db.exec("insert into Dataflow values (9001, 'Blank at the end ', '', 'F1.1.1', 'T1')");
    // An empty "gone" column means the call must succeed. Otherwise it must throw, and the message
    // is compared in full.
    if (gone.isEmpty()) {
        QCOMPARE(dataflowKeysByName(currentDb(), names), keys);
        return;
    }
    try {
        dataflowKeysByName(currentDb(), names);
        QFAIL("no refusal");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), kDataflowsGoneText + "\r\n  " + gone.join("\r\n  "));
    }
}

// Each look-up reads the database it is handed, not the current one: on a second file where a
// data flow is renamed and a data flow and a data store are gone, the answers are that file's.
void DataflowStepTest::dataFunctionsUseTheDatabaseTheyAreHanded() {
    // This sub-set lies in the current database, which is never changed here and serves as the
    // counterpart to the copy.
    Subset s(4);
    const QString copy = s.db.folder() + "/second.mdb";
    QVERIFY(QFile::copy(s.db.path(), copy));
    // Declared after the sub-set, so it is destroyed first and the copy is closed before the
    // database it was taken from. Opening it does not make it current.
    std::unique_ptr<db::Database> second = db::Database::open(copy);
    second->execute("update Dataflow set name = 'Validated readings (second)' where dataflowID = 6");
    second->execute("delete from Dataflow where dataflowID = 5");
    second->execute("delete from Datastore where datastoreID = 'D2'");

    QCOMPARE(dataflowKeysByName(*second, {"Validated readings (second)"}), QList<qlonglong>{6});
    QVERIFY_THROWS_EXCEPTION(db::DbError, dataflowKeysByName(*second, {"Validated readings"}));
    // The two lists run in parallel: keys to look for, and the labels to name in a refusal. Flow 6
    // still exists in the copy under its new name; flow 5 is the one that is gone.
    QVERIFY_THROWS_EXCEPTION(db::DbError, requireDataflows(*second, {6, 5}, {"a", "b"}));
    QVERIFY_THROWS_EXCEPTION(db::DbError, requireDatastores(*second, {"D1", "D2"}, {"1 - a", "2 - b"}));

    // The same calls succeed on the current database, where nothing was renamed or deleted. The
    // require functions report success simply by returning.
    QCOMPARE(dataflowKeysByName(currentDb(), {"Validated readings"}), QList<qlonglong>{6});
    requireDataflows(currentDb(), {6, 5}, {"a", "b"});
    requireDatastores(currentDb(), {"D1", "D2"}, {"1 - a", "2 - b"});
    try {
        // The refusal shows the labels and not the keys, one for each missing key and in the order
        // given. D1 still exists, so its label "1 - a" is left out between the other two.
        requireDatastores(*second, {"D2", "D1", "d2"}, {"2 - b", "1 - a", "2 - B"});
        QFAIL("no refusal");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), kDatastoresGoneText + "\r\n  2 - b\r\n  2 - B");
    }
}

#include "tst_dataflowstep.moc"
