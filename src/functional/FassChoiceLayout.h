#pragma once

#include "platform/ui/ChoiceLayout.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QWidget;

// What the opening and the deletion dialog share: the choice layout of platform/ui (the names in
// cmbSource, the current one's description in txtDescr, btnExit and btnOk).
using FassChoiceControls = ui::ChoiceControls;

// Builds the controls into `dialog` (which gets their grid as its layout); OK takes okCaption and
// the description box the options given.
FassChoiceControls buildFassChoiceControls(QWidget* dialog, const QString& okCaption,
                                           const ui::TextBoxOptions& descrOptions);

// Lists the names (the list's own change handling does not run), makes the first one current and
// shows its description (a failure while reading it is ignored). With no names both stay empty.
// Returns the number of names listed.
int listFassNames(QComboBox& cmbSource, QPlainTextEdit& txtDescr, const QStringList& names);
