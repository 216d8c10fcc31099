/*
 * Shows the sub-systems of one physical sub-set in a grid and lets the user change, add and delete
 * them. The grid is a copy of the stored rows: an edit takes its key or texts from the current
 * row, writes through writeStep, and then loads the grid again instead of patching it. Buttons, a
 * double click and the grid's keys lead to the same handlers. initForm has to run before any of
 * them, because they work on the sub-set that beginStep was given.
 */
#include "physical/frmPassOverviewSubSys.h"

#include "physical/PassEditDialogs.h"
#include "physical/StepGridKeys.h"
#include "physical/frmPassOverviewSubSysData.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared/DatabaseSession.h"
#include "shared/Placement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's size, in twips.
constexpr int kGridWidth = 7800;
constexpr int kGridHeight = 4500;

} // namespace

frmPassOverviewSubSys::frmPassOverviewSubSys()
    : PassStepWindow(PassStep::SubSystems, kSubSystemStepCaption) {
    lblSubTitle = ui::makeSubTitle(this, QStringLiteral("lblSubTitle"), kSubSystemSubTitle);
    dbgSubSys = new ui::Grid(this);
    dbgSubSys->setObjectName(QStringLiteral("dbgSubSys"));
    // The fixed size keeps the layout from stretching the grid, so the column widths that initForm
    // works out once go on fitting.
    dbgSubSys->setFixedSize(ui::twipsToPixelsX(kGridWidth), ui::twipsToPixelsY(kGridHeight));
    btnModify = ui::makeButton(this, QStringLiteral("btnModify"), QStringLiteral("&Módosít"));
    cmdNew = ui::makeButton(this, QStringLiteral("cmdNew"), QStringLiteral("&Új"));
    btnDelete = ui::makeButton(this, QStringLiteral("btnDelete"), QStringLiteral("&Törlés"));
    // Re-reading the grid is part of every edit and of OK; the button itself is never usable.
    btnRefresh = ui::makeButton(this, QStringLiteral("btnRefresh"), QStringLiteral("&Frissít"));
    btnRefresh->setEnabled(false);
    // Nothing in the step uses the location list: it is shown greyed with its design text.
    cmbLocats = new QComboBox(this);
    cmbLocats->setObjectName(QStringLiteral("cmbLocats"));
    cmbLocats->setEditable(true);
    cmbLocats->setEditText(kUndefined);
    // Wide enough for its text: the list is empty, so its own size would leave no room for it.
    cmbLocats->setMinimumContentsLength(kUndefined.size() + 1);
    cmbLocats->setEnabled(false);
    btnSubmit = ui::makeButton(this, QStringLiteral("btnSubmit"), QStringLiteral("&OK"));
    btnQuit = ui::makeButton(this, QStringLiteral("btnQuit"), QStringLiteral("&Kilép"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSubTitle, 0, 0, 1, 2);
    layout->addWidget(dbgSubSys, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnModify);
    buttons->addWidget(cmdNew);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRefresh);
    buttons->addWidget(cmbLocats);
    buttons->addStretch();
    buttons->addWidget(btnSubmit);
    buttons->addWidget(btnQuit);
    layout->addLayout(buttons, 1, 1);

    // The guarded wrapper puts the handler inside the same kind of error handling as ui::guard, so
    // the click handlers themselves catch nothing.
    connect(btnModify, &QPushButton::clicked, this, ui::guarded(this, &frmPassOverviewSubSys::modifyClick));
    connect(cmdNew, &QPushButton::clicked, this, ui::guarded(this, &frmPassOverviewSubSys::newClick));
    connect(btnDelete, &QPushButton::clicked, this, ui::guarded(this, &frmPassOverviewSubSys::deleteClick));
    connect(btnSubmit, &QPushButton::clicked, this, ui::guarded(this, &frmPassOverviewSubSys::submitClick));
    connect(btnQuit, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connect(dbgSubSys, &ui::Grid::doubleClicked, this, ui::guarded(this, &frmPassOverviewSubSys::modifyClick));
    // The three actions are taken by position: modify, new, delete. Changing their order would put
    // an action on the wrong key.
    connectStepGridKeys(dbgSubSys, this,
                        {[this] { modifyClick(); }, [this] { newClick(); }, [this] { deleteClick(); }});
}

void frmPassOverviewSubSys::initForm(qint16 passId) {
    // When the step cannot begin, nothing is loaded or shown.
    if (!beginStep(passId))
        return;
    positionForm(this, 250, 550);
    loadGrid();
    // Holds the whole usable width at first and is halved below: a grid of 7800 twips leaves 7700,
    // so name and location get 3850 each.
    const int half = dbgSubSys->widthTwips() - 100;
    // The first three columns get no width, which hides them from the user while their texts can
    // still be read by the handlers.
    dbgSubSys->setColWidth(0, 0);
    dbgSubSys->setColWidth(1, 0);
    dbgSubSys->setColWidth(2, 0);
    dbgSubSys->setColWidth(kSubSystemNameCol, half / 2.0);
    dbgSubSys->setColWidth(kSubSystemLocationCol, half / 2.0);
    dbgSubSys->setRow(0);
    showStep();
    btnSubmit->setFocus();
}

void frmPassOverviewSubSys::loadGrid() {
    // Reads all rows of the sub-set again, so changes made elsewhere since the last load appear as
    // well.
    dbgSubSys->load(subSystemGrid(currentDb(), passId()));
}

void frmPassOverviewSubSys::modifyClick() {
    // The heading row may be current: its texts go into the dialog and the update finds no row.
    const int row = dbgSubSys->row();
    // Taken before the dialog opens, so the update goes to the row the user started from. Name and
    // location below must keep the order of the fields in SubSystemFields.
    const QString key = dbgSubSys->textMatrix(row, kSubSystemKeyCol);
    const std::optional<SubSystemFields> edited =
        editSubSystem(passId(), {dbgSubSys->textMatrix(row, kSubSystemNameCol),
                                 dbgSubSys->textMatrix(row, kSubSystemLocationCol)});
    // A cancelled dialog gives no value; nothing is written and the grid stays as it is.
    if (!edited)
        return;
    writeStep([&] {
        updateSubSystem(currentDb(), passId(), key, edited->subSystemName, edited->subSystemLocation);
    });
    loadGrid();
}

void frmPassOverviewSubSys::newClick() {
    // Empty fields open the dialog for a new sub-system, and no grid row is involved.
    const std::optional<SubSystemFields> added = editSubSystem(passId(), {});
    if (!added)
        return;
    // The sub-set's key goes along because the new row has to belong to it; the row's own key
    // shows up with the reload.
    writeStep([&] { insertSubSystem(currentDb(), passId(), added->subSystemName, added->subSystemLocation); });
    loadGrid();
}

void frmPassOverviewSubSys::deleteClick() {
    // Read before the question is asked, so the answer applies to the row that was current at the
    // click.
    const QString key = dbgSubSys->textMatrix(dbgSubSys->row(), kSubSystemKeyCol);
    if (ui::messageBox(kDeleteSubSystemQuestion, ui::Buttons::YesNo, kDeleteSubSystemTitle, ui::Icon::Question) ==
        ui::Answer::Yes)
        writeStep([&] { deleteSubSystem(currentDb(), key); });
    // Runs after No as well, unlike the two edits above, which return early when cancelled.
    loadGrid();
}

void frmPassOverviewSubSys::submitClick() {
    // The grid is brought up to date first, so it shows the stored rows if the step stays open.
    loadGrid();
    finishStep();
}
