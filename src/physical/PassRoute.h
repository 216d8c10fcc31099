#pragma once

#include "physical/PassStatus.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <optional>

// The route of a physical sub-set: its step windows in order, the status each one raises and
// when, which one follows which, and its help page. The step base and the openers read it; no
// step names the step after it.

// The step windows of the chain, in their order.
enum class PassStep { SubSystems, AllocSubSystems, Modules, AllocModules, PhysDataflows };

// What finishing a step writes and opens.
struct PassStepFinish {
    // The status its finish raises; none for a step that writes no status.
    std::optional<PhysicalSystemStatus> raises;
    // The step its OK opens; none after the last one.
    std::optional<PassStep> next;
};

// One step window of the chain.
struct PassRouteStep {
    PassStep step = PassStep::SubSystems;
    QString dialogName; // the window's objectName
    PassStepFinish finish;
    // The same when the step lists no module: the module step's branch.
    std::optional<PassStepFinish> withoutModules;
    // The status is raised when the step opens, with what it writes then, not when it finishes.
    bool raisesOnOpening = false;
    // The next step opens before this one closes, so this one's closing runs while it is open.
    bool opensNextFirst = false;
    QString helpTopic; // empty: the physical steps have no help page
};

// The five step windows in their order.
const QList<PassRouteStep>& passRoute();
// The route's entry of `step`.
const PassRouteStep& passRouteStep(PassStep step);
// What finishing `step` raises and opens, the step listing `listedModules` modules.
PassStepFinish passStepFinish(PassStep step, int listedModules = 0);

// The one status write of the physical steps: writes the status the route gives `step` (with
// `listedModules` modules listed) into physical sub-set `passId`, by the ladder's rule from the
// status the step read, and returns the status the step keeps. The caller runs it in the
// transaction of the save it belongs to. Throws DbError when the statement fails.
qint16 raisePassStepStatus(db::Database& database, qint16 passId, PassStep step, qint16 statusAtOpening,
                           int listedModules = 0);

// Opens that step's window on the physical sub-set `passId`. The one place that knows which
// window is which step.
void openPassStep(PassStep step, qint16 passId);

// Closes every open step window of the physical sub-sets, as their close boxes would: no question,
// nothing saved that is not saved already. Called before a physical sub-set is deleted.
void closePassSteps();
// The same for the step windows open on the physical sub-set `passId` only; the others stay.
void closePassStepsOf(qint16 passId);
