#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Copies a functional sub-set on which a physical sub-set is already built: the copy gets a new
// name, a description and a new key, carries every element chosen for the source, becomes the
// current sub-set and goes on at the user-need step.
class frmFassClonation : public QWidget {
    Q_OBJECT
public:
    frmFassClonation();
    // Keeps the source's key and shows the dialog with empty boxes at its default place.
    void initForm(const QString& architectureSubsetID);
    const QString& sourceSubsetID() const { return sourceSubsetID_; }

private:
    void btnOkClick();
    void btnExitClick();
    void closeDialog();

    QLineEdit* txtFassName;
    QPlainTextEdit* txtFassDescr;
    QPushButton* btnOk;
    QPushButton* btnExit;
    QString sourceSubsetID_;
};

inline const QString kCloneNoNameText = QStringLiteral("Először adjon nevet!");
inline const QString kCloneNameTakenText =
    QStringLiteral("ERROR.\r\nNem alkalmazható név...  Egy korábbi fizikai szerkezet használja ezt a nevet ");
inline const QString kCloneDoneText = QStringLiteral("Új funkcionális szerkezet beállítva ");
inline const QString kCloneSourceGoneText =
    QStringLiteral(" A másolandó funkcionális szerkezet időközben törlődött, a másolat nem készült el. ");
inline const QString kCloneFailedText =
    QStringLiteral(" A másolat nem készült el, az adatbázisba semmi sem íródott. ");
