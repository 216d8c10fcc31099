#pragma once

#include <QString>
#include <Qt>

// The clipboard of an allocation step: one name (a sub-system's or a module's) that Ctrl+C and
// Ctrl+X take from a grid row and Ctrl+V pastes into other rows, in any grid of the step. It is
// apart from the system clipboard, which the steps leave alone. A copy also shows the name in
// status-bar panel 3 beside the clipboard icon; a cut leaves the panel as it was. Each step window
// empties it, and the panel, when it loads and when it closes. A failure to reach the panel (no
// main window) is passed over.
class AllocationClipboard {
public:
    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

    // Ctrl+C: takes the cell's text (the marker "not allocated" too) and shows it in panel 3.
    void copy(const QString& cell);
    // Ctrl+X: takes the cell's text; panel 3 keeps what it showed.
    void cut(const QString& cell);
    // The window loads or closes: the clipboard and panel 3 become empty.
    void clear();

private:
    QString text_;
};

// The status-bar panel that shows the allocation clipboard.
inline constexpr int kClipboardPanel = 3;

// What a key released in an allocation grid asks for. Copy, paste and cut need Ctrl alone (no
// Shift, no Alt); Delete and Enter act with any modifiers. Every other key asks for nothing.
enum class AllocationKey { None, Copy, Paste, Cut, Clear, Edit };
AllocationKey allocationKey(int key, Qt::KeyboardModifiers modifiers);
