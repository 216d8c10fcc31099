/*
 * Lets the user pick a sub-set by name, asks for confirmation with the affected physical sub-sets
 * listed, and has deleteArchitectureSubset remove them together. initForm comes first and shows
 * the dialog only when there is something to pick. After a deletion the shared current key and
 * name are reset, and the combo box is mended in place instead of being read again. From then on
 * the handlers keep the description and the OK button in step with what the list still holds.
 */
#include "functional/frmFassDelete.h"

#include "functional/FassChoiceLayout.h"
#include "functional/frmFassDeleteData.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <exception>

frmFassDelete::frmFassDelete() {
    setObjectName(QStringLiteral("frmFassDelete"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Funkcionális szerkezet: Törlés"));

    const FassChoiceControls c = buildFassChoiceControls(this, QStringLiteral("&Törlés"), {});
    cmbSource = c.cmbSource;
    txtDescr = c.txtDescr;
    btnOk = c.btnOk;
    btnExit = c.btnExit;

    connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmFassDelete::cmbSourceClick);
    connect(btnOk, &QPushButton::clicked, this, &frmFassDelete::btnOkClick);
    connect(btnExit, &QPushButton::clicked, this, &frmFassDelete::btnExitClick);
}

void frmFassDelete::initForm() {
    // With nothing to pick, the message takes the place of the dialog, which is closed without
    // being shown. A failed query hands on an empty list, so it is treated in the same way.
    if (fillList() < 1) {
        btnOk->setEnabled(false);
        ui::messageBox(kFassDeleteNothingText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
        closeDialog();
        return;
    }
    btnOk->setEnabled(true);
    cmbSource->setVisible(true);
    showAsChild(this);
    positionForm(this, 900, 1300);
}

int frmFassDelete::fillList() {
    // A query that fails lists nothing.
    QStringList names;
    try {
        names = fassNamesForDeletion(currentDb());
    } catch (const std::exception&) {
    }
    return listFassNames(*cmbSource, *txtDescr, names);
}

void frmFassDelete::cmbSourceClick() {
    ui::guard([this] { showFassDescription(cmbSource->currentText(), txtDescr); });
}

void frmFassDelete::btnOkClick() {
    ui::guard([this] {
        // The list holds names only, so the key is looked up afresh at each press and not
        // remembered from when the list was filled.
        const QString name = cmbSource->currentText();
        const QString key = getArchitectureSubsetIDByName(name);

        // No key (an empty name, or a sub-set deleted meanwhile): the question ends with "?" and
        // nothing is deleted.
        int count = 0;
        // This list serves twice: its names go into the question and its keys into the deletion,
        // so both speak of the same physical sub-sets.
        QList<PhysicalSystemEntry> physicals;
        if (!key.isEmpty()) {
            count = countPhysicalSystemsOf(currentDb(), key);
            if (count >= 1)
                physicals = physicalSystemsOf(currentDb(), key);
        }
        QStringList physicalNames;
        for (const PhysicalSystemEntry& p : physicals)
            physicalNames << p.name;

        if (ui::messageBox(fassDeletionQuestion(name, count, physicalNames), ui::Buttons::YesNo,
                           kFassDeleteTitle) != ui::Answer::Yes)
            return;
        if (key.isEmpty())
            return;

        // A failed deletion returns before the shared state and the list are changed, so the name
        // stays available for another try.
        try {
            deleteArchitectureSubset(currentDb(), key, physicals);
        } catch (const db::DbError& e) {
            ui::messageBox(kFassDeleteFailedText + QStringLiteral("\r\n") + e.message(), ui::Buttons::Ok,
                           QStringLiteral(" Hiba "), ui::Icon::Critical);
            return;
        }
        // Both shared values are reset after any successful deletion, without comparing the
        // deleted key with the current one.
        setCurrentFassId(kDeletedFassId);
        setCurrentFassName(QString());

        // The name goes from the list; the one now standing in its place becomes current.
        const int index = cmbSource->currentIndex();
        {
            // The combo box also signals changes made by code. Blocking it keeps cmbSourceClick
            // from running on the states between removing the name and setting the new index.
            const QSignalBlocker blocker(cmbSource);
            cmbSource->removeItem(index);
            // With three names, removing index 1 leaves two, and index 1 is now the former third.
            // Removing index 2, the last, fails the test 2 < 2 and gives -1, which selects
            // nothing.
            cmbSource->setCurrentIndex(index < cmbSource->count() ? index : -1);
        }
        // The signal was blocked, so the description is refreshed by hand, even when no name is
        // selected. Once the list is empty the dialog stays open, but OK is disabled.
        if (cmbSource->count() > 0) {
            cmbSourceClick();
        } else {
            btnOk->setEnabled(false);
            txtDescr->clear();
            cmbSource->setVisible(false);
        }
    });
}

void frmFassDelete::btnExitClick() {
    ui::guard([this] {
        setCurrentFassName(QString());
        closeDialog();
    });
}

void frmFassDelete::closeDialog() {
    closeAsChild(this);
}
