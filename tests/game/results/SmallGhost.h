#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/results/GhostRun.h"

#include <cstdint>

namespace GhostTesting {

// A short ghost of a run on chute `seed`: forty poses moving forward `step` metres a second and
// turning 3 degrees a pose, as a recorder would keep them.
inline Game::GhostRun SmallGhost(std::uint32_t seed, int distance, float step) {
    Game::GhostRun ghost;
    ghost.seed = seed;
    ghost.distance = distance;
    for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i) * Game::GhostRun::sampleInterval;
        ghost.samples.push_back({t, Engine::Vector3(0.1f * t, 0.5f, step * t),
                                 Engine::Quat::AngleAxis(3.0f * static_cast<float>(i), Engine::Vector3(0.0f, 1.0f, 0.0f))});
    }
    return ghost;
}

} // namespace GhostTesting
