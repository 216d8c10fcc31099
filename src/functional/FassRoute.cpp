/*
 * Keeps the order of the functional dialogs in one table and answers questions about the route
 * from it. nextFassStep and fassResumeForStatus search the table for the step to open,
 * fassStepForOpening chooses between starting over and resuming, and openFassStep turns a step
 * into its actual dialog. fassOffer stands apart and judges by mode and status alone. A new step
 * needs both an entry in the table and a case in openFassStep.
 */
#include "functional/FassRoute.h"

#include "functional/frmFassAdditionDF.h"
#include "functional/frmFassOverviewErrors.h"
#include "functional/frmFassSelDataFlows.h"
#include "functional/frmFassSelDataStores.h"
#include "functional/frmFassSelTerminsActors.h"
#include "functional/frmFassSelUN.h"
#include "functional/frmFassSelectionFunctions.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/CurrentSubset.h"
#include "shared/DatabaseSession.h"
#include "shared/Records.h"
#include "shared/RunState.h"

#include <stdexcept>

const QList<FassRouteStep>& fassRoute() {
    using S = ArchitectureSubsetStatus;
    // The position in the list matters: nextFassStep takes the entry that follows a step as its
    // successor.
    static const QList<FassRouteStep> route = {
        {FassStepId::UserNeeds, QStringLiteral("frmFassSelUN"), S::userNeedsSaved, QStringLiteral("f_un"),
         true},
        {FassStepId::Functions, QStringLiteral("frmFassSelectionFunctions"), S::functionsSaved,
         QStringLiteral("f_f"), false},
        {FassStepId::Dataflows, QStringLiteral("frmFassSelDataFlows"), S::dataflowsSaved,
         QStringLiteral("f_df"), false},
        {FassStepId::Datastores, QStringLiteral("frmFassSelDataStores"), S::datastoresSaved,
         QStringLiteral("f_ds"), false},
        {FassStepId::AdditionalDataflows, QStringLiteral("frmFassAdditionDF"), S::additionalDataflowsSaved,
         QStringLiteral("f_df4ds"), false},
        {FassStepId::TerminatorsActors, QStringLiteral("frmFassSelTerminsActors"), S::terminatorsActorsSaved,
         QStringLiteral("f_ta"), false},
        {FassStepId::Overview, QStringLiteral("frmFassOverviewErrors"), S::architectureSubsetComplete,
         QString(), false},
    };
    return route;
}

// The reference points into the static table of fassRoute, so it stays valid after the call.
const FassRouteStep& fassRouteStep(FassStepId step) {
    for (const FassRouteStep& entry : fassRoute())
        if (entry.step == step)
            return entry;
    throw std::out_of_range("no such step of the functional route");
}

FassStepOpening nextFassStep(FassStepId step, OpenMode mode) {
    const QList<FassRouteStep>& route = fassRoute();
    // Stops one entry short of the end, so route[i + 1] always exists; the overview, being last,
    // falls through to the empty result.
    for (qsizetype i = 0; i + 1 < route.size(); ++i) {
        // Modify makes fassOffer answer Connected whatever the status. As the later steps pass on
        // the mode they got, it holds for the rest of the chain.
        if (route[i].step == step)
            return {route[i + 1].step, step == FassStepId::UserNeeds ? OpenMode::Modify : mode};
    }
    return {};
}

FassStepOpening fassResumeForStatus(qint16 status) {
    // Has to come before the loop: a completed sub-set would match the overview's own entry there,
    // and nothing follows the overview, so no dialog would open.
    if (status >= statusValue(ArchitectureSubsetStatus::terminatorsActorsSaved))
        return {FassStepId::Overview, OpenMode::None};
    if (status == statusValue(ArchitectureSubsetStatus::architectureSubsetCreated))
        return {FassStepId::UserNeeds, OpenMode::Complete};
    if (status == statusValue(ArchitectureSubsetStatus::userNeedsSaved))
        return {FassStepId::Functions, OpenMode::Complete};
    // From 3 to 6: the step after the one whose save wrote the status.
    for (const FassRouteStep& entry : fassRoute()) {
        // Example: a stored dataflowsSaved matches the Dataflows entry, and its successor
        // Datastores is opened.
        if (statusValue(entry.raises) == status)
            return {nextFassStep(entry.step, OpenMode::None).step, OpenMode::None};
    }
    // Reached by a status that no entry raises, such as -1 for a missing row.
    return {};
}

FassStepOpening fassStepForOpening(OpenMode mode, qint16 status) {
    switch (mode) {
    case OpenMode::Modify:
        return {FassStepId::UserNeeds, OpenMode::Modify};
    case OpenMode::Complete:
        return fassResumeForStatus(status);
    case OpenMode::None:
        break;
    }
    return {};
}

void openFassStep(FassStepId step, const QString& architectureSubsetID, OpenMode mode) {
    // None is an ordinary argument, since nextFassStep gives it after the last step; the current
    // sub-set is then left as it is.
    if (step == FassStepId::None)
        return;
    makeFassCurrent(currentDb(), architectureSubsetID);
    switch (step) {
    case FassStepId::UserNeeds:
        ui::dialog<frmFassSelUN>().initForm(architectureSubsetID, mode);
        break;
    case FassStepId::Functions:
        ui::dialog<frmFassSelectionFunctions>().initForm(architectureSubsetID, mode);
        break;
    case FassStepId::Dataflows:
        ui::dialog<frmFassSelDataFlows>().initForm(architectureSubsetID, mode);
        break;
    case FassStepId::Datastores:
        ui::dialog<frmFassSelDataStores>().initForm(architectureSubsetID, mode);
        break;
    case FassStepId::AdditionalDataflows:
        ui::dialog<frmFassAdditionDF>().initForm(architectureSubsetID, mode);
        break;
    case FassStepId::TerminatorsActors:
        ui::dialog<frmFassSelTerminsActors>().initForm(architectureSubsetID, mode);
        break;
    case FassStepId::Overview:
        // The overview takes no mode, so the one passed in has no effect here.
        ui::dialog<frmFassOverviewErrors>().initForm(architectureSubsetID);
        break;
    // Already handled by the return above; listed so that the switch names every step and a
    // compiler can warn when a new one lacks its case.
    case FassStepId::None:
        break;
    }
}

FassOffer fassOffer(OpenMode mode, qint16 status) {
    const qint16 allFrom = statusValue(ArchitectureSubsetStatus::terminatorsActorsSaved);
    // Modify is tested first and outranks the status: at status 7 it gives Connected, whereas
    // Complete gives AllNotChosen. At status 1 Complete gives None.
    if (mode == OpenMode::Modify ||
        (status >= statusValue(ArchitectureSubsetStatus::userNeedsSaved) && status < allFrom))
        return FassOffer::Connected;
    if (status >= allFrom)
        return FassOffer::AllNotChosen;
    return FassOffer::None;
}
