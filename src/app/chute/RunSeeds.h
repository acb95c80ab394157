#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace Chute {

// Seeds the shared generator afresh from the program's seed whenever a scene is loaded and
// whenever a run starts (the tube leaves its idle state), each time with a seed of its own
// that follows from the program's seed and how many loads or runs came before. So what a run
// draws depends on the seed and on the run's own input alone: whatever was drawn before it
// (a save file's masks between runs, menus, the idle frames before the first press) never
// shifts it, and a replay reaches the same end as its recording.
//
// The first load keeps the program's seed itself, so a scene starts as it would without this.
// When every run is to ride the same chute (`--seed S`, the daily chute) every load and every
// run draw as the first ones do. Choosing the daily chute on the idle screen switches to its
// seed until the launch's own is chosen again.
// The launch's seed and the number of the run under way are handed to the game (Game::RunSeed)
// for what reports a run.
//
// A launch may also go on from where another stood as one of its scenes loaded (a replay of one
// run of a launch): its chute's seed, whether it repeats, and how many loads and runs came before.
class RunSeeds {
public:
    struct State {
        std::uint32_t seed = 0;
        bool repeats = false;
        std::uint32_t loads = 0;
        std::uint32_t runs = 0;

        friend bool operator==(const State&, const State&) = default;
    };

    explicit RunSeeds(std::uint32_t seed, bool repeats = false);
    explicit RunSeeds(const State& state);
    ~RunSeeds();
    RunSeeds(const RunSeeds&) = delete;
    RunSeeds& operator=(const RunSeeds&) = delete;

    // The seed of the n-th reseeding (0 the first): the program's seed, then well-mixed others.
    static std::uint32_t SeedOf(std::uint32_t seed, std::uint32_t n);
    // A seed for a launch that was given none: from the wall clock, so that every launch rides
    // a chute of its own.
    static std::uint32_t FromClock();

    // What the latest load was seeded from (before the first load: what the first one will be).
    const State& stateAtLoad() const { return _atLoad; }

private:
    void SceneBuilt();
    void RunStarted();
    void DailyChosen(bool daily);

    std::uint32_t _launchSeed;
    bool _launchRepeats;
    std::uint32_t _seed;
    bool _repeats;
    std::uint32_t _loads = 0;
    std::uint32_t _runs = 0;
    State _atLoad;
};

} // namespace Chute
