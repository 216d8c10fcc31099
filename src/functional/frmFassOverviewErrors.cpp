/*
 * Shows the consistency report of one sub-set and lets the user go back to an earlier step or
 * complete the sub-set. initForm has prepareWin take the sub-set's key and status and show the
 * dialog, then fills in the report. The option buttons only choose where the back button leads;
 * nothing opens until it is pressed. Both ways out work on the key stored at opening, and
 * completing also uses the status read then, so neither depends on which sub-set is current later.
 */
#include "functional/frmFassOverviewErrors.h"

#include "functional/FassConsistency.h"
#include "functional/FassRoute.h"
#include "platform/db/Database.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/MainWindowLink.h"
#include "shared/Placement.h"
#include "shared/SubsetStatus.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QFrame* line(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}
} // namespace

frmFassOverviewErrors::frmFassOverviewErrors() {
    setObjectName(QStringLiteral("frmFassOverviewErrors"));
    setWindowTitle(QStringLiteral("Funkcionális szerkezet"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblSubTitle = ui::makeLabel(this, "lblSubTitle", QStringLiteral("Aktuális összerendelési eltérések"));

    txtErrors = ui::makeTextBox(this, "txtErrors", {.readOnly = true});
    txtErrors->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtErrors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrors->setMinimumSize(640, 320);

    const QString captions[3] = {QStringLiteral("Funkciók"), QStringLiteral("Adatbázisok"),
                                 QStringLiteral("Érintettek")};
    for (int i = 0; i < 3; ++i) {
        // The buttons share one parent, so Qt keeps them exclusive: checking one unchecks the
        // other two.
        option_[i] = new QRadioButton(captions[i], this);
        option_[i]->setObjectName(QStringLiteral("Option1"));
        option_[i]->setProperty("index", i);
        // The index is captured by value because the handler runs long after the loop has ended.
        // The clicked signal comes from a click and not from setChecked, so code that checks a
        // button has to call optionClicked itself, as prepareWin does.
        connect(option_[i], &QRadioButton::clicked, this,
                [this, i] { ui::guard([&] { optionClicked(i); }); });
    }

    // The ### is a placeholder: prepareWin replaces the whole caption through optionClicked.
    btnBack = ui::makeButton(this, "btnBack", QStringLiteral("&Vissza a kiválasztáshoz: ###"));
    btnSaveAndExit = ui::makeButton(this, "btnSaveAndExit", QStringLiteral("&Mentés és bezárás"));
    // The back button's caption changes with the option chosen: room for the longest.
    btnBack->setMinimumWidth(180);
    btnSaveAndExit->setMinimumWidth(160);
    connect(btnBack, &QPushButton::clicked, this, [this] { ui::guard([&] { backClicked(); }); });
    connect(btnSaveAndExit, &QPushButton::clicked, this,
            [this] { ui::guard([&] { saveAndExitClicked(); }); });

    auto* options = new QHBoxLayout;
    for (QRadioButton* o : option_)
        options->addWidget(o);
    options->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addStretch();
    buttons->addWidget(btnSaveAndExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSubTitle);
    layout->addWidget(txtErrors, 1);
    layout->addWidget(line(QStringLiteral("Line1"), this));
    layout->addLayout(options);
    layout->addWidget(line(QStringLiteral("Line2"), this));
    layout->addLayout(buttons);

    // The options come last and in reverse, from index 2 down to 0, against their order on screen.
    setTabOrder(txtErrors, btnSaveAndExit);
    setTabOrder(btnSaveAndExit, btnBack);
    setTabOrder(btnBack, option_[2]);
    setTabOrder(option_[2], option_[1]);
    setTabOrder(option_[1], option_[0]);
}

void frmFassOverviewErrors::initForm(const QString& architectureSubsetID) {
    if (MainWindowLink* main = mainWindow())
        main->setMenuItemEnabled(QStringLiteral("menuToolsExport"), true);
    txtErrors->clear();
    // Must come before the report, which is made for the fassId_ set here. It stands outside the
    // try, so an exception from reading the status reaches the caller instead of the box below.
    prepareWin(architectureSubsetID);
    try {
        txtErrors->setPlainText(checkFassConsistency(currentDb(), fassId_));
    } catch (const db::DbError& e) {
        // The dialog stays usable without its report: the way back and completing still work.
        ui::messageBox(e.message(), ui::Buttons::Ok, QStringLiteral(" Hiba "), ui::Icon::Critical);
    }
}

void frmFassOverviewErrors::prepareWin(const QString& architectureSubsetID) {
    fassId_ = architectureSubsetID;
    // Kept until saving, where it is passed on as the status to raise from; it is not read again
    // in between.
    fassStatus_ = architectureSubsetStatus(currentDb(), fassId_);
    // A child window takes its place once it is one: the first showing makes it one.
    showAsChild(this);
    positionForm(this, 0, 0);
    option_[0]->setChecked(true);
    optionClicked(0);
}

void frmFassOverviewErrors::optionClicked(int index) {
    // Takes the option's own caption, so index 1 gives "&Vissza: Adatbázisok".
    btnBack->setText(QStringLiteral("&Vissza: ") + option_[index]->text());
}

void frmFassOverviewErrors::backClicked() {
    // The step goes back to the sub-set this report is about, also when another one became current
    // while the report stood open.
    static constexpr FassStepId kBackTo[3] = {FassStepId::Functions, FassStepId::Datastores,
                                              FassStepId::TerminatorsActors};
    // The position in kBackTo matches the option index, so a new or moved option needs the same
    // change in both arrays. With option 1 checked, the data-store step opens.
    for (int i = 0; i < 3; ++i) {
        if (option_[i]->isChecked()) {
            openFassStep(kBackTo[i], fassId_, OpenMode::None);
            break;
        }
    }
    // Reached only when the step has opened without throwing; otherwise the report stays on
    // screen.
    closeSelf();
}

void frmFassOverviewErrors::saveAndExitClicked() {
    // The one write comes first: when it fails, nothing else has changed and the dialog stays.
    // The status goes into the sub-set this report is about, the one current when it opened.
    {
        db::Transaction tx(currentDb());
        // The target status comes from the route's Overview entry, so the number is kept in the
        // route and not here.
        raiseArchitectureSubsetStatus(currentDb(), fassId_, fassStatus_,
                                      fassRouteStep(FassStepId::Overview).raises);
        tx.commit();
    }
    // The sub-set is finished, so its name and the current functional and physical choices are
    // cleared before the dialog goes.
    setCurrentFassName(QString());
    resetCurrentFass();
    resetCurrentPass();
    closeSelf();
}

void frmFassOverviewErrors::closeSelf() {
    closeAsChild(this);
}
