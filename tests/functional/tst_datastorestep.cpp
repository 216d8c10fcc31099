// The data-store step: the offer chosen by mode and status, the "<number> - <name>" items and the
// key read back from them, the description, its save with the status raise and the hand-over to the
// further data-flow step, an empty choice, leaving it, and choices that must survive a save.
#include "DataStepFixture.h"

#include "OpenModeText.h"
#include "functional/DataStepData.h"

using namespace fixture;

namespace {

// Shows the step for the current subset, so a test must have built its Subset, with the saved rows
// it needs, before calling this. The mode goes in as text and is converted here; left out, it is a
// null string and stands for the empty mode. A second call while the step is open starts the same
// dialog again and gives back the same object.
frmFassSelDataStores& openStep(const QString& mode = QString()) {
    frmFassSelDataStores& d = ui::dialog<frmFassSelDataStores>();
    d.initForm(runState().currentFassId, openModeFromText(mode));
    return d;
}

// Takes the list by value, so the shared constant passed in stays as it is.
QStringList without(QStringList all, const QString& gone) {
    all.removeAll(gone);
    return all;
}

// Data flows to D1, D2 and D7 and one to a terminator.
const QList<int> kFlows{6, 11, 13, 69};
// Item texts exactly as the lists show them: the key without its letter, then the name held in the
// reference table. D7 thus reads "7 - ...", and a renamed store in the test data must be renamed
// here too.
const QString kD1 = QStringLiteral("1 - Customer register");
const QString kD2 = QStringLiteral("2 - Meter readings");
const QString kD7 = QStringLiteral("7 - Árvízvédelmi napló");
const QString kD8 = QStringLiteral("8 - Operator's log");
const QStringList kAll{kD1,
                       kD2,
                       "3 - Customer accounts",
                       "4 - Network asset register",
                       "5 - Telemetry archive",
                       "6 - Laboratory results",
                       kD7,
                       kD8};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the table for its namesake, which then runs once per row.
class DatastoreStepTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even when a failed check made
    // the function return early.
    void cleanup() { dropSteps(); }

    void itemTextAndKey_data();
    void itemTextAndKey();
    void offerByModeAndStatus_data();
    void offerByModeAndStatus();
    void opensWithItsOfferAndPreload_data();
    void opensWithItsOfferAndPreload();
    void describesTheCurrentDatastore();
    void openingAnOpenStepStartsAfresh();
    void okSavesRaisesAndHandsOver_data();
    void okSavesRaisesAndHandsOver();
    void aKeyInLowerCaseIsSavedBackInUpperCase();
    void aChosenStoreGoneFromTheReferenceStopsTheSave();
    void savedStoresItCannotShowAreKept();
    void closeBoxOffersToSave_data();
    void closeBoxOffersToSave();
    void helpOpensItsPage();
};

// Going out, the first character of the key is dropped; coming back, the text before the first
// dash gets a "D" in front. The two keys have separate columns because the round trip does not
// have to give back the key it started with.
void DatastoreStepTest::itemTextAndKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keyBack");
    QTest::newRow("number and name") << "D7"
                                     << "Depot"
                                     << "7 - Depot"
                                     << "D7";
    // The letter is not part of the item, so its case is lost: "d7" becomes "7 - Depot", which
    // reads back as "D7".
    QTest::newRow("lower-case key") << "d7"
                                    << "Depot"
                                    << "7 - Depot"
                                    << "D7";
    QTest::newRow("long number") << "D2003"
                                 << "Meter readings (3)"
                                 << "2003 - Meter readings (3)"
                                 << "D2003";
    // The number is cut at the dash and not at a fixed width, so four digits come back whole.
    QTest::newRow("name with its own dash") << "D12"
                                            << "Depot - north"
                                            << "12 - Depot - north"
                                            << "D12";
    // Quotes and apostrophes pass through unescaped and undoubled.
    QTest::newRow("apostrophe and quotes") << "D8"
                                           << "Operator's \"night\" log"
                                           << "8 - Operator's \"night\" log"
                                           << "D8";
    QTest::newRow("Hungarian letters") << "D7"
                                       << "Árvízvédelmi napló"
                                       << "7 - Árvízvédelmi napló"
                                       << "D7";
    // The dash is looked for from the second character on, so a key of "D" alone gives "D" back.
    QTest::newRow("bare D") << "D"
                            << "Depot"
                            << " - Depot"
                            << "D";
}

void DatastoreStepTest::itemTextAndKey() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, item);
    QFETCH(QString, keyBack);
    QCOMPARE(datastoreItemText(key, name), item);
    QCOMPARE(datastoreKeyFromItem(item), keyBack);
}

void DatastoreStepTest::offerByModeAndStatus_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("offer");
    // The enum travels through the table as int, so the column needs no metatype of its own and a
    // failed comparison prints plain numbers.
    const int identified = int(DatastoreOffer::Identified), all = int(DatastoreOffer::All),
              none = int(DatastoreOffer::None);
    // Mode "modify" decides before the status is looked at: -1 gives the connected stores here,
    // while "complete" with the same -1 in the last row gives none.
    QTest::newRow("modify, status -1") << "modify" << -1 << identified;
    QTest::newRow("modify, status 9") << "modify" << 9 << identified;
    QTest::newRow("empty, status 2") << "" << 2 << identified;
    // Without "modify" the status decides, and the border lies between 6 and 7: up to 6 the
    // connected stores are offered, from 7 on the whole reference.
    QTest::newRow("empty, status 6") << "" << 6 << identified;
    QTest::newRow("complete, status 4") << "complete" << 4 << identified;
    QTest::newRow("empty, status 7") << "" << 7 << all;
    QTest::newRow("empty, status 8") << "" << 8 << all;
    QTest::newRow("complete, status 9") << "complete" << 9 << all;
    // Mode texts are case-sensitive. "Modify" is not recognised, so status 7 decides and gives the
    // whole reference instead of the connected stores.
    QTest::newRow("Modify is not modify") << "Modify" << 7 << all;
    QTest::newRow("empty, status 1") << "" << 1 << none;
    QTest::newRow("no row") << "complete" << -1 << none;
}

void DatastoreStepTest::offerByModeAndStatus() {
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(int, offer);
    QCOMPARE(int(datastoreOffer(openModeFromText(mode), static_cast<qint16>(status))), offer);
}

void DatastoreStepTest::opensWithItsOfferAndPreload_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("chosen");

    const QString connected = kDatastoresIdentifiedSubTitle, all = kDatastoresAllSubTitle;
    QTest::newRow("status 4: stores of the chosen flows")
        << "" << 4 << QStringList{} << connected << QStringList{kD1, kD2, kD7} << QStringList{};
    QTest::newRow("modify, status 4")
        << "modify" << 4 << QStringList{} << connected << QStringList{kD1, kD2, kD7} << QStringList{};
    // D2 is connected and already saved, so it moves from the offer to the chosen list. D8 is
    // reached by none of the chosen flows, yet it is still shown as chosen because it was saved.
    QTest::newRow("status 5: saved stores chosen, not offered again")
        << "" << 5 << QStringList{"D2", "D8"} << connected << QStringList{kD1, kD7} << QStringList{kD2, kD8};
    QTest::newRow("status 7 from the overview: every store not chosen")
        << "" << 7 << QStringList{"D2"} << all << without(kAll, kD2) << QStringList{kD2};
    // Same status and saved store as the row above; only the mode differs, and it narrows the
    // offer from seven stores to the two connected ones that are left.
    QTest::newRow("modify, status 7: the connected ones")
        << "modify" << 7 << QStringList{"D2"} << connected << QStringList{kD1, kD7} << QStringList{kD2};
    QTest::newRow("every store chosen: nothing left to offer")
        << "" << 9 << QStringList{"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"} << all << QStringList{}
        << kAll;
    QTest::newRow("status 1: nothing offered, no subtitle")
        << "" << 1 << QStringList{} << "" << QStringList{} << QStringList{};
}

void DatastoreStepTest::opensWithItsOfferAndPreload() {
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QStringList, saved);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, chosen);

    // The rows must be in the database before the step opens, since both lists are loaded at that
    // moment.
    Subset s(static_cast<qint16>(status));
    s.chooseDataflows(kFlows);
    s.chooseDatastores(saved);
    ScriptedBoxes boxes;
    frmFassSelDataStores& d = openStep(mode);

    QVERIFY(d.isVisible());
    QCOMPARE(d.windowTitle(), QStringLiteral("Funkcionális szerkezet"));
    QCOMPARE(subTitle(&d), subtitle);
    // Both sides are sorted, so these two checks cover which items are there and not their order.
    QCOMPARE(sorted(list(&d, "lstOrig")->itemTexts()), sorted(offered));
    QCOMPARE(sorted(list(&d, "lstDest")->itemTexts()), sorted(chosen));
    QCOMPARE(button(&d, "btnAdd")->isEnabled(), !offered.isEmpty());
    // Left as it was made (enabled) unless the chosen list was loaded.
    QCOMPARE(button(&d, "btnRemove")->isEnabled(), status < 5 || !chosen.isEmpty());
    QVERIFY(button(&d, "btnOk")->isEnabled());

    // The step starts on the first offered item, or on the first chosen one when nothing is
    // offered, or on none when both lists are empty. At status 9 with all eight stores chosen, the
    // current item is therefore in lstDest.
    ui::ListBox* current = !offered.isEmpty()  ? list(&d, "lstOrig")
                           : !chosen.isEmpty() ? list(&d, "lstDest")
                                               : nullptr;
    if (current) {
        QCOMPARE(current->listIndex(), 0);
        QVERIFY(!descr(&d).isEmpty());
    } else {
        QCOMPARE(list(&d, "lstOrig")->listIndex(), -1);
        QCOMPARE(list(&d, "lstDest")->listIndex(), -1);
        QCOMPARE(descr(&d), QString());
    }
    QVERIFY2(boxes.ok(), boxes.report());
}

void DatastoreStepTest::describesTheCurrentDatastore() {
    Subset s(4);
    s.chooseDataflows(kFlows);
    // The flows in kFlows do not reach D8, so at status 4 it would not be offered. Flow 900 is
    // chosen for the subset and tied to D8 to bring it into the list; both rows must be there
    // before the step opens.
    s.db.exec("insert into RelationArchitectureDataflow values (?, 900)", {kFass});
    s.db.exec("insert into Dataflow values (900, 'Shift note', 'x', 'F2.1.1', 'D8')");
    ScriptedBoxes boxes;
    frmFassSelDataStores& d = openStep();

    clickItem(&d, "lstOrig", kD8);
    QCOMPARE(descr(&d), QStringLiteral("Free notes of the control room operators on each shift."));
    // A description over 255 characters is shortened to 252 and "...".
    clickItem(&d, "lstOrig", kD7);
    // The full text is read from the database, and its length is checked first: with 255
    // characters or fewer nothing would be shortened and the comparison below would prove nothing.
    const QString full = s.db.scalar("select description from Datastore where datastoreID = 'D7'");
    QVERIFY(full.size() > 255);
    QCOMPARE(descr(&d), full.left(252) + "...");
    // From the chosen list too, after a move; the offered list then has no current item.
    click(&d, "btnAdd");
    // The click on D7 did not unselect D8, so the one Add moves both. The order is compared
    // unsorted here: D7 stands first although D8 was clicked first, and so index 0 is D7 and its
    // description is shown.
    QCOMPARE(list(&d, "lstDest")->itemTexts(), (QStringList{kD7, kD8}));
    QCOMPARE(list(&d, "lstDest")->listIndex(), 0);
    QCOMPARE(list(&d, "lstOrig")->listIndex(), -1);
    QCOMPARE(descr(&d), full.left(252) + "...");
    QVERIFY2(boxes.ok(), boxes.report());
}

void DatastoreStepTest::openingAnOpenStepStartsAfresh() {
    Subset s(4);
    s.chooseDataflows(kFlows);
    ScriptedBoxes boxes;
    frmFassSelDataStores& d = openStep();
    // Moves the whole offer over and back, which leaves the Remove button disabled. That is a
    // state a fresh step at status 4 does not have, so the checks after reopening can tell a real
    // restart from a dialog left as it was.
    click(&d, "btnSelOrig");
    click(&d, "btnAdd");
    click(&d, "btnSelectAll");
    click(&d, "btnRemove");
    QVERIFY(!button(&d, "btnRemove")->isEnabled());

    // The same object is reused, so the reference d stays valid and now shows the restarted step.
    QCOMPARE(&openStep(), &d);
    QCOMPARE(sorted(list(&d, "lstOrig")->itemTexts()), (QStringList{kD1, kD2, kD7}));
    QCOMPARE(list(&d, "lstDest")->count(), 0);
    QVERIFY(button(&d, "btnRemove")->isEnabled()); // as the dialog was made: status 4 loads no chosen list
    QCOMPARE(subTitle(&d), kDatastoresIdentifiedSubTitle);
    QVERIFY2(boxes.ok(), boxes.report());
}

// The columns saved and rows hold keys, while toAdd and toRemove hold item texts, as the user sees
// them in the lists. OK lifts a status of 4 to 5 and leaves 5 and 6 alone.
void DatastoreStepTest::okSavesRaisesAndHandsOver_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("toAdd");
    QTest::addColumn<QStringList>("toRemove");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("statusAfter");

    QTest::newRow("status 4 rises to 5, mode modify")
        << 4 << "modify" << QStringList{} << QStringList{kD2, kD7} << QStringList{} << QStringList{"D2", "D7"}
        << 5;
    QTest::newRow("an empty choice is saved too")
        << 4 << "" << QStringList{} << QStringList{} << QStringList{} << QStringList{} << 5;
    // From D2 and D8, adding D1 and removing D8 leaves D1 and D2. Status 6 must not fall back to
    // 5.
    QTest::newRow("status 6 stays; one saved store removed")
        << 6 << "" << QStringList{"D2", "D8"} << QStringList{kD1} << QStringList{kD8}
        << QStringList{"D1", "D2"} << 6;
    // An empty chosen list has to clear the rows saved earlier, not be taken as nothing to do.
    QTest::newRow("removing every saved store deletes them all")
        << 5 << "complete" << QStringList{"D2", "D8"} << QStringList{} << QStringList{kD2, kD8}
        << QStringList{} << 5;
}

void DatastoreStepTest::okSavesRaisesAndHandsOver() {
    QFETCH(int, status);
    QFETCH(QString, mode);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, toAdd);
    QFETCH(QStringList, toRemove);
    QFETCH(QStringList, rows);
    QFETCH(int, statusAfter);

    Subset s(static_cast<qint16>(status));
    s.chooseDataflows(kFlows);
    s.chooseDatastores(saved);
    ScriptedBoxes boxes;
    // A QPointer turns null if the dialog is destroyed on closing, so it can still be asked about
    // after OK.
    QPointer<frmFassSelDataStores> d = &openStep(mode);
    if (!toAdd.isEmpty())
        add(d, toAdd);
    for (const QString& t : toRemove)
        clickItem(d, "lstDest", t);
    if (!toRemove.isEmpty())
        click(d, "btnRemove");
    click(d, "btnOk");

    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(s.datastoreRows(), rows);
    QCOMPARE(s.status(), statusAfter);
    QVERIFY(!isOpen(d));
    // existingDialog only looks the step up and does not create it, so a null result would show
    // that no hand-over took place.
    frmFassAdditionDF* next = ui::existingDialog<frmFassAdditionDF>();
    QVERIFY(isOpen(next));
    QCOMPARE(openModeText(next->mode()), mode);
    // The next step already sees the raised status, so the save has to be finished before that
    // step is opened.
    QCOMPARE(int(next->statusAtOpen()), statusAfter);
}

// The saved "d7" is matched to the reference without regard to case. On OK the key is rebuilt from
// the item "7 - ...", so one row "D7" takes the place of the old one.
void DatastoreStepTest::aKeyInLowerCaseIsSavedBackInUpperCase() {
    Subset s(5);
    s.chooseDatastores({"d7"});
    ScriptedBoxes boxes;
    frmFassSelDataStores& d = openStep();
    QCOMPARE(list(&d, "lstDest")->itemTexts(), QStringList{kD7});
    click(&d, "btnOk");
    QCOMPARE(s.datastoreRows(), QStringList{"D7"});
    QVERIFY2(boxes.ok(), boxes.report());
}

void DatastoreStepTest::aChosenStoreGoneFromTheReferenceStopsTheSave() {
    Subset s(5);
    s.chooseDataflows(kFlows);
    s.chooseDatastores({"D8"});
    ScriptedBoxes boxes;
    frmFassSelDataStores& d = openStep();
    add(&d, {kD1, kD2});
    // Deleted only after it was moved over, because a store missing from the reference at opening
    // would not have been offered.
    s.db.exec("delete from Datastore where datastoreID = 'D2'");

    // The expected box is set before the click, because it comes up while the click is being
    // handled. The message lists only the missing store, by its item text.
    boxes.expect(kSaveFailedText + "\r\n" + kDatastoresGoneText + "\r\n  " + kD2, " Hiba ");
    click(&d, "btnOk");
    QVERIFY2(boxes.ok(), boxes.report());
    // The save is all or nothing: D1 still exists but is not written either, the old row D8 stays,
    // the status is unchanged and the step remains open for correction.
    QCOMPARE(s.datastoreRows(), QStringList{"D8"});
    QCOMPARE(s.status(), 5);
    QVERIFY(d.isVisible());
    QVERIFY(!ui::existingDialog<frmFassAdditionDF>());
}

void DatastoreStepTest::savedStoresItCannotShowAreKept() {
    Subset s(5);
    s.chooseDataflows(kFlows);
    // D9 is in the reference but has no name, and D99 is not in it at all, so neither can be shown
    // as an item. Both must outlive a save that rewrites the visible choice, here D2 plus the
    // added D7.
    s.db.exec("insert into Datastore values ('D9', null, 'no name')");
    s.chooseDatastores({"D2", "D9", "D99"});
    ScriptedBoxes boxes;
    frmFassSelDataStores& d = openStep();
    QCOMPARE(list(&d, "lstDest")->itemTexts(), QStringList{kD2});
    add(&d, {kD7});
    click(&d, "btnOk");
    QCOMPARE(s.datastoreRows(), (QStringList{"D2", "D7", "D9", "D99"}));
    QVERIFY2(boxes.ok(), boxes.report());
}

void DatastoreStepTest::closeBoxOffersToSave_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes saves and raises") << true;
    QTest::newRow("no saves nothing") << false;
}

void DatastoreStepTest::closeBoxOffersToSave() {
    QFETCH(bool, yes);
    Subset s(4);
    s.chooseDataflows(kFlows);
    ScriptedBoxes boxes;
    QPointer<frmFassSelDataStores> d = &openStep();
    // An unsaved choice, which makes the two answers differ in the rows left behind.
    add(d, {kD7});

    boxes.expect(kAskSaveWorkText, ui::kAppTitle, yes ? ui::Answer::Yes : ui::Answer::No);
    // Closes the step through the main window, as its close box does, and not through a button of
    // the step.
    mainWindow()->closeChild(d);
    QVERIFY2(boxes.ok(), boxes.report());
    QVERIFY(!isOpen(d));
    QCOMPARE(s.datastoreRows(), (yes ? QStringList{"D7"} : QStringList{}));
    QCOMPARE(s.status(), yes ? 5 : 4);
    // After Yes the subset is no longer the current one: its name is cleared and the status panel
    // is emptied. After No both stay, as do the rows and status 4.
    QCOMPARE(s.main.statusPanelText(2).isEmpty(), yes);
    QCOMPARE(runState().currentFassName, yes ? QString() : kFassName);
    // Unlike OK, leaving this way does not open the further step, whichever answer is given.
    QVERIFY(!ui::existingDialog<frmFassAdditionDF>());
}

void DatastoreStepTest::helpOpensItsPage() {
    Subset s(4);
    // Must exist before the click, so that the page asked for is recorded in it.
    HelpSpy help;
    frmFassSelDataStores& d = openStep();
    click(&d, "cmdHelp");
    QCOMPARE(help.opened, QStringList{s.db.folder() + "/help/funct_datastores.html"});
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below;
// without it the program would not link.
QTEST_MAIN(DatastoreStepTest)
#include "tst_datastorestep.moc"
