#pragma once

#include "engine/water/WaveField.h"
#include "engine/water/WaveSettings.h"

#include <vector>

namespace Testing {

// A small, lively wave field for tests: two waves at an angle, tall and steep enough that a
// height, a normal or a lag of one frame shows plainly in the numbers.
inline std::vector<Engine::Wave> FixtureWaves() {
    return {
        {.amplitude = 0.3f, .length = 4.0f, .speed = 1.5f, .direction = 0.0f, .steepness = 0.6f},
        {.amplitude = 0.15f, .length = 2.5f, .speed = 1.0f, .direction = 60.0f, .steepness = 0.5f},
    };
}

inline Engine::WaveField FixtureWaveField() {
    const std::vector<Engine::Wave> waves = FixtureWaves();
    return Engine::WaveField(waves);
}

} // namespace Testing
