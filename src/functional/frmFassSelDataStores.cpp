#include "functional/frmFassSelDataStores.h"

#include "functional/DataStepData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ListBox.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/Placement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kAddTitle = QStringLiteral(" Nincs ellenőrizendő elem");
const QString kRemoveTitle = QStringLiteral(" Nincs ellenőrizendő elem. ");
} // namespace

frmFassSelDataStores::frmFassSelDataStores() : FassStep(FassStepId::Datastores) {
    c_ = buildDataStepControls(this, {QStringLiteral("Rendelkezésre álló adatbázisok:"),
                                      QStringLiteral("...kiválasztott adattárak:"),
                                      QStringLiteral("Mindet kijelöl")});

    connectTwoLists(this, lists(), c_.markButtons(),
                    {.describe = [this](const QString& item) { describe(item); }});
    // An empty choice is saved like any other.
    connect(c_.btnOk, &QPushButton::clicked, this, [this] { ui::guard([this] { finishStep(); }); });
    connect(c_.btnEnd, &QPushButton::clicked, this, [this] { ui::guard([this] { exitStep(); }); });
    connectHelpButton(c_.cmdHelp);
}

TwoListControls frmFassSelDataStores::lists() const {
    return c_.twoList(kAddTitle, kRemoveTitle);
}

void frmFassSelDataStores::initForm(const QString& architectureSubsetID, OpenMode newMode) {
    clearDataStepControls(c_);
    unlistedKeys_.clear();
    beginStep(architectureSubsetID, newMode);

    // The item text of a row; a row without a readable key or name is skipped.
    const RowText itemText = [](const db::Recordset& row) -> std::optional<QString> {
        const std::optional<QString> key = columnText(row, QStringLiteral("datastoreID"));
        const std::optional<QString> name = columnText(row, QStringLiteral("Name"));
        if (!key || !name)
            return std::nullopt;
        return datastoreItemText(*key, *name);
    };

    if (statusAtOpen() >= statusValue(ArchitectureSubsetStatus::datastoresSaved)) {
        // Every saved row, since the save rewrites them all; a row without a name is kept aside.
        loadListFromQuery(*c_.lstDest, QStringLiteral("qrySelectedDatastores"), fassId(), ListRole::Chosen,
                          [this, &itemText](const db::Recordset& row) {
                              std::optional<QString> text = itemText(row);
                              if (!text) {
                                  if (std::optional<QString> key =
                                          columnText(row, QStringLiteral("datastoreID")))
                                      unlistedKeys_.append(*key);
                              }
                              return text;
                          });
        c_.btnRemove->setEnabled(c_.lstDest->count() > 0);
    }
    // What the chosen list holds is not offered besides.
    const QStringList chosen = c_.lstDest->itemTexts();
    const QSet<QString> leaveOut(chosen.cbegin(), chosen.cend());
    switch (datastoreOffer(mode(), statusAtOpen())) {
    case DatastoreOffer::Identified:
        c_.lblSubTitle->setText(kDatastoresIdentifiedSubTitle);
        loadListFromQuery(*c_.lstOrig, QStringLiteral("qryIdentifiedDatastores"), fassId(), ListRole::Offered,
                          itemText, leaveOut);
        break;
    case DatastoreOffer::All:
        c_.lblSubTitle->setText(kDatastoresAllSubTitle);
        loadListFromQuery(*c_.lstOrig, QStringLiteral("qryAllDatastores"), fassId(), ListRole::Offered,
                          itemText, leaveOut);
        break;
    case DatastoreOffer::None:
        break;
    }
    c_.btnAdd->setEnabled(c_.lstOrig->count() > 0);

    if (c_.lstOrig->count() > 0)
        c_.lstOrig->setListIndex(0);
    else if (c_.lstDest->count() > 0)
        c_.lstDest->setListIndex(0);

    showStep();
    // Placed after it is shown: only then is it a child window that the main window can move.
    positionForm(this, 0, 0);
}

void frmFassSelDataStores::describe(const QString& itemText) {
    showDescription(datastoreDescriptionSql(), c_.txtDescr, {datastoreKeyFromItem(itemText)});
}

void frmFassSelDataStores::save() {
    const QStringList items = c_.lstDest->itemTexts();
    QStringList keys;
    keys.reserve(items.size());
    for (const QString& item : items)
        keys.append(datastoreKeyFromItem(item));
    // A chosen data store that is gone stops the save before anything is deleted.
    requireDatastores(currentDb(), keys, items);
    writeDatastoreChoice(currentDb(), fassId(), keys + unlistedKeys_);
}
