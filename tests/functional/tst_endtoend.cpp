// The road of one request through the real dialogs, inside the real main window: a new functional
// sub-set is named from the menu, its user needs, functions (one of them found by exploring a
// sub-area), data flows, data stores, further data flows, terminators and actors are chosen, the
// consistency report is read, and the sub-set is completed. Every widget is driven by its object
// name as a user would drive it; the rows, the run state, the status bar and the menu are checked
// on the way and at the end.
#include "UserInput.h"
#include "common/TestSupport.h"
#include "functional/frmFassAdditionDF.h"
#include "functional/frmFassExploringSubArea.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelectionFunctions.h"
#include "functional/frmNewFASS.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shared/SubsetStatus.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QtTest>

using ui::Answer;

namespace {

// A name with an apostrophe and Hungarian letters, and a description to go with it.
const QString kName = QStringLiteral("Vízóra 'próba'");
const QString kDescription = QStringLiteral("Mérőórák leolvasása és számlázás");

// The caption of every step dialog and of the consistency overview.
const QString kCaption = QStringLiteral("Funkcionális szerkezet");

// What the walk chooses from the sample reference architecture.
const QStringList kNeeds{"1.1.1.1", "1.1.1.2", "1.1.1.3", "1.1.2.1"}; // topic 1.1.1 and one need of 1.1.2
const QStringList kOfferedFunctions{"F1.1.1", "F1.1.2", "F1.1.3", "F1.1.4", "F1.2.1", "F1.2.2"};
const QString kExplored = QStringLiteral("F1.1.5"); // no user need calls for it
const QStringList kOfferedFlows{"Bill record",
                                "Billable consumption",
                                "Business customer's self-reading",
                                "Calculated charges",
                                "Customer bill",
                                "Meter reading series",
                                "Mérőóra-állás őszi leolvasás",
                                "Raw meter readings",
                                "Readings for archiving",
                                "Remote meter reading",
                                "Self-reported reading",
                                "Suspect meter list",
                                "Tariff and customer data",
                                "Validated readings"};
// Unmarked again after marking all offered data flows: data flows 3, 4, 9, 10 and 11.
const QStringList kFlowsLeft{"Business customer's self-reading", "Self-reported reading",
                             "Readings for archiving", "Billable consumption", "Tariff and customer data"};
const QString kFurtherFlow = QStringLiteral("Readings for archiving"); // data flow 9, from D2

// The report these choices give: data flow 8 ends at a function, 14 at a data store and 2 at an
// actor that were not chosen; F1.1.4, F1.1.5 and F1.2.1 have one chosen data flow each.
const QString kReport = QStringLiteral(
    "\t\t\tDetected errors:\r\n\r\n"
    "Data Flow  \"Suspect meter list\" needs Function F2.2.6 - \"Plan and record maintenance\"\r\n"
    "Data Flow  \"Bill record\" needs Data Store D3 - \"Customer accounts\"\r\n"
    "Data Flow  \"Mérőóra-állás őszi leolvasás\" needs Actor \"T1.1\"\r\n"
    "\r\n\r\n\t\t\tDetected warnings:\r\n\r\n"
    "Function  F1.1.4 - \"Accept customer self-readings\"  has only one Data Flow associated with it.\r\n"
    "Function  F1.1.5 - \"Archive meter history\"  has only one Data Flow associated with it.\r\n"
    "Function  F1.2.1 - \"Calculate consumption charges\"  has only one Data Flow associated with it.\r\n");

template <class T> T* child(QWidget* parent, const char* name) {
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

    frmMain* window_ = nullptr;

    // The object names of the dialogs whose child windows show in the main window's client area,
    // in the order of the child windows. Closed dialogs are deleted first.
    QStringList shownChildren() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList())
            if (sub->isVisible())
                names << (sub->widget() ? sub->widget()->objectName() : QStringLiteral("<empty frame>"));
        return names;
    }

    // The caption the user sees over a dialog: its child window's title.
    QString caption(QWidget* dialog) const {
        for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList())
            if (sub->widget() == dialog)
                return sub->windowTitle();
        return QStringLiteral("<no child window>");
    }

    // The one dialog of that kind, when it shows as a child window of the main window.
    template <class T> T* shownDialog() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        T* dialog = ui::existingDialog<T>();
        if (!dialog)
            return nullptr;
        for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList())
            if (sub->widget() == dialog && sub->isVisible() && dialog->isVisible())
                return QTest::qWaitForWindowExposed(dialog) && atDefaultPlace(*sub) ? dialog : nullptr;
        return nullptr;
    }

    // Every dialog of the road asks for the default place: its child window's left edge at 3 % of
    // the screen's width plus up to 12 % more, its top edge at 3 % of the screen's height plus up
    // to 10 % of the width, in the main window's client area (a pixel's rounding either way).
    static bool atDefaultPlace(const QMdiSubWindow& sub) {
        const QSize screen = ui::screenSizeTwips();
        const double w = screen.width(), h = screen.height();
        const int left = ui::twipsToPixelsX(qRound(w * 0.03)), top = ui::twipsToPixelsY(qRound(h * 0.03));
        const QRect place(QPoint(left - 1, top - 1),
                          QPoint(ui::twipsToPixelsX(qRound(w * 0.03 + w * 0.12)) + 1,
                                 ui::twipsToPixelsY(qRound(h * 0.03 + w * 0.1)) + 1));
        if (place.contains(sub.pos()))
            return true;
        qWarning("%s stands at %d, %d", qPrintable(sub.widget()->objectName()), sub.x(), sub.y());
        return false;
    }

    // Presses a button of a dialog; false when it is missing, hidden or disabled.
    static bool press(QWidget* dialog, const char* name) {
        auto* button = child<QAbstractButton>(dialog, name);
        if (!button || !button->isVisible() || !button->isEnabled()) {
            qWarning("button %s cannot be pressed", name);
            return false;
        }
        input::clickOn(button);
        return true;
    }

    // Brings a tree node into view: its ancestors expanded, the tree scrolled to it.
    static bool reveal(ui::TreeView& tree, const QString& key) {
        if (!tree.contains(key)) {
            qWarning("no node %s", qPrintable(key));
            return false;
        }
        for (QString up = tree.parentKey(key); !up.isEmpty(); up = tree.parentKey(up))
            tree.setExpanded(up, true);
        tree.scrollTo(key);
        return true;
    }
    static bool clickAt(QWidget* viewport, const QPoint& point, const QString& what) {
        if (!viewport->rect().contains(point)) {
            qWarning("%s is out of view", qPrintable(what));
            return false;
        }
        input::clickAt(viewport, point);
        return true;
    }
    // A click on a node's check box: its mark must change.
    static bool toggleBox(ui::TreeView& tree, const QString& key) {
        if (!reveal(tree, key))
            return false;
        const bool was = tree.isChecked(key);
        return clickAt(tree.viewport(), tree.checkBoxRect(key).center(), key) && tree.isChecked(key) != was;
    }
    // A click on a node's text: it becomes the selected node.
    static bool clickNode(ui::TreeView& tree, const QString& key) {
        if (!reveal(tree, key))
            return false;
        const QPoint point(tree.checkBoxRect(key).right() + 12, tree.nodeRect(key).center().y());
        return clickAt(tree.viewport(), point, key) && tree.selectedKey() == key;
    }
    // A click on a list item: it becomes current and its mark changes.
    static bool clickItem(ui::ListBox& list, const QString& text) {
        const int index = list.findText(text);
        if (index < 0) {
            qWarning("no item %s", qPrintable(text));
            return false;
        }
        list.view()->scrollTo(list.view()->model()->index(index, 0));
        const bool was = list.isSelected(index);
        return clickAt(list.viewport(), list.itemRect(index).center(), text) && list.listIndex() == index &&
               list.isSelected(index) != was;
    }

    static QStringList treeTexts(ui::TreeView& tree, const QString& prefix) {
        QStringList texts;
        for (const QString& key : tree.keys())
            if (key.startsWith(prefix))
                texts << tree.text(key);
        return texts;
    }
    static int status(const QString& fassId) { return getArchitectureSubsetStatus(fassId); }
    // The element keys of a relation table, sorted; every row must belong to the sub-set.
    static QStringList relationRows(TestDatabase& db, const char* table, const char* column,
                                    const QString& fassId) {
        const QString t = QLatin1String(table), c = QLatin1String(column);
        QStringList keys;
        db::Recordset rs = currentDb().openRecordset(
            QStringLiteral("select %1 from %2 where architectureSubsetID = ? order by %1").arg(c, t),
            {fassId});
        for (; !rs.eof(); rs.moveNext())
            keys << rs.field(0).toString();
        if (db.count(QStringLiteral("select count(*) from %1").arg(t)) != keys.size())
            keys << QStringLiteral("<rows of another sub-set>");
        return keys;
    }

private slots:
    void aNewSubsetWalksTheWholeChain() {
        TestDatabase db;
        ScriptedBoxes boxes;
        frmMain window;
        window_ = &window;
        window.sizeMainWindow();
        // The test screen is narrower than a desktop's: the widest step window fits as it does there.
        window.resize(1024, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.isMenuItemEnabled("menuToolsExport"));
        QVERIFY(window.isMenuItemEnabled("menuToolsFunctSR"));

        // 1. "&Új": the naming dialog.
        QCOMPARE(window.menuItem("menuNewFA")->text(), QStringLiteral("&Új"));
        window.menuItem("menuNewFA")->trigger();
        auto* naming = shownDialog<frmNewFASS>();
        QVERIFY(naming);
        QCOMPARE(shownChildren(), QStringList{"frmNewFASS"});
        QCOMPARE(caption(naming), QStringLiteral("Funkcionális szerkezet: Új"));
        child<QLineEdit>(naming, "txtFassName")->setText(kName);
        child<QPlainTextEdit>(naming, "txtFassDescr")->setPlainText(kDescription);
        boxes.expect(QStringLiteral("Új funkcionális szerkezet beállítva\"") + kName +
                         QStringLiteral("\"      "),
                     QStringLiteral("OK"));
        QVERIFY(press(naming, "btnOk"));
        QVERIFY2(boxes.ok(), boxes.report());

        const QString fassId = runState().currentFassId;
        QVERIFY(!fassId.isEmpty());
        QCOMPARE(db.scalar("select name from ArchitectureSubset where architectureSubsetID = ?", {fassId}),
                 kName);
        QCOMPARE(
            db.scalar("select description from ArchitectureSubset where architectureSubsetID = ?", {fassId}),
            kDescription);
        QCOMPARE(status(fassId), 1);
        QCOMPARE(runState().currentFassName, kName);
        QCOMPARE(window.statusPanelText(2),
                 QStringLiteral("Current Sub-set Functional Viewpoint: \"") + kName + QStringLiteral("\" "));
        QVERIFY(window.isMenuItemEnabled("menuToolsFunctSR"));

        // 2. The user-need step: a topic and one need of another topic.
        auto* needs = shownDialog<frmFassSelUN>();
        QVERIFY(needs);
        QCOMPARE(shownChildren(), QStringList{"frmFassSelUN"});
        QCOMPARE(caption(needs), kCaption);
        QCOMPARE(openModeText(needs->mode()), QString());
        QCOMPARE(needs->fassId(), fassId);
        QCOMPARE(child<QLabel>(needs, "lblSubTitle")->text(),
                 QStringLiteral(" Válogatás a felhasználói igényekből"));
        auto& needTree = *child<ui::TreeView>(needs, "treeUNs");
        auto& chosenNeeds = *child<ui::ListBox>(needs, "lstDest");
        QCOMPARE(treeTexts(needTree, "u_").size(), 34); // every need of the sample, none chosen yet
        QVERIFY(!child<QAbstractButton>(needs, "btnOk")->isEnabled());
        QVERIFY(toggleBox(needTree, "t_1.1.1"));
        QVERIFY(needTree.isChecked("u_1.1.1.3")); // the topic's box checks its needs
        QVERIFY(toggleBox(needTree, "u_1.1.2.1"));
        QVERIFY(press(needs, "btnAdd"));
        QCOMPARE(chosenNeeds.itemTexts(), kNeeds);
        QVERIFY(!needTree.contains("t_1.1.1"));
        QCOMPARE(needTree.childKeys("t_1.1.2"), (QStringList{"u_1.1.2.2", "u_1.1.2.3"}));
        QVERIFY(press(needs, "btnOk"));
        QCOMPARE(status(fassId), 2);

        // 3. The function step: the functions the needs call for, then one found by exploring.
        auto* functions = shownDialog<frmFassSelectionFunctions>();
        QVERIFY(functions);
        QCOMPARE(shownChildren(), QStringList{"frmFassSelectionFunctions"});
        QCOMPARE(caption(functions), kCaption);
        QCOMPARE(openModeText(functions->mode()), QStringLiteral("modify"));
        QCOMPARE(functions->fassId(), fassId);
        QCOMPARE(
            child<QLabel>(functions, "lblSubTitle")->text(),
            QStringLiteral(" Alacsony szintű funkciók kiválasztása a leválogatott igényekhez kapcsolódóan"));
        auto& functionTree = *child<ui::TreeView>(functions, "treeUNs");
        auto& chosenFunctions = *child<ui::ListBox>(functions, "lstDest");
        QCOMPARE(sorted(treeTexts(functionTree, "u_")), kOfferedFunctions);
        QCOMPARE(functionTree.text("g_F1"), QStringLiteral("F1 (Customer management)"));
        QVERIFY(toggleBox(functionTree, "s_F1.2")); // a sub-area's box checks its functions
        QVERIFY(functionTree.isChecked("u_F1.2.2"));
        for (const char* key : {"u_F1.1.1", "u_F1.1.2", "u_F1.1.3", "u_F1.1.4"})
            QVERIFY(toggleBox(functionTree, key));
        QVERIFY(press(functions, "btnAdd"));
        QCOMPARE(chosenFunctions.itemTexts(), kOfferedFunctions);
        QCOMPARE(functionTree.keys(), (QStringList{"g_F1", "s_F1.1"})); // s_F1.2 was checked and went

        auto* explore = child<QAbstractButton>(functions, "btnExplore");
        QVERIFY(!explore->isEnabled());
        QVERIFY(clickNode(functionTree, "s_F1.1"));
        QVERIFY(explore->isEnabled());
        QCOMPARE(explore->text(), QStringLiteral(" explore Sub-Area F1.1 (1 unassociated Function)"));
        QVERIFY(press(functions, "btnExplore"));

        auto* exploring = shownDialog<frmFassExploringSubArea>();
        QVERIFY(exploring);
        QCOMPARE(shownChildren(), QStringList{"frmFassExploringSubArea"}); // the step hides meanwhile
        QCOMPARE(
            caption(exploring),
            QStringLiteral(
                "Leválogatása  funkcionális szerkezetből: Funkcionális alterület -  F1.1 \"Metering\" "));
        auto& exploredOffer = *child<ui::ListBox>(exploring, "lstOrig");
        auto& exploredChoice = *child<ui::ListBox>(exploring, "lstDest");
        QCOMPARE(exploredOffer.itemTexts(), QStringList{kExplored});
        QCOMPARE(exploredChoice.count(), 0);
        QVERIFY(clickItem(exploredOffer, kExplored));
        QVERIFY(press(exploring, "btnAdd"));
        QCOMPARE(exploredChoice.itemTexts(), QStringList{kExplored});
        QVERIFY(press(exploring, "btnOk"));

        QCOMPARE(shownChildren(), QStringList{"frmFassSelectionFunctions"});
        QVERIFY(shownDialog<frmFassSelectionFunctions>() == functions);
        QCOMPARE(chosenFunctions.itemTexts(), sorted(kOfferedFunctions + QStringList{kExplored}));
        QCOMPARE(child<QPlainTextEdit>(functions, "txtDescr")->toPlainText(), QString());
        // Closing the exploration clears the name in the status bar; the sub-set stays current.
        QCOMPARE(window.statusPanelText(2), QString());
        QCOMPARE(runState().currentFassId, fassId);
        QCOMPARE(status(fassId), 2); // nothing is written before the step's OK

        boxes.expect(QStringLiteral(" Megerősíti a választását?"), QStringLiteral("Megerősítés"),
                     Answer::Yes);
        QVERIFY(press(functions, "btnOk"));
        QVERIFY2(boxes.ok(), boxes.report());
        QCOMPARE(status(fassId), 3);

        // 4. The data-flow step: all marked, five unmarked again, the rest added.
        auto* flows = shownDialog<frmFassSelDataFlows>();
        QVERIFY(flows);
        QCOMPARE(shownChildren(), QStringList{"frmFassSelDataFlows"});
        QCOMPARE(caption(flows), kCaption);
        QCOMPARE(openModeText(flows->mode()), QStringLiteral("modify"));
        QCOMPARE(child<QLabel>(flows, "lblSubTitle")->text(),
                 QStringLiteral(" Adatfolyamok funkciókhoz rendelése"));
        auto& offeredFlows = *child<ui::ListBox>(flows, "lstOrig");
        auto& chosenFlows = *child<ui::ListBox>(flows, "lstDest");
        QCOMPARE(sorted(offeredFlows.itemTexts()), sorted(kOfferedFlows));
        QCOMPARE(chosenFlows.count(), 0);
        QVERIFY(press(flows, "btnSelOrig"));
        QCOMPARE(offeredFlows.selectedCount(), kOfferedFlows.size());
        for (const QString& name : kFlowsLeft)
            QVERIFY(clickItem(offeredFlows, name));
        QVERIFY(press(flows, "btnAdd"));
        QStringList expectedFlows = kOfferedFlows;
        for (const QString& name : kFlowsLeft)
            expectedFlows.removeOne(name);
        QCOMPARE(sorted(chosenFlows.itemTexts()), sorted(expectedFlows));
        QCOMPARE(sorted(offeredFlows.itemTexts()), sorted(kFlowsLeft));
        QVERIFY(press(flows, "btnOk"));
        QCOMPARE(status(fassId), 4);

        // 5. The data-store step: the data stores of the chosen data flows; D2 is taken.
        auto* stores = shownDialog<frmFassSelDataStores>();
        QVERIFY(stores);
        QCOMPARE(shownChildren(), QStringList{"frmFassSelDataStores"});
        QCOMPARE(caption(stores), kCaption);
        QCOMPARE(openModeText(stores->mode()), QStringLiteral("modify"));
        QCOMPARE(child<QLabel>(stores, "lblSubTitle")->text(),
                 QStringLiteral(" Adatbázisok kiválasztása a leválogatott adatfolyamokhoz kapcsolódóan"));
        auto& offeredStores = *child<ui::ListBox>(stores, "lstOrig");
        QCOMPARE(offeredStores.itemTexts(), (QStringList{"2 - Meter readings", "3 - Customer accounts"}));
        QVERIFY(clickItem(offeredStores, "2 - Meter readings"));
        QVERIFY(press(stores, "btnAdd"));
        QCOMPARE(child<ui::ListBox>(stores, "lstDest")->itemTexts(), QStringList{"2 - Meter readings"});
        QVERIFY(press(stores, "btnOk"));
        QCOMPARE(status(fassId), 5);

        // 6. The further data-flow step: the data flows of D2 the sub-set lacks; one is added.
        auto* further = shownDialog<frmFassAdditionDF>();
        QVERIFY(further);
        QCOMPARE(shownChildren(), QStringList{"frmFassAdditionDF"});
        QCOMPARE(caption(further), kCaption);
        QCOMPARE(openModeText(further->mode()), QStringLiteral("modify"));
        QCOMPARE(child<QLabel>(further, "lblSubTitle")->text(),
                 QStringLiteral(" Adatfolyamok az adatbázisokhoz"));
        auto& offeredFurther = *child<ui::ListBox>(further, "lstOrig");
        QCOMPARE(offeredFurther.itemTexts(), (QStringList{"Billable consumption", kFurtherFlow}));
        QVERIFY(clickItem(offeredFurther, kFurtherFlow));
        QVERIFY(press(further, "btnAdd"));
        QCOMPARE(child<ui::ListBox>(further, "lstDest")->itemTexts(), QStringList{kFurtherFlow});
        QVERIFY(press(further, "btnOk"));
        QCOMPARE(status(fassId), 6);

        // 7. The terminator and actor step: the elements at the ends of the chosen data flows.
        auto* actors = shownDialog<frmFassSelTerminsActors>();
        QVERIFY(actors);
        QCOMPARE(shownChildren(), QStringList{"frmFassSelTerminsActors"});
        QCOMPARE(caption(actors), kCaption);
        QCOMPARE(openModeText(actors->mode()), QStringLiteral("modify"));
        QCOMPARE(child<QLabel>(actors, "lblSubTitle")->text(),
                 QStringLiteral(" Válogatás az érintettekből a leválogatott adatfolyamokhoz kapcsolódóan"));
        auto& actorTree = *child<ui::TreeView>(actors, "treeUNs");
        QCOMPARE(sorted(actorTree.keys()), (QStringList{"g_T1", "g_T1.1", "g_T4.2"}));
        QVERIFY(toggleBox(actorTree, "g_T1"));
        QVERIFY(toggleBox(actorTree, "g_T4.2"));
        QVERIFY(press(actors, "btnAdd"));
        QCOMPARE(child<ui::ListBox>(actors, "lstDest")->itemTexts(), (QStringList{"T1", "T4.2"}));
        QCOMPARE(actorTree.keys(), QStringList{"g_T1.1"});
        QVERIFY(press(actors, "btnOk"));
        QVERIFY2(boxes.ok(), boxes.report()); // a chosen list asks nothing
        QCOMPARE(status(fassId), 7);

        // 8. The consistency overview: the report, the export item, then save and close.
        auto* overview = shownDialog<frmFassOverviewErrors>();
        QVERIFY(overview);
        QCOMPARE(shownChildren(), QStringList{"frmFassOverviewErrors"});
        QCOMPARE(caption(overview), kCaption);
        QCOMPARE(child<QLabel>(overview, "lblSubTitle")->text(),
                 QStringLiteral("Aktuális összerendelési eltérések"));
        QVERIFY(window.isMenuItemEnabled("menuToolsExport"));
        // The box shows each CR LF as a line break; compared line by line, so a failure names the line.
        const QString report = child<QPlainTextEdit>(overview, "txtErrors")->toPlainText();
        QCOMPARE(report.split(u'\n'),
                 QString(kReport).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'));
        QCOMPARE(child<QAbstractButton>(overview, "btnBack")->text(), QStringLiteral("&Vissza: Funkciók"));

        // A sub-set opened to continue its work shows its name and keeps the database-location
        // item disabled until the name is cleared; set so here, so that completing is seen to
        // clear the one and enable the other.
        setCurrentFassName(kName);
        window.setMenuItemEnabled("menuDbLocat", false);
        QCOMPARE(child<QAbstractButton>(overview, "btnSaveAndExit")->text(),
                 QStringLiteral("&Mentés és bezárás"));
        QVERIFY(press(overview, "btnSaveAndExit"));
        QVERIFY2(boxes.ok(), boxes.report());

        // 9. The sub-set is complete with exactly the chosen rows, and nothing is current any more.
        QCOMPARE(shownChildren(), QStringList());
        QVERIFY(!ui::existingDialog<frmFassOverviewErrors>());
        QVERIFY(!ui::existingDialog<frmFassSelectionFunctions>()); // no step is left hidden
        QVERIFY(!ui::existingDialog<frmFassExploringSubArea>());
        QCOMPARE(window.mdiArea()->subWindowList().size(), 0);
        QCOMPARE(status(fassId), 9);
        QCOMPARE(relationRows(db, "RelationArchitectureUserNeed", "userNeedID", fassId), kNeeds);
        QCOMPARE(relationRows(db, "RelationArchitectureFunction", "functionID", fassId),
                 sorted(kOfferedFunctions + QStringList{kExplored}));
        QCOMPARE(relationRows(db, "RelationArchitectureDataflow", "dataflowID", fassId),
                 (QStringList{"1", "2", "5", "6", "7", "8", "9", "12", "13", "14"}));
        QCOMPARE(relationRows(db, "RelationArchitectureDatastore", "datastoreID", fassId), QStringList{"D2"});
        QCOMPARE(relationRows(db, "RelationArchitectureTerminator", "terminatorID", fassId),
                 QStringList{"T1"});
        QCOMPARE(relationRows(db, "RelationArchitectureActor", "actorID", fassId), QStringList{"T4.2"});
        QCOMPARE(db.count("select count(*) from ArchitectureSubset"), 1);

        QCOMPARE(runState().currentFassId, QString());
        QCOMPARE(runState().currentFassName, QString());
        QCOMPARE(runState().currentPassId, -1);
        QCOMPARE(window.statusPanelText(2), QString());
        QVERIFY(window.isMenuItemEnabled("menuDbLocat"));
        QVERIFY(!window.isMenuItemEnabled("menuToolsFunctSR"));
        QVERIFY(window.isMenuItemEnabled("menuToolsExport"));
        window_ = nullptr;
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
