#pragma once

#include <QtGlobal>

// The chain of step windows of a physical sub-set, in order.
enum class PassStep { SubSystems, AllocSubSystems, Modules, AllocModules, PhysDataflows };

// Opens that step's window on the physical sub-set `passId`. The one place that knows which
// window is which step; a step whose window does not exist yet opens nothing.
void openPassStep(PassStep step, qint16 passId);

// Closes every open step window of the physical sub-sets, as their close boxes would: no question,
// nothing saved that is not saved already. Called before a physical sub-set is deleted.
void closePassSteps();
// The same for the step windows open on the physical sub-set `passId` only; the others stay.
void closePassStepsOf(qint16 passId);
