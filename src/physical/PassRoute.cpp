#include "physical/PassRoute.h"

#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
#include "physical/frmPassOverviewSubSys.h"
#include "physical/frmPassOvwAllocSubSys.h"
#include "physical/frmPassOvwModules.h"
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
    closeIfOpen<frmPassOverviewSubSys>();
    closeIfOpen<frmPassOvwAllocSubSys>();
    closeIfOpen<frmPassOvwModules>();
    closeIfOpen<frmOvwAllocModules>();
    closeIfOpen<frmPassNamingPhysDF>();
}
