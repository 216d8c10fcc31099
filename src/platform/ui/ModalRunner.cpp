#include "platform/ui/ModalRunner.h"

#include <QApplication>

namespace ui {

namespace {
ModalResponder& responder() {
    static ModalResponder r;
    return r;
}
} // namespace

ModalDialog::ModalDialog(QWidget* parent) : QDialog(parent) {
    // A window of its own, not a child window of the main window.
    setWindowModality(Qt::ApplicationModal);
}

void setModalResponder(ModalResponder r) { responder() = std::move(r); }

bool runModal(ModalDialog& dialog) {
    dialog.setResult(QDialog::Rejected);
    dialog.opening();
    if (responder()) {
        dialog.show();
        const bool accepted = responder()(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
