#pragma once

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {
class ListBox;
class TreeView;
} // namespace ui

// The controls the steps that offer their elements in a tree share: a bold subtitle, the tree
// `treeUNs` and the chosen list `lstDest` with their labels, the move and marking buttons, the
// description box and OK, exit and help. Each control carries its name as objectName; a step
// inherits the struct privately, so its members are named as the controls.
struct TreeStepControls {
    QLabel* lblSubTitle = nullptr;
    QLabel* Label2 = nullptr; // above the tree
    ui::TreeView* treeUNs = nullptr;
    QLabel* Label1 = nullptr; // above the chosen list
    ui::ListBox* lstDest = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClearSel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnEnd = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The dialog's grid. Rows 0 to 2 hold the subtitle, the two labels, the tree, the move buttons
    // and the list; the marking buttons stand in row 3 under the list, or in the list's own cell
    // (marksInListCell). The step places the description and `closing` below.
    QGridLayout* grid = nullptr;
    // OK, exit and help in a row, not yet placed.
    QHBoxLayout* closing = nullptr;
};

// The captions and placements that differ between the steps.
struct TreeStepCaptions {
    QString treeLabel;
    QString listLabel;
    QString removeCaption = QStringLiteral("<--  &Eltávolít");
    QString selectAll = QStringLiteral("Mindet kijelöl");
    QString clearSel = QStringLiteral("Kijelölést megszüntet");
    // The description box keeps its vertical scroll bar.
    bool descrScrollBar = false;
    // The marking buttons stand under the list in its grid cell, beside the tree.
    bool marksInListCell = false;
    // Help stands at the left of the closing row, before a stretch; otherwise at its right end.
    bool helpFirst = true;
};

// Builds the controls into `dialog` (which gets the grid as its layout).
TreeStepControls buildTreeStepControls(QWidget* dialog, const TreeStepCaptions& captions);
