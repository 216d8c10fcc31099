#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Creates a physical sub-set on a complete functional sub-set: OK refuses an empty or taken name,
// writes the sub-set at status 1, makes it current and opens its sub-system step.
class frmPassNew : public QWidget {
    Q_OBJECT
public:
    frmPassNew();

    // Enables OK, places the dialog and lists the complete functional sub-sets; with none it says
    // so and closes. The name and description boxes keep what they hold.
    void initForm();

private:
    // Lists the complete functional sub-sets and shows the first one's description; returns how
    // many there are.
    int fillList();
    void showChosenDescription();
    void cmbSourceClick();
    void btnOkClick();
    void btnExitClick();
    void createPass();
    void closeDialog();

    QLineEdit* txtPassName = nullptr;
    QPlainTextEdit* txtPassDescr = nullptr;
    QComboBox* cmbSource = nullptr; // each entry carries its functional sub-set's key
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnExit = nullptr;
};

// The messages of the dialog.
inline const QString kPassNewNothingText = QStringLiteral(" Nincs elérhető fizikai szerkezet. ");
inline const QString kNoPassNameText = QStringLiteral("Először adjon nevet!");
// Followed by the refused name.
inline const QString kPassNameTakenText =
    QStringLiteral("ERROR.\r\nNem alkalmazható név.. Egy korábbi fizikai szerkezet használja ezt a nevet: ");
// Followed by the name; titled kPassNewFailedTitle.
inline const QString kPassNewFailedText = QStringLiteral("Hiba történt az új fizikai szerkezet beállítása közben: ");
inline const QString kPassNewFailedTitle = QStringLiteral(" Error (27423)");
// Followed by the name; titled "OK".
inline const QString kPassCreatedText = QStringLiteral("Új fizikai szerkezet beállítva: ");
// The chosen functional sub-set was deleted, or reopened below completion, while the dialog was open.
inline const QString kPassNewFassGoneText =
    QStringLiteral(" A választott funkcionális szerkezet időközben törlődött vagy már nem teljes, "
                   "a fizikai szerkezet nem jött létre. ");
