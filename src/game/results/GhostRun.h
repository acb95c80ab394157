#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Game {

// Where the tube's body was at one moment of a run: seconds of the run's clock and the body's
// world pose, its position in the frame the run started in (Engine::WorldOrigin).
struct GhostSample {
    float time = 0.0f;
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    friend bool operator==(const GhostSample&, const GhostSample&) = default;
};

// A run kept as the path of the tube's body: poses taken about every `sampleInterval` seconds
// of the run's clock, from the first press to the end of the run. Riding it again costs a
// search and an interpolation a frame, never a second simulation.
struct GhostRun {
    static constexpr float sampleInterval = 0.1f;
    // Half an hour of samples: a run longer than that keeps its first half hour.
    static constexpr std::size_t maxSamples = 18000;

    // The chute it rode (see RunSeed) and how far it got, in whole metres.
    std::uint32_t seed = 0;
    int distance = 0;
    // In strictly increasing time.
    std::vector<GhostSample> samples;

    float endTime() const { return samples.empty() ? 0.0f : samples.back().time; }
    // The pose at `time` of the run's clock: a sample's own pose at its time exactly, between two
    // samples the positions and rotations interpolated, before the first the first. False (and
    // nothing set) when there are no samples or the time is past the last one.
    bool PoseAt(float time, Engine::Vector3& position, Engine::Quaternion& rotation) const;

    friend bool operator==(const GhostRun&, const GhostRun&) = default;
};

} // namespace Game
