#pragma once

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// Deletes physical sub-sets one after another, each after the user confirms it. The dialog stays
// open after each deletion. A step window open on the sub-set being deleted is closed first (as
// its close box would close it); deleting the current sub-set is allowed and leaves the run
// state's key and name as they are.
class frmPassDelete : public QWidget {
    Q_OBJECT
public:
    frmPassDelete();
    // Places the dialog and lists every physical sub-set; with none it says so and closes.
    void initForm();

private:
    // Lists the sub-sets, the first one current; with none, says so and disables the delete
    // button. Returns how many are listed.
    int loadList();
    void cmbSourceClick();
    void btnOkClick();
    void btnExitClick();
    void deleteChosen();
    void closeDialog();

    QComboBox* cmbSource;
    QPlainTextEdit* txtDescr;
    QPushButton* btnOk;
    QPushButton* btnExit;
};

inline const QString kPassDeleteCaption = QStringLiteral("Fizikai szerkezet: Törlés");
inline const QString kPassDeleteNothingText = QStringLiteral(" Nincs törölhető fizikai szerkezet. ");
// Followed by CR LF and the reason.
inline const QString kPassDeleteFailedText =
    QStringLiteral(" A törlés nem sikerült, az adatbázisból semmi sem törlődött. ");
