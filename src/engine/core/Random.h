#pragma once

#include "engine/core/RandomStream.h"

#include <cstdint>

namespace Engine {

// The one shared generator (a RandomStream), seeded from a 32-bit seed.
class Random {
public:
    using State = RandomStream::State;

    static void Seed(std::uint32_t seed) { _shared.Seed(seed); }
    static State state() { return _shared.state(); }
    static void SetState(const State& state) { _shared.SetState(state); }

    // Uniform in [0, 1], both ends included.
    static float value() { return _shared.value(); }
    // Uniform in [min, max], both ends included (either order).
    static float Range(float min, float max) { return _shared.Range(min, max); }
    // Uniform in [min, max); min when they are equal; in (max, min] when max < min.
    static int Range(int min, int max) { return _shared.Range(min, max); }
    // The next raw 32 bits.
    static std::uint32_t NextUInt() { return _shared.NextUInt(); }

private:
    static inline RandomStream _shared;
};

} // namespace Engine
