#pragma once

#include "platform/ui/Widgets.h"

#include <QString>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {

// The layout of the small dialogs that pick one sub-set by name to open or delete: the names in a
// drop-down list (cmbSource, labelled "Név:" by Label2), the description of the current one below
// it (txtDescr, labelled "Leírás:" by Label1), and btnExit and btnOk side by side. Each control
// carries its name as objectName.
struct ChoiceControls {
    QComboBox* cmbSource = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnExit = nullptr;
};

// Builds the controls into `dialog` (which gets their grid as its layout); OK takes okCaption,
// exit "&Kilép" (a dialog may recaption it), and the description box the options given.
ChoiceControls buildChoiceControls(QWidget* dialog, const QString& okCaption, const TextBoxOptions& descrOptions);

} // namespace ui
