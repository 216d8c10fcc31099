/*
 * Derives the physical data flows of a sub-set as the step opens and shows them in a grid, with
 * the functional flows carried by the selected one in the text box below. initForm drives the
 * sequence: it hides the grid, runs derivePhysicalDataflows through writeOpening, fills the grid
 * with loadGrid and shows it again. After that, a change of selection takes the two end names from
 * the grid's cells and passes them to carriedDataflowsText. The grid's column order is therefore
 * shared by loadGrid, setColumnWidths and selectionChanged.
 */
#include "physical/frmPassNamingPhysDF.h"

#include "physical/frmPassNamingPhysDFData.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {

// These sizes are in twips and are converted to pixels where the controls are built.
constexpr int kGridWidth = 13215, kGridHeight = 4455;
constexpr int kDescrHeight = 915;

// The grid's columns of the two ends' display names.
constexpr int kParentCol = 3, kTargetCol = 5;
// Column 0 stands before the data, so the nth heading of loadGrid is column n: "parent" is the
// third, hence kParentCol = 3, and "target" the fifth, hence kTargetCol = 5. Reordering or adding
// headings means changing these constants too.
constexpr int kDataCols = 7;

} // namespace

frmPassNamingPhysDF::frmPassNamingPhysDF()
    : PassStepWindow(PassStep::PhysDataflows, kPhysicalStepCaption) {
    lblSubTitle = ui::makeSubTitle(this, QStringLiteral("lblSubTitle"), kPhysDFSubTitle);
    dbgPhysDF = new ui::Grid(this);
    dbgPhysDF->setObjectName(QStringLiteral("dbgPhysDF"));
    dbgPhysDF->setMinimumSize(ui::twipsToPixelsX(kGridWidth), ui::twipsToPixelsY(kGridHeight));
    // The grid is hidden while the flows are derived; the window keeps its place for it.
    QSizePolicy policy = dbgPhysDF->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    dbgPhysDF->setSizePolicy(policy);
    // The flows are derived and saved when the step opens: there is nothing to refresh or leave
    // unsaved, so both buttons stay greyed.
    btnRefresh = ui::makeButton(this, QStringLiteral("btnRefresh"), QStringLiteral("&Frissítés"));
    btnRefresh->setEnabled(false);
    btnQuit = ui::makeButton(this, QStringLiteral("btnQuit"), QStringLiteral("&Kilépés"));
    btnQuit->setEnabled(false);
    btnSubmit = ui::makeButton(this, QStringLiteral("btnSubmit"), QStringLiteral("&Mentés és bezárás"));
    QLabel* label4 = ui::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Leírás:"));
    txtDescr = ui::makeTextBox(this, QStringLiteral("txtDescr"));
    txtDescr->setFixedHeight(ui::twipsToPixelsY(kDescrHeight));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSubTitle, 0, 0);
    layout->addWidget(dbgPhysDF, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRefresh);
    buttons->addWidget(btnQuit);
    buttons->addWidget(btnSubmit);
    layout->addLayout(buttons, 2, 0);
    layout->addWidget(label4, 3, 0);
    layout->addWidget(txtDescr, 4, 0);

    connect(btnSubmit, &QPushButton::clicked, this, [this] { ui::guard([this] { finishStep(); }); });
    connect(dbgPhysDF, &ui::Grid::selectionChanged, this,
            ui::guarded(this, &frmPassNamingPhysDF::selectionChanged));
}

void frmPassNamingPhysDF::initForm(qint16 passId) {
    // When the step cannot begin, nothing has been hidden, shown or derived yet, so leaving here
    // needs no undoing.
    if (!beginStep(passId))
        return;
    // The grid is hidden and the waiting caption set before the window appears, so rows from
    // before the derivation are not on view while it runs.
    dbgPhysDF->hide();
    setWindowTitle(kPhysDFWaitCaption);
    showStep();
    positionForm(this, 0, 0);
    // A failure is said in a box; nothing of the derivation stays: the earlier flows, names and
    // status are shown as they are.
    writeOpening([&] { derivePhysicalDataflows(currentDb(), passId); }, kDerivationFailedText);
    // Runs whether or not the derivation succeeded. Swallowing the database error here lets the
    // lines below bring back the grid and the normal caption; otherwise the window would keep
    // asking the user to wait.
    try {
        loadGrid();
    } catch (const db::DbError&) {
        // A grid that cannot be read shows what it held.
    }
    dbgPhysDF->show();
    setWindowTitle(kPhysDFCaption);
    refreshStatusBar();
}

void frmPassNamingPhysDF::loadGrid() {
    ui::GridTable table;
    table.headings = {QStringLiteral("physicalDataflowID"), QStringLiteral("parentLocationID"),
                      QStringLiteral("parent"),             QStringLiteral("targetLocationID"),
                      QStringLiteral("target"),             QStringLiteral("physicalSystemID"),
                      QStringLiteral("pdName")};
    // The rows are read before the grid is touched, so a failing query throws while the grid still
    // holds its earlier contents.
    const std::vector<PhysicalDataflowRow> rows = physicalDataflows(currentDb(), passId());
    table.rows.reserve(static_cast<qsizetype>(rows.size()));
    for (const PhysicalDataflowRow& row : rows)
        table.rows << QStringList{QString::number(row.id), row.parentID, row.parent, row.targetID, row.target,
                                  QString::number(row.physicalSystemID), row.name};
    dbgPhysDF->load(table);
    setColumnWidths();
}

void frmPassNamingPhysDF::setColumnWidths() {
    // Column 0 carries no data and is given no width.
    dbgPhysDF->setColWidth(0, 0);
    // A resize can arrive before the first load, when the data columns do not exist yet; widths
    // may be set only for columns the grid has.
    if (dbgPhysDF->cols() <= kDataCols)
        return;
    // Divided as a double to keep the fraction: 13215 twips over 7 columns give about 1887.86
    // each, while whole-number division would give 1887 and leave 6 twips unused.
    const double width = dbgPhysDF->widthTwips() / double(kDataCols); // rounded by the grid
    for (int col = 1; col <= kDataCols; ++col)
        dbgPhysDF->setColWidth(col, width);
}

void frmPassNamingPhysDF::resizeEvent(QResizeEvent* event) {
    PassStepWindow::resizeEvent(event);
    // Guarded because an exception must not escape from a Qt event handler.
    ui::guard([this] { setColumnWidths(); });
}

void frmPassNamingPhysDF::selectionChanged() {
    // The ends are looked up by display name, not by location key or flow key, so the text covers
    // every flow of the sub-set between two locations so named.
    const int row = dbgPhysDF->row();
    txtDescr->setPlainText(carriedDataflowsText(currentDb(), passId(), dbgPhysDF->textMatrix(row, kParentCol),
                                                 dbgPhysDF->textMatrix(row, kTargetCol)));
}
