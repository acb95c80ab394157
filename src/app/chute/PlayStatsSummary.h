#pragma once

#include "game/tube/DeathCause.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace Chute {

// One seeded run as the play statistics saw it.
struct PlayedRun {
    std::uint32_t seed = 0;
    float distance = 0.0f; // game distance, metres
    float time = 0.0f;     // seconds from the first press to the end (or to the time cap)
    int checkpoints = 0;
    int holes = 0;   // punctures taken over the whole run
    int pickups = 0; // pickups collected
    Game::DeathCause end = Game::DeathCause::None; // None: still riding at the time cap
    // Obstacles laid in each 100 m of game distance, from 0 on.
    std::vector<int> obstaclesPerHundredMetres;
};

// Where the values of a sample lie: the median, the quartiles (interpolated between neighbouring
// values) and the smallest and largest value. All 0 for no values.
struct Spread {
    float median = 0.0f;
    float lowerQuartile = 0.0f;
    float upperQuartile = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
};

Spread SpreadOf(std::span<const float> values);

// How densely obstacles lay in one stretch of game distance, over the runs that rode all of it.
struct BandDensity {
    float from = 0.0f;
    float to = 0.0f;
    float obstaclesPerHundredMetres = 0.0f; // mean over those runs
    int runs = 0;
};

struct PlayStatsSummary {
    int runs = 0;
    Spread distance;
    Spread time;
    Spread checkpoints;
    // Runs by how they ended, indexed by DeathCause (None: still riding).
    std::array<int, 4> ends{};
    std::vector<BandDensity> density;
};

// The stretches the obstacle density is measured over.
inline constexpr float densityBandLength = 500.0f;

PlayStatsSummary Summarise(std::span<const PlayedRun> runs);

// The table of runs and their summary, as `chute --stats` prints them.
void PrintRunHeader(std::ostream& out);
void PrintRun(std::ostream& out, const PlayedRun& run);
void PrintSummary(std::ostream& out, const PlayStatsSummary& summary);

} // namespace Chute
