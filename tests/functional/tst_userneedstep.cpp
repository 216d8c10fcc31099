#include "UserInput.h"
#include "OpenModeText.h"
#include "common/TestSupport.h"
#include "functional/TreeHelpers.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelUNData.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/db/Database.h"
#include "platform/os/Os.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/RunState.h"
#include "shared/SubsetStatus.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using ui::Answer;

namespace {

template <class T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A description as the step shows it: texts over 255 characters keep 252 and get "...".
QString shown(const QString& text) {
    return text.size() > 255 ? text.left(252) + QStringLiteral("...") : text;
}

// The user needs of the sample reference architecture under a key prefix ("" for all).
const QStringList kAllNeeds{"1.1.1.1", "1.1.1.2", "1.1.1.3", "1.1.2.1", "1.1.2.2", "1.1.2.3", "1.2.1.1",
                            "1.2.1.2", "1.2.2.1", "1.2.2.2", "1.2.2.3", "1.3.1.1", "1.3.1.2", "2.1.1.1",
                            "2.1.1.2", "2.1.2.1", "2.1.2.2", "2.2.1.1", "2.2.1.2", "2.2.2.1", "2.2.2.2",
                            "2.3.1.1", "2.3.2.1", "2.3.2.2", "3.1.1.1", "3.1.1.2", "3.1.2.1", "3.1.2.2",
                            "3.2.1.1", "3.2.1.2", "3.2.1.3", "3.2.2.1", "3.3.1.1", "3.3.1.2"};
QStringList needsUnder(const QString& prefix) {
    QStringList out;
    for (const QString& id : kAllNeeds)
        if (id.startsWith(prefix + u'.'))
            out << id;
    return out;
}

const QString kFass = QStringLiteral("ArchT");
const QString kOther = QStringLiteral("ArchOther");
const QString kFassName = QStringLiteral("Teszt 'A'");

} // namespace

class UserNeedStepTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<FakeMainWindow> main_;
    std::unique_ptr<ScriptedBoxes> boxes_;
    QPointer<frmFassSelUN> step_;

    // A sub-set made current with the given status and saved needs; another sub-set with needs of
    // its own that no save may touch.
    void makeSubset(const QString& key, int status, const QStringList& needs) {
        db_->exec(QStringLiteral("INSERT INTO ArchitectureSubset VALUES (?, ?, NULL, ?)"),
                  {key, key == kFass ? kFassName : QStringLiteral("Other"), status});
        for (const QString& id : needs)
            db_->exec(QStringLiteral("INSERT INTO RelationArchitectureUserNeed VALUES (?, ?)"), {key, id});
    }
    void makeCurrent(const QString& key, const QString& name) {
        runState().currentFassId = key;
        setCurrentFassName(name);
    }
    frmFassSelUN& open(const QString& mode = QString()) {
        ui::dialog<frmFassSelUN>().initForm(runState().currentFassId, openModeFromText(mode));
        step_ = ui::existingDialog<frmFassSelUN>();
        if (!QTest::qWaitForWindowExposed(step_.data()))
            qFatal("step not shown");
        return *step_;
    }

    ui::TreeView& tree() { return *child<ui::TreeView>(step_, "treeUNs"); }
    ui::ListBox& list() { return *child<ui::ListBox>(step_, "lstDest"); }
    QString descr() { return child<QPlainTextEdit>(step_, "txtDescr")->toPlainText(); }
    QPushButton* button(const char* name) { return child<QPushButton>(step_, name); }
    void click(const char* name) { input::clickOn(button(name)); }

    QStringList savedNeeds(const QString& key) {
        QStringList out;
        db::Recordset rs = currentDb().openRecordset(
            QStringLiteral(
                "select userNeedID from RelationArchitectureUserNeed where architectureSubsetID = ? "
                "order by userNeedID"),
            {key});
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    int status(const QString& key) { return getArchitectureSubsetStatus(key); }

    // Brings a node into view: its ancestors expanded, the list scrolled to it.
    void reveal(const QString& key) {
        for (QString up = tree().parentKey(key); !up.isEmpty(); up = tree().parentKey(up))
            tree().setExpanded(up, true);
        tree().scrollTo(key);
    }
    // The user's click on a node's check box, and on the node itself.
    void userToggle(const QString& key) {
        reveal(key);
        input::clickAt(tree().viewport(), tree().checkBoxRect(key).center());
    }
    void userClickNode(const QString& key) {
        reveal(key);
        const QRect row = tree().nodeRect(key);
        const QRect box = tree().checkBoxRect(key);
        input::clickAt(tree().viewport(), QPoint(box.right() + 12, row.center().y()));
    }
    void userClickItem(int index) {
        input::clickAt(list().viewport(), list().itemRect(index).center());
    }
    QStringList checkedKeys() {
        QStringList out;
        for (const QString& key : tree().keys())
            if (tree().isChecked(key))
                out << key;
        return out;
    }
    // "key" must be in the tree; "key=n" with n children; "!key" must not be.
    void verifyNodes(const QStringList& expectations) {
        for (const QString& e : expectations) {
            if (e.startsWith(u'!')) {
                QVERIFY2(!tree().contains(e.mid(1)), qPrintable(e));
                continue;
            }
            const QStringList parts = e.split(u'=');
            QVERIFY2(tree().contains(parts[0]), qPrintable(e));
            if (parts.size() == 2)
                QVERIFY2(tree().childCount(parts[0]) == parts[1].toInt(), qPrintable(e));
        }
    }
    QString needDescription(const QString& id) {
        return shown(
            db_->scalar(QStringLiteral("select description from UserNeed where userNeedID = ?"), {id}));
    }
    void verifyButtons() {
        const bool any = list().count() > 0;
        QCOMPARE(button("btnOk")->isEnabled(), any);
        QCOMPARE(button("btnRemove")->isEnabled(), any);
    }

private slots:
    void init() {
        db_ = std::make_unique<TestDatabase>();
        main_ = std::make_unique<FakeMainWindow>();
        boxes_ = std::make_unique<ScriptedBoxes>();
        makeSubset(kOther, 3, {QStringLiteral("1.1.1.1"), QStringLiteral("3.3.1.1")});
    }

    void cleanup() {
        QVERIFY2(boxes_->ok(), boxes_->report());
        // Deleted without closing: a closing step would ask about saving.
        delete ui::existingDialog<frmFassSelectionFunctions>();
        delete ui::existingDialog<frmFassSelUN>();
        flushDeletes();
        os::setDocumentOpener({});
        boxes_.reset();
        main_.reset();
        db_.reset();
    }

    void captions() {
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        frmFassSelUN& d = open();
        QCOMPARE(d.windowTitle(), QStringLiteral("Funkcionális szerkezet"));
        const QList<std::pair<const char*, QString>> labels{
            {"lblSubTitle", QStringLiteral(" Válogatás a felhasználói igényekből")},
            {"Label2", QStringLiteral("Felhasználói igények:")},
            {"Label1", QStringLiteral("..kiválasztott igények")},
            {"Label3", QStringLiteral("Leírás:")}};
        for (const auto& [name, text] : labels)
            QCOMPARE(child<QLabel>(&d, name)->text(), text);
        const QList<std::pair<const char*, QString>> buttons{
            {"btnAdd", QStringLiteral("&Hozzáad   -->")},
            {"btnRemove", QStringLiteral("<--  &Eltávilít")},
            {"btnSelectAll", QStringLiteral("Mindet kijelöl")},
            {"btnClearSel", QStringLiteral("Kijelölést megszüntet")},
            {"btnOk", QStringLiteral("&OK")},
            {"btnEnd", QStringLiteral("&Kilép")},
            {"cmdHelp", QStringLiteral("?")}};
        for (const auto& [name, text] : buttons)
            QCOMPARE(child<QPushButton>(&d, name)->text(), text);
    }

    // The tree offers the needs not chosen, under their group, service and topic; groups expanded,
    // nothing checked; the list holds the chosen ones; the first group's description shows.
    void opening_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("nothing chosen yet") << QStringList();
        QTest::newRow("some chosen, one topic wholly") << QStringList{"1.1.1.1", "2.3.1.1", "3.2.1.2"};
        QTest::newRow("the whole first group chosen") << needsUnder("1");
    }

    void opening() {
        QFETCH(QStringList, chosen);
        makeSubset(kFass, 1, chosen);
        makeCurrent(kFass, kFassName);
        open(QStringLiteral("complete"));
        QCOMPARE(openModeText(step_->mode()), QStringLiteral("complete"));
        QCOMPARE(step_->fassId(), kFass);

        QStringList offered;
        for (const QString& id : kAllNeeds)
            if (!chosen.contains(id))
                offered << id;
        // Expected collection: for each offered need, in ID order, its group, service and topic
        // the first time they are met, then the need.
        QStringList expectedKeys, groups;
        for (const QString& id : offered) {
            const QStringList p = id.split(u'.');
            const QStringList keys{"g_" + p[0], "s_" + p[0] + "." + p[1],
                                   "t_" + p[0] + "." + p[1] + "." + p[2]};
            for (const QString& k : keys)
                if (!expectedKeys.contains(k))
                    expectedKeys << k;
            expectedKeys << "u_" + id;
            if (!groups.contains("g_" + p[0]))
                groups << "g_" + p[0];
        }
        QCOMPARE(tree().keys(), expectedKeys);
        QCOMPARE(tree().rootKeys(), groups);
        for (const QString& key : tree().keys()) {
            QCOMPARE(tree().text(key), key.mid(2));
            QCOMPARE(tree().isExpanded(key), key.startsWith(u'g'));
            QVERIFY(!tree().isChecked(key));
            const QString id = key.mid(2);
            const QString parent = tree().parentKey(key);
            switch (key[0].unicode()) {
            case u'g':
                QCOMPARE(parent, QString());
                break;
            case u's':
                QCOMPARE(parent, "g_" + id.section(u'.', 0, 0));
                break;
            case u't':
                QCOMPARE(parent, "s_" + id.section(u'.', 0, 1));
                break;
            default:
                QCOMPARE(parent, "t_" + id.section(u'.', 0, 2));
                break;
            }
        }
        QCOMPARE(tree().selectedKey(), QString());
        QCOMPARE(list().itemTexts(), chosen);
        QCOMPARE(list().listIndex(), -1);
        verifyButtons();

        const QString firstGroup = groups.first().mid(2);
        QCOMPARE(descr(),
                 shown(db_->scalar(QStringLiteral("select name || ' - ' || description from UserNeedGroup "
                                                  "where groupID = ?"),
                                   {firstGroup})));
    }

    // Add: checked needs and needs of a checked topic move to the list; other checked nodes leave
    // the tree; with nothing checked the selected node decides. Afterwards nothing is checked, no
    // node is selected and the list's first item is current with its description shown.
    void add_data() {
        QTest::addColumn<QStringList>("toggles"); // check boxes clicked, in order
        QTest::addColumn<QString>("select");      // node clicked before Add
        QTest::addColumn<QStringList>("listAfter");
        QTest::addColumn<QStringList>("nodes"); // see verifyNodes

        QTest::newRow("checked topic") << QStringList{"t_1.1.1"} << QString() << needsUnder("1.1.1")
                                       << QStringList{"!t_1.1.1", "s_1.1=1", "t_1.1.2=3"};
        QTest::newRow("checked service, one of its topics unchecked again")
            << QStringList{"s_1.1", "t_1.1.2"} << QString() << needsUnder("1.1.1")
            << QStringList{"!s_1.1", "!t_1.1.1", "!t_1.1.2", "!u_1.1.2.1", "g_1=2"};
        // A need unchecked by hand under a checked topic still goes: its topic is checked.
        QTest::newRow("checked topic, one need unchecked again")
            << QStringList{"t_1.1.1", "u_1.1.1.2"} << QString() << needsUnder("1.1.1")
            << QStringList{"!t_1.1.1"};
        QTest::newRow("single need under an unchecked topic")
            << QStringList{"u_1.1.1.2"} << QString() << QStringList{"1.1.1.2"} << QStringList{"t_1.1.1=2"};
        QTest::newRow("need and topic of different groups")
            << QStringList{"u_3.3.1.2", "t_2.1.2"} << QString()
            << QStringList{"2.1.2.1", "2.1.2.2", "3.3.1.2"}
            << QStringList{"t_3.3.1=1", "s_2.1=1", "!t_2.1.2"};
        QTest::newRow("checked group")
            << QStringList{"g_3"} << QString() << needsUnder("3") << QStringList{"!g_3", "g_1", "g_2"};
        QTest::newRow("selected topic, nothing checked")
            << QStringList() << QStringLiteral("t_1.2.2") << needsUnder("1.2.2")
            << QStringList{"t_1.2.2=0", "s_1.2=2"};
        QTest::newRow("selected service, nothing checked")
            << QStringList() << QStringLiteral("s_2.2") << needsUnder("2.2")
            << QStringList{"s_2.2=0", "!t_2.2.1", "!t_2.2.2"};
        QTest::newRow("selected group, nothing checked")
            << QStringList() << QStringLiteral("g_2") << needsUnder("2") << QStringList{"g_2=0", "g_1=3"};
        QTest::newRow("selected need") << QStringList() << QStringLiteral("u_2.1.1.2")
                                       << QStringList{"2.1.1.2"} << QStringList{"t_2.1.1=1"};
        QTest::newRow("checks win over the selected node")
            << QStringList{"u_1.3.1.1"} << QStringLiteral("t_2.1.1") << QStringList{"1.3.1.1"}
            << QStringList{"t_2.1.1=2", "t_1.3.1=1"};
        QTest::newRow("nothing checked, nothing selected")
            << QStringList() << QString() << QStringList() << QStringList{"g_1=3", "t_1.1.1=3"};
    }

    void add() {
        QFETCH(QStringList, toggles);
        QFETCH(QString, select);
        QFETCH(QStringList, listAfter);
        QFETCH(QStringList, nodes);
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        const int before = tree().count();
        for (const QString& key : toggles)
            userToggle(key);
        if (!select.isEmpty()) {
            userClickNode(select);
            QCOMPARE(tree().selectedKey(), select);
        }
        click("btnAdd");

        QCOMPARE(list().itemTexts(), listAfter);
        verifyNodes(nodes);
        for (const QString& id : listAfter)
            QVERIFY(!tree().contains("u_" + id));
        if (listAfter.isEmpty())
            QCOMPARE(tree().count(), before);
        QCOMPARE(checkedKeys(), QStringList());
        QCOMPARE(tree().selectedKey(), QString());
        QCOMPARE(list().listIndex(), listAfter.isEmpty() ? -1 : 0);
        if (!listAfter.isEmpty())
            QCOMPARE(descr(), needDescription(listAfter.first()));
        verifyButtons();
    }

    // A selected node left empty by earlier moves: Add removes the empty nodes below it, moves
    // nothing, and the node itself stays.
    void addOnEmptyNodes() {
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        for (const char* topic : {"t_2.3.1", "t_2.3.2"}) {
            userClickNode(topic);
            click("btnAdd");
            QCOMPARE(tree().childCount(topic), 0);
        }
        QCOMPARE(list().itemTexts(), needsUnder("2.3"));
        userClickNode("s_2.3");
        click("btnAdd");
        verifyNodes({"s_2.3=0", "!t_2.3.1", "!t_2.3.2", "g_2=3"});
        QCOMPARE(list().itemTexts(), needsUnder("2.3"));
        QCOMPARE(list().listIndex(), 0);
        QCOMPARE(checkedKeys(), QStringList());
    }

    // Remove puts needs back: under their topic when it is still there, re-creating the group,
    // service and topic when they are gone; then sorts as the step does.
    void remove_data() {
        QTest::addColumn<QStringList>("toggles"); // checked before Add
        QTest::addColumn<QStringList>("marked");  // list items marked before Remove; empty: the current one
        QTest::addColumn<QStringList>("rootsAfter");
        QTest::addColumn<QStringList>("children"); // "parent:child,child" in sibling order
        QTest::addColumn<QStringList>("listAfter");

        QTest::newRow("need back under its topic, sorted")
            << QStringList{"u_1.1.1.2"} << QStringList() << QStringList{"g_1", "g_2", "g_3"}
            << QStringList{"t_1.1.1:u_1.1.1.1,u_1.1.1.2,u_1.1.1.3"} << QStringList();
        // The first group's children and every service's and topic's are sorted; the children
        // of a re-created group keep the order they came back in (the last marked item first).
        QTest::newRow("whole group gone comes back last")
            << QStringList{"g_2"} << QStringList{"2.1.1.1", "2.2.1.2", "2.2.1.1"}
            << QStringList{"g_1", "g_3", "g_2"}
            << QStringList{"g_2:s_2.2,s_2.1", "s_2.2:t_2.2.1", "t_2.2.1:u_2.2.1.1,u_2.2.1.2", "s_2.1:t_2.1.1",
                           "t_2.1.1:u_2.1.1.1"}
            << QStringList{"2.1.1.2", "2.1.2.1", "2.1.2.2", "2.2.2.1",
                           "2.2.2.2", "2.3.1.1", "2.3.2.1", "2.3.2.2"};
        QTest::newRow("service of the first group comes back sorted")
            << QStringList{"s_1.1"} << QStringList{"1.1.1.3", "1.1.2.1"} << QStringList{"g_1", "g_2", "g_3"}
            << QStringList{"g_1:s_1.1,s_1.2,s_1.3", "s_1.1:t_1.1.1,t_1.1.2", "t_1.1.1:u_1.1.1.3",
                           "t_1.1.2:u_1.1.2.1"}
            << QStringList{"1.1.1.1", "1.1.1.2", "1.1.2.2", "1.1.2.3"};
    }

    void remove() {
        QFETCH(QStringList, toggles);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, rootsAfter);
        QFETCH(QStringList, children);
        QFETCH(QStringList, listAfter);
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        for (const QString& key : toggles)
            userToggle(key);
        click("btnAdd");
        for (const QString& id : marked)
            list().setSelected(list().findText(id), true);
        click("btnRemove");

        QCOMPARE(tree().rootKeys(), rootsAfter);
        for (const QString& c : children) {
            const QString parent = c.section(u':', 0, 0);
            QCOMPARE(tree().childKeys(parent), c.section(u':', 1).split(u','));
            if (!parent.startsWith(QLatin1String("g_1")) && parent.startsWith(u'g'))
                QVERIFY(!tree().isExpanded(parent)); // a re-created group is not expanded
        }
        QCOMPARE(list().itemTexts(), listAfter);
        QCOMPARE(list().listIndex(), -1);
        QCOMPARE(tree().selectedKey(), QString());
        QCOMPARE(descr(), QString());
        verifyButtons();
    }

    // With no item marked and none current, Remove changes nothing.
    void removeWithNothingToRemove() {
        makeSubset(kFass, 1, {QStringLiteral("3.3.1.1")});
        makeCurrent(kFass, kFassName);
        open();
        const QStringList keys = tree().keys();
        click("btnRemove");
        QCOMPARE(list().itemTexts(), QStringList{"3.3.1.1"});
        QCOMPARE(tree().keys(), keys);
        verifyButtons();
    }

    void selectAllAndClear() {
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        // An empty list: nothing happens.
        click("btnSelectAll");
        click("btnClearSel");
        QCOMPARE(list().listIndex(), -1);

        userToggle("t_1.2.2");
        click("btnAdd");
        list().setListIndex(-1);
        child<QPlainTextEdit>(step_, "txtDescr")->clear();
        click("btnSelectAll");
        QCOMPARE(list().selectedCount(), 3);
        QCOMPARE(list().listIndex(), 0);
        QCOMPARE(descr(), needDescription("1.2.2.1"));
        click("btnClearSel");
        QCOMPARE(list().selectedCount(), 0);
        QCOMPARE(list().listIndex(), 0);
        // Marked items all go back at once.
        click("btnSelectAll");
        click("btnRemove");
        QCOMPARE(list().count(), 0);
        QCOMPARE(tree().childKeys("t_1.2.2"), (QStringList{"u_1.2.2.1", "u_1.2.2.2", "u_1.2.2.3"}));
    }

    // A click on a node shows its description; a click on a list item that need's.
    void descriptions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sql"); // the expected text, read straight from the tables
        QTest::newRow("group")
            << "g_2"
            << "select name || ' - ' || description from UserNeedGroup where groupID = '2'";
        QTest::newRow("service") << "s_3.2"
                                 << "select name from UserNeedService where serviceID = '3.2'";
        QTest::newRow("topic") << "t_1.2.1"
                               << "select name from UserNeedTopic where topicID = '1.2.1'";
        QTest::newRow("need") << "u_2.1.1.1"
                              << "select description from UserNeed where userNeedID = '2.1.1.1'";
        QTest::newRow("long need, cut") << "u_1.1.2.3"
                                        << "select description from UserNeed where userNeedID = '1.1.2.3'";
        QTest::newRow("need with an apostrophe in its ID")
            << "u_1.1.1.O'Neil"
            << "select description from UserNeed where userNeedID = '1.1.1.O''Neil'";
    }

    void descriptions() {
        QFETCH(QString, key);
        QFETCH(QString, sql);
        db_->exec(QStringLiteral("INSERT INTO UserNeed VALUES ('1.1.1.O''Neil', 'Mr O''Neil''s need')"));
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        const QString expected = shown(db_->scalar(sql));
        QVERIFY(!expected.isEmpty());
        userClickNode(key);
        QCOMPARE(tree().selectedKey(), key);
        QCOMPARE(descr(), expected);

        if (key.startsWith(u'u')) {
            // Into the list and back onto it: the list's click shows the same text.
            click("btnAdd");
            child<QPlainTextEdit>(step_, "txtDescr")->clear();
            userClickItem(list().findText(key.mid(2)));
            QCOMPARE(descr(), expected);
            // A click on the tree takes the list's current item away.
            userClickNode("g_3");
            QCOMPARE(list().listIndex(), -1);
            // The need with the apostrophe is saved like any other.
            click("btnOk");
            QCOMPARE(savedNeeds(kFass), QStringList{key.mid(2)});
        }
    }

    // OK saves the list as the sub-set's needs (only its rows), raises a status below 2 to 2 and
    // keeps a higher one, and opens the function step with "modify" whatever mode it had.
    void okSavesAndRaisesStatus_data() {
        QTest::addColumn<int>("statusBefore");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("statusAfter");
        QTest::newRow("created") << 1 << QString() << 2;
        QTest::newRow("created, continued") << 1 << QStringLiteral("complete") << 2;
        QTest::newRow("already 2") << 2 << QStringLiteral("modify") << 2;
        QTest::newRow("at 5 keeps 5") << 5 << QStringLiteral("modify") << 5;
        QTest::newRow("at 8 keeps 8") << 8 << QString() << 8;
        QTest::newRow("complete keeps 9") << 9 << QStringLiteral("modify") << 9;
    }

    void okSavesAndRaisesStatus() {
        QFETCH(int, statusBefore);
        QFETCH(QString, mode);
        QFETCH(int, statusAfter);
        makeSubset(kFass, statusBefore, {QStringLiteral("3.3.1.1"), QStringLiteral("2.2.2.2")});
        makeCurrent(kFass, kFassName);
        open(mode);
        userToggle("t_1.1.1");
        click("btnAdd");
        list().setSelected(list().findText("2.2.2.2"), true);
        click("btnRemove");
        click("btnOk");

        QCOMPARE(savedNeeds(kFass), (QStringList{"1.1.1.1", "1.1.1.2", "1.1.1.3", "3.3.1.1"}));
        QCOMPARE(savedNeeds(kOther), (QStringList{"1.1.1.1", "3.3.1.1"}));
        QCOMPARE(status(kFass), statusAfter);
        QCOMPARE(status(kOther), 3);
        // The step is gone once the click has been handled; the next one holds the mode it handed on.
        QVERIFY(ui::existingDialog<frmFassSelectionFunctions>());
        QCOMPARE(openModeText(ui::existingDialog<frmFassSelectionFunctions>()->mode()), QStringLiteral("modify"));
        QCOMPARE(runState().currentFassName, kFassName);
        flushDeletes();
        QVERIFY(!step_);
    }

    // The three ways out of a step: OK (saves), "&Kilép" (asks, saves nothing), the close box
    // (asks whether to save).
    void closingWays_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("nameCleared");
        QTest::addColumn<bool>("closed");
        QTest::newRow("OK") << "ok" << true << true << false << true;
        QTest::newRow("Kilép, yes") << "exit" << true << false << true << true;
        QTest::newRow("Kilép, no") << "exit" << false << false << false << false;
        QTest::newRow("close box, yes") << "close" << true << true << true << true;
        QTest::newRow("close box, no") << "close" << false << false << false << true;
    }

    void closingWays() {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        QFETCH(bool, saved);
        QFETCH(bool, nameCleared);
        QFETCH(bool, closed);
        makeSubset(kFass, 1, {QStringLiteral("3.3.1.1")});
        makeCurrent(kFass, kFassName);
        main_->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
        db_->exec(QStringLiteral("CREATE TABLE __aux1 (x TEXT)"));
        open();
        userToggle("t_1.1.1");
        click("btnAdd");

        const Answer answer = yes ? Answer::Yes : Answer::No;
        if (way == QLatin1String("ok")) {
            click("btnOk");
        } else if (way == QLatin1String("exit")) {
            boxes_->expect(kConfirmExitText, kConfirmExitTitle, answer);
            click("btnEnd");
        } else {
            boxes_->expect(kAskSaveWorkText, ui::kAppTitle, answer);
            main_->closeChild(step_);
        }
        QVERIFY2(boxes_->ok(), boxes_->report());

        const QStringList savedRows{"1.1.1.1", "1.1.1.2", "1.1.1.3", "3.3.1.1"};
        QCOMPARE(savedNeeds(kFass), saved ? savedRows : QStringList{"3.3.1.1"});
        QCOMPARE(status(kFass), saved ? 2 : 1);
        QCOMPARE(runState().currentFassId, kFass);
        QCOMPARE(runState().currentFassName, nameCleared ? QString() : kFassName);
        QCOMPARE(main_->statusPanelText(2).isEmpty(), nameCleared);
        QCOMPARE(main_->isMenuItemEnabled(QStringLiteral("menuDbLocat")), nameCleared);
        // Only a confirmed exit drops the scratch tables.
        QCOMPARE(currentDb().tableExists(QStringLiteral("__aux1")), !(way == QLatin1String("exit") && yes));
        QCOMPARE(ui::existingDialog<frmFassSelectionFunctions>() != nullptr, way == QLatin1String("ok"));
        flushDeletes();
        QCOMPARE(step_.isNull(), closed);

        if (!closed) {
            // Declining to leave clears the closing flag: the close box asks again.
            boxes_->expect(kAskSaveWorkText, ui::kAppTitle, Answer::No);
            main_->closeChild(step_);
            QVERIFY2(boxes_->ok(), boxes_->report());
            flushDeletes();
            QVERIFY(!step_);
        }
    }

    // Closing with an empty list and saving deletes every saved need and still raises the status.
    void closeWithEmptyListSavesNothingChosen() {
        makeSubset(kFass, 1, {QStringLiteral("3.3.1.1"), QStringLiteral("1.2.1.1")});
        makeCurrent(kFass, kFassName);
        open();
        click("btnSelectAll");
        click("btnRemove");
        QVERIFY(!button("btnOk")->isEnabled());
        boxes_->expect(kAskSaveWorkText, ui::kAppTitle, Answer::Yes);
        main_->closeChild(step_);
        QVERIFY2(boxes_->ok(), boxes_->report());
        QCOMPARE(savedNeeds(kFass), QStringList());
        QCOMPARE(status(kFass), 2);
    }

    // The sub-set's row was deleted while the step was open: nothing is saved, a box says why.
    void subsetDeletedMeanwhile_data() {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("OK") << true;
        QTest::newRow("close box, yes") << false;
    }

    void subsetDeletedMeanwhile() {
        QFETCH(bool, byOk);
        makeSubset(kFass, 1, {QStringLiteral("3.3.1.1")});
        makeCurrent(kFass, kFassName);
        open();
        userToggle("t_1.1.1");
        click("btnAdd");
        db_->exec(QStringLiteral("DELETE FROM ArchitectureSubset WHERE architectureSubsetID = ?"), {kFass});
        if (byOk) {
            boxes_->expect(kFassGoneText, QStringLiteral(" Hiba "));
            click("btnOk");
        } else {
            boxes_->expect(kAskSaveWorkText, ui::kAppTitle, Answer::Yes)
                .expect(kFassGoneText, QStringLiteral(" Hiba "));
            main_->closeChild(step_);
        }
        QVERIFY2(boxes_->ok(), boxes_->report());
        QCOMPARE(savedNeeds(kFass), QStringList{"3.3.1.1"});
        QCOMPARE(db_->count(
                     QStringLiteral("select count(*) from ArchitectureSubset where architectureSubsetID = ?"),
                     {kFass}),
                 0);
        QVERIFY(!ui::existingDialog<frmFassSelectionFunctions>());
        flushDeletes();
        // OK stays open so that the choice is not lost from sight; the close box still closes.
        QCOMPARE(step_.isNull(), !byOk);
    }

    // A save that fails half way leaves the earlier choice and status as they were.
    void failedSaveRollsBack() {
        makeSubset(kFass, 1, {QStringLiteral("3.3.1.1")});
        makeCurrent(kFass, kFassName);
        db_->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RelationArchitectureUserNeed "
                           "WHEN NEW.userNeedID = '1.1.1.2' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QString why;
        {
            db::Transaction probe(currentDb());
            try {
                saveUserNeeds(currentDb(), kFass, {QStringLiteral("1.1.1.2")});
            } catch (const db::DbError& e) {
                why = e.message();
            }
        }
        QVERIFY(!why.isEmpty());
        open();
        userToggle("t_1.1.1");
        click("btnAdd");
        boxes_->expect(kSaveFailedText + QStringLiteral("\r\n") + why, QStringLiteral(" Hiba "));
        click("btnOk");
        QVERIFY2(boxes_->ok(), boxes_->report());
        QCOMPARE(savedNeeds(kFass), QStringList{"3.3.1.1"});
        QCOMPARE(status(kFass), 1);
        QVERIFY(step_ && step_->isVisible());
        QVERIFY(!ui::existingDialog<frmFassSelectionFunctions>());
    }

    // The save rewrites exactly the sub-set's rows: a need named twice (in either letter case) is
    // written once, as first given, and the other sub-set's needs stay as they were.
    void saveRewritesOnlyItsOwnRows_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("replaced") << QStringList{"3.3.1.1", "2.2.2.2"} << QStringList{"1.1.1.2", "1.1.1.1"}
                                  << QStringList{"1.1.1.1", "1.1.1.2"};
        QTest::newRow("named twice") << QStringList{} << QStringList{"2.1.1.1", "1.1.1.1", "2.1.1.1"}
                                     << QStringList{"1.1.1.1", "2.1.1.1"};
        QTest::newRow("letter case") << QStringList{"1.1.1.1"} << QStringList{"Need-a", "NEED-A"}
                                     << QStringList{"Need-a"};
        QTest::newRow("emptied") << QStringList{"3.3.1.1"} << QStringList{} << QStringList{};
    }

    void saveRewritesOnlyItsOwnRows() {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, rows);
        makeSubset(kFass, 1, saved);
        db::Transaction tx(currentDb());
        saveUserNeeds(currentDb(), kFass, chosen);
        tx.commit();
        QCOMPARE(savedNeeds(kFass), rows);
        QCOMPARE(savedNeeds(kOther), (QStringList{"1.1.1.1", "3.3.1.1"}));
    }

    // The step saves into the sub-set it was opened for, even when another became current since.
    void savesIntoItsOwnSubset() {
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        userToggle("u_2.1.1.1");
        click("btnAdd");
        runState().currentFassId = kOther;
        click("btnOk");
        QCOMPARE(savedNeeds(kFass), QStringList{"2.1.1.1"});
        QCOMPARE(status(kFass), 2);
        QCOMPARE(savedNeeds(kOther), (QStringList{"1.1.1.1", "3.3.1.1"}));
        QCOMPARE(status(kOther), 3);
    }

    // Opening the open step again for another sub-set shows only that one's needs.
    void reopeningForAnotherSubset() {
        makeSubset(kFass, 1, {QStringLiteral("2.2.2.2")});
        makeCurrent(kFass, kFassName);
        frmFassSelUN& first = open();
        userToggle("t_1.1.1");
        click("btnAdd");
        makeCurrent(kOther, QStringLiteral("Other"));
        frmFassSelUN& again = open(QStringLiteral("modify"));
        QCOMPARE(&again, &first);
        QCOMPARE(again.fassId(), kOther);
        QCOMPARE(list().itemTexts(), (QStringList{"1.1.1.1", "3.3.1.1"}));
        QVERIFY(tree().contains("u_2.2.2.2") && tree().contains("u_1.1.1.2"));
        QVERIFY(!tree().contains("u_1.1.1.1") && !tree().contains("u_3.3.1.1"));
        QCOMPARE(checkedKeys(), QStringList());
        // Reopened, the closing flag is clear again: the close box asks.
        boxes_->expect(kAskSaveWorkText, ui::kAppTitle, Answer::No);
        main_->closeChild(step_);
    }

    void help() {
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        QStringList opened;
        os::setDocumentOpener([&opened](const QString& path) {
            opened << path;
            return true;
        });
        open();
        click("cmdHelp");
        QCOMPARE(opened, QStringList{db_->folder() + QStringLiteral("/help/funct_userneeds.html")});
    }

    // Ten times the sample: every user need is chosen, saved, shown again and given back.
    void largeDatabase() {
        db_.reset();
        db_ = std::make_unique<TestDatabase>(10);
        makeSubset(kFass, 1, {});
        makeCurrent(kFass, kFassName);
        open();
        const int needs = db_->count(QStringLiteral("select count(*) from UserNeed"));
        QCOMPARE(needs, 340);
        for (const QString& group : tree().rootKeys()) {
            tree().setChecked(group, true);
            setSubtreeChecked(tree(), group, true, true);
        }
        click("btnAdd");
        QCOMPARE(list().count(), needs);
        QCOMPARE(tree().count(), 0);
        click("btnOk");
        QCOMPARE(savedNeeds(kFass).size(), needs);
        flushDeletes();
        open();
        QCOMPARE(list().count(), needs);
        click("btnSelectAll");
        click("btnRemove");
        QCOMPARE(tree().count(), 340 + 160 + 90 + 30);
    }
};

QTEST_MAIN(UserNeedStepTest)
#include "tst_userneedstep.moc"
