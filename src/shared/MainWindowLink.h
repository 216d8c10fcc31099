#pragma once

#include <QString>

class QWidget;

// What the subsystems may do to the main window: write its status-bar panels, switch its menu
// items and host their dialogs as child windows. The main window implements it; tests fake it.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // Panels are numbered from 1.
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    virtual QString statusPanelText(int panel) const = 0;
    virtual bool isStatusBarVisible() const = 0;
    virtual void setStatusBarVisible(bool visible) = 0;

    // Menu items by their object name ("menuDbLocat", "menuToolsFunctSR", "menuVis", ...).
    virtual void setMenuItemEnabled(const QString& name, bool enabled) = 0;
    virtual bool isMenuItemEnabled(const QString& name) const = 0;
    virtual bool isMenuItemChecked(const QString& name) const = 0;

    // Shows a dialog as a child window inside the main window (made a child on first show).
    virtual void showChild(QWidget* dialog) = 0;
    // Places a child window, in pixels from the top-left corner of the client area.
    virtual void moveChild(QWidget* dialog, int left, int top) = 0;
    // Closes a child window: its close handling runs as for the close box.
    virtual void closeChild(QWidget* dialog) = 0;
    // The main window itself, as parent of separate windows.
    virtual QWidget* widget() = 0;
};

// The one main window of the program; nullptr until it exists.
MainWindowLink* mainWindow();
void setMainWindow(MainWindowLink* link);

// Shows a dialog as a child window of the main window; while there is none, as a window of its own.
void showAsChild(QWidget* dialog);
// Closes a dialog through the main window, so that its close handling runs as for the close box;
// while there is no main window, closes it directly.
void closeAsChild(QWidget* dialog);
