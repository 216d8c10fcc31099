#include "physical/frmOvwAllocModules.h"

#include "physical/PassEditDialogs.h"
#include "physical/PassRoute.h"
#include "physical/frmOvwAllocModulesData.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Sizes of the tree, the grid and the description box, in twips.
constexpr int kTreeWidth = 4035, kTreeHeight = 3780;
constexpr int kGridWidth = 6015, kGridHeight = 3855;
constexpr int kDescrHeight = 840;

// The grid's columns: the element's ID, the name of its module.
constexpr int kElementCol = 1, kModuleCol = 2;

} // namespace

QString allocModulesExitQuestion(int n) {
    return QStringLiteral(" A(z) ") + QString::number(n) +
           QStringLiteral(" funkciókat/adatbázisokat még nem allokálta, ") +
           QStringLiteral(" Ha most kilép, nem lesz teljes a mentés... ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral(" Valóban ki akar lépni? ");
}

frmOvwAllocModules::frmOvwAllocModules() : PassStepWindow(QStringLiteral("frmOvwAllocModules"), kAllocModulesCaption) {
    lblSubTitle_ = ui::makeSubTitle(this, QStringLiteral("lblSubTitle"), kAllocModulesSubTitle);
    QLabel* label2 = ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Elemek:"));
    treeUNs_ = new ui::TreeView(this);
    treeUNs_->setObjectName(QStringLiteral("treeUNs"));
    // The tree is there for reference: nothing is ticked in it.
    treeUNs_->setCheckBoxes(false);
    treeUNs_->setFixedSize(ui::twipsToPixelsX(kTreeWidth), ui::twipsToPixelsY(kTreeHeight));
    QLabel* label1 = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("... hozzárendelés:"));
    dbgModules_ = new ui::Grid(this);
    dbgModules_->setObjectName(QStringLiteral("dbgModules"));
    dbgModules_->setFixedSize(ui::twipsToPixelsX(kGridWidth), ui::twipsToPixelsY(kGridHeight));
    QLabel* label4 = ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Leírás:"));
    txtDescr_ = ui::makeTextBox(this, QStringLiteral("txtDescr"));
    txtDescr_->setFixedHeight(ui::twipsToPixelsY(kDescrHeight));
    btnModify_ = ui::makeButton(this, QStringLiteral("btnModify"), QStringLiteral("&Módosít"));
    // Every change is shown in its row at once; the button itself is never usable.
    btnRefresh_ = ui::makeButton(this, QStringLiteral("btnRefresh"), QStringLiteral("&Frissít"));
    btnRefresh_->setEnabled(false);
    btnSubmit_ = ui::makeButton(this, QStringLiteral("btnSubmit"), QStringLiteral("&OK"));
    btnQuit_ = ui::makeButton(this, QStringLiteral("btnQuit"), QStringLiteral("&Kilép"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSubTitle_, 0, 0, 1, 3);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(label1, 1, 1);
    layout->addWidget(treeUNs_, 2, 0);
    layout->addWidget(dbgModules_, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnModify_);
    buttons->addWidget(btnRefresh_);
    buttons->addStretch();
    buttons->addWidget(btnSubmit_);
    buttons->addWidget(btnQuit_);
    layout->addLayout(buttons, 2, 2);
    layout->addWidget(label4, 3, 0, 1, 3);
    layout->addWidget(txtDescr_, 4, 0, 1, 3);

    connect(btnModify_, &QPushButton::clicked, this, ui::guarded(this, &frmOvwAllocModules::modifyClick));
    connect(btnSubmit_, &QPushButton::clicked, this, ui::guarded(this, &frmOvwAllocModules::submitClick));
    connect(btnQuit_, &QPushButton::clicked, this, ui::guarded(this, &frmOvwAllocModules::quitClick));
    connect(dbgModules_, &ui::Grid::doubleClicked, this, ui::guarded(this, &frmOvwAllocModules::modifyClick));
    connect(dbgModules_, &ui::Grid::keyReleased, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        ui::guard([&] { gridKeyUp(key, modifiers); });
    });
    connect(treeUNs_, &ui::TreeView::nodeClick, this,
            [this](const QString& key) { ui::guard([&] { nodeClick(key); }); });
    treeUNs_->view()->installEventFilter(this);
}

void frmOvwAllocModules::initForm(qint16 passId) {
    if (!beginStep(passId)) {
        if (isVisible())
            closeStep();
        else
            deleteLater();
        return;
    }
    clipboard_.clear();
    showStep();
    // Placed after it is shown: only then is it a child window that the main window can move.
    positionForm(this, 0, 0);
    loadAllocationTree();
    loadAllocationGrid();
    refreshStatusBar();
    if (btnSubmit_->isEnabled())
        btnSubmit_->setFocus();
}

void frmOvwAllocModules::loadAllocationTree() {
    treeUNs_->beginUpdate();
    treeUNs_->clear();
    // A node whose key is there already is skipped: an element stays under its first group.
    for (const ElementUnderGroup& row : elementsUnderModules(currentDb(), passId())) {
        const QString root = QStringLiteral("g_") + row.group;
        if (treeUNs_->tryAdd(QString(), root, row.group))
            treeUNs_->setExpanded(root, true);
        treeUNs_->tryAdd(root, QStringLiteral("s_") + row.elementID, row.elementID);
    }
    treeUNs_->endUpdate();
}

void frmOvwAllocModules::loadAllocationGrid() {
    ui::GridTable table;
    table.headings = {QStringLiteral("Element"), QStringLiteral("Module")};
    for (const ModuleAllocationRow& row : moduleAllocations(currentDb(), passId()))
        table.rows << QStringList{row.elementID, row.moduleName};
    dbgModules_->load(table);
    const double half = dbgModules_->widthTwips() / 2.0; // rounded by the grid
    dbgModules_->setColWidth(0, 0);
    dbgModules_->setColWidth(kElementCol, half);
    dbgModules_->setColWidth(kModuleCol, half);
    dbgModules_->setCurrentCell(dbgModules_->rows() - 1, kModuleCol);
}

void frmOvwAllocModules::modifyClick() {
    const int col = dbgModules_->col();
    const int row = dbgModules_->row();
    if (row < 1) // only the heading row: no element to edit
        return;
    const std::optional<ModuleAllocationFields> edited = editModuleAllocation(
        passId(), {dbgModules_->textMatrix(row, kElementCol), dbgModules_->textMatrix(row, kModuleCol)});
    if (edited)
        changeAllocation(edited->elementID, edited->moduleName);
    dbgModules_->setCol(col);
}

void frmOvwAllocModules::changeAllocation(const QString& elementID, const QString& moduleName) {
    const int row = dbgModules_->row();
    const QString current = dbgModules_->textMatrix(row, kModuleCol);
    AllocationChange change = AllocationChange::Unchanged;
    if (!writeStep([&] { change = changeModuleAllocation(currentDb(), passId(), elementID, current, moduleName); }))
        return;
    if (change == AllocationChange::Refused) {
        ui::messageBox(moduleRefusalText(elementID, moduleName), ui::Buttons::Ok);
        return;
    }
    dbgModules_->setTextMatrix(row, kModuleCol, moduleName);
    dbgModules_->setRow(row);
}

void frmOvwAllocModules::submitClick() {
    const qint16 pass = passId();
    closeStep();
    openPassStep(PassStep::PhysDataflows, pass);
}

void frmOvwAllocModules::quitClick() {
    setCurrentPassName(QString());
    const int n = notAllocatedScratchRows(currentDb());
    if (n >= 1 && ui::messageBox(allocModulesExitQuestion(n), ui::Buttons::YesNo, QStringLiteral(" Figyelem "),
                                 ui::Icon::Question) != ui::Answer::Yes)
        return;
    closeStep();
}

void frmOvwAllocModules::nodeClick(const QString& key) {
    if (!key.startsWith(QLatin1String("s_"))) {
        txtDescr_->clear();
        return;
    }
    const QString elementID = key.mid(2);
    showDescription(elementDescriptionSql(elementID), TextBox(txtDescr_), {elementID});
}

void frmOvwAllocModules::gridKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    // The heading row holds no element, so the clipboard's keys and Delete act only on data rows.
    const int row = dbgModules_->row();
    const AllocationKey action = allocationKey(key, modifiers);
    if (action == AllocationKey::Edit) {
        modifyClick();
        return;
    }
    if (action == AllocationKey::None || row < 1)
        return;
    const QString element = dbgModules_->textMatrix(row, kElementCol);
    const QString cell = dbgModules_->textMatrix(row, kModuleCol);
    switch (action) {
    case AllocationKey::Copy:
        clipboard_.copy(cell);
        break;
    case AllocationKey::Paste:
        if (!clipboard_.isEmpty())
            changeAllocation(element, clipboard_.text());
        break;
    case AllocationKey::Cut:
        if (cell != kNotAllocated) {
            clipboard_.cut(cell);
            changeAllocation(element, kNotAllocated);
        }
        break;
    case AllocationKey::Clear:
        changeAllocation(element, kNotAllocated);
        break;
    case AllocationKey::None:
    case AllocationKey::Edit:
        break;
    }
    dbgModules_->setCol(kModuleCol);
}

bool frmOvwAllocModules::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treeUNs_->view() && event->type() == QEvent::FocusOut)
        txtDescr_->clear();
    return PassStepWindow::eventFilter(watched, event);
}

void frmOvwAllocModules::stepClosing() {
    clipboard_.clear();
    setCurrentFassName(QString());
}
