#include "game/generation/GeneratorFixture.h"

#include "engine/core/Random.h"
#include "game/items/ItemPatternDistanceCalculator.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/items/TrackItemPatternCollection.h"
#include "game/items/TrackItemPatternDifficultyGroup.h"
#include "game/items/TrackItemSpawnDataCollection.h"
#include "game/items/TrackItemPattern.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Whole frames of the generator fixture scene two minutes into a run: the tube, the generator
// laying and trimming pieces and patterns, the obstacle effects and the water package.
void BM_GeneratorSceneFrame(benchmark::State& state) {
    auto scene = std::make_unique<Testing::GeneratorScene>(4);
    scene->StartRun();
    scene->Step(60 * 120);
    for (auto _ : state) {
        scene->app.Step();
    }
    state.counters["items"] = scene->ItemsOut();
    state.counters["pieces"] = scene->LaidPieces();
}
BENCHMARK(BM_GeneratorSceneFrame);

// One choice of a pattern among the game's difficulty groups, at distances across a long run.
void BM_GetPattern(benchmark::State& state) {
    Engine::Application app;
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Game::TrackItemPatternCollection collection = Game::TrackItemPatternDifficultyGroup::GetPatternCollection();
    float distance = 0.0f;
    for (auto _ : state) {
        distance = distance > 1500.0f ? 0.0f : distance + 7.3f;
        benchmark::DoNotOptimize(collection.GetPattern(distance));
    }
}
BENCHMARK(BM_GetPattern);

// A section's UpdateItems when one pattern comes into view: the pattern chosen and laid (items
// from their pools), and the items of the pattern before given back. The section's chain is long
// and laid in full beforehand; the tube stands right at each spawn point.
void BM_SectionUpdateItemsSpawningAPattern(benchmark::State& state) {
    Testing::GeneratorScene scene(6);
    auto* settings = Engine::Resources::Load<Game::TrackGenerationSettings>("data/Generation");
    Game::TrackItemSpawnDataCollection rules;
    Game::TrackItemPatternCollection patterns = Game::TrackItemPatternDifficultyGroup::GetPatternCollection();
    for (const Game::TrackItemPattern* pattern : patterns.patterns) {
        pattern->AddItemData(rules);
    }
    const Game::ItemPatternDistanceCalculator calculator{{0.0f, 1500.0f}, {0.0f, 300.0f}};
    const Game::PlayerCharacterMovementStats stats = scene.tube->movementStats();
    Game::TrackGeneratorSection::Recycler sections(1);
    Game::TrackGeneratorSection* section = nullptr;
    const auto open = [&] {
        if (section != nullptr) {
            section->UpdateItems({1e9f, 0.0f, 0.0f}, patterns, stats, calculator, 0.0f, true);
            section->UpdateWaterTracks({1e9f, 0.0f, 0.0f}, 0.0f, true);
            Game::TrackGeneratorSection::Deactivate(section);
        }
        section = sections.ActivateObject();
        section->Initialize(rules, *settings, {5000.0f, 0.0f, 0.0f}, 15000.0f, 30.0f, 500.0f);
        section->UpdateWaterTracks({5000.0f, 0.0f, 0.0f}, 1e30f, false);
    };
    open();
    int spawned = 0;
    for (auto _ : state) {
        const Engine::Vector3 at = section->lastSpawnedObstacleResult().worldPosition;
        section->UpdateItems(at, patterns, stats, calculator, 1e-4f, true);
        if (section->lastSpawnedObstacleResult().track == nullptr) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        ++spawned;
    }
    state.counters["patterns"] = spawned;
}
BENCHMARK(BM_SectionUpdateItemsSpawningAPattern);

} // namespace
