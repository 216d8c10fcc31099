#include "shared/CurrentSubset.h"

#include "shared/MainWindowLink.h"
#include "shared/RunState.h"

void setCurrentFassName(const QString& name) {
    runState().currentFassName = name;
    MainWindowLink* main = mainWindow();
    if (!main)
        return;
    if (name.isEmpty()) {
        main->setStatusPanelText(2, QString());
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), true);
    } else {
        main->setStatusPanelText(2, QStringLiteral("Current Sub-set Functional Viewpoint: \"%1\" ").arg(name));
    }
}

void setCurrentPassName(const QString& name) {
    runState().currentPassName = name;
    MainWindowLink* main = mainWindow();
    if (!main)
        return;
    if (name.isEmpty()) {
        main->setStatusPanelText(2, QString());
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), true);
    } else {
        main->setStatusPanelText(2, QStringLiteral("Current Phys. Spec. Sys.: \"%1\" ").arg(name));
    }
}

void resetCurrentFass() {
    runState().currentFassId.clear();
    runState().currentFassName.clear();
    refreshStatusBar();
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), false);
}

void resetCurrentPass() {
    runState().currentPassId = -1;
    runState().currentPassName.clear();
    refreshStatusBar();
}

void refreshStatusBar() {
    MainWindowLink* main = mainWindow();
    if (main && main->isMenuItemChecked(QStringLiteral("menuVis"))) {
        main->setStatusBarVisible(false);
        main->setStatusBarVisible(true);
    }
}
