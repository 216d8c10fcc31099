/*
 * Keeps the current functional and physical sub-set in the run state and shows the name on the
 * main window. The key setters touch only the run state. The name setters also pass the name to
 * showCurrentName, which writes status-bar panel 2; both kinds share that panel, so the name set
 * last is the one on show. The resets write the run state directly and then refresh the status
 * bar.
 */
#include "shared/CurrentSubset.h"

#include "shared/MainWindowLink.h"
#include "shared/Records.h"
#include "shared/RunState.h"

void setCurrentFassId(const QString& architectureSubsetID) {
    runState().currentFassId = architectureSubsetID;
}

void makeFassCurrent(db::Database& database, const QString& architectureSubsetID) {
    // A repeated call for the same key runs no query and leaves the name and panel 2 alone.
    if (runState().currentFassId == architectureSubsetID)
        return;
    setCurrentFassId(architectureSubsetID);
    // A key without a row gives an empty name, which setCurrentFassName turns into an empty panel
    // 2.
    setCurrentFassName(readFieldAndClose(
        database.openRecordset(QStringLiteral("select name from ArchitectureSubset where architectureSubsetID = ?"),
                               {architectureSubsetID}),
        QStringLiteral("name")));
}

void setCurrentPassId(qint16 physicalSystemID) {
    runState().currentPassId = physicalSystemID;
}

void setCurrentPassKeepingPanel(qint16 physicalSystemID, const QString& name) {
    RunState& state = runState();
    state.currentPassName = name;
    state.currentPassId = physicalSystemID;
}

namespace {

// Status-bar panel 2 for a sub-set's name: `caption` with the name in quotes, or empty, which
// also gives the database's location back to the menu.
void showCurrentName(const QString& name, const QString& caption) {
    MainWindowLink* main = mainWindow();
    // With no main window only the display is skipped; the callers have already stored the name.
    if (!main)
        return;
    if (name.isEmpty()) {
        main->setStatusPanelText(2, QString());
        // A non-empty name does not switch this item off again here.
        main->setMenuItemEnabled(QStringLiteral("menuDbLocat"), true);
    } else {
        main->setStatusPanelText(2, caption.arg(name));
    }
}

} // namespace

void setCurrentFassName(const QString& name) {
    runState().currentFassName = name;
    showCurrentName(name, QStringLiteral("Current Sub-set Functional Viewpoint: \"%1\" "));
}

void setCurrentPassName(const QString& name) {
    runState().currentPassName = name;
    showCurrentName(name, QStringLiteral("Current Phys. Spec. Sys.: \"%1\" "));
}

void resetCurrentFass() {
    runState().currentFassId = kNoFassId;
    runState().currentFassName.clear();
    refreshStatusBar();
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuToolsFunctSR"), false);
}

void resetCurrentPass() {
    runState().currentPassId = kNoPassId;
    runState().currentPassName.clear();
    refreshStatusBar();
}

// Hides and shows the bar again; with menuVis unchecked nothing is done, so a hidden bar is not
// brought up.
void refreshStatusBar() {
    MainWindowLink* main = mainWindow();
    if (main && main->isMenuItemChecked(QStringLiteral("menuVis"))) {
        main->setStatusBarVisible(false);
        main->setStatusBarVisible(true);
    }
}
