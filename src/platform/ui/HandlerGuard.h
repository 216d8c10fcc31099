#pragma once

#include <functional>

namespace ui {

// Runs an event handler. A failure that reaches it is shown in a box titled " Hiba " with its
// message and the program goes on: no exception crosses the event loop.
void guard(const std::function<void()>& handler);

// A slot that runs object's member handler inside guard, for
// connect(button, &QPushButton::clicked, this, ui::guarded(this, &Dialog::okClicked)).
template <class T> auto guarded(T* object, void (T::*handler)()) {
    return [object, handler] { guard([&] { (object->*handler)(); }); };
}

} // namespace ui
