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
#include <stdexcept>

const QList<PassRouteStep>& passRoute() {
    using S = PhysicalSystemStatus;
    // step, window, finish {raises, next}, without modules, raises on opening, opens next first, help
    // clang-format off
    static const QList<PassRouteStep> route = {
        {PassStep::SubSystems, QStringLiteral("frmPassOverviewSubSys"), {std::nullopt, PassStep::AllocSubSystems},
         std::nullopt, false, false, QString()},
        {PassStep::AllocSubSystems, QStringLiteral("frmPassOvwAllocSubSys"),
         {S::subsystemAllocationSaved, PassStep::Modules}, std::nullopt, false, false, QString()},
        // With no module there is nothing to allocate to modules: that step counts as done and is
        // left out. The next step opens before this one closes.
        {PassStep::Modules, QStringLiteral("frmPassOvwModules"), {S::modulesDefined, PassStep::AllocModules},
         PassStepFinish{S::moduleAllocationDone, PassStep::PhysDataflows}, false, true, QString()},
        {PassStep::AllocModules, QStringLiteral("frmOvwAllocModules"), {std::nullopt, PassStep::PhysDataflows},
         std::nullopt, false, false, QString()},
        // The last step raises its status when it opens, with the physical data flows it derives.
        {PassStep::PhysDataflows, QStringLiteral("frmPassNamingPhysDF"), {S::physicalDataflowsNamed, std::nullopt},
         std::nullopt, true, false, QString()},
    };
    // clang-format on
    return route;
}

const PassRouteStep& passRouteStep(PassStep step) {
    for (const PassRouteStep& entry : passRoute())
        if (entry.step == step)
            return entry;
    throw std::out_of_range("no such step of the physical route");
}

PassStepFinish passStepFinish(PassStep step, int listedModules) {
    const PassRouteStep& entry = passRouteStep(step);
    if (listedModules <= 0 && entry.withoutModules)
        return *entry.withoutModules;
    return entry.finish;
}

qint16 raisePassStepStatus(db::Database& database, qint16 passId, PassStep step, qint16 statusAtOpening,
                           int listedModules) {
    const std::optional<PhysicalSystemStatus> target = passStepFinish(step, listedModules).raises;
    if (!target)
        return statusAtOpening;
    return raisePassStatus(database, passId, statusAtOpening, *target);
}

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
