#pragma once

#include <QRect>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {
class TextView;
class DirListBox;
class DriveListBox;
class FileListBox;
} // namespace ui

// The report window: previews one report kind as text and saves it as a semicolon-separated file.
// Two views share its top and bottom rows: the preview (the report text) and the file choice
// (drive, folder and file lists); the toggle button switches between them, and the path box with
// its save button serve both.
//
// A child window of the main window; open it with ui::dialog<frmRep>().initForm(kind).
class frmRep : public QWidget {
    Q_OBJECT
public:
    frmRep();

    // Opens the window when it is not open, sets it up for the kind and puts the default file path
    // into the path box. The kind is one of the report kinds, in any letter case.
    void initForm(const QString& reportKind);
    // The set-up for a kind: the preview view, the width, the caption and the text, the layout.
    void initForm_PREVIEW(const QString& reportKind);
    // True while the preview is shown: the toggle button reads "Mentés...".
    bool isPreviewShown() const;
    // Shows the controls of the current view and hides those of the other.
    void applyVisibility();

    // The kind the window was last set up with, in lower case.
    QString reportKind() const { return kind_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnSalvaSuFile_Click();
    void btnSave_Click();
    void driveSelection_Change();
    void dirSelection_Change();
    void fileSelector_Click();
    void fileSelector_CurrentChanged();

    void save();
    void layoutControls();
    void setDefaultPath();
    QWidget* outer();
    int outerWidthTwips();
    int outerHeightTwips();
    // Places a control by its rectangle in twips; a negative size is refused and skipped.
    void place(QWidget* control, const QRect& twips);

    QPushButton* btnSalvaSuFile;
    ui::TextView* txtReport;
    ui::DriveListBox* driveSelection;
    ui::DirListBox* dirSelection;
    ui::FileListBox* fileSelector;
    QLineEdit* txtFullPathName;
    QPushButton* btnSave;

    QString kind_;
    QRect textRect_, driveRect_, dirRect_, fileRect_, pathRect_, saveRect_; // in twips
};
