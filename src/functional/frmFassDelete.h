#pragma once

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// Deletes functional sub-sets, each with the physical sub-sets built on it. The dialog stays open
// for further deletions.
class frmFassDelete : public QWidget {
    Q_OBJECT
public:
    frmFassDelete();
    // Places the dialog and lists every functional sub-set; with none it says so and closes.
    void initForm();

private:
    int fillList();
    void cmbSourceClick();
    void btnOkClick();
    void btnExitClick();
    void closeDialog();

    QComboBox* cmbSource;
    QPlainTextEdit* txtDescr;
    QPushButton* btnOk;
    QPushButton* btnExit;
};

inline const QString kFassDeleteNothingText = QStringLiteral(" Nincs törölhető funkcionális szerkezet. ");
inline const QString kFassDeleteFailedText =
    QStringLiteral(" A törlés nem sikerült, az adatbázisból semmi sem törlődött. ");
