/*
 * Keeps one text for an allocation step and sorts key strokes into actions. Neither half calls the
 * other: the caller asks allocationKey() what a key means, then calls copy(), cut() or clear(), or
 * reads the text to paste.
 */
#include "physical/AllocationClipboard.h"

#include "shared/MainWindowLink.h"

namespace {
void showInPanel(const QString& text) {
    if (MainWindowLink* main = mainWindow())
        main->setStatusPanelText(kClipboardPanel, text);
}
} // namespace

void AllocationClipboard::copy(const QString& cell) {
    text_ = cell;
    showInPanel(text_);
}

// After copying "A" and cutting "B", a paste gives "B" while the panel still reads "A".
void AllocationClipboard::cut(const QString& cell) {
    text_ = cell;
}

void AllocationClipboard::clear() {
    text_.clear();
    showInPanel(text_);
}

AllocationKey allocationKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad modifier says only where the key sits; it is no modifier the user holds.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Compared as a whole, not as a bit test: Ctrl+Shift+C gives None.
    const bool ctrlAlone = held == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_C:
        return ctrlAlone ? AllocationKey::Copy : AllocationKey::None;
    case Qt::Key_V:
        return ctrlAlone ? AllocationKey::Paste : AllocationKey::None;
    case Qt::Key_X:
        return ctrlAlone ? AllocationKey::Cut : AllocationKey::None;
    case Qt::Key_Delete:
        return AllocationKey::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AllocationKey::Edit;
    default:
        return AllocationKey::None;
    }
}
