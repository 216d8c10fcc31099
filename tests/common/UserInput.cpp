/*
 * Plays keyboard and mouse input for widget tests. Key functions look up the focused widget and
 * send to its window; click and drag functions check that each place can be reached, activate the
 * window, translate the place into window coordinates and send the event there. The wheel is the
 * exception and goes straight to the widget. Failures are reported through QTest::qFail, which
 * does not stop the running function, so helpers return null or false and their callers must test
 * for it.
 */
#include "UserInput.h"

#include "platform/ui/Grid.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <initializer_list>

namespace input {

namespace {

QWindow* windowOf(QWidget* widget) {
    // windowHandle() is null until the top-level widget has a native window, which it gets when
    // first shown.
    QWindow* window = widget->window()->windowHandle();
    if (!window)
        QTest::qFail("the widget is not shown in a window", __FILE__, __LINE__);
    return window;
}

// Goes by way of global coordinates, so nesting depth does not matter: in a widget whose corner
// lies at 30,40 in the window, the place 5,5 becomes 35,45.
QPoint inWindow(QWidget* widget, QWindow* window, const QPoint& pos) {
    return window->mapFromGlobal(widget->mapToGlobal(pos));
}

// The key event goes to the active window, which hands it to its focus widget.
QWindow* keyWindow() {
    QWidget* target = focused();
    if (!target) {
        QTest::qFail("no widget holds the keyboard focus", __FILE__, __LINE__);
        return nullptr;
    }
    return windowOf(target);
}

// The place must be inside the widget and not under another widget: the window hands a click there
// to the widget or one of its children.
bool reachable(QWidget* widget, const QPoint& pos) {
    const QString name = QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
    if (!widget->rect().contains(pos)) {
        QTest::qFail(qPrintable(QStringLiteral("%1,%2 is outside %3").arg(pos.x()).arg(pos.y()).arg(name)), __FILE__,
                     __LINE__);
        return false;
    }
    QWidget* window = widget->window();
    QWidget* under = window->childAt(widget->mapTo(window, pos));
    // childAt() gives null where no child lies, which means the top-level widget itself is hit.
    if (!under)
        under = window;
    // A descendant under the place is accepted, such as the line edit inside an editable combo
    // box; a sibling or an overlay is refused.
    if (under != widget && !widget->isAncestorOf(under)) {
        QTest::qFail(qPrintable(QStringLiteral("%1 is not what lies at %2,%3 but %4 (%5)")
                                    .arg(name)
                                    .arg(pos.x())
                                    .arg(pos.y())
                                    .arg(under->objectName(), QString::fromLatin1(under->metaObject()->className()))),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

QPoint cellPlace(ui::Grid& grid, int row, int col) {
    const QRect cell = grid.cellRect(row, col);
    // The centre decides, so a cell partly scrolled away still counts as in sight. When the centre
    // is outside, reachable() refuses it again later and no click is sent.
    if (!grid.viewport()->rect().contains(cell.center()))
        QTest::qFail(qPrintable(QStringLiteral("cell %1/%2 is out of sight").arg(row).arg(col)), __FILE__,
                     __LINE__);
    return cell.center();
}

} // namespace

// A click on a window that is not the active one makes it active first, as the window manager does.
void activate(QWidget* widget) {
    QWidget* window = widget->window();
    if (window->isActiveWindow())
        return;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
}

QWidget* focus(QWidget* widget) {
    QWidget* window = widget->window();
    window->activateWindow();
    // The window must be active before setFocus(), because in an inactive window Qt merely
    // remembers the widget and gives it the focus on activation.
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
    widget->setFocus(Qt::OtherFocusReason);
    // The result can differ from the widget passed in, for example when that widget has a focus
    // proxy, so callers can compare the two.
    return focused();
}

QWidget* focused() { return QApplication::focusWidget(); }

void press(int key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* window = keyWindow())
        QTest::keyPress(window, Qt::Key(key), modifiers);
}

// Looks the focus up afresh, so if the press moved the focus to another window, the release goes
// there.
void release(int key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* window = keyWindow())
        QTest::keyRelease(window, Qt::Key(key), modifiers);
}

void click(int key, Qt::KeyboardModifiers modifiers) {
    if (QWindow* window = keyWindow())
        QTest::keyClick(window, Qt::Key(key), modifiers);
}

void type(const QString& text) {
    // The window is looked up once for the whole text; a key that opens another window does not
    // redirect the characters after it.
    if (QWindow* window = keyWindow())
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
}

void autoRepeat(int key) {
    if (QWindow* window = keyWindow()) {
        // Release precedes press, so the key still counts as held afterwards. Call press() before
        // the first repeat and release() after the last. The events carry no text, which suits
        // keys such as the arrows rather than letters.
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    }
}

namespace {
// The widget's window, made the active one, when every place is in reach there; nullptr (after a
// test failure for a place out of reach) when not.
QWindow* windowToPoint(QWidget* widget, std::initializer_list<QPoint> places) {
    QWindow* window = windowOf(widget);
    if (!window)
        return nullptr;
    // All places are checked before anything is sent, so a drag with an unreachable end does not
    // leave the button pressed.
    for (const QPoint& place : places)
        if (!reachable(widget, place))
            return nullptr;
    activate(widget);
    return window;
}
} // namespace

void clickAt(QWidget* widget, const QPoint& pos, Qt::KeyboardModifiers modifiers) {
    QWindow* window = windowToPoint(widget, {pos});
    if (!window)
        return;
    // Computed once, before the press, so both events hit the same window point even if the press
    // scrolls, moves or deletes the widget.
    const QPoint at = inWindow(widget, window, pos);
    QTest::mousePress(window, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, at);
}

void drag(QWidget* widget, const QPoint& from, const QPoint& to) {
    QWindow* window = windowToPoint(widget, {from, to});
    if (!window)
        return;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(widget, window, from));
    QTest::mouseMove(window, inWindow(widget, window, to));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(widget, window, to));
}

void clickOn(QWidget* widget) {
    const QString name = widget ? widget->objectName() : QString();
    // The null test has to come first because the later branches use the widget. Visibility and
    // enabled state include the ancestors, so a button in a disabled group is refused too. An
    // empty text means the click may go ahead.
    const QString refusal = !widget                ? QStringLiteral("no widget to click")
                            : !widget->isVisible() ? QStringLiteral("%1 is hidden").arg(name)
                            : !widget->isEnabled() ? QStringLiteral("%1 is disabled").arg(name)
                                                   : QString();
    if (!refusal.isEmpty()) {
        QTest::qFail(qPrintable(refusal), __FILE__, __LINE__);
        return;
    }
    // For a widget of 80 by 24 pixels the middle is 39,11, as QRect rounds down from its last
    // pixel 79,23.
    clickAt(widget, widget->rect().center());
}

void doubleClickAt(QWidget* widget, const QPoint& pos) {
    QWindow* window = windowToPoint(widget, {pos});
    if (!window)
        return;
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(widget, window, pos));
}

void wheel(QWidget* widget, int notches) {
    const QPoint pos = widget->rect().center();
    // One notch is 120 units of angle delta, so -2 notches give -240. The pixel delta stays empty,
    // leaving the angle as the amount to scroll by.
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered synchronously, so the widget has handled the turn on return; neither reach nor
    // window activation is checked here.
    QApplication::sendEvent(widget, &event);
}

// The click goes to the viewport, not the grid, because the cell rectangle is given in viewport
// coordinates.
void clickCell(ui::Grid& grid, int row, int col) { clickAt(grid.viewport(), cellPlace(grid, row, col)); }

void doubleClickCell(ui::Grid& grid, int row, int col) {
    doubleClickAt(grid.viewport(), cellPlace(grid, row, col));
}

} // namespace input
