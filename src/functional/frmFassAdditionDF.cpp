#include "functional/frmFassAdditionDF.h"

#include "functional/DataStepData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "shared/DatabaseSession.h"
#include "shared/Placement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kAddTitle = QStringLiteral(" Nincs ellenőrizendő elem. ");
const QString kRemoveTitle = QStringLiteral(" Nincs ellenőrizendő elem ");
} // namespace

frmFassAdditionDF::frmFassAdditionDF() : FassStep(FassStepId::AdditionalDataflows) {
    c_ = buildDataStepControls(this, {QStringLiteral("Egyéb kapcsolódó adatfolyam az adatbázisokhoz"),
                                      QStringLiteral("...extra hozzáadott adatfolyam"),
                                      QStringLiteral("&Mindet kijelöl")});

    connectTwoLists(this, lists(), c_.markButtons(),
                    {.describe = [this](const QString& item) { describe(item); }});
    // Nothing chosen is saved like any other choice: nothing is inserted, the status still rises.
    connect(c_.btnOk, &QPushButton::clicked, this, [this] { ui::guard([this] { finishStep(); }); });
    connect(c_.btnEnd, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connectHelpButton(c_.cmdHelp);
}

TwoListControls frmFassAdditionDF::lists() const {
    return c_.twoList(kAddTitle, kRemoveTitle);
}

void frmFassAdditionDF::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    beginStep(architectureSubsetID, newMode);
    clearDataStepControls(c_);

    clearCollection(dataflowKeys_);
    loadListFromQuery(*c_.lstOrig, QStringLiteral("qryIdentifyNewDFfromDS"), fassId(), ListRole::Offered,
                      [this](const db::Recordset& row) -> std::optional<QString> {
                          const std::optional<QString> key = columnText(row, QStringLiteral("dataflowid"));
                          const std::optional<QString> name = columnText(row, QStringLiteral("Name"));
                          if (!key || !name)
                              return std::nullopt;
                          // Names are unique; should one come twice, its first key stays.
                          if (!dataflowKeys_.containsKey(*name))
                              dataflowKeys_.add(*key, *name);
                          return name;
                      });

    c_.lblSubTitle->setText(kAdditionDFSubTitle);
    if (c_.lstOrig->count() > 0)
        c_.lstOrig->setListIndex(0);
    // The data flows an earlier run added are not shown again.
    c_.lstDest->clear();
    updateMoveButtons(lists());

    showStep();
    // Placed after it is shown: only then is it a child window that the main window can move.
    positionForm(this, 0, 0);
}

qlonglong frmFassAdditionDF::keyOf(const QString& name) const {
    return dataflowKeys_.containsKey(name) ? dataflowKeys_.item(name).toLongLong() : 0;
}

void frmFassAdditionDF::describe(const QString& name) {
    c_.txtDescr->setPlainText(
        dataflowKeys_.containsKey(name) ? dataflowDescriptionById(currentDb(), keyOf(name)) : QString());
}

void frmFassAdditionDF::save() {
    const QStringList names = c_.lstDest->itemTexts();
    QList<qlonglong> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.append(keyOf(name));
    // A chosen data flow that is gone stops the save before anything is written.
    requireDataflows(currentDb(), keys, names);
    insertDataflows(currentDb(), fassId(), keys);
}
