#include "physical/PassStep.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/MainWindowLink.h"

#include <QCloseEvent>

namespace {

void showError(const QString& text) {
    ui::messageBox(text, ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
}

} // namespace

PassStepWindow::PassStepWindow(PassStep step, const QString& caption) : step_(step) {
    setObjectName(passRouteStep(step).dialogName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool PassStepWindow::beginStep(qint16 passId) {
    passId_ = passId;
    const PassHeaderRead read = readPassHeader(currentDb(), passId);
    if (!read.found) {
        fassId_.clear();
        status_ = -1;
        showError(kPassGoneText);
        // An open window goes; a new one is never shown.
        if (isVisible())
            closeStep();
        else
            deleteLater();
        return false;
    }
    fassId_ = read.header.architectureSubsetID;
    status_ = read.header.status;
    return true;
}

void PassStepWindow::showStep() {
    showAsChild(this);
}

void PassStepWindow::closeStep() {
    closeAsChild(this);
}

bool PassStepWindow::confirmLeaving() {
    return confirmExit();
}

void PassStepWindow::exitStep() {
    if (!confirmLeaving())
        return;
    setCurrentPassName(QString());
    closeStep();
}

void PassStepWindow::raiseStatus(int listedModules) {
    status_ = raisePassStepStatus(currentDb(), passId_, step_, status_, listedModules);
}

void PassStepWindow::finishStep(const std::function<void()>& save, int listedModules) {
    const PassRouteStep& entry = passRouteStep(step_);
    const PassStepFinish finish = passStepFinish(step_, listedModules);
    // A step whose edits are written already and that raises nothing has nothing to write.
    const bool raises = finish.raises && !entry.raisesOnOpening;
    if ((save || raises) && !writeStep([&] {
            if (save)
                save();
            if (raises)
                raiseStatus(listedModules);
        }))
        return;
    const qint16 pass = passId_;
    if (!finish.next) {
        closeStep();
        return;
    }
    if (entry.opensNextFirst) {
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
            write();
            if (passRouteStep(step_).raisesOnOpening)
                raiseStatus();
        },
        failedText);
}

bool PassStepWindow::writeStep(const std::function<void()>& write, const QString& failedText) {
    try {
        db::Database& db = currentDb();
        db::Transaction transaction(db);
        if (!readPassHeader(db, passId_).found) {
            showError(kPassGoneText);
            return false;
        }
        write();
        transaction.commit();
        return true;
    } catch (const db::DbError& e) {
        showError(failedText + QStringLiteral("\r\n") + e.message());
        return false;
    }
}

void PassStepWindow::closeEvent(QCloseEvent* event) {
    ui::guard([this] { stepClosing(); });
    event->accept();
}
