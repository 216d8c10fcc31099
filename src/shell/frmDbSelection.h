#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Lets the user choose the database file the program works on: by browsing drives, folders and
// the database files in them, or by typing a path. OK opens the file as the current database and
// records it in the configuration file, so that the next start opens it.
//
// A child window of the main window; open it with ui::dialog<frmDbSelection>().initForm().
class frmDbSelection : public QWidget {
    Q_OBJECT
public:
    frmDbSelection();

    // Places the dialog, fills it from the run state and shows it; on an open dialog it starts over.
    void initForm();
    // The file list's click: the clicked file's full path goes into the text box.
    void fileNameSel_Click();

    // The folder the folder list shows.
    QString folder() const { return folder_; }

private:
    void driveSelection_Change();
    void dirSelection_Change();
    void dirSelection_Activated(QTreeWidgetItem* item);
    void fileNameSel_CurrentChanged();
    void OKButton_Click();
    void CancelButton_Click();

    void fillDrives();
    // Makes root the drive list's drive; its change handling runs when that changes it.
    void setDrive(const QString& root);
    // Moves the folder list to path; its change handling runs when that changes it. Returns false
    // when the folder cannot be shown (the list stays where it was).
    bool setFolder(const QString& path);
    void fillFolders();
    void fillFiles(const QString& path);
    QString currentDriveRoot() const;
    void closeDialog();

    QGroupBox* selezOutputFile;
    QComboBox* driveSelection;
    QTreeWidget* dirSelection;
    QListWidget* fileNameSel;
    QLabel* Label1;
    QLineEdit* txtNomeFile;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    QString folder_;      // the folder list's path
    QString filesFolder_; // the folder whose files the file list shows
};
