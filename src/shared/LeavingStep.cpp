#include "shared/LeavingStep.h"

#include "platform/ui/MessageBox.h"
#include "shared/ScratchTables.h"

bool confirmExit() {
    if (ui::messageBox(kConfirmExitText, ui::Buttons::YesNo, kConfirmExitTitle, ui::Icon::Question) !=
        ui::Answer::Yes)
        return false;
    dropTable(QStringLiteral("__aux1"));
    dropTable(QStringLiteral("__aux2"));
    dropTable(QStringLiteral("__tmp"));
    return true;
}

bool askSaveWork() {
    return ui::messageBox(kAskSaveWorkText, ui::Buttons::YesNo, QString(), ui::Icon::Question) ==
           ui::Answer::Yes;
}
