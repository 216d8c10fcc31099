/*
 * Runs the choice of an existing sub-set and hands over to the step that continues it. initForm
 * stores the mode, fills the list and shows the dialog only when there is something to choose; the
 * fill also builds the map from name to key that OK reads back. OK first makes the chosen sub-set
 * the current one, then works out the step from its status, and closes the dialog before the next
 * window opens. In Modify mode a sub-set already used by a physical one leads to the copying
 * dialog instead.
 */
#include "functional/frmFassOpen.h"

#include "functional/FassChoiceLayout.h"
#include "functional/FassRoute.h"
#include "functional/frmFassClonation.h"
#include "functional/frmFassOpenData.h"
#include "platform/ui/DialogRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/RunState.h"
#include "shared/SubsetStatus.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <exception>

frmFassOpen::frmFassOpen() {
    setObjectName(QStringLiteral("frmFassOpen"));
    setAttribute(Qt::WA_DeleteOnClose);

    const FassChoiceControls c =
        buildFassChoiceControls(this, QStringLiteral("&OK"), {.scrollBarAlwaysOn = true});
    cmbSource = c.cmbSource;
    txtDescr = c.txtDescr;
    btnOk = c.btnOk;
    btnExit = c.btnExit;

    setTabOrder(txtDescr, cmbSource);
    setTabOrder(cmbSource, btnExit);
    setTabOrder(btnExit, btnOk);

    // A change of the current name, by the user or by code, shows that sub-set's description.
    connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmFassOpen::cmbSourceClick);
    connect(btnOk, &QPushButton::clicked, this, &frmFassOpen::btnOkClick);
    connect(btnExit, &QPushButton::clicked, this, &frmFassOpen::btnExitClick);
}

void frmFassOpen::initForm(OpenMode mode) {
    // Stored before the list is filled, because fillList reads it for the query and for its
    // message.
    mode_ = mode;
    setWindowTitle(kFassOpenCaption + openModeText(mode));
    // At zero fillList has already told the user, so the dialog closes without having been shown.
    if (fillList() <= 0) {
        closeDialog();
        return;
    }
    showAsChild(this);
    positionForm(this, 900, 1300);
}

int frmFassOpen::fillList() {
    clearCollection(keys_);

    // A query that fails lists nothing; a name listed twice keeps the first key.
    QList<FassListItem> items;
    try {
        items = fassListForOpening(currentDb(), mode_);
    } catch (const std::exception&) {
    }
    QStringList names;
    for (const FassListItem& item : items) {
        // A second add under the same name throws; catching it item by item lets the remaining
        // sub-sets still be listed.
        try {
            keys_.add(item.id, item.name);
        } catch (const CollectionError&) {
        }
        names << item.name;
    }

    const int listed = listFassNames(*cmbSource, *txtDescr, names);
    if (listed == 0)
        ui::messageBox(kFassOpenNothingText + openModeText(mode_) + u' ', ui::Buttons::Ok,
                       QStringLiteral(" Figyelem "));
    return listed;
}

void frmFassOpen::cmbSourceClick() {
    ui::guard([this] { showFassDescription(cmbSource->currentText(), txtDescr); });
}

void frmFassOpen::btnOkClick() {
    ui::guard([this] {
        // A failure on the way (a look-up, a step that cannot open) ends the opening silently and
        // leaves what was done so far.
        try {
            openSelected();
        } catch (const std::exception&) {
        }
    });
}

void frmFassOpen::openSelected() {
    // With no current entry the index is -1 and the name stays empty, so OK returns before the
    // current sub-set is touched.
    const int index = cmbSource->currentIndex();
    const QString name = index >= 0 ? cmbSource->itemText(index) : QString();
    if (name.isEmpty())
        return;

    const QString fassId = keys_.item(name);
    setCurrentFassId(fassId);
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), false);
    setCurrentFassName(name);
    // Worked out while the dialog is still open: an exception here ends the opening with the list
    // still on screen.
    const FassStepOpening opening = fassStepForOpening(mode_, architectureSubsetStatus(currentDb(), fassId));

    if (mode_ == OpenMode::Modify) {
        const QString id = getArchitectureSubsetIDByName(name);
        if (isUsedByPhysicalSystem(id)) {
            if (ui::messageBox(kFassOpenCopyOffer, ui::Buttons::YesNo) != ui::Answer::Yes)
                return; // the dialog stays open; the sub-set stays current
            // The dialog deletes itself on close, so what follows uses the local id and no member.
            // The return below keeps the sub-set's own step from opening beside the copying
            // dialog.
            closeDialog();
            ui::dialog<frmFassClonation>().initForm(id);
            if (MainWindowLink* main = mainWindow())
                main->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), true);
            return;
        }
    }
    closeDialog();
    // Lets pending events, such as repainting what the dialog covered, run before the step opens.
    QCoreApplication::processEvents();
    openFassStep(opening.step, fassId, opening.mode);
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), true);
}

void frmFassOpen::btnExitClick() {
    ui::guard([this] {
        setCurrentFassName(QString());
        closeDialog();
    });
}

void frmFassOpen::closeDialog() {
    closeAsChild(this);
}
