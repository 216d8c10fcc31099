#pragma once

#include <functional>

// The program's one pseudo-random generator. The key routines reseed it from the clock every time
// they make a key; the default placement of dialogs draws from it without reseeding.
namespace os {

// Reseeds the generator from the clock (os::now()). The clock is mixed into the generator's
// state rather than replacing it, so two reseeds within one tick of the clock still lead to
// different draws.
void randomize();

// The next draw, 0 <= r < 1.
double rnd();

// Tests: `draw` gives the draws in place of the generator and `reseeded` is told of every
// randomize(); empty functions restore the real generator.
void setRandomSource(std::function<double()> draw, std::function<void()> reseeded = {});

} // namespace os
