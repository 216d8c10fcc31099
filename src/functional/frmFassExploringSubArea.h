#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
namespace ui {
class ListBox;
}

// Exploring one functional sub-area from the function step: the functions of the sub-area that
// no chosen user need calls for, split into those already chosen in the function step (lstDest)
// and the others (lstOrig). Functions taken out of lstDest leave the function step's choice at
// once; functions added reach it only on OK. The dialog writes nothing to the database and touches
// no other dialog: it tells what happened by its signals, which the function step connects when
// it opens the exploration (frmFassSelectionFunctions::exploreSubArea). The function step hides
// itself while the dialog is open and is shown again when it closes.
class frmFassExploringSubArea : public QWidget {
    Q_OBJECT
public:
    frmFassExploringSubArea();

    // Opens the dialog on a sub-area (the first two "."-separated parts of a function ID) of the
    // sub-set `architectureSubsetID`; `chosen` are the functions the step has chosen so far.
    void initForm(const QString& subAreaID, const QString& architectureSubsetID, const QStringList& chosen);

signals:
    // A function was moved back from the chosen list: it leaves the step's choice at once.
    void functionGivenBack(const QString& functionID);
    // OK with functions in the chosen list, each once, in the list's order.
    void functionsChosen(const QStringList& functionIDs);
    // The dialog closed, however.
    void explorationClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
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
