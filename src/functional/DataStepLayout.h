#pragma once

#include "functional/TwoListSelection.h"

#include <QString>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {
class ListBox;
}

// The controls the data-flow, data-store and further data-flow steps share: a bold subtitle, the
// offered and the chosen list with their labels, the move and marking buttons, the description box
// and OK, exit and help. Each control carries its name as objectName.
struct DataStepControls {
    QLabel* lblSubTitle = nullptr;
    ui::ListBox* lstOrig = nullptr;
    ui::ListBox* lstDest = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSelOrig = nullptr;
    QPushButton* btnClrOrig = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClearSel = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnEnd = nullptr;
    QPushButton* cmdHelp = nullptr;
    // The grid the controls stand in; row kExtraRow is left free for a step's own boxes.
    QGridLayout* grid = nullptr;
    static constexpr int kExtraRow = 6;

    // The lists and move buttons as the two-list routines take them, with the step's message titles.
    TwoListControls twoList(const QString& addTitle, const QString& removeTitle) const;
    // The four marking buttons, for connectTwoLists.
    TwoListMarkButtons markButtons() const;
};

// The captions that differ between the three steps.
struct DataStepCaptions {
    QString origLabel;
    QString destLabel;
    QString markAll; // "Mindet kijelöl" or "&Mindet kijelöl"
};

// Builds the controls into `dialog` (which gets the grid as its layout).
DataStepControls buildDataStepControls(QWidget* dialog, const DataStepCaptions& captions);

// Empties the subtitle, both lists and the description box and enables every button: every
// opening starts from the state the dialog was made in, also when it is open already.
void clearDataStepControls(const DataStepControls& c);
