#pragma once

#include "shared/Collection.h"
#include "shared/OpenMode.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// Opens an existing functional sub-set: Complete continues unfinished work at the step where it
// stopped, Modify reopens any sub-set at its user-need step (offering a copy instead when a
// physical sub-set is already built on it).
class frmFassOpen : public QWidget {
    Q_OBJECT
public:
    frmFassOpen();
    // Places and captions the dialog and lists the sub-sets for the mode; with none to list it says
    // so and closes again.
    void initForm(OpenMode mode);

private:
    int fillList();
    void cmbSourceClick();
    void btnOkClick();
    void btnExitClick();
    void openSelected();
    void closeDialog();

    QComboBox* cmbSource;
    QPlainTextEdit* txtDescr;
    QPushButton* btnOk;
    QPushButton* btnExit;

    OpenMode mode_ = OpenMode::None;
    // The key of each listed name, under the name; with a name listed twice, the first one's key.
    Collection keys_;
};

inline const QString kFassOpenCaption = QStringLiteral("Leválogatás a funkcionális szerkezetből: ");
inline const QString kFassOpenNothingText = QStringLiteral(" Nincs funkcionális szerkezet a következőhöz: ");
inline const QString kFassOpenCopyOffer =
    QStringLiteral("Ezt a funkcionális leválogatást már korábban fizikai szerkezethez "
                   "rendelték..\r\nSzeretne egy másolatot belőle?");
