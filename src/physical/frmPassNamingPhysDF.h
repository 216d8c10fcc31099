#pragma once

#include "physical/PassStep.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Grid;
}

// The last step of a physical sub-set: on opening it derives the physical data flows anew from
// the allocations and the chosen functional data flows, names them, raises the status to 6 (all
// of it one transaction) and lists them; the selected flow's functional data flows show below.
// Its OK only closes it; its exit and refresh buttons are never usable.
class frmPassNamingPhysDF : public PassStepWindow {
    Q_OBJECT
public:
    frmPassNamingPhysDF();

    // Derives, names and shows the physical data flows of the physical sub-set `passId`.
    void initForm(qint16 passId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadGrid();
    void setColumnWidths();
    void selectionChanged();

    QLabel* lblSubTitle = nullptr;
    ui::Grid* dbgPhysDF = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnQuit = nullptr;
    QPushButton* btnSubmit = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
};

inline const QString kPhysDFSubTitle = QStringLiteral(" Fizikai adatfolyamok");
inline const QString kPhysDFCaption = QStringLiteral("Fizikai szerkezet: Fizikai adatfolyamok képzése ");
inline const QString kPhysDFWaitCaption = kPhysDFCaption + QStringLiteral("(kérem várjon....) ");
// Said when the derivation fails: nothing of it stays, and the status is not raised.
inline const QString kDerivationFailedText =
    QStringLiteral(" A fizikai adatfolyamok képzése nem sikerült; a korábbi adatfolyamok maradtak érvényben. ");
