#pragma once

// Which dialogs of the functional chain exist right now. The steps that are not built yet delete
// themselves as soon as events run, so tests look right after the click that opened them.
#include "functional/frmFassAdditionDF.h"
#include "functional/frmFassClonation.h"
#include "functional/frmFassDelete.h"
#include "functional/frmFassOpen.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/ui/DialogRegistry.h"

#include <QStringList>

// The object names of the step dialogs (and the copy dialog) that exist.
inline QStringList openedSteps() {
    QStringList names;
    auto probe = [&](QWidget* w) {
        if (w)
            names << w->objectName();
    };
    probe(ui::existingDialog<frmFassSelUN>());
    probe(ui::existingDialog<frmFassSelectionFunctions>());
    probe(ui::existingDialog<frmFassSelDataFlows>());
    probe(ui::existingDialog<frmFassSelDataStores>());
    probe(ui::existingDialog<frmFassAdditionDF>());
    probe(ui::existingDialog<frmFassSelTerminsActors>());
    probe(ui::existingDialog<frmFassOverviewErrors>());
    probe(ui::existingDialog<frmFassClonation>());
    return names;
}

// Destroys every dialog of the chain at once, without its close handling (no questions).
inline void destroyDialogs() {
    delete ui::existingDialog<frmFassSelUN>();
    delete ui::existingDialog<frmFassSelectionFunctions>();
    delete ui::existingDialog<frmFassSelDataFlows>();
    delete ui::existingDialog<frmFassSelDataStores>();
    delete ui::existingDialog<frmFassAdditionDF>();
    delete ui::existingDialog<frmFassSelTerminsActors>();
    delete ui::existingDialog<frmFassOverviewErrors>();
    delete ui::existingDialog<frmFassClonation>();
    delete ui::existingDialog<frmFassOpen>();
    delete ui::existingDialog<frmFassDelete>();
}

// A dialog is open when it exists and shows; a closed one is hidden until it is deleted.
inline bool isOpen(QWidget* w) {
    return w && w->isVisible();
}
