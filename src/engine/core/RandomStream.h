#pragma once

#include <cstdint>

namespace Engine {

// A generator of its own: xorshift128, seeded from a 32-bit seed, so a seeded run draws the same
// numbers on every machine and with every standard library. `Random` is the one shared stream;
// a part that must not move the shared stream keeps its own (the autopilot, whose draws a
// replay does without because it plays the recorded input instead).
class RandomStream {
public:
    struct State {
        std::uint32_t x;
        std::uint32_t y;
        std::uint32_t z;
        std::uint32_t w;
        friend bool operator==(const State&, const State&) = default;
    };

    RandomStream() = default;
    explicit RandomStream(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    State state() const { return _state; }
    void SetState(const State& state) { _state = state; }

    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max], both ends included (either order).
    float Range(float min, float max);
    // Uniform in [min, max); min when they are equal; in (max, min] when max < min.
    int Range(int min, int max);
    // The next raw 32 bits.
    std::uint32_t NextUInt();

private:
    State _state = {123456789u, 362436069u, 521288629u, 88675123u};
};

} // namespace Engine
