#include "shell/frmDbSelection.h"

#include "platform/db/DbError.h"
#include "platform/os/Os.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/MainWindowLink.h"
#include "shared/Paths.h"
#include "shared/Placement.h"
#include "shared/RunState.h"
#include "shell/frmDbSelectionLogic.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

frmDbSelection::frmDbSelection() {
    setObjectName(QStringLiteral("frmDbSelection"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Adatbázis helyének megadása"));

    selezOutputFile = new QGroupBox(QStringLiteral("Adatbázis file (MS Access \".mdb\"):"), this);
    selezOutputFile->setObjectName(QStringLiteral("selezOutputFile"));
    driveSelection = new QComboBox(selezOutputFile);
    driveSelection->setObjectName(QStringLiteral("driveSelection"));
    dirSelection = new QTreeWidget(selezOutputFile);
    dirSelection->setObjectName(QStringLiteral("dirSelection"));
    dirSelection->setHeaderHidden(true);
    dirSelection->setRootIsDecorated(false);
    // The chain of folders is always open: no expand marks.
    dirSelection->setItemsExpandable(false);
    dirSelection->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    dirSelection->setColumnCount(1);
    fileNameSel = new QListWidget(selezOutputFile);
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
    connect(dirSelection, &QTreeWidget::itemActivated, this, &frmDbSelection::dirSelection_Activated);
    connect(fileNameSel, &QListWidget::itemClicked, this, &frmDbSelection::fileNameSel_Click);
    connect(fileNameSel, &QListWidget::currentItemChanged, this, &frmDbSelection::fileNameSel_CurrentChanged);
    connect(OKButton, &QPushButton::clicked, this, &frmDbSelection::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDbSelection::CancelButton_Click);

    // Like any new drive and folder list, the lists start on the process's current folder.
    fillDrives();
    const QString start = dbsel::folderPath(QDir::currentPath());
    {
        const QSignalBlocker block(driveSelection);
        const int index = driveSelection->findData(dbsel::driveOfFolder(dbsel::drives(), start));
        if (index >= 0)
            driveSelection->setCurrentIndex(index);
    }
    folder_ = start;
    fillFolders();
    fillFiles(folder_);
}

void frmDbSelection::initForm() {
    txtNomeFile->setText(runState().databasePath);

    // Lists that already show the program's drive and folder leave the text box alone; moving
    // them runs their change handling, which puts the drive or folder into it.
    fillDrives();
    const QString programFolder = dbsel::folderPath(os::programFolder());
    setDrive(dbsel::driveOfFolder(dbsel::drives(), programFolder));
    setFolder(programFolder);

    showAsChild(this);
    // The default place of a child dialog. Placed once it is a child window: the main window
    // makes it one on its first showing, and a place given before that would be lost.
    positionForm(this, 0, 0);
}

void frmDbSelection::fillDrives() {
    const QString current = currentDriveRoot();
    const QSignalBlocker block(driveSelection);
    driveSelection->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const dbsel::Drive& drive : dbsel::drives())
        driveSelection->addItem(icon, dbsel::driveEntry(drive), drive.root);
    const int index = driveSelection->findData(current);
    driveSelection->setCurrentIndex(index >= 0 ? index : 0);
}

QString frmDbSelection::currentDriveRoot() const {
    return driveSelection->currentData().toString();
}

void frmDbSelection::setDrive(const QString& root) {
    const int index = driveSelection->findData(root);
    if (index < 0 || index == driveSelection->currentIndex())
        return;
    driveSelection->setCurrentIndex(index); // runs driveSelection_Change
}

bool frmDbSelection::setFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString target = dbsel::folderPath(path);
    if (!QFileInfo(target).isDir())
        return false;
    if (target == folder_)
        return true;
    folder_ = target;
    fillFolders();
    dirSelection_Change();
    return true;
}

void frmDbSelection::fillFolders() {
    const QSignalBlocker block(dirSelection);
    dirSelection->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const QString& path : dbsel::folderChain(folder_)) {
        const QString name = QFileInfo(path).fileName();
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(dirSelection);
        item->setText(0, name.isEmpty() ? path : name);
        item->setData(0, Qt::UserRole, path);
        item->setIcon(0, open);
        item->setExpanded(true);
        parent = item;
    }
    if (!parent)
        return;
    // A folder that cannot be read simply shows no sub-folders.
    for (const QString& name : dbsel::subfolders(folder_)) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, name);
        item->setData(0, Qt::UserRole, QDir(folder_).filePath(name));
        item->setIcon(0, closed);
    }
    parent->setExpanded(true);
    dirSelection->setCurrentItem(parent);
}

void frmDbSelection::fillFiles(const QString& path) {
    const QSignalBlocker block(fileNameSel);
    fileNameSel->clear();
    filesFolder_ = path;
    fileNameSel->addItems(dbsel::databaseFiles(path));
}

void frmDbSelection::driveSelection_Change() {
    ui::guard([this] {
        const QString drive = dbsel::driveName(currentDriveRoot());
        // A drive that is not ready leaves the folder list where it was.
        setFolder(dbsel::driveFolder(drive));
        txtNomeFile->setText(drive);
    });
}

void frmDbSelection::dirSelection_Change() {
    ui::guard([this] {
        txtNomeFile->setText(folder_);
        fillFiles(folder_);
    });
}

void frmDbSelection::dirSelection_Activated(QTreeWidgetItem* item) {
    ui::guard([this, item] {
        if (!item)
            return;
        if (!setFolder(item->data(0, Qt::UserRole).toString()))
            fillFolders(); // the folder has gone meanwhile: show what is there now
    });
}

void frmDbSelection::fileNameSel_Click() {
    ui::guard([this] {
        const QListWidgetItem* item = fileNameSel->currentItem();
        if (!item)
            return;
        txtNomeFile->setText(dbsel::filePathIn(filesFolder_, item->text()));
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
