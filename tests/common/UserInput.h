#pragma once

#include <QString>
#include <Qt>

class QPoint;
class QWidget;
namespace ui {
class Grid;
}

// Input as the window system delivers it. Keys go through the window to the widget that holds
// the keyboard focus (for an editable combo box that is the combo, not its line edit), a press
// and a release as two events with the modifiers held across them; clicks go through the window
// at a place in the viewport as it is scrolled now, so the widget under the pointer takes the
// focus first, as it does under a person's hand.
namespace input {

// Makes the widget's window the active one and gives the widget the focus, as a click or Tab
// would; returns the widget that holds the focus then. A test failure when the window cannot be
// made active.
QWidget* focus(QWidget* widget);
// The widget that holds the keyboard focus of the active window (nullptr when none).
QWidget* focused();

// A key pressed, released, or both (click), at the focused widget of the active window.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The text typed key by key (Latin-1 letters, digits and blanks).
void type(const QString& text);
// One auto-repeat of a key held down: a release and a press, both marked as repeats.
void autoRepeat(int key);

// Makes the widget's window the active one without moving the focus, as the window manager does
// with a window that comes up. A test failure when it cannot be made active.
void activate(QWidget* widget);

// The left button pressed at from, the pointer moved with it held to to, and released there, all
// through the window.
void drag(QWidget* widget, const QPoint& from, const QPoint& to);

// The left button pressed and released (two events), or a double click, at pos of the widget;
// its window is made the active one first, as a click on it does.
void clickAt(QWidget* widget, const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickAt(QWidget* widget, const QPoint& pos);
// A click at the middle of the widget (a button, a check box) through its window, as a person
// clicks it. A test failure, and no click, when it is hidden, disabled, or another widget lies over
// its middle.
void clickOn(QWidget* widget);

// Turns the mouse wheel over the widget by this many notches (negative: towards the user, which
// scrolls down), as the wheel does, without moving the focus.
void wheel(QWidget* widget, int notches);

// A click or double click on the grid's cell where it stands in the viewport now. The cell must
// be in sight: scroll first (wheel) when it is not. A test failure when it is out of sight.
void clickCell(ui::Grid& grid, int row, int col);
void doubleClickCell(ui::Grid& grid, int row, int col);

} // namespace input
