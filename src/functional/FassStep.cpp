#include "functional/FassStep.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Help.h"
#include "shared/LeavingStep.h"
#include "shared/MainWindowLink.h"
#include "shared/SubsetStatus.h"

#include <QCloseEvent>
#include <QPushButton>

FassStep::FassStep(FassStepId step) : step_(step) {
    setObjectName(fassRouteStep(step).dialogName);
    setWindowTitle(kFunctionalStepCaption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void FassStep::beginStep(const QString& architectureSubsetID, OpenMode newMode) {
    mode_ = newMode;
    closing_ = false;
    fassId_ = architectureSubsetID;
    statusAtOpen_ = architectureSubsetStatus(currentDb(), fassId_);
}

void FassStep::showStep() {
    showAsChild(this);
}

bool FassStep::saveStep() {
    try {
        if (architectureSubsetStatus(currentDb(), fassId_) < 0) {
            ui::messageBox(kFassGoneText, ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
            return false;
        }
        db::Transaction tx(currentDb());
        save();
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        ui::messageBox(kSaveFailedText + QStringLiteral("\r\n") + e.message(), ui::Buttons::Ok,
                       QStringLiteral(" Hiba "), ui::Icon::Critical);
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

void FassStep::openNextStep() {
    const FassStepOpening next = nextFassStep(step_, mode_);
    mode_ = next.mode;
    openFassStep(next.step, fassId_, next.mode);
}

void FassStep::showStepHelp() {
    showHelp(fassRouteStep(step_).helpTopic);
}

void FassStep::connectHelpButton(QPushButton* button) {
    connect(button, &QPushButton::clicked, this, ui::guarded(this, &FassStep::showStepHelp));
}

void FassStep::raiseStatus(qint16 known) {
    raiseArchitectureSubsetStatus(currentDb(), fassId_, known, fassRouteStep(step_).raises);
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
