/*
 * Asks for a name and an optional description and turns them into a new sub-set that the rest of
 * the program then works on. The constructor builds the widgets and routes both buttons through
 * ui::guard; initForm() then puts the dialog on screen. OK runs a fixed chain: check the name,
 * create the row, publish the id and the name as the current ones, enable a menu item, close, open
 * the next step. Leaving by the exit button creates nothing and empties the current name.
 */
#include "functional/frmNewFASS.h"

#include "functional/FassRoute.h"
#include "functional/frmFassClonationData.h"
#include "functional/frmNewFASSData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/RunState.h"
#include "shared/TextHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmNewFASS::frmNewFASS() {
    setObjectName(QStringLiteral("frmNewFASS"));
    setWindowTitle(QStringLiteral("Funkcionális szerkezet: Új"));
    // Qt deletes the window when it closes, so it has to be made with new, and a pointer to it is
    // dead after closing.
    setAttribute(Qt::WA_DeleteOnClose);

    Label2 = ui::makeLabel(this, "Label2", QStringLiteral("Név:"));
    txtFassName = new QLineEdit(this);
    txtFassName->setObjectName(QStringLiteral("txtFassName"));
    Label2->setBuddy(txtFassName);

    Label1 = ui::makeLabel(this, "Label1", QStringLiteral("Leírás:"));
    txtFassDescr = ui::makeTextBox(this, "txtFassDescr", {.scrollBarAlwaysOn = true});
    // Without this a Tab typed here would go into the description, and the keyboard could not move
    // on to OK in the order set below.
    txtFassDescr->setTabChangesFocus(true);
    Label1->setBuddy(txtFassDescr);

    btnOk = ui::makeButton(this, "btnOk", QStringLiteral("&OK"));
    btnExit = ui::makeButton(this, "btnExit", QStringLiteral("&Kilép"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(txtFassName, 0, 1);
    grid->addWidget(Label1, 1, 0, Qt::AlignTop);
    grid->addWidget(txtFassDescr, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    grid->addLayout(buttons, 2, 0, 1, 2);
    resize(420, 220);

    setTabOrder(txtFassName, txtFassDescr);
    setTabOrder(txtFassDescr, btnOk);
    setTabOrder(btnOk, btnExit);

    connect(btnOk, &QPushButton::clicked, this, [this] { ui::guard([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { ui::guard([this] { btnExitClick(); }); });
}

void frmNewFASS::initForm() {
    btnOk->setEnabled(true);
    // Placed once it is a child window, so that the place counts from the main window's client area.
    showAsChild(this);
    positionForm(this, 0, 0);
}

void frmNewFASS::closeSelf() {
    closeAsChild(this);
}

// Both refusals return before anything is written, so the dialog stays open with what was typed
// and the user can correct the name.
void frmNewFASS::btnOkClick() {
    const QString name = fassNameFromInput(txtFassName->text());
    if (name.isEmpty()) {
        ui::messageBox(kNoFassNameText, ui::Buttons::Ok);
        return;
    }
    // The database compares names without regard to case, so "Kút" is taken by "KÚT" as well.
    if (architectureSubsetNameExists(sqlValue(name))) {
        ui::messageBox(kFassNameTakenText + name, ui::Buttons::Ok);
        return;
    }
    const QString description = fassDescriptionFromInput(txtFassDescr->toPlainText());

    // A failed creation throws out of this handler. The lines below therefore run only once the
    // sub-set is stored, and the current id cannot point to one that is not.
    const QString id = createArchitectureSubset(currentDb(), sqlValue(name), description);
    setCurrentFassId(id);
    ui::messageBox(kFassCreatedText + name + kFassCreatedEnd, ui::Buttons::Ok, kFassCreatedTitle);

    setCurrentFassName(name);
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), true);
    // Closing comes before the next step opens. From here on only the local id is used and no
    // member, as the dialog may be on its way to deletion.
    closeSelf();
    openFassStep(FassStepId::UserNeeds, id, OpenMode::None);
}

void frmNewFASS::btnExitClick() {
    setCurrentFassName(QString());
    closeSelf();
}
