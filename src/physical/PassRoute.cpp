#include "physical/PassRoute.h"

#include "physical/frmOvwAllocModules.h"
#include "physical/frmPassNamingPhysDF.h"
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
    Q_UNUSED(passId);
    switch (step) {
    case PassStep::SubSystems:
    case PassStep::AllocSubSystems:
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
    closeIfOpen<frmPassNamingPhysDF>();
    closeIfOpen<frmOvwAllocModules>();
    closeIfOpen<frmPassOvwModules>();
}
