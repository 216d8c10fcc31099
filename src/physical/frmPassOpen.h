#pragma once

#include "shared/OpenMode.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// Opens an existing physical sub-set at its sub-system step: Complete offers those whose physical
// data flows are not named yet, Modify every one. The mode changes nothing else.
class frmPassOpen : public QWidget {
    Q_OBJECT
public:
    frmPassOpen();
    // Places the dialog and lists the physical sub-sets for the mode; with none to list it says so
    // and closes again.
    void initForm(OpenMode mode);

private:
    int fillList();
    void cmbSourceClick();
    void btnOkClick();
    void btnExitClick();
    void openChosen();
    void closeDialog();

    QComboBox* cmbSource;
    QPlainTextEdit* txtDescr;
    QPushButton* btnOk;
    QPushButton* btnExit;
    OpenMode mode_ = OpenMode::None;
};

// Lists the names of physical sub-sets in the choice list (its change handling does not run),
// makes the first one current and shows its description (a failure while reading it leaves the
// box empty). Returns the number of names listed. The open and the delete dialog share it.
int listPassNames(QComboBox& cmbSource, QPlainTextEdit& txtDescr, const QStringList& names);
// Shows the description of the physical sub-set chosen in the list; an empty box when there is
// none or the look-up fails (which is not reported).
void showPassDescription(const QComboBox& cmbSource, QPlainTextEdit& txtDescr);

inline const QString kPassOpenCaption = QStringLiteral("Fizikai szerkezet: Megnyitás");
inline const QString kPassOpenNothingText = QStringLiteral(" Nincs megnyitható fizikai szerkezet. ");
// Between kPassOpenNameStart and kPassOpenGoneEnd the chosen name: it was deleted while the
// dialog was open.
inline const QString kPassOpenNameStart = QStringLiteral(" A(z) '");
inline const QString kPassOpenGoneEnd = QStringLiteral("' fizikai szerkezet időközben törlődött, nem nyitható meg. ");
// The chosen name, then kPassOpenKeyMiddle, the stored key and kPassOpenKeyEnd.
inline const QString kPassOpenKeyMiddle = QStringLiteral("' fizikai szerkezet nem nyitható meg: a kulcsa (");
inline const QString kPassOpenKeyEnd = QStringLiteral(") nem esik 1 és 32767 közé. ");
