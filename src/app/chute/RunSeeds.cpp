#include "app/chute/RunSeeds.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/results/DailyChute.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

#include <chrono>

namespace Chute {

RunSeeds::RunSeeds(std::uint32_t seed, bool repeats) : RunSeeds(State{seed, repeats, 0, 0}) {}

RunSeeds::RunSeeds(const State& state)
    : _launchSeed(state.seed), _launchRepeats(state.repeats), _seed(state.seed), _repeats(state.repeats),
      _loads(state.loads), _runs(state.runs), _atLoad(state) {
    Game::RunSeed::SetLaunch(_seed, _repeats);
    Game::RunSeed::SetRun(static_cast<int>(_runs));
    Engine::SceneManager::onSceneBuilt.Subscribe<&RunSeeds::SceneBuilt>(this);
    Game::PlayerCharacterTube::onStartGame.Subscribe<&RunSeeds::RunStarted>(this);
    Game::DailyChute::onChosen.Subscribe<&RunSeeds::DailyChosen>(this);
}

RunSeeds::~RunSeeds() {
    Engine::SceneManager::onSceneBuilt.Unsubscribe<&RunSeeds::SceneBuilt>(this);
    Game::PlayerCharacterTube::onStartGame.Unsubscribe<&RunSeeds::RunStarted>(this);
    Game::DailyChute::onChosen.Unsubscribe<&RunSeeds::DailyChosen>(this);
}

std::uint32_t RunSeeds::SeedOf(std::uint32_t seed, std::uint32_t n) {
    if (n == 0) {
        return seed;
    }
    // A 32-bit finaliser over the seed and the count, so neighbouring seeds and counts give
    // unrelated streams.
    std::uint32_t z = seed + n * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint32_t RunSeeds::FromClock() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The ticks folded to 32 bits and mixed, so launches moments apart get unrelated seeds.
    return SeedOf(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32), 1);
}

void RunSeeds::SceneBuilt() {
    _atLoad = {_seed, _repeats, _loads, _runs};
    // Even numbers for loads, odd ones for runs.
    Engine::Random::Seed(SeedOf(_seed, _repeats ? 0 : 2 * _loads));
    ++_loads;
}

void RunSeeds::RunStarted() {
    Engine::Random::Seed(SeedOf(_seed, _repeats ? 1 : 2 * _runs + 1));
    ++_runs;
    Game::RunSeed::SetRun(static_cast<int>(_runs));
}

void RunSeeds::DailyChosen(bool daily) {
    _seed = daily ? Game::DailyChute::SeedOf(Game::DailyChute::day()) : _launchSeed;
    _repeats = daily || _launchRepeats;
    Game::RunSeed::SetLaunch(_seed, _repeats);
    // The chosen chute starts over as a launch on it would.
    _loads = 0;
    _runs = 0;
}

} // namespace Chute
