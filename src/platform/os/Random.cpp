#include "platform/os/Random.h"

#include "platform/os/Os.h"

#include <cstdint>

namespace os {

namespace {

// splitmix64: small, fast and good enough for keys and window offsets.
struct Generator {
    std::uint64_t state = 0x853c49e6748fea9bULL; // fixed start: the same draws until the first reseed

    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::uint64_t next() {
        state += 0x9e3779b97f4a7c15ULL;
        return mix(state);
    }
    void reseed(std::uint64_t clock) { state = mix(state ^ mix(clock)); }
};

Generator& generator() {
    static Generator g;
    return g;
}

struct Override {
    std::function<double()> draw;
    std::function<void()> reseeded;
};

Override& override_() {
    static Override o;
    return o;
}

} // namespace

void randomize() {
    if (override_().reseeded)
        override_().reseeded();
    if (override_().draw)
        return;
    generator().reseed(static_cast<std::uint64_t>(now().toMSecsSinceEpoch()));
}

double rnd() {
    if (override_().draw)
        return override_().draw();
    // The top 53 bits make a double in [0, 1).
    return static_cast<double>(generator().next() >> 11) * 0x1.0p-53;
}

void setRandomSource(std::function<double()> draw, std::function<void()> reseeded) {
    override_().draw = std::move(draw);
    override_().reseeded = std::move(reseeded);
}

} // namespace os
