#pragma once

#include <functional>

namespace ui {

// Runs an event handler. A failure that reaches it is shown in a box titled " Hiba " with its
// message and the program goes on: no exception crosses the event loop.
void guard(const std::function<void()>& handler);

} // namespace ui
