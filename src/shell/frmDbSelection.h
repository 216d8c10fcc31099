#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DirListBox;
class DriveListBox;
class FileListBox;
} // namespace ui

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
    QString folder() const;

private:
    void driveSelection_Change();
    void dirSelection_Change();
    void fileNameSel_CurrentChanged();
    void OKButton_Click();
    void CancelButton_Click();

    void closeDialog();

    QGroupBox* selezOutputFile;
    ui::DriveListBox* driveSelection;
    ui::DirListBox* dirSelection;
    ui::FileListBox* fileNameSel;
    QLabel* Label1;
    QLineEdit* txtNomeFile;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};
