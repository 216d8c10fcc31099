// The further data-flow step: it offers the data flows of the chosen data stores that the sub-set
// lacks, starts with an empty chosen list, and its save only inserts, raises the status to 6 and
// opens the terminator and actor step.
#include "DataStepFixture.h"

#include "OpenModeText.h"
#include "functional/DataStepData.h"

using namespace fixture;

namespace {

// Takes the sub-set from runState, so a Subset must have been constructed first. An empty mode
// text becomes OpenMode::None.
frmFassAdditionDF& openStep(const QString& mode = QString()) {
    frmFassAdditionDF& d = ui::dialog<frmFassAdditionDF>();
    d.initForm(runState().currentFassId, openModeFromText(mode));
    return d;
}

const QString kNightNote = QStringLiteral("Operator's \"night\" note");

// The sub-set has D2, D7 and D8 with data flows 6 and 7 (both at D2); flow 900 is one of D8's.
void chooseStores(Subset& s) {
    // Here D8 is the flow's target, while offeredListStopsAtItsLimit makes it the parent: a flow
    // is offered whichever end the chosen store is at. The name is bound as a parameter, so its
    // quotes need no escaping.
    s.db.exec("insert into Dataflow values (900, ?, 'Written by the night shift.', 'F2.1.1', 'D8')",
              {kNightNote});
    s.chooseDatastores({"D2", "D7", "D8"});
    // These two belong to a chosen store but are already in the sub-set, so they must be missing
    // from the offer.
    s.chooseDataflows({6, 7});
}
// Data flows 9, 10, 69 and 900, in that order; the row checks below refer to them by these keys.
const QStringList kOffered{"Readings for archiving", "Billable consumption", "Árvízvédelmi bejegyzés",
                           kNightNote};

} // namespace

class AdditionDFStepTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test row, failed ones included. By then the test's Subset and
    // its database are gone, so the dialogs have to be deleted without their close handling, which
    // could ask to save.
    void cleanup() { dropSteps(); }

    void opensWithItsOffer_data();
    void opensWithItsOffer();
    void describesTheCurrentDataflow();
    void okInsertsRaisesAndHandsOver_data();
    void okInsertsRaisesAndHandsOver();
    void reopeningShowsNoneOfTheEarlierAdditions();
    void aChosenFlowGoneFromTheReferenceStopsTheSave();
    void closeBoxOffersToSave_data();
    void closeBoxOffersToSave();
    void offeredListStopsAtItsLimit();
    void helpOpensItsPage();
};

void AdditionDFStepTest::opensWithItsOffer_data() {
    QTest::addColumn<bool>("withStores");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("lowerCaseKeys");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("status 5: the flows of the chosen stores the sub-set lacks")
        << true << 5 << false << kOffered;
    QTest::newRow("status 7: the same, chosen list empty again") << true << 7 << false << kOffered;
    QTest::newRow("no store chosen: nothing offered") << false << 5 << false << QStringList{};
    // The keys become "d2", "d7" and "d8" while Dataflow keeps capitals, so the offer must match
    // them regardless of case.
    QTest::newRow("store keys saved in lower case") << true << 5 << true << kOffered;
}

void AdditionDFStepTest::opensWithItsOffer() {
    QFETCH(bool, withStores);
    QFETCH(int, status);
    QFETCH(bool, lowerCaseKeys);
    QFETCH(QStringList, offered);
    Subset s(static_cast<qint16>(status));
    if (withStores)
        chooseStores(s);
    // Has to come before openStep, because the offer is already in the list when that returns.
    if (lowerCaseKeys)
        s.db.exec("update RelationArchitectureDatastore set datastoreID = lower(datastoreID)");
    ScriptedBoxes boxes;
    frmFassAdditionDF& d = openStep();

    QVERIFY(d.isVisible());
    QCOMPARE(d.windowTitle(), QStringLiteral("Funkcionális szerkezet"));
    QCOMPARE(subTitle(&d), QStringLiteral(" Adatfolyamok az adatbázisokhoz"));
    QCOMPARE(button(&d, "btnSelOrig")->text(), QStringLiteral("&Mindet kijelöl"));
    QCOMPARE(button(&d, "btnSelectAll")->text(), QStringLiteral("&Mindet kijelöl"));
    // Both sides are sorted, so the order of the offer is not tested here.
    QCOMPARE(sorted(list(&d, "lstOrig")->itemTexts()), sorted(offered));
    QCOMPARE(list(&d, "lstDest")->count(), 0);
    QCOMPARE(button(&d, "btnAdd")->isEnabled(), !offered.isEmpty());
    QVERIFY(!button(&d, "btnRemove")->isEnabled());
    QCOMPARE(list(&d, "lstOrig")->listIndex(), offered.isEmpty() ? -1 : 0);
    // The first offered item is current from the start, so its description shows without a click.
    QCOMPARE(descr(&d).isEmpty(), offered.isEmpty());
    QVERIFY2(boxes.ok(), boxes.report());
}

void AdditionDFStepTest::describesTheCurrentDataflow() {
    Subset s(5);
    chooseStores(s);
    s.db.exec("update Dataflow set description = null where name = 'Billable consumption'");
    ScriptedBoxes boxes;
    frmFassAdditionDF& d = openStep();

    // This text fills the box first, so the next click proves that a NULL description clears it
    // and does not leave the previous one standing.
    clickItem(&d, "lstOrig", kNightNote);
    QCOMPARE(descr(&d), QStringLiteral("Written by the night shift."));
    clickItem(&d, "lstOrig", "Billable consumption");
    QCOMPARE(descr(&d), QString());
    clickItem(&d, "lstOrig", "Árvízvédelmi bejegyzés");
    QCOMPARE(descr(&d), QStringLiteral("An entry of the flood defence log."));
    QVERIFY2(boxes.ok(), boxes.report());
}

void AdditionDFStepTest::okInsertsRaisesAndHandsOver_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("toAdd");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("statusAfter");
    // The expected rows are in numeric order of the key: 69 comes after 7, where a text sort would
    // put it before.
    QTest::newRow("status 5 rises to 6; names with an apostrophe, quotes, Hungarian letters")
        << 5 << "modify" << QStringList{kNightNote, "Árvízvédelmi bejegyzés"}
        << QStringList{"6", "7", "69", "900"} << 6;
    QTest::newRow("nothing chosen: nothing inserted, the status still rises")
        << 5 << "" << QStringList{} << QStringList{"6", "7"} << 6;
    // The save lifts a lower status to 6 but never takes a higher one back.
    QTest::newRow("status 7 stays") << 7 << "" << QStringList{"Readings for archiving"}
                                    << QStringList{"6", "7", "9"} << 7;
}

void AdditionDFStepTest::okInsertsRaisesAndHandsOver() {
    QFETCH(int, status);
    QFETCH(QString, mode);
    QFETCH(QStringList, toAdd);
    QFETCH(QStringList, rows);
    QFETCH(int, statusAfter);
    Subset s(static_cast<qint16>(status));
    chooseStores(s);
    ScriptedBoxes boxes;
    // A QPointer, because the dialog may be deleted once it closes; it then turns null, which
    // isOpen reports as not open.
    QPointer<frmFassAdditionDF> d = &openStep(mode);
    if (!toAdd.isEmpty())
        add(d, toAdd);
    click(d, "btnOk");

    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(s.dataflowRows(), rows);
    QCOMPARE(s.status(), statusAfter);
    QVERIFY(!isOpen(d));
    QVERIFY(ui::existingDialog<frmFassSelTerminsActors>() != nullptr);
}

void AdditionDFStepTest::reopeningShowsNoneOfTheEarlierAdditions() {
    Subset s(5);
    chooseStores(s);
    ScriptedBoxes boxes;
    add(&openStep(), {"Readings for archiving"});
    click(ui::existingDialog<frmFassAdditionDF>(), "btnOk");
    // Removes the first dialog, so the second opening cannot show lists left over from it.
    dropSteps();

    frmFassAdditionDF& again = openStep();
    QCOMPARE(list(&again, "lstDest")->count(), 0);
    QVERIFY(!list(&again, "lstOrig")->contains("Readings for archiving"));
    add(&again, {"Billable consumption"});
    click(&again, "btnOk");
    // Flow 9 from the first save is still there although the second chosen list did not hold it:
    // saving adds rows and removes none.
    QCOMPARE(s.dataflowRows(), (QStringList{"6", "7", "9", "10"}));
    QCOMPARE(s.status(), 6);
    QVERIFY2(boxes.ok(), boxes.report());
}

void AdditionDFStepTest::aChosenFlowGoneFromTheReferenceStopsTheSave() {
    Subset s(5);
    chooseStores(s);
    ScriptedBoxes boxes;
    frmFassAdditionDF& d = openStep();
    add(&d, {"Readings for archiving", "Billable consumption"});
    // Deleted after the flow was put in the chosen list, so the dialog still holds a key that no
    // longer exists when OK is pressed.
    s.db.exec("delete from Dataflow where dataflowID = 9");

    // The box opens during the click, so it has to be scripted beforehand. It names only the flow
    // that is gone, not "Billable consumption".
    boxes.expect(kSaveFailedText + "\r\n" + kDataflowsGoneText + "\r\n  Readings for archiving", " Hiba ");
    click(&d, "btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    // The save is all or nothing: flow 10 still exists, yet it is not inserted either, and the
    // status stays at 5.
    QCOMPARE(s.dataflowRows(), (QStringList{"6", "7"}));
    QCOMPARE(s.status(), 5);
    QVERIFY(d.isVisible());
}

void AdditionDFStepTest::closeBoxOffersToSave_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes inserts and raises") << true;
    QTest::newRow("no saves nothing") << false;
}

void AdditionDFStepTest::closeBoxOffersToSave() {
    QFETCH(bool, yes);
    Subset s(5);
    chooseStores(s);
    ScriptedBoxes boxes;
    QPointer<frmFassAdditionDF> d = &openStep();
    add(d, {"Billable consumption"});

    boxes.expect(kAskSaveWorkText, ui::kAppTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    mainWindow()->closeChild(d);
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(d));
    // The parentheses keep the commas in the braces from being read as separators of the macro's
    // arguments.
    QCOMPARE(s.dataflowRows(), (yes ? QStringList{"6", "7", "10"} : QStringList{"6", "7"}));
    QCOMPARE(s.status(), yes ? 6 : 5);
    // Saving on close also clears the current sub-set's name, while answering no leaves it set.
    QCOMPARE(runState().currentFassName, yes ? QString() : kFassName);
    QVERIFY(!ui::existingDialog<frmFassSelTerminsActors>()); // no further step
}

void AdditionDFStepTest::offeredListStopsAtItsLimit() {
    Subset s(5);
    s.chooseDatastores({"D8"});
    {
        db::Transaction tx(currentDb());
        // Keys 1000 to 2499, half as many again as the list accepts.
        for (int i = 0; i < 1500; ++i)
            s.db.exec("insert into Dataflow values (?, ?, '', 'D8', 'F2.1.1')",
                      {1000 + i, QStringLiteral("Note %1").arg(i)});
        tx.commit();
    }
    ScriptedBoxes boxes;
    frmFassAdditionDF& d = openStep();
    QCOMPARE(list(&d, "lstOrig")->count(), 1000);
    // Every item shown can be chosen and saved: its key was recorded with it.
    click(&d, "btnSelOrig");
    click(&d, "btnAdd");
    click(&d, "btnOk");
    // The sub-set started without data flows, so the rows are exactly the 1000 items shown, and
    // the flows beyond the limit are not saved.
    QCOMPARE(s.dataflowRows().size(), 1000);
    QVERIFY2(boxes.ok(), boxes.report());
}

void AdditionDFStepTest::helpOpensItsPage() {
    Subset s(5);
    HelpSpy help;
    frmFassAdditionDF& d = openStep();
    click(&d, "cmdHelp");
    // Comparing the whole list also checks that the page was opened just once.
    QCOMPARE(help.opened, QStringList{s.db.folder() + "/help/funct_dataflows_for_datastores.html"});
}

// The steps are real widgets, so this needs the main function that creates a QApplication.
QTEST_MAIN(AdditionDFStepTest)
#include "tst_additiondfstep.moc"
