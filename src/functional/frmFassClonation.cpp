/*
 * Takes a name and a description from the user, checks them and hands the work to
 * copyArchitectureSubset. initForm has to run first, because it sets the source key that the OK
 * handler checks and copies from. Each refusal shows a message and returns with the dialog still
 * open, so the user can correct the input and press OK again. After a successful copy the shared
 * current key and name move to the new sub-set before the next step opens.
 */
#include "functional/frmFassClonation.h"

#include "functional/FassRoute.h"
#include "functional/frmFassClonationData.h"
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
#include "shared/SubsetStatus.h"
#include "shared/TextHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmFassClonation::frmFassClonation() {
    setObjectName(QStringLiteral("frmFassClonation"));
    // Qt deletes the dialog once its close is accepted, so a pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Funkcionális szerkezet: [clonation]"));

    auto* label3 = ui::makeLabel(
        this, "Label3",
        QStringLiteral("Mentse el más néven (ezt az elnevezést már egy létező fizikai szerkezet használja)"));
    label3->setWordWrap(true);
    auto* label2 = ui::makeLabel(this, "Label2", QStringLiteral("Új név:"));
    txtFassName = new QLineEdit(this);
    txtFassName->setObjectName(QStringLiteral("txtFassName"));
    auto* label1 = ui::makeLabel(this, "Label1", QStringLiteral("Leírás:"));
    txtFassDescr = ui::makeTextBox(this, "txtFassDescr", {.scrollBarAlwaysOn = true});
    btnOk = ui::makeButton(this, "btnOk", QStringLiteral("&OK"));
    btnExit = ui::makeButton(this, "btnExit", QStringLiteral("&Kilép"));
    label2->setBuddy(txtFassName);
    label1->setBuddy(txtFassDescr);

    auto* grid = new QGridLayout(this);
    // The grid has three columns: the notice spans all of them, the input boxes span the two on
    // the right, and the two buttons take one of those each.
    grid->addWidget(label3, 0, 0, 1, 3);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(txtFassName, 1, 1, 1, 2);
    grid->addWidget(label1, 2, 0, Qt::AlignTop);
    grid->addWidget(txtFassDescr, 2, 1, 1, 2);
    grid->addWidget(btnExit, 3, 1);
    grid->addWidget(btnOk, 3, 2);

    connect(btnOk, &QPushButton::clicked, this, &frmFassClonation::btnOkClick);
    connect(btnExit, &QPushButton::clicked, this, &frmFassClonation::btnExitClick);
}

void frmFassClonation::initForm(const QString& architectureSubsetID) {
    // The key is only stored here. Whether the sub-set still exists is asked when OK is pressed,
    // since it can be deleted while the dialog is open.
    sourceSubsetID_ = architectureSubsetID;
    txtFassName->clear();
    txtFassDescr->clear();
    showAsChild(this);
    // Placing comes after showing, because the main window can move the dialog only once it is its
    // child window.
    positionForm(this, 0, 0);
}

void frmFassClonation::btnOkClick() {
    ui::guard([this] {
        // The cleaned name, not the raw text, goes through the later checks and into the copy.
        // Blanks alone give an empty name and end at the next test.
        const QString name = fassNameFromInput(txtFassName->text());
        if (name.isEmpty()) {
            ui::messageBox(kCloneNoNameText);
            return;
        }
        // Names are compared without regard to case: "ABC" is taken when "abc" is.
        if (architectureSubsetNameExists(name)) {
            ui::messageBox(kCloneNameTakenText + name);
            return;
        }
        // A negative status means there is no such sub-set. Without this test a vanished source
        // would give a new sub-set with no elements, as its relation tables would simply return no
        // rows.
        if (getArchitectureSubsetStatus(sourceSubsetID_) < 0) {
            ui::messageBox(kCloneSourceGoneText, ui::Buttons::Ok, QStringLiteral(" Hiba "),
                           ui::Icon::Critical);
            return;
        }
        const QString description = trimBlanks(txtFassDescr->toPlainText());

        QString key;
        // A DbError becomes a message and leaves the typed text in place for another try; any
        // other exception goes on to ui::guard.
        try {
            key = copyArchitectureSubset(currentDb(), sourceSubsetID_, name, description);
        } catch (const db::DbError& e) {
            ui::messageBox(kCloneFailedText + QStringLiteral("\r\n") + e.message(), ui::Buttons::Ok,
                           QStringLiteral(" Hiba "), ui::Icon::Critical);
            return;
        }
        setCurrentFassId(key);
        ui::messageBox(kCloneDoneText + u'"' + name + u'"' + QStringLiteral("      "), ui::Buttons::Ok,
                       QStringLiteral("OK"));
        setCurrentFassName(name);
        // The key and the name are locals, so opening the next step reads nothing from the dialog
        // that is being closed.
        closeDialog();
        openFassStep(FassStepId::UserNeeds, key, OpenMode::None);
    });
}

void frmFassClonation::btnExitClick() {
    ui::guard([this] {
        // This handler clears the shared current name only; it does not touch the shared current
        // key.
        setCurrentFassName(QString());
        closeDialog();
    });
}

void frmFassClonation::closeDialog() {
    closeAsChild(this);
}
