#pragma once

#include "shared/OpenMode.h"
#include "shared/SubsetStatus.h"

#include <QList>
#include <QString>

// The route of a functional sub-set: its dialogs in order, the status each one's save raises, its
// help page, which one follows which with which mode, and where the work on a sub-set resumes.
// The step base, the opening dialog and the consistency overview all read it.

// The dialogs of the chain, in their order; None stands for no dialog.
enum class FassStepId {
    None,
    UserNeeds,
    Functions,
    Dataflows,
    Datastores,
    AdditionalDataflows,
    TerminatorsActors,
    Overview,
};

// One dialog of the chain.
struct FassRouteStep {
    FassStepId step = FassStepId::None;
    QString dialogName; // the dialog's objectName
    // What its save raises the status to (the overview: its completion).
    ArchitectureSubsetStatus raises = ArchitectureSubsetStatus::architectureSubsetCreated;
    QString helpTopic; // empty for the overview, which has no help button
    // The status the raise compares with: the one stored when the step saves (the user-need
    // step), else the one read when the step opened.
    bool raisesOverStoredStatus = false;
};

// The seven dialogs in their order.
const QList<FassRouteStep>& fassRoute();
// The route's entry of `step`; throws std::out_of_range for None.
const FassRouteStep& fassRouteStep(FassStepId step);

// A dialog to open and the mode it gets.
struct FassStepOpening {
    FassStepId step = FassStepId::None;
    OpenMode mode = OpenMode::None;
};

// What the OK of `step`, opened with `mode`, opens: the next dialog of the chain, with Modify after
// the user-need step and with the step's own mode after the others; nothing after the overview.
FassStepOpening nextFassStep(FassStepId step, OpenMode mode);

// Where the work on a sub-set with this status continues: the step after the last one finished
// (Complete for the user-need and the function step, no mode after them), the consistency
// overview from 7 on (8 included), nothing below 1 (a missing row reads -1).
FassStepOpening fassResumeForStatus(qint16 status);

// What the opening dialog opens for `mode` on a sub-set at `status`: Modify opens the user-need
// step with Modify whatever the status, Complete resumes where the status says; None opens nothing.
FassStepOpening fassStepForOpening(OpenMode mode, qint16 status);

// Opens dialog `step` on functional sub-set `architectureSubsetID` with `mode`. When another sub-set
// has become current meanwhile, this one is made current again first, so that the status bar and
// the reports name the sub-set the dialog works on. The one place that knows which dialog is which
// step.
void openFassStep(FassStepId step, const QString& architectureSubsetID, OpenMode mode);

// What the function, data-store and terminator and actor steps offer, from the mode they were
// opened with and the status read then: what the choices so far connect with in Modify or from
// status 2 to 6; everything not chosen yet from 7 on (in any other mode); below 2 nothing.
enum class FassOffer { None, Connected, AllNotChosen };
FassOffer fassOffer(OpenMode mode, qint16 status);
