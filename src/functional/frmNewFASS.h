#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The naming dialog of a new functional sub-set: OK refuses an empty or taken name, creates the
// sub-set at status 1, makes it current and opens the user-need step.
class frmNewFASS : public QWidget {
    Q_OBJECT
public:
    frmNewFASS();

    // Enables OK, shows the dialog and puts it at its default place. The two boxes keep what they
    // hold; a dialog opened anew starts with them empty.
    void initForm();

private:
    void btnOkClick();
    void btnExitClick();
    void closeSelf();

    QLabel* Label2 = nullptr;
    QLineEdit* txtFassName = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtFassDescr = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnExit = nullptr;
};

// The messages of the dialog.
inline const QString kNoFassNameText = QStringLiteral("Először adjon nevet!");
// Followed by the refused name.
inline const QString kFassNameTakenText =
    QStringLiteral("ERROR.\r\nNem alkalmazható név...  Egy korábbi fizikai szerkezet használja ezt a nevet ");
// The success message: this text, the name, a double quote and six blanks.
inline const QString kFassCreatedText = QStringLiteral("Új funkcionális szerkezet beállítva\"");
inline const QString kFassCreatedEnd = QStringLiteral("\"      ");
inline const QString kFassCreatedTitle = QStringLiteral("OK");
