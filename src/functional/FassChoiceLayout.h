#pragma once

#include "platform/ui/Widgets.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the opening and the deletion dialog share: the names of the functional sub-sets in a list
// (cmbSource, labelled "Név:"), the description of the current one below it (txtDescr, labelled
// "Leírás:"), and btnExit and btnOk side by side. Each control carries its name as objectName.
struct FassChoiceControls {
    QComboBox* cmbSource = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnExit = nullptr;
};

// Builds the controls into `dialog` (which gets their grid as its layout); OK takes okCaption and
// the description box the options given.
FassChoiceControls buildFassChoiceControls(QWidget* dialog, const QString& okCaption,
                                           const ui::TextBoxOptions& descrOptions);

// Lists the names (the list's own change handling does not run), makes the first one current and
// shows its description (a failure while reading it is ignored). With no names both stay empty.
// Returns the number of names listed.
int listFassNames(QComboBox& cmbSource, QPlainTextEdit& txtDescr, const QStringList& names);
