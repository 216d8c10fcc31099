/*
 * Runs the export window, from the typed path to the message that tells how the export ended.
 * Clicking OK or pressing Return in the path box starts the same handler, which finds the current
 * sub-set's key, checks the destination and only then hands both to exportSubset. While that
 * works, it reports each table through PanelProgress to the status bar. Success closes the window.
 */
#include "reports/frmExport.h"

#include "platform/db/DbError.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "reports/frmExportData.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/DatabaseSession.h"
#include "shared/RunState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Without a main window the text is dropped, so an export can run with no status bar to show it.
void setPanel1(const QString& text) {
    if (MainWindowLink* main = mainWindow())
        main->setStatusPanelText(1, text);
}

// Shows in status-bar panel 1 which table of the copy the export works on.
class PanelProgress : public ExportProgress {
public:
    explicit PanelProgress(const QString& destination) : destination_(destination) {}
    // exportSubset calls this just before it refills a table of the copy.
    void tableStarted(const QString& table) override { setPanel1(exportPopulatingText(table, destination_)); }

private:
    QString destination_;
};

// Positions and sizes are in twips, 1440 to the inch: at 96 dots per inch a width of 735 is 49
// pixels. The two axes are converted separately, as their resolutions can differ.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(ui::twipsToPixelsX(left), ui::twipsToPixelsY(top), ui::twipsToPixelsX(width),
                   ui::twipsToPixelsY(height));
}

void warn(const QString& text) { ui::messageBox(text, ui::Buttons::Ok, QStringLiteral(" Figyelem "), ui::Icon::Warning); }

void fail(const QString& text, const QString& detail) {
    ui::messageBox(text + QStringLiteral("\r\n") + detail, ui::Buttons::Ok, QStringLiteral(" Hiba "),
                   ui::Icon::Critical);
}

} // namespace

frmExport::frmExport() {
    setObjectName(QStringLiteral("frmExport"));
    // Closing deletes the window with its child widgets, so it must be created with new and not
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kExportCaption);

    Label1 = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Útvonal:"));
    txtNomeFile = new QLineEdit(this);
    txtNomeFile->setObjectName(QStringLiteral("txtNomeFile"));
    Label1->setBuddy(txtNomeFile);
    OKButton = ui::makeButton(this, QStringLiteral("OKButton"), QStringLiteral("&OK"));
    CancelButton = ui::makeButton(this, QStringLiteral("CancelButton"), QStringLiteral("&Mégsem"));
    OKButton->setDefault(true);

    place(Label1, 120, 120, 735, 255);
    place(txtNomeFile, 960, 120, 4575, 288);
    place(OKButton, 120, 480, 2535, 375);
    place(CancelButton, 3120, 480, 2415, 375);
    // Leaves a margin of 120 twips: Cancel ends at 3120 + 2415 = 5535 across and 480 + 375 = 855
    // down.
    setFixedSize(ui::twipsToPixelsX(5655), ui::twipsToPixelsY(975));

    setTabOrder(txtNomeFile, OKButton);
    setTabOrder(OKButton, CancelButton);

    connect(OKButton, &QPushButton::clicked, this, ui::guarded(this, &frmExport::okClicked));
    connect(CancelButton, &QPushButton::clicked, this, ui::guarded(this, &frmExport::cancelClicked));
    // The window is a plain QWidget and not a QDialog, so Return in the path box needs its own
    // connection.
    connect(txtNomeFile, &QLineEdit::returnPressed, this, ui::guarded(this, &frmExport::okClicked));
}

void frmExport::initForm() {
    txtNomeFile->clear();
    showAsChild(this);
    positionForm(this, 0, 0);
    txtNomeFile->setFocus();
}

void frmExport::okClicked() {
    const QString destination = exportDestination(txtNomeFile->text());

    // Refusals come before anything is written.
    const QString fassName = runState().currentFassName;
    QString fassId;
    // A blank name skips the lookup and leaves the key empty, so it ends in the same warning as a
    // lookup that returns nothing.
    try {
        fassId = fassName.trimmed().isEmpty() ? QString() : getArchitectureSubsetIDByName(fassName);
    } catch (const db::DbError& e) {
        // Another program holding the working database is said so, as when the copy finds it held.
        if (e.kind() != db::DbErrorKind::Busy)
            throw;
        fail(kExportWorkingInUseText, currentDb().path());
        return;
    }
    if (fassId.isEmpty()) {
        warn(kExportNoFassText);
        return;
    }
    db::Database& working = currentDb();
    // The first refusal that applies is the one shown, and the typed path stays in the box for
    // correction.
    switch (checkExportDestination(destination, working.path(), runState().configFilePath)) {
    case ExportRefusal::WorkingDatabase:
        warn(kExportWorkingDatabaseText);
        return;
    case ExportRefusal::ConfigurationFile:
        warn(kExportConfigurationFileText);
        return;
    case ExportRefusal::Folder:
        warn(kExportFolderText);
        return;
    case ExportRefusal::ReadOnlyFile:
        warn(kExportReadOnlyText);
        return;
    case ExportRefusal::None:
        break;
    }

    // exportSubset holds this by reference and returns only when the work is over, so a local
    // object lives long enough.
    PanelProgress progress(destination);
    const ExportResult result = exportSubset(working, destination, fassId, progress);
    switch (result.outcome) {
    case ExportResult::Outcome::Done:
        setPanel1(kExportTerminatedText);
        // The close can delete this window, so no member is touched after it.
        closeAsChild(this);
        return;
    case ExportResult::Outcome::CopyNotOpened:
        ui::messageBox(kExportCopyNotOpenedText, ui::Buttons::Ok);
        return;
    case ExportResult::Outcome::CopyFailed:
        fail(kExportCopyFailedText, result.detail);
        return;
    // Possible even though the key lookup succeeded, since another program can take hold of the
    // database before the copy is made.
    case ExportResult::Outcome::WorkingInUse:
        fail(kExportWorkingInUseText, result.detail);
        return;
    // The reduction works on temporary files beside the destination, which is replaced only in the
    // last step.
    case ExportResult::Outcome::PruneFailed:
        fail(kExportPruneFailedText, result.detail);
        return;
    }
}

void frmExport::cancelClicked() { closeAsChild(this); }
