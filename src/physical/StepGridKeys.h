#pragma once

#include <functional>

class QObject;
namespace ui {
class Grid;
}

// The keys of the grid of the sub-system step and of the module step. Each acts when it is
// released in the grid, with any modifiers held: Enter (either key) changes the current row's
// item, Insert adds one, Delete deletes the current row's item; every other key does nothing.
// The grid reports a release only for a key whose press it had too, so an Enter that closed the
// edit dialog on its press does not open it again here.
struct StepGridActions {
    std::function<void()> modify;
    std::function<void()> add;
    std::function<void()> remove;
};

// Connects the grid's key releases to the actions, each run inside the handler guard, for as
// long as context lives.
void connectStepGridKeys(ui::Grid* grid, QObject* context, StepGridActions actions);
