/*
 * Offers the stored physical sub-sets by name and opens the chosen one at its sub-system step. The
 * mode given to initForm picks the names and is kept for reading the list again. OK looks the
 * chosen name up anew through passToOpen, and the shared state changes just when a usable key
 * comes back. The two free functions that fill the list and show a description take the controls
 * as arguments, so they depend on no particular dialog.
 */
#include "physical/frmPassOpen.h"

#include "physical/PassRoute.h"
#include "physical/frmPassOpenData.h"
#include "platform/ui/ChoiceLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <exception>

int listPassNames(QComboBox& cmbSource, QPlainTextEdit& txtDescr, const QStringList& names) {
    {
        // Emptying and filling the list would otherwise run the change handler, with a database
        // look-up for an entry that is about to be replaced.
        const QSignalBlocker blocker(cmbSource);
        cmbSource.clear();
        txtDescr.clear();
        cmbSource.addItems(names);
        if (cmbSource.count() > 0)
            cmbSource.setCurrentIndex(0);
    }
    if (cmbSource.count() > 0)
        showPassDescription(cmbSource, txtDescr);
    return cmbSource.count();
}

void showPassDescription(const QComboBox& cmbSource, QPlainTextEdit& txtDescr) {
    const QString name = cmbSource.currentText();
    QString text;
    // A look-up that fails shows an empty box and is not reported, as every description box of
    // the physical sub-set does: never the description of the entry chosen before.
    try {
        if (!name.isEmpty())
            text = passDescription(currentDb(), name);
    } catch (const std::exception&) {
        text.clear();
    }
    txtDescr.setPlainText(text);
}

frmPassOpen::frmPassOpen() {
    setObjectName(QStringLiteral("frmPassOpen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kPassOpenCaption);

    const ui::ChoiceControls c =
        ui::buildChoiceControls(this, QStringLiteral("&OK"), {.readOnly = true, .scrollBarAlwaysOn = true});
    cmbSource = c.cmbSource;
    txtDescr = c.txtDescr;
    btnOk = c.btnOk;
    btnExit = c.btnExit;

    // Tab reaches the exit button before OK, the reverse of the other dialogs' order; initForm
    // still puts the first focus on OK.
    setTabOrder(cmbSource, txtDescr);
    setTabOrder(txtDescr, btnExit);
    setTabOrder(btnExit, btnOk);

    // A change of the current name, by the user or by code, shows that sub-set's description.
    connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmPassOpen::cmbSourceClick);
    connect(btnOk, &QPushButton::clicked, this, &frmPassOpen::btnOkClick);
    connect(btnExit, &QPushButton::clicked, this, &frmPassOpen::btnExitClick);
}

void frmPassOpen::initForm(OpenMode mode) {
    // Stored before fillList, which reads it now and again when a chosen sub-set turns out to be
    // deleted.
    mode_ = mode;
    if (fillList() == 0) {
        closeDialog();
        return;
    }
    showAsChild(this);
    positionForm(this, 900, 1300);
    btnOk->setFocus();
}

int frmPassOpen::fillList() {
    // The empty case is reported here, so both callers just have to close the dialog on 0.
    const int listed = listPassNames(*cmbSource, *txtDescr, passNamesForOpening(currentDb(), mode_));
    if (listed == 0)
        ui::messageBox(kPassOpenNothingText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
    return listed;
}

void frmPassOpen::cmbSourceClick() {
    ui::guard([this] { showPassDescription(*cmbSource, *txtDescr); });
}

void frmPassOpen::btnOkClick() {
    ui::guard([this] { openChosen(); });
}

void frmPassOpen::openChosen() {
    // A copy of the text, because it is still needed after the list has been filled again.
    const QString name = cmbSource->currentText();
    if (name.isEmpty())
        return;
    // Nothing changes until the sub-set is known to be there and its key usable.
    const PassToOpen chosen = passToOpen(currentDb(), name);
    switch (chosen.outcome) {
    case PassOpening::Gone:
        ui::messageBox(kPassOpenNameStart + name + kPassOpenGoneEnd, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
        // The vanished name drops out of the new list; the dialog stays open as long as another
        // one is left.
        if (fillList() == 0)
            closeDialog();
        return;
    case PassOpening::KeyUnusable:
        ui::messageBox(kPassOpenNameStart + name + kPassOpenKeyMiddle + chosen.storedKey + kPassOpenKeyEnd,
                       ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
        // The dialog stays open with its list unchanged, so that another sub-set can be chosen.
        return;
    case PassOpening::Found:
        break;
    }

    // The main window may be absent, in which case there is no menu item to disable.
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
    // The status bar's second panel keeps the text it had.
    setCurrentPassKeepingPanel(chosen.key, name);
    // Closed before the step opens; the call after it needs the local key alone.
    closeDialog();
    openPassStep(PassStep::SubSystems, chosen.key);
}

void frmPassOpen::btnExitClick() {
    ui::guard([this] {
        setCurrentPassName(QString());
        closeDialog();
    });
}

void frmPassOpen::closeDialog() {
    closeAsChild(this);
}
