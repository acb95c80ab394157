#pragma once

#include <cstdint>

namespace Engine {

// The one shared generator: xorshift128, seeded from a 32-bit seed, so a seeded run draws the
// same numbers on every machine and with every standard library.
class Random {
public:
    struct State {
        std::uint32_t x;
        std::uint32_t y;
        std::uint32_t z;
        std::uint32_t w;
        friend bool operator==(const State&, const State&) = default;
    };

    static void Seed(std::uint32_t seed);
    static State state() { return _state; }
    static void SetState(const State& state) { _state = state; }

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included (either order).
    static float Range(float min, float max);
    // Uniform in [min, max); min when they are equal; in (max, min] when max < min.
    static int Range(int min, int max);
    // The next raw 32 bits.
    static std::uint32_t NextUInt();

private:
    static State _state;
};

} // namespace Engine
