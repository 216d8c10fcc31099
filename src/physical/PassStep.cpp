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

PassStepWindow::PassStepWindow(const QString& objectName, const QString& caption) {
    setObjectName(objectName);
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

void PassStepWindow::raiseStatus(PhysicalSystemStatus target) {
    status_ = raisePassStatus(currentDb(), passId_, status_, target);
}

bool PassStepWindow::writeStep(const std::function<void()>& write) {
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
        showError(kPassWriteFailedText + QStringLiteral("\r\n") + e.message());
        return false;
    }
}

void PassStepWindow::closeEvent(QCloseEvent* event) {
    ui::guard([this] { stepClosing(); });
    event->accept();
}
