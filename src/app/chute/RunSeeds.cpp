#include "app/chute/RunSeeds.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

#include <chrono>

namespace Chute {

RunSeeds::RunSeeds(std::uint32_t seed) : _seed(seed) {
    Game::RunSeed::SetLaunch(seed);
    Engine::SceneManager::onSceneBuilt.Subscribe<&RunSeeds::SceneBuilt>(this);
    Game::PlayerCharacterTube::onStartGame.Subscribe<&RunSeeds::RunStarted>(this);
}

RunSeeds::~RunSeeds() {
    Engine::SceneManager::onSceneBuilt.Unsubscribe<&RunSeeds::SceneBuilt>(this);
    Game::PlayerCharacterTube::onStartGame.Unsubscribe<&RunSeeds::RunStarted>(this);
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
    // Even numbers for loads, odd ones for runs.
    Engine::Random::Seed(SeedOf(_seed, 2 * _loads++));
}

void RunSeeds::RunStarted() {
    Engine::Random::Seed(SeedOf(_seed, 2 * _runs++ + 1));
    Game::RunSeed::SetRun(static_cast<int>(_runs));
}

} // namespace Chute
