#pragma once

#include <QDialog>
#include <functional>

namespace ui {

// A dialog shown modally as a top-level window: the edit dialogs of the steps. The caller sets its
// fields, runs it with runModal() and reads the fields back.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent = nullptr);
    // Runs before every showing, outside any event handler: fill the lists, put the fields into
    // the controls. A failure here reaches the caller of runModal() and nothing is shown.
    virtual void opening() {}
};

// Shows the dialog modally and returns when it has closed: true when it was accepted (its OK),
// false for its cancel button or its close box. The dialog's opening() runs first.
//
// When a responder is installed (tests), the dialog is opened and shown without modality and
// without an event loop of its own, and the responder answers it in place of a person: it may fill
// the controls and press the dialog's buttons, and returns the result runModal() returns.
bool runModal(ModalDialog& dialog);

using ModalResponder = std::function<bool(ModalDialog& dialog)>;
void setModalResponder(ModalResponder responder);

} // namespace ui
