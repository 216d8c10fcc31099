/*
 * Turns key releases in a grid into the three actions its owner supplies, running the chosen one
 * inside the handler guard.
 */
#include "physical/StepGridKeys.h"

#include "platform/ui/Grid.h"
#include "platform/ui/HandlerGuard.h"

void connectStepGridKeys(ui::Grid* grid, QObject* context, StepGridActions actions) {
    // The lambda owns the actions, so the caller's struct may go after this call. With context as
    // receiver, Qt drops the connection when context is destroyed.
    QObject::connect(grid, &ui::Grid::keyReleased, context,
                     [actions = std::move(actions)](int key, Qt::KeyboardModifiers) {
                         const std::function<void()>* action = nullptr;
                         switch (key) {
                         case Qt::Key_Return:
                         case Qt::Key_Enter:
                             action = &actions.modify;
                             break;
                         case Qt::Key_Insert:
                             action = &actions.add;
                             break;
                         case Qt::Key_Delete:
                             action = &actions.remove;
                             break;
                         default:
                             return;
                         }
                         // The pointer is set here, as other keys have returned in the default
                         // branch.
                         ui::guard(*action);
                     });
}
