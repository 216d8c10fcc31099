#include "shell/frmDbSelection.h"

#include "platform/db/DbError.h"
#include "platform/os/Os.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/MainWindowLink.h"
#include "shared/Paths.h"
#include "shared/Placement.h"
#include "shared/RunState.h"
#include "shell/frmDbSelectionLogic.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDbSelection::frmDbSelection() {
    setObjectName(QStringLiteral("frmDbSelection"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Adatbázis helyének megadása"));

    selezOutputFile = new QGroupBox(QStringLiteral("Adatbázis file (MS Access \".mdb\"):"), this);
    selezOutputFile->setObjectName(QStringLiteral("selezOutputFile"));
    driveSelection = new ui::DriveListBox(selezOutputFile);
    driveSelection->setObjectName(QStringLiteral("driveSelection"));
    dirSelection = new ui::DirListBox(selezOutputFile);
    dirSelection->setObjectName(QStringLiteral("dirSelection"));
    fileNameSel = new ui::FileListBox(QStringLiteral("*.mdb"), selezOutputFile);
    fileNameSel->setObjectName(QStringLiteral("fileNameSel"));
    Label1 = ui::makeLabel(selezOutputFile, "Label1", QStringLiteral("Kiválasztott adatbázis file:"));
    txtNomeFile = new QLineEdit(selezOutputFile);
    txtNomeFile->setObjectName(QStringLiteral("txtNomeFile"));
    Label1->setBuddy(txtNomeFile);
    OKButton = ui::makeButton(this, "OKButton", QStringLiteral("&OK"));
    CancelButton = ui::makeButton(this, "CancelButton", QStringLiteral("&Kilép"));

    auto* group = new QGridLayout(selezOutputFile);
    group->addWidget(driveSelection, 0, 0);
    group->addWidget(dirSelection, 1, 0);
    group->addWidget(fileNameSel, 0, 1, 2, 1);
    group->addWidget(Label1, 2, 0, 1, 2);
    group->addWidget(txtNomeFile, 3, 0, 1, 2);
    group->setRowStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selezOutputFile, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(driveSelection, &QComboBox::currentIndexChanged, this, &frmDbSelection::driveSelection_Change);
    connect(dirSelection, &ui::DirListBox::folderChanged, this, &frmDbSelection::dirSelection_Change);
    connect(fileNameSel, &QListWidget::itemClicked, this, &frmDbSelection::fileNameSel_Click);
    connect(fileNameSel, &QListWidget::currentItemChanged, this, &frmDbSelection::fileNameSel_CurrentChanged);
    connect(OKButton, &QPushButton::clicked, this, &frmDbSelection::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDbSelection::CancelButton_Click);

    // Like any new drive and folder list, the lists start on the process's current folder.
}

QString frmDbSelection::folder() const {
    return dirSelection->folder();
}

void frmDbSelection::initForm() {
    txtNomeFile->setText(runState().databasePath);

    // Lists that already show the program's drive and folder leave the text box alone; moving
    // them runs their change handling, which puts the drive or folder into it.
    driveSelection->fill();
    const QString programFolder = ui::folderPath(os::programFolder());
    driveSelection->setDrive(ui::driveOfFolder(ui::drives(), programFolder));
    dirSelection->setFolder(programFolder);

    showAsChild(this);
    // The default place of a child dialog. Placed once it is a child window: the main window
    // makes it one on its first showing, and a place given before that would be lost.
    positionForm(this, 0, 0);
}

void frmDbSelection::driveSelection_Change() {
    ui::guard([this] {
        const QString drive = ui::driveName(driveSelection->currentRoot());
        // A drive that is not ready leaves the folder list where it was.
        dirSelection->setFolder(ui::driveFolder(drive));
        txtNomeFile->setText(drive);
    });
}

void frmDbSelection::dirSelection_Change() {
    ui::guard([this] {
        txtNomeFile->setText(dirSelection->folder());
        fileNameSel->setFolder(dirSelection->folder());
    });
}

void frmDbSelection::fileNameSel_Click() {
    ui::guard([this] {
        const QListWidgetItem* item = fileNameSel->currentItem();
        if (!item)
            return;
        txtNomeFile->setText(dbsel::filePathIn(fileNameSel->folder(), item->text()));
    });
}

void frmDbSelection::fileNameSel_CurrentChanged() {
    ui::guard([this] {
        // Moving through the list with the keyboard counts as a click; filling it does not.
        if (fileNameSel->hasFocus() && fileNameSel->currentItem())
            fileNameSel_Click();
    });
}

void frmDbSelection::OKButton_Click() {
    ui::guard([this] {
        const QString path = normalizePath(txtNomeFile->text());
        if (!dbsel::namesFile(path))
            return;
        try {
            dbsel::openChosenDatabase(path);
        } catch (const db::DbError& e) {
            // The earlier database stays open and the dialog stays, so another file can be chosen.
            ui::messageBox(e.message(), ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
            return;
        }
        ui::messageBox(dbsel::confirmationText(path), ui::Buttons::Ok, QStringLiteral(" "));
        const QString configPath = runState().configFilePath;
        try {
            dbsel::saveDatabasePath(configPath, path);
        } catch (const dbsel::RecordError& e) {
            // The database is open all the same; only the next start will not find it.
            ui::messageBox(dbsel::recordFailedText(configPath, e.message()), ui::Buttons::Ok,
                           QStringLiteral(" Hiba "), ui::Icon::Critical);
        }
        closeDialog();
    });
}

void frmDbSelection::CancelButton_Click() {
    ui::guard([this] { closeDialog(); });
}

void frmDbSelection::closeDialog() {
    closeAsChild(this);
}
