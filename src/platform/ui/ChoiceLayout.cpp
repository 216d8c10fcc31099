/*
 * Creates the labels and controls of a small dialog and sets them out in a grid of three rows. It
 * connects no signals: the caller gets the pointers and wires the list and the buttons itself.
 */
#include "platform/ui/ChoiceLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ui {

ChoiceControls buildChoiceControls(QWidget* dialog, const QString& okCaption, const TextBoxOptions& descrOptions) {
    ChoiceControls c;
    auto* label2 = makeLabel(dialog, "Label2", QStringLiteral("Név:"));
    c.cmbSource = new QComboBox(dialog);
    c.cmbSource->setObjectName(QStringLiteral("cmbSource"));
    c.cmbSource->setEditable(false);
    c.cmbSource->setMinimumContentsLength(30);
    auto* label1 = makeLabel(dialog, "Label1", QStringLiteral("Leírás:"));
    c.txtDescr = makeTextBox(dialog, "txtDescr", descrOptions);
    c.btnOk = makeButton(dialog, "btnOk", okCaption);
    c.btnExit = makeButton(dialog, "btnExit", QStringLiteral("&Kilép"));
    label2->setBuddy(c.cmbSource);
    label1->setBuddy(c.txtDescr);

    // Made with the dialog as its parent, the grid becomes the dialog's layout, so the dialog must
    // not have one yet.
    auto* grid = new QGridLayout(dialog);
    grid->addWidget(label2, 0, 0);
    grid->addWidget(c.cmbSource, 0, 1, 1, 2);
    grid->addWidget(label1, 1, 0, Qt::AlignTop);
    grid->addWidget(c.txtDescr, 1, 1, 1, 2);
    grid->addWidget(c.btnExit, 2, 1);
    grid->addWidget(c.btnOk, 2, 2);
    return c;
}

} // namespace ui
