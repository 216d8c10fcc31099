/*
 * Sets up the choice layout for functional sub-sets: ui::buildChoiceControls makes the widgets,
 * and listFassNames then fills them.
 */
#include "functional/FassChoiceLayout.h"

#include "shared/Lookups.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <exception>

FassChoiceControls buildFassChoiceControls(QWidget* dialog, const QString& okCaption,
                                           const ui::TextBoxOptions& descrOptions) {
    return ui::buildChoiceControls(dialog, okCaption, descrOptions);
}

int listFassNames(QComboBox& cmbSource, QPlainTextEdit& txtDescr, const QStringList& names) {
    // Holds back the combo box's signals until the function returns, since clear, addItems and
    // setCurrentIndex can each change the current entry.
    const QSignalBlocker blocker(cmbSource);
    cmbSource.clear();
    txtDescr.clear();
    cmbSource.addItems(names);
    if (cmbSource.count() > 0) {
        cmbSource.setCurrentIndex(0);
        try {
            showFassDescription(cmbSource.itemText(0), &txtDescr);
        } catch (const std::exception&) {
        }
    }
    return cmbSource.count();
}
