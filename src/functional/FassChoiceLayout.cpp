#include "functional/FassChoiceLayout.h"

#include "shared/Lookups.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <exception>

FassChoiceControls buildFassChoiceControls(QWidget* dialog, const QString& okCaption,
                                           const ui::TextBoxOptions& descrOptions) {
    FassChoiceControls c;
    auto* label2 = ui::makeLabel(dialog, "Label2", QStringLiteral("Név:"));
    c.cmbSource = new QComboBox(dialog);
    c.cmbSource->setObjectName(QStringLiteral("cmbSource"));
    c.cmbSource->setEditable(false);
    c.cmbSource->setMinimumContentsLength(30);
    auto* label1 = ui::makeLabel(dialog, "Label1", QStringLiteral("Leírás:"));
    c.txtDescr = ui::makeTextBox(dialog, "txtDescr", descrOptions);
    c.btnOk = ui::makeButton(dialog, "btnOk", okCaption);
    c.btnExit = ui::makeButton(dialog, "btnExit", QStringLiteral("&Kilép"));
    label2->setBuddy(c.cmbSource);
    label1->setBuddy(c.txtDescr);

    auto* grid = new QGridLayout(dialog);
    grid->addWidget(label2, 0, 0);
    grid->addWidget(c.cmbSource, 0, 1, 1, 2);
    grid->addWidget(label1, 1, 0, Qt::AlignTop);
    grid->addWidget(c.txtDescr, 1, 1, 1, 2);
    grid->addWidget(c.btnExit, 2, 1);
    grid->addWidget(c.btnOk, 2, 2);
    return c;
}

int listFassNames(QComboBox& cmbSource, QPlainTextEdit& txtDescr, const QStringList& names) {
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
