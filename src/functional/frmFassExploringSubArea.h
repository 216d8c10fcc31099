#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class frmFassSelectionFunctions;
namespace ui {
class ListBox;
}

// Exploring one functional sub-area from the function step: the functions of the sub-area that
// no chosen user need calls for, split into those already chosen in the function step (lstDest)
// and the others (lstOrig). Functions taken out of lstDest leave the function step's choice at
// once; functions added reach it only on OK. The dialog writes nothing to the database. The
// function step hides itself while the dialog is open and is shown again when it closes.
class frmFassExploringSubArea : public QWidget {
    Q_OBJECT
public:
    frmFassExploringSubArea();

    // Opens the dialog on a sub-area (the first two "."-separated parts of a function ID).
    void initForm(const QString& subAreaID);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    frmFassSelectionFunctions* step() const;
    void closeDialog();
    void describe(const QString& functionID);

    void btnOkClick();

    ui::ListBox* lstOrig = nullptr;
    ui::ListBox* lstDest = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPlainTextEdit* txtUserNeed = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSelOrig = nullptr;
    QPushButton* btnClrOrig = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClearSel = nullptr;
    QPushButton* btnOk = nullptr;
};

// The title of the message a move shows when there is nothing to move, for both moves.
inline const QString kExploreNothingTitle = QStringLiteral(" Nincs ellenőrizendő elem. ");
