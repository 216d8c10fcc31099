/*
 * Takes a step window of a physical sub-set from its opening to its finish, with the route
 * deciding what is written and which window follows. Opening reads the sub-set's row and keeps its
 * key, status and functional sub-set for the later calls. Finishing writes first and moves on only
 * when the write succeeded.
 */
#include "physical/PassStep.h"

#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"

PassStepWindow::PassStepWindow(PassStep step, const QString& caption)
    : KeyedStep(passRouteStep(step).dialogName, caption), step_(step) {}

bool PassStepWindow::beginStep(qint16 passId) {
    const PassHeaderRead read = readPassHeader(currentDb(), passId);
    if (!read.found) {
        // The key is taken over even without a row, and fassId_ is emptied, so no functional
        // sub-set of an earlier opening remains.
        beginOpening(passId, -1);
        fassId_.clear();
        showGone();
        // An open window goes; a new one is never shown.
        if (isVisible())
            closeStep();
        else
            deleteLater();
        return false;
    }
    beginOpening(passId, read.header.status);
    fassId_ = read.header.architectureSubsetID;
    return true;
}

void PassStepWindow::forgetCurrentName() {
    setCurrentPassName(QString());
}

bool PassStepWindow::subsetGone(db::Database& database) const {
    return !readPassHeader(database, passId()).found;
}

QString PassStepWindow::goneText() const {
    return kPassGoneText;
}

void PassStepWindow::raiseStatus(int listedModules) {
    // The returned status is kept, so a later raise in this window compares with it and not with
    // the one read at opening.
    keepStatus(raisePassStepStatus(currentDb(), passId(), step_, statusAtOpen(), listedModules));
}

void PassStepWindow::finishStep(const std::function<void()>& save, int listedModules) {
    const PassRouteStep& entry = passRouteStep(step_);
    const PassStepFinish finish = passStepFinish(step_, listedModules);
    // A step whose edits are written already and that raises nothing has nothing to write.
    const bool raises = finish.raises && !entry.raisesOnOpening;
    // With neither a save nor a status to raise, no transaction is started and the step goes
    // straight on.
    if ((save || raises) && !writeStep([&] {
            if (save)
                save();
            if (raises)
                raiseStatus(listedModules);
        }))
        return;
    // Copied while the window is still open, because the next step may be opened after this one
    // has closed.
    const qint16 pass = passId();
    if (!finish.next) {
        closeStep();
        return;
    }
    if (entry.opensNextFirst) {
        // Hidden first, so that this window does not stand beside the next one while that opens.
        hide();
        openPassStep(*finish.next, pass);
        closeStep();
    } else {
        closeStep();
        openPassStep(*finish.next, pass);
    }
}

bool PassStepWindow::writeOpening(const std::function<void()>& write, const QString& failedText) {
    return writeStep(
        [&] {
            // If this throws, the raise below is not reached.
            write();
            if (passRouteStep(step_).raisesOnOpening)
                raiseStatus();
        },
        failedText);
}
