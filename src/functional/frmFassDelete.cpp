#include "functional/frmFassDelete.h"

#include "functional/frmFassDeleteData.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/Lookups.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/RunState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <exception>

frmFassDelete::frmFassDelete() {
    setObjectName(QStringLiteral("frmFassDelete"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Funkcionális szerkezet: Törlés"));

    auto* label2 = ui::makeLabel(this, "Label2", QStringLiteral("Név:"));
    cmbSource_ = new QComboBox(this);
    cmbSource_->setObjectName(QStringLiteral("cmbSource"));
    cmbSource_->setEditable(false);
    cmbSource_->setMinimumContentsLength(30);
    auto* label1 = ui::makeLabel(this, "Label1", QStringLiteral("Leírás:"));
    txtDescr_ = ui::makeTextBox(this, "txtDescr");
    btnOk_ = ui::makeButton(this, "btnOk", QStringLiteral("&Törlés"));
    btnExit_ = ui::makeButton(this, "btnExit", QStringLiteral("&Kilép"));
    label2->setBuddy(cmbSource_);
    label1->setBuddy(txtDescr_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label2, 0, 0);
    grid->addWidget(cmbSource_, 0, 1, 1, 2);
    grid->addWidget(label1, 1, 0, Qt::AlignTop);
    grid->addWidget(txtDescr_, 1, 1, 1, 2);
    grid->addWidget(btnExit_, 2, 1);
    grid->addWidget(btnOk_, 2, 2);

    connect(cmbSource_, &QComboBox::currentIndexChanged, this, &frmFassDelete::cmbSourceClick);
    connect(btnOk_, &QPushButton::clicked, this, &frmFassDelete::btnOkClick);
    connect(btnExit_, &QPushButton::clicked, this, &frmFassDelete::btnExitClick);
}

void frmFassDelete::initForm() {
    if (fillList() < 1) {
        btnOk_->setEnabled(false);
        ui::messageBox(kFassDeleteNothingText, ui::Buttons::Ok, QStringLiteral(" Figyelem "));
        closeDialog();
        return;
    }
    btnOk_->setEnabled(true);
    cmbSource_->setVisible(true);
    showAsChild(this);
    positionForm(this, 900, 1300);
}

int frmFassDelete::fillList() {
    const QSignalBlocker blocker(cmbSource_);
    cmbSource_->clear();
    txtDescr_->clear();
    try {
        cmbSource_->addItems(fassNamesForDeletion());
    } catch (const std::exception&) {
    }
    if (cmbSource_->count() > 0) {
        cmbSource_->setCurrentIndex(0);
        try {
            showFassDescription(cmbSource_->itemText(0), txtDescr_);
        } catch (const std::exception&) {
        }
    }
    return cmbSource_->count();
}

void frmFassDelete::cmbSourceClick() {
    ui::guard([this] { showFassDescription(cmbSource_->currentText(), txtDescr_); });
}

void frmFassDelete::btnOkClick() {
    ui::guard([this] {
        const QString name = cmbSource_->currentText();
        const QString key = getArchitectureSubsetIDByName(name);

        // No key (an empty name, or a sub-set deleted meanwhile): the question ends with "?" and
        // nothing is deleted.
        int count = 0;
        QList<PhysicalSystemEntry> physicals;
        if (!key.isEmpty()) {
            count = countPhysicalSystemsOf(key);
            if (count >= 1)
                physicals = physicalSystemsOf(key);
        }
        QStringList physicalNames;
        for (const PhysicalSystemEntry& p : physicals)
            physicalNames << p.name;

        if (ui::messageBox(fassDeletionQuestion(name, count, physicalNames), ui::Buttons::YesNo,
                           kFassDeleteTitle) != ui::Answer::Yes)
            return;
        if (key.isEmpty())
            return;

        try {
            deleteArchitectureSubset(key, physicals);
        } catch (const db::DbError& e) {
            ui::messageBox(kFassDeleteFailedText + QStringLiteral("\r\n") + e.message(), ui::Buttons::Ok,
                           QStringLiteral(" Hiba "), ui::Icon::Critical);
            return;
        }
        runState().currentFassId = QStringLiteral("-1");
        setCurrentFassName(QString());

        // The name goes from the list; the one now standing in its place becomes current.
        const int index = cmbSource_->currentIndex();
        {
            const QSignalBlocker blocker(cmbSource_);
            cmbSource_->removeItem(index);
            cmbSource_->setCurrentIndex(index < cmbSource_->count() ? index : -1);
        }
        if (cmbSource_->count() > 0) {
            cmbSourceClick();
        } else {
            btnOk_->setEnabled(false);
            txtDescr_->clear();
            cmbSource_->setVisible(false);
        }
    });
}

void frmFassDelete::btnExitClick() {
    ui::guard([this] {
        setCurrentFassName(QString());
        closeDialog();
    });
}

void frmFassDelete::closeDialog() {
    closeAsChild(this);
}
