/*
 * Asks the yes/no questions for leaving a step; any answer but Yes counts as no, and the scratch
 * tables are dropped only after a Yes to the exit question.
 */
#include "shared/LeavingStep.h"

#include "platform/ui/MessageBox.h"

bool confirmExit(const ScratchTables& scratch) {
    if (ui::messageBox(kConfirmExitText, ui::Buttons::YesNo, kConfirmExitTitle, ui::Icon::Question) !=
        ui::Answer::Yes)
        return false;
    scratch.drop();
    return true;
}

bool askSaveWork() {
    return ui::messageBox(kAskSaveWorkText, ui::Buttons::YesNo, QString(), ui::Icon::Question) ==
           ui::Answer::Yes;
}
