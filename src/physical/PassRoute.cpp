#include "physical/PassRoute.h"

#include "physical/PassStep.h"
#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "physical/frmPassOvwModules.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/MainWindowLink.h"

#include <QApplication>
#include <QPointer>

#include <optional>

namespace {

// Closes every step window that is open, on any physical sub-set or on `passId` only, as its close
// box would.
void closeSteps(std::optional<qint16> passId) {
    QList<QPointer<PassStepWindow>> steps;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* step = qobject_cast<PassStepWindow*>(widget);
            step && (!passId || (step->isVisible() && step->passId() == *passId)))
            steps << step;
    for (const QPointer<PassStepWindow>& step : steps)
        if (step)
            closeAsChild(step);
}

} // namespace

void openPassStep(PassStep step, qint16 passId) {
    switch (step) {
    case PassStep::SubSystems:
        ui::dialog<frmPassOverviewSubSys>().initForm(passId);
        break;
    case PassStep::AllocSubSystems:
        ui::dialog<frmPassOvwAllocSubSys>().initForm(passId);
        break;
    case PassStep::Modules:
        ui::dialog<frmPassOvwModules>().initForm(passId);
        break;
    case PassStep::AllocModules:
        ui::dialog<frmOvwAllocModules>().initForm(passId);
        break;
    case PassStep::PhysDataflows:
        ui::dialog<frmPassNamingPhysDF>().initForm(passId);
        break;
    }
}

void closePassSteps() {
    closeSteps(std::nullopt);
}

void closePassStepsOf(qint16 passId) {
    closeSteps(passId);
}
