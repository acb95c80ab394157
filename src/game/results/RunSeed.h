#pragma once

#include <cstdint>

namespace Game {

// Which chute a run rides: the seed the program drew this launch's chutes from and the run's
// number in the launch (1 the first run; each later run draws from a seed that follows from
// these two, unless every run of the launch rides the same chute: `--seed S` and the daily
// chute). The program sets them as runs start; what reports a finished run (the analytics
// event) hands them on, so `chute --seed S` rides that chute again.
class RunSeed {
public:
    RunSeed() = delete;

    static std::uint32_t seed() { return _seed; }
    // 0 before the launch's first run starts.
    static int run() { return _run; }
    // Whether every run rides the chute of the seed (so a run can race the best one before it).
    static bool repeats() { return _repeats; }

    // A launch that draws from `seed`, no run started yet.
    static void SetLaunch(std::uint32_t seed, bool repeats = false) {
        _seed = seed;
        _run = 0;
        _repeats = repeats;
    }
    static void SetRun(int run) { _run = run; }

private:
    static inline std::uint32_t _seed = 0;
    static inline int _run = 0;
    static inline bool _repeats = false;
};

} // namespace Game
