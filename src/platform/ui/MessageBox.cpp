/*
 * Shows a modal QMessageBox described by the program's own enums. Before any widget is made,
 * messageBox() looks at the process-wide responder; when one is set, its answer is returned and no
 * window appears. Both setters write that one slot, so the later call wins whichever form it used.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
// The static sits inside the function so that it exists from the first call on, even one made
// while other globals are still being initialised.
RequestResponder& responder() {
    static RequestResponder r;
    return r;
}

QMessageBox::StandardButton standardButton(Answer answer) {
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}
// The window a box is shown over: the active window, unless that window may delete itself (the
// splash closes itself after five seconds) and would take the open box with it. Then its own
// parent's window, or none.
QWidget* boxParent() {
    QWidget* window = QApplication::activeWindow();
    // A parent's window may carry the attribute too, so the climb goes on until a window without
    // it is found or the parents run out.
    while (window && window->testAttribute(Qt::WA_DeleteOnClose))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}
} // namespace

void setResponder(Responder r) {
    // An empty function has to be caught here: wrapped in the lambda below it would make the slot
    // look set, and messageBox() would call it and throw instead of showing a box.
    if (!r) {
        responder() = {};
        return;
    }
    responder() = [r = std::move(r)](const BoxRequest& request) {
        return r(request.text, request.title, request.buttons);
    };
}

void setRequestResponder(RequestResponder r) { responder() = std::move(r); }

Answer messageBox(const QString& text, Buttons buttons, const QString& title, Icon icon,
                  std::optional<Answer> defaultButton) {
    const QString shownTitle = title.isEmpty() ? kAppTitle : title;
    if (responder())
        return responder()({text, shownTitle, buttons, icon, defaultButton});

    QMessageBox box(boxParent());
    box.setWindowTitle(shownTitle);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    // Left to itself Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    // Has to follow setStandardButtons(), because box.button() finds only buttons the box already
    // has.
    if (defaultButton) {
        // A button the box does not carry is left alone: the platform's choice stands.
        if (QAbstractButton* button = box.button(standardButton(*defaultButton)))
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::Ok ? Answer::Ok : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
}

} // namespace ui
