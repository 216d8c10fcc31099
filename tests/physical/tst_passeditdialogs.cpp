// The four edit dialogs of the physical steps: the lists they offer, read from the sub-set they
// are opened on, and the values they hand back, answered through the modal seam as a user would.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/PassEditDialogs.h"
#include "physical/PassEditDialogsData.h"
#include "physical/WorkFixture.h"
#include "shared/DatabaseSession.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The values serve as indexes into kDialogNames and kComboNames and pass through the data tables
// as int, so their order here and the order of both arrays have to change together.
enum Which { SubSystem, Allocation, Module, ModuleAllocation };

// A copy of what the dialog shows, taken while it is open. The checks run after show() has
// returned, so nothing here points into the dialog.
struct Shown {
    QString caption, textLabel, comboLabel, comboName, ok, cancel, text, comboText;
    bool textEditable = false;
    QStringList list;
};

// Reads the dialog without changing it. If the text box or the combo box of that name is missing,
// the result carries just the caption, so the later comparisons fail on empty texts instead of the
// test crashing on a null pointer.
Shown look(ui::ModalDialog& dialog, const QString& comboName) {
    Shown s;
    s.caption = dialog.windowTitle();
    auto* txt = dialog.findChild<QLineEdit*>("txtName");
    auto* combo = dialog.findChild<QComboBox*>(comboName);
    if (!txt || !combo)
        return s;
    // A label is recognised by its buddy, not by its name, so this also proves that the label is
    // tied to the field it describes. A label with no buddy, or another one, is passed over, and a
    // field without a label leaves its text empty.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == txt)
            s.textLabel = label->text();
        else if (label->buddy() == combo)
            s.comboLabel = label->text();
    s.comboName = combo->objectName();
    s.ok = dialog.findChild<QPushButton*>("cmdOK")->text();
    s.cancel = dialog.findChild<QPushButton*>("cmdCancel")->text();
    s.text = txt->text();
    s.comboText = combo->currentText();
    s.textEditable = !txt->isReadOnly();
    // The entries are taken in display order, so a later comparison covers the sorting as well as
    // the content.
    for (int i = 0; i < combo->count(); ++i)
        s.list << combo->itemText(i);
    return s;
}

// Indexed by Which: the dialog name under which a test announces its action to ScriptedDialogs.
const char* const kDialogNames[] = {"frmModifySubSystem", "frmModifyAllocationFunctionDataStores", "frmModifyModules",
                                    "frmAllocationFunctionDataStoresToModules"};
// Indexed by Which as well: the object name of the combo box in that dialog. The text box is
// called txtName in all four, so it needs no table.
const char* const kComboNames[] = {"cmbLocation", "cmbAllocation", "cmbSubSystem", "cmbModules"};

// Shows the dialog of that kind on sub-set 7 with the two handed-in texts; returns the two texts
// handed back, or nothing.
std::optional<QStringList> show(Which which, const QString& text, const QString& comboText) {
    // Each kind has its own record type and edit function. Every branch brings the answer into one
    // shape, the text box first and the combo box second, so that a single test body can serve the
    // four dialogs.
    switch (which) {
    case SubSystem:
        if (auto r = editSubSystem(7, {text, comboText}))
            return QStringList{r->subSystemName, r->subSystemLocation};
        break;
    case Allocation:
        // The leading "Function" is no value to be edited: it turns up as the label of the text
        // box, which the display test expects in its textLabel column.
        if (auto r = editElementAllocation(7, {"Function", text, comboText}))
            return QStringList{r->elementID, r->subSystemName};
        break;
    case Module:
        if (auto r = editModule(7, {text, comboText}))
            return QStringList{r->moduleName, r->subSystemName};
        break;
    case ModuleAllocation:
        if (auto r = editModuleAllocation(7, {text, comboText}))
            return QStringList{r->elementID, r->moduleName};
        break;
    }
    // Reached when the edit function handed back nothing, which is how a cancelled or closed
    // dialog shows up here.
    return std::nullopt;
}

} // namespace

// Most slots come in pairs: Qt Test calls the one ending in _data first to fill a table, then runs
// its partner once per row. init and cleanup surround each of these runs, so no row sees what an
// earlier one changed in the database.
class TestPassEditDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsComeFromTheirOwnSubset();
    void dialogsShowTheirDesignAndHandedInValues_data();
    void dialogsShowTheirDesignAndHandedInValues();
    void okHandsBackExactlyWhatStands_data();
    void okHandsBackExactlyWhatStands();
    void enterActsAsOkWhereTheDialogTakesIt_data();
    void enterActsAsOkWhereTheDialogTakesIt();
    void aTypedTextStaysAsTyped_data();
    void aTypedTextStaysAsTyped();
    void closeBoxAfterAnEarlierOkHandsBackNothing();
    void aNameThatReadsAsTheMarkerIsRefused_data();
    void aNameThatReadsAsTheMarkerIsRefused();

private:
    // Declared before fx_ because the fixture is built on this database. Members are destroyed in
    // reverse order, so the fixture goes first even without cleanup.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<WorkFixture> fx_;
};

// Builds the data behind the expected lists. Sub-set 7 is the one under test, 8 holds entries that
// must not leak into its lists, and 9 has no sub-systems, so its lists shrink to their fixed first
// entry.
void TestPassEditDialogs::init() {
    db_ = std::make_unique<TestDatabase>();
    fx_ = std::make_unique<WorkFixture>(*db_);
    fx_->addFass("ArchA", "Water network", 9);
    fx_->insert("PhysicalSystem", {7, "Elosztóhálózat", QVariant(), 1, "ArchA"});
    fx_->insert("PhysicalSystem", {8, "Mérőhálózat", QVariant(), 1, "ArchA"});
    fx_->insert("PhysicalSystem", {9, "Üres", QVariant(), 1, "ArchA"});
    // The five sub-systems of sub-set 7 yield two locations of their own: "Pumping station" occurs
    // twice and must be listed once, while "undefined" and the null location add nothing to the
    // fixed first entry. They are inserted out of alphabetical order so that sorting shows.
    fx_->insert("SubSystem", {"SubW", 7, "Water tower", "Hill"});
    fx_->insert("SubSystem", {"SubP", 7, "Pumps", "Pumping station"});
    fx_->insert("SubSystem", {"SubC", 7, "Control room", "undefined"});
    fx_->insert("SubSystem", {"SubN", 7, "Night store", QVariant()});
    fx_->insert("SubSystem", {"SubO", 7, "O'Brien's valve", "Pumping station"});
    fx_->insert("SubSystem", {"SubE", 8, "Elsewhere", "Far away"});
    // "Pressure" goes in before "Motor" although the list must show them the other way round.
    // "Level meter" belongs to another sub-system of the same sub-set and must stay out of the
    // list for an element allocated to SubP.
    fx_->insert("Module", {"ModP2", "Pressure", "SubP"});
    fx_->insert("Module", {"ModP1", "Motor", "SubP"});
    fx_->insert("Module", {"ModW1", "Level meter", "SubW"});
    fx_->insert("Module", {"ModE1", "Remote", "SubE"});
    // The modules offered for an element depend on this relation: F1.1.1 leads to SubP and so to
    // "Motor" and "Pressure".
    fx_->insert("RelationSubsystemElement", {"F1.1.1", "SubP"});
    fx_->insert("RelationSubsystemElement", {"F1.1.2", "SubE"}); // allocated in another sub-set only
}

// The fixture works on the database, so it has to be released before it.
void TestPassEditDialogs::cleanup() {
    fx_.reset();
    db_.reset();
}

// Calls the list functions directly, without a dialog, so a wrong list can be told apart from a
// dialog that shows a right list wrongly.
void TestPassEditDialogs::listsComeFromTheirOwnSubset() {
    db::Database& db = currentDb();
    QCOMPARE(locationsOffered(db, 7), QStringList({"undefined", "Hill", "Pumping station"}));
    QCOMPARE(locationsOffered(db, 9), QStringList({"undefined"}));
    // Only "undefined" itself is left out: another spelling is a location of its own.
    db_->exec("update SubSystem set location = 'Undefined' where subsystemID = 'SubC'");
    // SubC now counts as a fourth distinct location. The fixed "undefined" keeps its first place,
    // while "Undefined" is sorted among the others and lands after "Pumping station".
    QCOMPARE(locationsOffered(db, 7), QStringList({"undefined", "Hill", "Pumping station", "Undefined"}));

    // The marker stands first, outside the alphabetical order of the names after it. "Elsewhere"
    // is missing because it belongs to sub-set 8.
    QCOMPARE(subSystemNamesOffered(db, 7),
             QStringList({"not allocated", "Control room", "Night store", "O'Brien's valve", "Pumps", "Water tower"}));
    QCOMPARE(subSystemNamesOffered(db, 9), QStringList({"not allocated"}));

    // Three different situations for sub-set 7: F1.1.1 is allocated in it, F1.1.2 just in sub-set
    // 8, and F9.9.9 nowhere. The last two give the marker alone, and asking for F1.1.2 from
    // sub-set 8 brings its module back.
    QCOMPARE(modulesOfferedFor(db, 7, "F1.1.1"), QStringList({"not allocated", "Motor", "Pressure"}));
    QCOMPARE(modulesOfferedFor(db, 7, "F1.1.2"), QStringList({"not allocated"}));
    QCOMPARE(modulesOfferedFor(db, 7, "F9.9.9"), QStringList({"not allocated"}));
    QCOMPARE(modulesOfferedFor(db, 8, "F1.1.2"), QStringList({"not allocated", "Remote"}));
}

// The columns text and comboText are handed to the dialog; the ones after them are what it must
// then show.
void TestPassEditDialogs::dialogsShowTheirDesignAndHandedInValues_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comboText");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("textLabel");
    QTest::addColumn<bool>("textEditable");
    QTest::addColumn<QString>("comboLabel");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("list");
    // With an empty location handed in, the combo box must stay empty. It may not fall back to
    // "undefined", although that is the first entry of its list.
    QTest::newRow("sub-system, new") << int(SubSystem) << "" << "" << "Fizikai adatszerkezet módosítása" << "Név"
                                     << true << "Hely" << "&Kilép"
                                     << QStringList{"undefined", "Hill", "Pumping station"};
    // "Cellar" must appear as the current text without being added to the list, which stays at the
    // same three entries.
    QTest::newRow("sub-system, a location not in the list")
        << int(SubSystem) << "Pumps" << "Cellar" << "Fizikai adatszerkezet módosítása" << "Név" << true << "Hely"
        << "&Kilép"
        << QStringList{"undefined", "Hill", "Pumping station"};
    QTest::newRow("allocation of a function")
        << int(Allocation) << "F1.1.1" << "not allocated" << "Funkciók és adattárak hozzárendelése" << "Function"
        << false << "Alrendszer" << "&Kilép"
        << QStringList{"not allocated", "Control room", "Night store", "O'Brien's valve", "Pumps", "Water tower"};
    QTest::newRow("module") << int(Module) << "Motor" << "Pumps" << "Modulok meghatározása" << "Modul" << true
                            << "Alrendszer" << "&Kilép"
                            << QStringList{"not allocated", "Control room", "Night store", "O'Brien's valve",
                                           "Pumps", "Water tower"};
    // The one dialog whose cancel button reads "&Mégsem" instead of "&Kilép". Its list depends on
    // the element: F1.1.1 sits in SubP, so that sub-system's modules are offered.
    QTest::newRow("module allocation") << int(ModuleAllocation) << "F1.1.1" << "Motor"
                                       << "Funkciók/adattárak modulokhoz rendelése" << "Funkciók/adattárak" << false
                                       << "Modul" << "&Mégsem" << QStringList{"not allocated", "Motor", "Pressure"};
}

// Opens the dialog, takes its picture, cancels, and compares afterwards.
void TestPassEditDialogs::dialogsShowTheirDesignAndHandedInValues() {
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(QString, comboText);
    QFETCH(QString, caption);
    QFETCH(QString, textLabel);
    QFETCH(bool, textEditable);
    QFETCH(QString, comboLabel);
    QFETCH(QString, cancel);
    QFETCH(QStringList, list);
    Shown seen;
    ScriptedDialogs dialogs;
    // The action has to be announced before show(), because it runs while show() is blocked in the
    // modal dialog. It writes to seen by reference, which works because seen outlives that call.
    dialogs.expect(kDialogNames[which], [&](ui::ModalDialog& dialog) {
        seen = look(dialog, kComboNames[which]);
        // A dialog may have a parent, but must then still be a window of its own and not a part
        // embedded in the parent.
        QVERIFY(!dialog.parentWidget() || dialog.isWindow());
        clickButton(dialog, "cmdCancel");
    });
    // Cancel must hand back nothing, even though both texts were filled in from the start.
    QVERIFY(!show(Which(which), text, comboText));
    // Checked before the single values: had the dialog not opened, seen would be empty and this
    // report explains why.
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.comboName, QString(kComboNames[which]));
    QCOMPARE(seen.textLabel, textLabel);
    QCOMPARE(seen.textEditable, textEditable);
    QCOMPARE(seen.comboLabel, comboLabel);
    QCOMPARE(seen.ok, QStringLiteral("&OK"));
    QCOMPARE(seen.cancel, cancel);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.comboText, comboText);
    QCOMPARE(seen.list, list);
}

// A row is accepted when neither field is empty. Whether the text makes sense, or names something
// that exists, plays no part in these rows.
void TestPassEditDialogs::okHandsBackExactlyWhatStands_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");      // typed into the text box when it is editable
    QTest::addColumn<QString>("comboText"); // typed or chosen
    QTest::addColumn<bool>("accepted");     // false: OK does nothing and the dialog stays open
    const QString longName = QString(5000, u'é');
    QTest::newRow("new sub-system, nothing typed") << int(SubSystem) << "" << "" << false;
    QTest::newRow("new sub-system, no location") << int(SubSystem) << "Víztorony" << "" << false;
    QTest::newRow("new sub-system, no name") << int(SubSystem) << "" << "undefined" << false;
    QTest::newRow("new sub-system at undefined") << int(SubSystem) << "Víztorony" << "undefined" << true;
    // The dialog tests for emptiness without trimming first: three blanks as the name and two as
    // the location both pass, and come back as three and two blanks.
    QTest::newRow("blanks only count as text") << int(SubSystem) << "   " << "  " << true;
    // " Hill" with its leading blank differs from the listed "Hill", so it is typed instead of
    // chosen, and must come back with the blank.
    QTest::newRow("blanks around are kept") << int(SubSystem) << "  Víztorony " << " Hill" << true;
    QTest::newRow("quotes, apostrophes and semicolons")
        << int(SubSystem) << "O'Neil \"A\"; drop table SubSystem;--" << "it's; \"here\"" << true;
    QTest::newRow("5000 characters") << int(SubSystem) << longName << longName << true;
    QTest::newRow("element to a sub-system") << int(Allocation) << "F1.1.1" << "Pumps" << true;
    // The combo box takes free text, and "Nowhere" is handed back although no such sub-system is
    // listed. Whoever receives the result has to deal with an unknown name.
    QTest::newRow("element to a sub-system that does not exist") << int(Allocation) << "F1.1.1" << "Nowhere" << true;
    QTest::newRow("element to no sub-system") << int(Allocation) << "F1.1.1" << "" << false;
    QTest::newRow("module named") << int(Module) << "Ülepítő" << "not allocated" << true;
    QTest::newRow("module unnamed") << int(Module) << "" << "Pumps" << false;
    QTest::newRow("element to a module") << int(ModuleAllocation) << "F1.1.1" << "Pressure" << true;
}

// Fills in the fields, presses OK and compares what comes back character by character.
void TestPassEditDialogs::okHandsBackExactlyWhatStands() {
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(QString, comboText);
    QFETCH(bool, accepted);
    // The two allocation dialogs show the element ID read-only, so the test must not write into
    // their text box.
    const bool editable = which == SubSystem || which == Module;
    bool stayedOpen = false;
    ScriptedDialogs dialogs;
    dialogs.expect(kDialogNames[which], [&](ui::ModalDialog& dialog) {
        if (editable)
            dialog.findChild<QLineEdit*>("txtName")->setText(text);
        auto* combo = dialog.findChild<QComboBox*>(kComboNames[which]);
        // Chosen and typed texts may take different ways through the combo box, so a listed text
        // is selected by index and another one is entered. "Pumps" is found in the allocation list
        // and selected; "Nowhere" gives -1 and is typed.
        const int listed = combo->findText(comboText, Qt::MatchExactly);
        if (listed >= 0)
            combo->setCurrentIndex(listed); // chosen from the list
        else
            combo->setEditText(comboText); // typed
        clickButton(dialog, "cmdOK");
        // Still visible after OK means the input was refused. The dialog then has to be cancelled,
        // or its modal loop would not end and show() would not return.
        if (dialog.isVisible()) {
            stayedOpen = true;
            clickButton(dialog, "cmdCancel");
        }
    });
    // An editable text box starts empty and gets its text in the action above. A read-only one can
    // receive it just here, at opening.
    const auto result = show(Which(which), editable ? QString() : text, QString());
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(stayedOpen, !accepted);
    QCOMPARE(result.has_value(), accepted);
    if (accepted)
        QCOMPARE(*result, QStringList({text, comboText}));
}

// In the rows below, Enter in an editable text box acts on the press, in the combo box on the
// release, and in a read-only ID box not at all.
void TestPassEditDialogs::enterActsAsOkWhereTheDialogTakesIt_data() {
    QTest::addColumn<int>("which");
    // "text" or "combo": the field that has the focus, which the window system hands the key to
    // (the combo box itself, not its line edit); "line edit": the combo's line edit clicked first.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("keys");   // "press", "release" or "both"
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sub-system: pressed in the name") << int(SubSystem) << "text" << "press" << true;
    QTest::newRow("sub-system: pressed in the location, not yet released")
        << int(SubSystem) << "combo" << "press" << false;
    QTest::newRow("sub-system: pressed and released in the location") << int(SubSystem) << "combo" << "both" << true;
    // Without a press in the same field, the release must not count as OK. Such a lone release can
    // arrive when Enter was pressed somewhere else just before the dialog got the focus.
    QTest::newRow("sub-system: a release whose press came elsewhere")
        << int(SubSystem) << "combo" << "release" << false;
    QTest::newRow("module: pressed in the name") << int(Module) << "text" << "press" << true;
    QTest::newRow("module: released in the sub-system") << int(Module) << "combo" << "both" << true;
    QTest::newRow("allocation: the ID takes no Enter") << int(Allocation) << "text" << "both" << false;
    QTest::newRow("allocation: released in the sub-system") << int(Allocation) << "combo" << "both" << true;
    QTest::newRow("module allocation: the ID takes no Enter") << int(ModuleAllocation) << "text" << "both" << false;
    QTest::newRow("module allocation: released in the module")
        << int(ModuleAllocation) << "combo" << "both" << true;
    QTest::newRow("sub-system: the location's line edit") << int(SubSystem) << "line edit" << "both" << true;
    QTest::newRow("allocation: the sub-system's line edit") << int(Allocation) << "line edit" << "both" << true;
    QTest::newRow("allocation: a release whose press came elsewhere")
        << int(Allocation) << "combo" << "release" << false;
}

// Sends real key events to one field and tells from the dialog's visibility whether they counted
// as OK.
void TestPassEditDialogs::enterActsAsOkWhereTheDialogTakesIt() {
    QFETCH(int, which);
    QFETCH(QString, where);
    QFETCH(QString, keys);
    QFETCH(bool, accepted);
    bool stayedOpen = false;
    ScriptedDialogs dialogs;
    dialogs.expect(kDialogNames[which], [&](ui::ModalDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>(kComboNames[which]);
        if (where == "line edit") {
            input::clickOn(combo->lineEdit());
            if (keys != "release")
                input::press(Qt::Key_Return);
            // If the press has already closed the dialog, no release is sent, since the dialog is
            // no longer there to take it.
            if (keys != "press" && dialog.isVisible())
                input::release(Qt::Key_Return);
        } else {
            // The cast gives both arms of the conditional a common type, as QLineEdit and
            // QComboBox pointers do not convert to each other.
            QWidget* field = where == "text" ? static_cast<QWidget*>(dialog.findChild<QLineEdit*>("txtName")) : combo;
            // Makes sure the focus really rests on the field itself, so the key takes the route
            // the row is about.
            QCOMPARE(input::focus(field), field);
            if (keys != "release")
                input::press(Qt::Key_Return);
            if (keys != "press" && dialog.isVisible())
                input::release(Qt::Key_Return);
        }
        if (dialog.isVisible()) {
            stayedOpen = true;
            clickButton(dialog, "cmdCancel");
        }
    });
    // Both texts are non-empty, so OK has no reason to refuse them and the outcome depends on the
    // key alone.
    const auto result = show(Which(which), "F1.1.1", "Pumps");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QCOMPARE(stayedOpen, !accepted);
    QCOMPARE(result.has_value(), accepted);
    if (accepted)
        QCOMPARE(*result, QStringList({"F1.1.1", "Pumps"}));
}

// "Pump" begins "Pumping station" or "Pumps" depending on the dialog, "hi" begins "Hill", "water"
// begins "Water tower" and "Mot" begins "Motor".
void TestPassEditDialogs::aTypedTextStaysAsTyped_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("typed"); // key by key into the combo box, then Enter
    // Each typed text begins an entry of the list, in its own letter case or another.
    QTest::newRow("a new location") << int(SubSystem) << "Pump";
    QTest::newRow("a location in other letters") << int(SubSystem) << "hi";
    QTest::newRow("a sub-system that does not exist") << int(Allocation) << "Pump";
    QTest::newRow("a module's sub-system in other letters") << int(Module) << "water";
    QTest::newRow("a module that does not exist") << int(ModuleAllocation) << "Mot";
}

// Guards against the combo box completing or re-casing an entry: "hi" must come back as "hi" and
// not as "Hill". The keys are sent one by one because setting the text by code would bypass
// completion.
void TestPassEditDialogs::aTypedTextStaysAsTyped() {
    QFETCH(int, which);
    QFETCH(QString, typed);
    ScriptedDialogs dialogs;
    dialogs.expect(kDialogNames[which], [&](ui::ModalDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>(kComboNames[which]);
        // Completion acts only in a window that has the focus, as the user's has.
        QCOMPARE(input::focus(combo), combo);
        input::type(typed);
        // A full click of the key, since the combo box takes Enter as OK on the release.
        input::click(Qt::Key_Return);
        if (dialog.isVisible())
            clickButton(dialog, "cmdCancel");
    });
    // The combo box opens empty, so the typed keys are its whole text. "F1.1.1" just keeps the
    // other field from being refused as empty.
    const auto result = show(Which(which), "F1.1.1", QString());
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY(result.has_value());
    QCOMPARE(result->at(1), typed);
}

// An accepted dialog must leave nothing behind that a later one could mistake for its own answer:
// the same values are opened twice, confirmed first and closed by the window's close box second.
void TestPassEditDialogs::closeBoxAfterAnEarlierOkHandsBackNothing() {
    ScriptedDialogs dialogs;
    dialogs.expect("frmModifySubSystem", [](ui::ModalDialog& dialog) { clickButton(dialog, "cmdOK"); });
    dialogs.expect("frmModifySubSystem", [](ui::ModalDialog& dialog) { dialog.close(); });
    QVERIFY(editSubSystem(7, {"Pumps", "Hill"}).has_value());
    QVERIFY(!editSubSystem(7, {"Pumps", "Hill"}).has_value());
    QVERIFY2(dialogs.ok(), dialogs.report());
}

// A sub-system or module called "not allocated" could never be told from no allocation: its
// dialog refuses the name with a box and stays open, so nothing reaches the step to be written.
void TestPassEditDialogs::aNameThatReadsAsTheMarkerIsRefused_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("sub-system, the marker") << int(SubSystem) << "not allocated" << kSubSystemMarkerNameText;
    // The comparison with the marker ignores surrounding blanks and letter case: "  Not ALLOCATED
    // " counts as "not allocated".
    QTest::newRow("sub-system, blanks and capitals")
        << int(SubSystem) << "  Not ALLOCATED " << kSubSystemMarkerNameText;
    QTest::newRow("module, the marker") << int(Module) << "not allocated" << kModuleMarkerNameText;
    QTest::newRow("module, in capitals") << int(Module) << "NOT ALLOCATED" << kModuleMarkerNameText;
    // The name is compared as a whole, so one that merely starts with the marker or contains it is
    // accepted.
    QTest::newRow("sub-system, more than the marker") << int(SubSystem) << "not allocated yet" << QString();
    QTest::newRow("module, the marker inside") << int(Module) << "Pump (not allocated)" << QString();
}

// Opens with an empty name, types the one from the row and confirms.
void TestPassEditDialogs::aNameThatReadsAsTheMarkerIsRefused() {
    QFETCH(int, which);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    ScriptedBoxes boxes;
    // The expected box has to be announced before the dialog opens, because it appears while OK is
    // being handled inside show().
    if (!refusal.isEmpty())
        boxes.expect(refusal, " Figyelem ");
    bool stayedOpen = false;
    ScriptedDialogs dialogs;
    dialogs.expect(kDialogNames[which], [&](ui::ModalDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtName")->setText(name);
        clickButton(dialog, "cmdOK");
        if (dialog.isVisible()) {
            stayedOpen = true;
            clickButton(dialog, "cmdCancel");
        }
    });
    // A filled combo box leaves the name as the one possible reason for a refusal.
    const auto result = show(Which(which), QString(), "Pumps");
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(stayedOpen, !refusal.isEmpty());
    QCOMPARE(result.has_value(), refusal.isEmpty());
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPassEditDialogs)
#include "tst_passeditdialogs.moc"
