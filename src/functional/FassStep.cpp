/*
 * Takes a step dialog from its opening to the hand-over: beginStep notes mode and status,
 * finishStep saves, closes and opens the successor. step_ selects the route entry that supplies
 * the dialog's name, help page and status to raise.
 */
#include "functional/FassStep.h"

#include "platform/ui/HandlerGuard.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Help.h"
#include "shared/LeavingStep.h"
#include "shared/SubsetStatus.h"

#include <QPushButton>

FassStep::FassStep(FassStepId step)
    : KeyedStep(fassRouteStep(step).dialogName, kFunctionalStepCaption), step_(step) {}

void FassStep::beginStep(const QString& architectureSubsetID, OpenMode newMode) {
    mode_ = newMode;
    beginOpening(architectureSubsetID, architectureSubsetStatus(currentDb(), architectureSubsetID));
}

bool FassStep::saveStep() {
    return writeStep(
        [this] {
            // The choices go first: when save() throws, raiseStatus is not reached.
            save();
            raiseStatus();
        },
        kSaveFailedText);
}

void FassStep::finishStep() {
    // After a failed save neither closeStep nor the next step runs.
    if (!saveStep())
        return;
    closeStep();
    openNextStep();
}

void FassStep::forgetCurrentName() {
    setCurrentFassName(QString());
}

bool FassStep::subsetGone(db::Database& database) const {
    // A missing row reads as -1, while an existing sub-set has a status of at least 1.
    return architectureSubsetStatus(database, fassId()) < 0;
}

QString FassStep::goneText() const {
    return kFassGoneText;
}

void FassStep::openNextStep() {
    // Worked out from the old mode before mode_ is replaced: user needs opened with Complete leave
    // Modify in mode_ and hand Modify on.
    const FassStepOpening next = nextFassStep(step_, mode_);
    mode_ = next.mode;
    openFassStep(next.step, fassId(), next.mode);
}

void FassStep::showStepHelp() {
    showHelp(fassRouteStep(step_).helpTopic);
}

void FassStep::connectHelpButton(QPushButton* button) {
    connect(button, &QPushButton::clicked, this, ui::guarded(this, &FassStep::showStepHelp));
}

void FassStep::raiseStatus() {
    const FassRouteStep& entry = fassRouteStep(step_);
    db::Database& database = currentDb();
    const qint16 known =
        entry.raisesOverStoredStatus ? architectureSubsetStatus(database, fassId()) : statusAtOpen();
    raiseArchitectureSubsetStatus(database, fassId(), known, entry.raises);
}

void FassStep::closedOtherwise() {
    // A save that fails has said so; the sub-set then stays current, as after "no".
    if (askSaveWork() && saveStep())
        setCurrentFassName(QString());
}
