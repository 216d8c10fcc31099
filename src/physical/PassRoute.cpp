#include "physical/PassRoute.h"

#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "platform/ui/DialogRegistry.h"
#include "shared/MainWindowLink.h"

namespace {

template <class T> void closeIfOpen() {
    if (T* step = ui::existingDialog<T>())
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
    case PassStep::AllocModules:
    case PassStep::PhysDataflows:
        break;
    }
}

void closePassSteps() {
    closeIfOpen<frmPassOverviewSubSys>();
    closeIfOpen<frmPassOvwAllocSubSys>();
}
