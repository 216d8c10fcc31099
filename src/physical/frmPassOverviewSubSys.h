#pragma once

#include "physical/PassStep.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace ui {
class Grid;
}

// Step 1 of a physical sub-set: its sub-systems with their locations in a grid, added, changed
// and deleted through the sub-system dialog, each edit written at once. OK leads on to the
// allocation to sub-systems; the exit button leaves the step.
class frmPassOverviewSubSys : public PassStepWindow {
    Q_OBJECT
public:
    frmPassOverviewSubSys();

    // Opens the step on the physical sub-set `passId`.
    void initForm(qint16 passId);

private:
    void loadGrid();
    void modifyClick();
    void newClick();
    void deleteClick();
    void submitClick();

    QLabel* lblSubTitle = nullptr;
    ui::Grid* dbgSubSys = nullptr;
    QPushButton* btnModify = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QComboBox* cmbLocats = nullptr;
    QPushButton* btnSubmit = nullptr;
    QPushButton* btnQuit = nullptr;
};

inline const QString kSubSystemStepCaption = QStringLiteral("Modulok");
inline const QString kSubSystemSubTitle = QStringLiteral(" Alrendszerek definiálása");
inline const QString kDeleteSubSystemQuestion = QStringLiteral("Biztosan törölni szeretné a kapcsolódó elemeket?");
inline const QString kDeleteSubSystemTitle = QStringLiteral(" Figyelem ");
