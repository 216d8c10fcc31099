#pragma once

#include "shared/MainWindowLink.h"

#include <QHash>
#include <QMainWindow>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;

// The window's place and size in twips, from the screen's size in twips: 85 % of the screen,
// 6 % from its left and top edges, each rounded half to even.
struct MainGeometry {
    int left, top, width, height;
};
MainGeometry mainWindowGeometry(int screenWidthTwips, int screenHeightTwips);

// What one resize notification does: the first only arms the scaling, the second records the size,
// every later one scales the controls by the change since the one before.
class ResizeTracker {
public:
    struct Ratios {
        float x, y;
    };
    // The ratios to scale by, or nothing for this notification.
    std::optional<Ratios> next(double widthTwips, double heightTwips);

private:
    bool resizeInitialised_ = false;
    qint32 lastFormWidth_ = 0;
    qint32 lastFormHeight_ = 0;
};

// The main window: a multiple-document window that hosts every work dialog, carries the menu bar
// and the status bar StatusBar1 with its three panels, runs the start-up and the quit.
class frmMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up as the program starts: configuration, database, size and place, then the
    // database-selection dialog when no database is open, and the splash window.
    void start();
    void initForm();
    void loadConfiguration();
    // The box shown when an unreadable configuration file was kept as copyPath before the default
    // entry replaced it.
    static QString keptConfigurationText(const QString& configPath, const QString& copyPath);
    void sizeMainWindow();

    // The quit command: asks, and on yes closes the dialogs, the database and the window.
    void menuQuitClick();
    void menuVisClick();

    // MainWindowLink
    void setStatusPanelText(int panel, const QString& text) override;
    QString statusPanelText(int panel) const override;
    bool isStatusBarVisible() const override;
    void setStatusBarVisible(bool visible) override;
    void setMenuItemEnabled(const QString& name, bool enabled) override;
    bool isMenuItemEnabled(const QString& name) const override;
    bool isMenuItemChecked(const QString& name) const override;
    void showChild(QWidget* dialog) override;
    void moveChild(QWidget* dialog, int left, int top) override;
    void closeChild(QWidget* dialog) override;
    QWidget* widget() override { return this; }

    QMdiArea* mdiArea() const { return mdi_; }
    QAction* menuItem(const QString& name) const { return items_.value(name); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusBar();
    void buildMenu();
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* parent, const QString& name, const QString& caption, void (frmMain::*handler)() = nullptr);
    QMdiSubWindow* subWindowOf(QWidget* dialog) const;
    void resizeControls(float ratioX, float ratioY);
    void closeChildWindows();

    // Menu commands.
    void menuNewFAClick();
    void menuOpenFAClick();
    void menuModifyFAClick();
    void menuDelFAClick();
    void menuNewPAClick();
    void menuOpenPACompleteClick();
    void menuOpenPAModifyClick();
    void menuDelPAClick();
    void menuDbLocatClick();
    void menuToolsExportClick();
    void mnuHelpClick();
    void menuAboutClick();
    void openReport(const QString& reportKind);
    void showDatabaseSelection();
    void showIntro(bool splash);
    void closeIntro();

    QMdiArea* mdi_ = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* panels_[3] = {};
    QHash<QString, QAction*> items_;
    ResizeTracker resize_;
};
