/*
 * Lets the user pick a physical sub-set by name, confirms the choice and deletes it, then lists
 * the rest again for the next round. loadList is the hub: initForm uses its count to decide
 * whether to show the window at all, and deleteChosen calls it to bring the list up to date. The
 * three control handlers wrap their work in ui::guard.
 */
#include "physical/frmPassDelete.h"

#include "physical/PassRoute.h"
#include "physical/PassStatus.h"
#include "physical/PhysicalSystemDeletion.h"
#include "physical/frmPassDeleteData.h"
#include "physical/frmPassOpen.h"
#include "platform/ui/ChoiceLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

frmPassDelete::frmPassDelete() {
    setObjectName(QStringLiteral("frmPassDelete"));
    // Qt destroys the window once it has closed, so it must be created with new, and pointers to
    // it are stale afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kPassDeleteCaption);

    const ui::ChoiceControls c =
        ui::buildChoiceControls(this, QStringLiteral("&Törlés"), {.readOnly = true, .scrollBarAlwaysOn = true});
    cmbSource = c.cmbSource;
    txtDescr = c.txtDescr;
    btnOk = c.btnOk;
    btnExit = c.btnExit;
    btnExit->setText(QStringLiteral("&Kilépés"));

    // Qt emits this signal for index changes made by code as well as by the user, so the slot must
    // cope with a list that is just being filled.
    connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmPassDelete::cmbSourceClick);
    connect(btnOk, &QPushButton::clicked, this, &frmPassDelete::btnOkClick);
    connect(btnExit, &QPushButton::clicked, this, &frmPassDelete::btnExitClick);
}

void frmPassDelete::initForm() {
    // On zero, loadList has already told the user, so the window closes without being shown. The
    // return matters: nothing below may run on a closed dialog.
    if (loadList() == 0) {
        closeDialog();
        return;
    }
    showAsChild(this);
    positionForm(this, 900, 1300);
}

int frmPassDelete::loadList() {
    const int listed = listPassNames(*cmbSource, *txtDescr, passNamesForDeletion(currentDb()));
    btnOk->setEnabled(listed > 0);
    if (listed == 0)
        ui::messageBox(kPassDeleteNothingText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
    return listed;
}

void frmPassDelete::cmbSourceClick() {
    ui::guard([this] { showPassDescription(*cmbSource, *txtDescr); });
}

void frmPassDelete::btnOkClick() {
    ui::guard([this] { deleteChosen(); });
}

void frmPassDelete::deleteChosen() {
    db::Database& database = currentDb();
    // A name that no sub-set bears any more (deleted with its functional sub-set meanwhile) asks
    // nothing; the list is brought up to date all the same.
    const QString id = getPhysicalSystemIDByName(database, cmbSource->currentText());
    if (!id.isEmpty()) {
        // The name is read again by key, so the question names the sub-set that the key will
        // delete.
        const QString name = getPhysicalSystemName(database, id);
        if (ui::messageBox(deletePhysicalSystemQuestion(name), ui::Buttons::YesNo, kDeletePhysicalSystemTitle,
                           ui::Icon::None, ui::Answer::Yes) == ui::Answer::Yes) {
            // Its step windows close first, as their close boxes would; a key outside the
            // program's range can have none open.
            if (const std::optional<qint16> key = usablePassKey(id))
                closePassStepsOf(*key);
            // Only a database error is handled here. The return then skips the reload, so the list
            // and the choice stay and the user can try again; step windows closed above are not
            // reopened.
            try {
                deletePhysicalSystem(database, id);
            } catch (const db::DbError& e) {
                ui::messageBox(kPassDeleteFailedText + QStringLiteral("\r\n") + e.message(), ui::Buttons::Ok,
                               QStringLiteral(" Hiba "), ui::Icon::Critical);
                return;
            }
        }
    }
    // Reached after a deletion, after a refusal and after a vanished name alike. If the last
    // sub-set has gone, loadList says so and disables the delete button, but the dialog stays
    // open.
    txtDescr->clear();
    loadList();
}

void frmPassDelete::btnExitClick() {
    ui::guard([this] {
        // The current name is emptied only on this path; when initForm closes the dialog for an
        // empty list, the name is left as it was.
        setCurrentPassName(QString());
        closeDialog();
    });
}

void frmPassDelete::closeDialog() {
    closeAsChild(this);
}
