#include "functional/FassStep.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/MainWindowLink.h"
#include "shared/RunState.h"
#include "shared/SubsetStatus.h"

#include <QCloseEvent>

FassStep::FassStep(const QString& objectName, const QString& caption) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void FassStep::beginStep(const QString& newMode) {
    mode = newMode;
    closing_ = false;
    fassId_ = runState().currentFassId;
    statusAtOpen_ = getArchitectureSubsetStatus(fassId_);
}

void FassStep::showStep() {
    showAsChild(this);
}

bool FassStep::saveStep() {
    try {
        if (getArchitectureSubsetStatus(fassId_) < 0) {
            ui::messageBox(kFassGoneText, ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
            return false;
        }
        db::Transaction tx(currentDb());
        save();
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        ui::messageBox(kSaveFailedText + QStringLiteral("\r\n") + e.message(), ui::Buttons::Ok, QStringLiteral(" Hiba "),
                       ui::Icon::Critical);
        return false;
    }
}

void FassStep::finishStep() {
    if (!saveStep())
        return;
    closing_ = true;
    closeAsChild(this);
    openNextStep();
}

void FassStep::exitStep() {
    closing_ = true;
    if (confirmExit()) {
        setCurrentFassName(QString());
        closeAsChild(this);
    } else {
        closing_ = false;
    }
}

void FassStep::raiseStatus(qint16 status, qint16 known) {
    if (known < status)
        currentDb().execute(QStringLiteral("update ArchitectureSubset set status = ? where architectureSubsetID = ?"),
                            {status, fassId_});
}

void FassStep::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        ui::guard([&] {
            // A save that fails has said so; the sub-set then stays current, as after "no".
            if (askSaveWork() && saveStep())
                setCurrentFassName(QString());
        });
    }
    event->accept();
}
