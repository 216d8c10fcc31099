// The physical road inside the real main window, driven as a user drives it: "Fizikai szerkezet" /
// "Új" names a physical sub-set on a complete functional sub-set, then its sub-systems, the
// allocation to sub-systems, its modules and the allocation to modules are entered through their
// windows and edit dialogs, and the physical data-flow step derives and names the flows. Every
// work table is checked row by row against what the choices predict, also after the database is
// opened again.
#include "TestSupport.h"
#include "UserInput.h"
#include "physical/WorkFixture.h"
#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassNew.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "physical/frmPassOvwModules.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

template <class T> T* opened() {
    flushDeletes();
    T* step = ui::existingDialog<T>();
    return step && step->isVisible() ? step : nullptr;
}

// Whether the step's child window stands at the default place: its left edge at 3 % of the
// screen's width plus up to 12 % more, its top edge at 3 % of the screen's height plus up to 10 %
// of the width, in the main window's client area (a pixel's rounding either way).
bool atDefaultPlace(const frmMain& window, QWidget* step) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
        if (sub->widget() != step)
            continue;
        const QSize screen = ui::screenSizeTwips();
        const double w = screen.width(), h = screen.height();
        const QRect place(QPoint(ui::twipsToPixelsX(qRound(w * 0.03)) - 1, ui::twipsToPixelsY(qRound(h * 0.03)) - 1),
                          QPoint(ui::twipsToPixelsX(qRound(w * 0.15)) + 1,
                                 ui::twipsToPixelsY(qRound(h * 0.03 + w * 0.1)) + 1));
        if (place.contains(sub->pos()))
            return true;
        qWarning("%s stands at %d, %d", qPrintable(step->objectName()), sub->x(), sub->y());
        return false;
    }
    return false;
}

// Whether the step's child window stands at the place given in twips (a pixel's rounding either way).
bool atPlace(const frmMain& window, QWidget* step, int left, int top) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
        if (sub->widget() != step)
            continue;
        const QPoint place(ui::twipsToPixelsX(left), ui::twipsToPixelsY(top));
        if ((sub->pos() - place).manhattanLength() <= 2)
            return true;
        qWarning("%s stands at %d, %d", qPrintable(step->objectName()), sub->x(), sub->y());
        return false;
    }
    return false;
}

// Fills the edit dialog's text box (when it can be typed into) and combo text, then presses OK.
ScriptedDialogs::Action fill(const QString& text, const char* combo, const QString& comboText) {
    return [=](ui::ModalDialog& dialog) {
        auto* txt = dialog.findChild<QLineEdit*>("txtName");
        if (!txt->isReadOnly())
            txt->setText(text);
        dialog.findChild<QComboBox*>(combo)->setEditText(comboText);
        clickButton(dialog, "cmdOK");
    };
}

// Clicks the row whose column `col` reads `text`, moves to its second column with the arrow key
// and presses and releases Enter there.
bool enterOnRow(ui::Grid* grid, int col, const QString& text) {
    for (int r = 1; r < grid->rows(); ++r) {
        if (grid->textMatrix(r, col) != text)
            continue;
        // Picked by a click on the row, as a user picks it; the keys then go to the grid.
        grid->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(grid->window()))
            return false;
        input::clickCell(*grid, r, 1);
        if (input::focused() != grid->view())
            return false;
        input::click(Qt::Key_Right); // to the second column, where the keys act
        input::click(Qt::Key_Return);
        return true;
    }
    return false;
}

// The rows of the physical tables, with the keys the program made replaced by the names the
// user gave, so that the expected rows can be written out.
QSet<QString> physicalRows() {
    QHash<QString, QString> names;
    for (const char* sql : {"select subsystemID, 'Sub:' || name from SubSystem", "select moduleID, 'Mod:' || name from Module"})
        for (db::Recordset rs = currentDb().openRecordset(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext())
            names[rs.field(0).toString()] = rs.field(1).toString();
    QSet<QString> rows;
    for (const QString& table : kPhysicalTables)
        for (QString row : tableRows(table)) {
            QStringList cells = row.split(u'|');
            for (QString& cell : cells)
                cell = names.value(cell, cell);
            rows << cells.join(u'|');
        }
    return rows;
}

} // namespace

class TestPhysicalEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void theRoadFromNewToPhysicalDataflows();
};

void TestPhysicalEndToEnd::theRoadFromNewToPhysicalDataflows() {
    TestDatabase db;
    WorkFixture fx(db);
    // The complete functional sub-set: meter readings validated and billed.
    fx.insert("ArchitectureSubset", {"ArchE", "Meter road", "Readings to bills", 9});
    for (const char* f : {"F1.1.1", "F1.1.2", "F1.2.1"})
        fx.insert("RelationArchitectureFunction", {"ArchE", f});
    for (const char* d : {"D1", "D2"})
        fx.insert("RelationArchitectureDatastore", {"ArchE", d});
    // 1 T4.2 -> F1.1.1, 5 F1.1.1 -> F1.1.2, 6 F1.1.2 -> D2, 10 D2 -> F1.2.1, 11 D1 -> F1.2.1.
    for (int flow : {1, 5, 6, 10, 11})
        fx.insert("RelationArchitectureDataflow", {"ArchE", flow});
    fx.insert("RelationArchitectureTerminator", {"ArchE", "T4"});
    fx.insert("RelationArchitectureActor", {"ArchE", "T4.2"});

    ScriptedBoxes boxes;
    ScriptedDialogs dialogs;
    frmMain window;
    window.sizeMainWindow();
    // The test screen is narrower than a desktop's: the widest step window fits as it does there.
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // "Fizikai szerkezet" / "Új": named on the functional sub-set.
    QAction* item = window.menuItem("menuNewPA");
    QCOMPARE(item->text(), QStringLiteral("&Új"));
    item->trigger();
    auto* naming = opened<frmPassNew>();
    QVERIFY(naming);
    naming->findChild<QLineEdit*>("txtPassName")->setText("Meter station");
    naming->findChild<QPlainTextEdit*>("txtPassDescr")->setPlainText("Readings and bills");
    auto* source = naming->findChild<QComboBox*>("cmbSource");
    source->setCurrentIndex(source->findText("Meter road"));
    boxes.expect(kPassCreatedText + "Meter station", "OK");
    clickButton(*naming, "btnOk");
    const qint16 pass = runState().currentPassId;
    QVERIFY(pass > 0);

    // Sub-systems.
    auto* subSystems = opened<frmPassOverviewSubSys>();
    QVERIFY(subSystems);
    dialogs.expect("frmModifySubSystem", fill("Field", "cmbLocation", "Outstation A"));
    clickButton(*subSystems, "cmdNew");
    dialogs.expect("frmModifySubSystem", fill("Office", "cmbLocation", kUndefined));
    clickButton(*subSystems, "cmdNew");
    clickButton(*subSystems, "btnSubmit");

    // Allocation to sub-systems: F1.1.1 in the field, everything else in the office.
    auto* allocation = opened<frmPassOvwAllocSubSys>();
    QVERIFY(allocation);
    QVERIFY(atPlace(window, allocation, 50, 50));
    auto* functions = allocation->findChild<ui::Grid*>("dbgFunc");
    auto* stores = allocation->findChild<ui::Grid*>("dbgDatastore");
    for (const auto& [grid, element, subSystem] :
         {std::tuple{functions, "F1.1.1", "Field"}, {functions, "F1.1.2", "Office"}, {functions, "F1.2.1", "Office"},
          {stores, "D1", "Office"}, {stores, "D2", "Office"}}) {
        dialogs.expect("frmModifyAllocationFunctionDataStores", fill("", "cmbAllocation", subSystem));
        QVERIFY2(enterOnRow(grid, 1, element), element);
    }
    clickButton(*allocation, "btnSubmit");
    QCOMPARE(db.count("select status from PhysicalSystem where physicalSystemID = ?", {pass}), 3);

    // Modules: one in the field, two in the office.
    auto* modules = opened<frmPassOvwModules>();
    QVERIFY(modules);
    QVERIFY(atDefaultPlace(window, modules));
    QCOMPARE(modules->findChild<ui::TreeView*>("treeUNs")->count(), 7);
    for (const auto& [name, subSystem] : {std::pair{"Reader", "Field"}, {"Validator", "Office"}, {"Billing", "Office"}}) {
        dialogs.expect("frmModifyModules", fill(name, "cmbSubSystem", subSystem));
        clickButton(*modules, "cmdNew");
    }
    clickButton(*modules, "btnSubmit");
    QCOMPARE(db.count("select status from PhysicalSystem where physicalSystemID = ?", {pass}), 4);

    // Allocation to modules: D1 stays in the office itself.
    auto* toModules = opened<frmOvwAllocModules>();
    QVERIFY(toModules);
    QVERIFY(atDefaultPlace(window, toModules));
    auto* grid = toModules->findChild<ui::Grid*>("dbgModules");
    for (const auto& [element, module] : {std::pair{"F1.1.1", "Reader"}, {"F1.1.2", "Validator"},
                                          {"F1.2.1", "Billing"}, {"D2", "Validator"}}) {
        dialogs.expect("frmAllocationFunctionDataStoresToModules", fill("", "cmbModules", module));
        QVERIFY2(enterOnRow(grid, 1, element), element);
    }
    clickButton(*toModules, "btnSubmit");

    // The physical data flows, derived and named when the step opens.
    auto* flows = opened<frmPassNamingPhysDF>();
    QVERIFY(flows);
    QVERIFY(atDefaultPlace(window, flows));
    QVERIFY2(dialogs.ok(), dialogs.report());
    QVERIFY2(boxes.ok(), boxes.report());
    QCOMPARE(flows->findChild<ui::Grid*>("dbgPhysDF")->rows(), 5);

    // Flow 6 stays inside the validator; the ends are the places their elements stand in, named
    // in the order of the ends' names.
    const QString p = QString::number(pass);
    const QSet<QString> expected = {
        "PhysicalSystem|" + p + "|Meter station|Readings and bills|6|ArchE",
        "SubSystem|Sub:Field|" + p + "|Field|Outstation A",
        "SubSystem|Sub:Office|" + p + "|Office|undefined",
        "Module|Mod:Reader|Reader|Sub:Field",
        "Module|Mod:Validator|Validator|Sub:Office",
        "Module|Mod:Billing|Billing|Sub:Office",
        "RelationSubsystemElement|F1.1.1|Sub:Field",
        "RelationSubsystemElement|F1.1.2|Sub:Office",
        "RelationSubsystemElement|F1.2.1|Sub:Office",
        "RelationSubsystemElement|D1|Sub:Office",
        "RelationSubsystemElement|D2|Sub:Office",
        "RelationModuleElement|F1.1.1|Mod:Reader",
        "RelationModuleElement|F1.1.2|Mod:Validator",
        "RelationModuleElement|F1.2.1|Mod:Billing",
        "RelationModuleElement|D2|Mod:Validator",
        "PhysicalDataflow|1|Sub:Office|Office|Mod:Billing|Billing|" + p + "|P00001",
        "PhysicalDataflow|2|Mod:Reader|Reader|Mod:Validator|Validator|" + p + "|P00002",
        "PhysicalDataflow|3|T4.2|Smart water meter|Mod:Reader|Reader|" + p + "|P00003",
        "PhysicalDataflow|4|Mod:Validator|Validator|Mod:Billing|Billing|" + p + "|P00004",
        "RelationDataflowPhysicalDataflow|1|11",
        "RelationDataflowPhysicalDataflow|2|5",
        "RelationDataflowPhysicalDataflow|3|1",
        "RelationDataflowPhysicalDataflow|4|10",
    };
    QCOMPARE(physicalRows(), expected);
    QCOMPARE(runState().currentPassName, QStringLiteral("Meter station"));

    // "Mentés és bezárás", then the database opened again keeps all of it.
    clickButton(*flows, "btnSubmit");
    QVERIFY(!opened<frmPassNamingPhysDF>());
    window.close();
    const QString path = db.path();
    closeDatabase();
    openDatabase(path);
    QCOMPARE(physicalRows(), expected);
}

QTEST_MAIN(TestPhysicalEndToEnd)
#include "tst_physicalendtoend.moc"
