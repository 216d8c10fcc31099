/*
 * Runs the life of a step window: opening, guarded writes and closing. closing_ links the closing
 * paths: closeStep and exitStep set it first, so closeEvent can tell their close from one that
 * came from elsewhere. The wing's overrides supply the checks and texts.
 */
#include "shared/SubsetStep.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/DatabaseSession.h"
#include "shared/LeavingStep.h"
#include "shared/MainWindowLink.h"

#include <QCloseEvent>

namespace {

void showError(const QString& text) {
    ui::messageBox(text, ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
}

} // namespace

SubsetStep::SubsetStep(const QString& objectName, const QString& caption) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // Qt deletes the step after an accepted close, so it must be created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
}

void SubsetStep::beginOpening(qint16 status) {
    status_ = status;
    closing_ = false;
}

void SubsetStep::showStep() {
    showAsChild(this);
}

void SubsetStep::closeStep() {
    closing_ = true;
    closeAsChild(this);
}

bool SubsetStep::confirmLeaving() {
    return confirmExit();
}

void SubsetStep::exitStep() {
    // Closing while the question stands is not a close of its own.
    closing_ = true;
    if (!confirmLeaving()) {
        closing_ = false;
        return;
    }
    forgetCurrentName();
    closeStep();
}

void SubsetStep::showGone() {
    showError(goneText());
}

bool SubsetStep::writeStep(const std::function<void()>& write, const QString& failedText) {
    try {
        db::Database& database = currentDb();
        db::Transaction transaction(database);
        if (subsetGone(database)) {
            showGone();
            return false;
        }
        // A write stops the commit by throwing; one that merely returns early is still committed.
        write();
        transaction.commit();
        return true;
    } catch (const db::DbError& e) {
        // The transaction has already left its scope here, so the box does not hold it open.
        showError(failedText + QStringLiteral("\r\n") + e.message());
        return false;
    }
}

void SubsetStep::closeEvent(QCloseEvent* event) {
    const bool otherwise = !closing_;
    // Set before the hooks run, so that a second close event during them does not call
    // closedOtherwise again.
    closing_ = true;
    ui::guard([&] {
        if (otherwise)
            closedOtherwise();
        stepClosing();
    });
    event->accept();
}
