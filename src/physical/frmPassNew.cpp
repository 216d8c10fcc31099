/*
 * Lets the user name and describe a new physical sub-set, pick the functional sub-set under it and
 * create the two as one record. initForm fills the list before anything is shown and gives up when
 * it is empty. OK sends the trimmed name through two checks, then hands it with the description
 * and the chosen key to createPhysicalSystem. The outcome decides what follows: the dialog stays
 * with a fresh list, closes after an error message, or makes the new sub-set current and opens its
 * first step. The list and button handlers run inside ui::guard, and the SQL is kept in the data
 * functions.
 */
#include "physical/frmPassNew.h"

#include "physical/PassRoute.h"
#include "physical/frmPassNewData.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

frmPassNew::frmPassNew() {
    setObjectName(QStringLiteral("frmPassNew"));
    setWindowTitle(QStringLiteral("Fizikai szerkezet: Új"));
    // Qt deletes the window once it has closed, so it has to be created with new, and nothing may
    // use its members after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* label1 = ui::makeLabel(this, "Label1", QStringLiteral("Név:"));
    txtPassName = new QLineEdit(this);
    txtPassName->setObjectName(QStringLiteral("txtPassName"));
    label1->setBuddy(txtPassName);

    auto* label2 = ui::makeLabel(this, "Label2", QStringLiteral("Leírás:"));
    txtPassDescr = ui::makeTextBox(this, "txtPassDescr", {.scrollBarAlwaysOn = true});
    // Without this the Tab key would put a tab character into the description instead of moving on
    // to the list.
    txtPassDescr->setTabChangesFocus(true);
    label2->setBuddy(txtPassDescr);

    auto* label3 = ui::makeLabel(this, "Label3", QStringLiteral("Funkcionális szerkezet leválogatása:"));
    cmbSource = new QComboBox(this);
    cmbSource->setObjectName(QStringLiteral("cmbSource"));
    cmbSource->setEditable(false);
    cmbSource->setMinimumContentsLength(30);
    label3->setBuddy(cmbSource);

    auto* label4 = ui::makeLabel(this, "Label4", QStringLiteral("Leírás:"));
    txtDescr = ui::makeTextBox(this, "txtDescr", {.readOnly = true, .scrollBarAlwaysOn = true});
    txtDescr->setTabChangesFocus(true);
    label4->setBuddy(txtDescr);

    btnOk = ui::makeButton(this, "btnOk", QStringLiteral("&OK"));
    btnExit = ui::makeButton(this, "btnExit", QStringLiteral("&Kilép"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(txtPassName, 0, 1);
    grid->addWidget(label2, 1, 0, Qt::AlignTop);
    grid->addWidget(txtPassDescr, 1, 1);
    grid->addWidget(label3, 2, 0, 1, 2);
    grid->addWidget(cmbSource, 3, 0, 1, 2);
    grid->addWidget(label4, 4, 0, Qt::AlignTop);
    grid->addWidget(txtDescr, 4, 1);
    // Made without a parent: addLayout below hands it to the grid, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    grid->addLayout(buttons, 5, 0, 1, 2);
    resize(460, 380);

    // Each call puts its second widget right after its first, so the pairs form one chain and must
    // stay in this order.
    setTabOrder(txtPassName, txtPassDescr);
    setTabOrder(txtPassDescr, cmbSource);
    setTabOrder(cmbSource, txtDescr);
    setTabOrder(txtDescr, btnOk);
    setTabOrder(btnOk, btnExit);

    // A change of the chosen functional sub-set, by the user or by code, shows its description.
    connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmPassNew::cmbSourceClick);
    connect(btnOk, &QPushButton::clicked, this, &frmPassNew::btnOkClick);
    connect(btnExit, &QPushButton::clicked, this, &frmPassNew::btnExitClick);
}

void frmPassNew::initForm() {
    btnOk->setEnabled(true);
    // An empty list ends the opening here, before showAsChild is reached, so the user sees just
    // the message.
    if (fillList() == 0) {
        ui::messageBox(kPassNewNothingText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
        closeDialog();
        return;
    }
    // Placed once it is a child window, so that the place counts from the main window's client area.
    showAsChild(this);
    positionForm(this, 900, 1300);
}

int frmPassNew::fillList() {
    const QList<FassChoice> choices = completeFassChoices(currentDb());
    {
        // Clearing the list and adding its first entry both change the current index. With signals
        // live, cmbSourceClick would query a description in the middle of the fill; blocked, the
        // one look-up is the explicit call after this block.
        const QSignalBlocker blocker(cmbSource);
        cmbSource->clear();
        txtDescr->clear();
        for (const FassChoice& choice : choices)
            cmbSource->addItem(choice.name, choice.id);
        if (cmbSource->count() > 0)
            cmbSource->setCurrentIndex(0);
    }
    if (cmbSource->count() > 0)
        showChosenDescription();
    return cmbSource->count();
}

void frmPassNew::showChosenDescription() {
    // With no current entry the data is an invalid QVariant, which turns into an empty text; the
    // box is then emptied without a query.
    const QString id = cmbSource->currentData().toString();
    txtDescr->setPlainText(id.isEmpty() ? QString() : fassChoiceDescription(currentDb(), id));
}

void frmPassNew::cmbSourceClick() {
    ui::guard([this] { showChosenDescription(); });
}

void frmPassNew::btnOkClick() {
    ui::guard([this] { createPass(); });
}

void frmPassNew::createPass() {
    // A name of blanks only is no name either: it would make a sub-set that no list can show.
    const QString name = passNameFromInput(txtPassName->text());
    if (name.isEmpty()) {
        ui::messageBox(kNoPassNameText, ui::Buttons::Ok);
        return;
    }
    db::Database& database = currentDb();
    // The name has to be free before the insert, because createPhysicalSystem finds the new row's
    // key by its name.
    if (physicalSystemNameTaken(database, name)) {
        ui::messageBox(kPassNameTakenText + name, ui::Buttons::Ok);
        return;
    }
    const QString fassId = cmbSource->currentData().toString();
    const QVariant description = passDescriptionFromInput(txtPassDescr->toPlainText());

    PassCreated created;
    try {
        created = createPhysicalSystem(database, name, description, fassId);
    } catch (const db::DbError&) {
        // A failed statement is treated like an unusable key: in both cases nothing was written,
        // and the user gets the same message. Other kinds of exception pass on to the guard in
        // btnOkClick.
        created = {PassCreation::KeyUnusable, -1};
    }
    switch (created.outcome) {
    case PassCreation::FassGone:
        // The dialog stays with what the user typed; the list shows what is left to choose from.
        ui::messageBox(kPassNewFassGoneText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
        // Filling the list again also makes its first entry current, so the user's earlier choice
        // is not kept, while the typed name and description are.
        if (fillList() == 0) {
            ui::messageBox(kPassNewNothingText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
            closeDialog();
        }
        return;
    case PassCreation::KeyUnusable:
        ui::messageBox(kPassNewFailedText + name, ui::Buttons::Ok, kPassNewFailedTitle);
        closeDialog();
        return;
    case PassCreation::Created:
        break;
    }

    ui::messageBox(kPassCreatedText + name, ui::Buttons::Ok, QStringLiteral("OK"));
    // The shared current key and name are set on this path alone; a refused or failed creation
    // leaves both as they were.
    setCurrentPassId(created.key);
    setCurrentPassName(name);
    closeDialog();
    // Comes after the dialog has closed and therefore uses the local result, no member of the
    // window.
    openPassStep(PassStep::SubSystems, created.key);
}

void frmPassNew::btnExitClick() {
    ui::guard([this] {
        // Leaving by this button empties the shared current name; the handler sets no key.
        setCurrentPassName(QString());
        closeDialog();
    });
}

void frmPassNew::closeDialog() {
    closeAsChild(this);
}
