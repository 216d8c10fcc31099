#include "functional/frmFassSelDataFlows.h"

#include "functional/DataStepData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "shared/DatabaseSession.h"
#include "shared/Placement.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kAddTitle = QStringLiteral(" Nincs ellenőrizendő elem. ");
const QString kRemoveTitle = QStringLiteral(" Nincs ellenőrizendő elem ");

std::optional<QString> nameOf(const db::Recordset& row) {
    return columnText(row, QStringLiteral("Name"));
}
} // namespace

frmFassSelDataFlows::frmFassSelDataFlows() : FassStep(FassStepId::Dataflows) {
    c_ = buildDataStepControls(this, {QStringLiteral("Elérhető adatfolyamok:"),
                                      QStringLiteral("...kiválasztott adatfolyamok"),
                                      QStringLiteral("Mindet kijelöl")});
    txtDirection = new QLineEdit(this);
    txtDirection->setObjectName(QStringLiteral("txtDirection"));
    txtDirection->setReadOnly(true);
    auto* lblDirection = new QLabel(QStringLiteral("Adatfolyam iránya:"), this);
    lblDirection->setBuddy(txtDirection);
    c_.grid->addWidget(lblDirection, DataStepControls::kExtraRow, 0, 1, 3);
    c_.grid->addWidget(txtDirection, DataStepControls::kExtraRow + 1, 0, 1, 3);

    // OK is enabled once something is chosen; a removal leaves it as it is.
    connectTwoLists(this, lists(), c_.markButtons(),
                    {.describe = [this](const QString& name) { describe(name); },
                     .afterAdd = [this] { c_.btnOk->setEnabled(c_.lstDest->count() > 0); }});
    connect(c_.btnOk, &QPushButton::clicked, this, [this] { ui::guard([this] { btnOk_Click(); }); });
    connect(c_.btnEnd, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connectHelpButton(c_.cmdHelp);
}

TwoListControls frmFassSelDataFlows::lists() const {
    return c_.twoList(kAddTitle, kRemoveTitle);
}

void frmFassSelDataFlows::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    beginStep(architectureSubsetID, newMode);
    clearDataStepControls(c_);
    txtDirection->clear();
    unlistedKeys_.clear();

    c_.lblSubTitle->setText(QStringLiteral(" Adatfolyamok funkciókhoz rendelése"));
    if (statusAtOpen() > statusValue(ArchitectureSubsetStatus::functionsSaved)) {
        // Every saved row, since the save rewrites them all; a row without a name to show is kept aside.
        loadListFromQuery(*c_.lstDest, QStringLiteral("qrySelectedDataflows"), fassId(), ListRole::Chosen,
                          [this](const db::Recordset& row) {
                              std::optional<QString> name = nameOf(row);
                              if (!name) {
                                  const db::Value key = row.field(QStringLiteral("dataflowid"));
                                  if (!key.isNull())
                                      unlistedKeys_.append(key.toLongLong());
                              }
                              return name;
                          });
    }
    // What the chosen list holds is not offered besides.
    const QStringList chosen = c_.lstDest->itemTexts();
    loadListFromQuery(*c_.lstOrig, QStringLiteral("qryIdentifiedDataflows"), fassId(), ListRole::Offered,
                      nameOf, QSet<QString>(chosen.cbegin(), chosen.cend()));

    c_.btnOk->setEnabled(c_.lstDest->count() > 0);
    c_.btnRemove->setEnabled(c_.lstDest->count() > 0);

    c_.lstOrig->setListIndex(-1);
    c_.lstDest->setListIndex(-1);
    if (c_.lstOrig->count() > 0)
        c_.lstOrig->setListIndex(0);
    else if (c_.lstDest->count() > 0)
        c_.lstDest->setListIndex(0);

    showStep();
    // Placed after it is shown: only then is it a child window that the main window can move.
    positionForm(this, 0, 0);
}

void frmFassSelDataFlows::describe(const QString& name) {
    // A failure while describing is ignored: the boxes not yet written keep their text.
    try {
        const std::optional<DataflowDescription> flow = dataflowByName(currentDb(), name);
        if (!flow) {
            txtDirection->clear();
            c_.txtDescr->clear();
            return;
        }
        c_.txtDescr->setPlainText(flow->name + QStringLiteral("\r\n") + flow->description);
        // Without both end points there is no direction to show; the box keeps what it had.
        if (flow->parentID.isNull() || flow->targetID.isNull())
            return;
        txtDirection->setText(flow->parentID.toString() + QStringLiteral(" >> ") +
                               flow->targetID.toString());
    } catch (const std::exception&) {
    }
}

void frmFassSelDataFlows::btnOk_Click() {
    if (c_.lstDest->count() == 0) {
        ui::messageBox(kNoDataflowChosenText, ui::Buttons::Ok, kNoDataflowChosenTitle);
        return;
    }
    finishStep();
}

void frmFassSelDataFlows::save() {
    // Keys first: a chosen name that finds no data flow stops the save before anything is deleted.
    QList<qlonglong> keys = dataflowKeysByName(currentDb(), c_.lstDest->itemTexts());
    keys += unlistedKeys_;
    deleteDataflowChoice(currentDb(), fassId());
    insertDataflows(currentDb(), fassId(), keys);
}
