#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "game/play/Autopilot.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/body/TubeWakeGenerator.h"
#include "game/body/Wake.h"
#include "game/track/WaterTrackFixture.h"
#include "support/SetField.h"

#include <benchmark/benchmark.h>

namespace {

// One update of a ribbon at its longest: a full ring of 32 points on the fixture's banked curve,
// each point two track queries, the strip rewritten in place.
void BM_WakeRebuildFullRibbon(benchmark::State& state) {
    WaterTrackTesting::Chain chain(Engine::Vector3(0.0f), Engine::Quat::Identity(), 0.0f);
    Engine::SceneObject* object = Engine::SceneObject::Create("Wake");
    object->SetActive(false);
    object->AddComponent<Engine::MeshFilter>();
    auto* wake = object->AddComponent<Game::Wake>();
    Testing::SetField(*wake, "_maxPoints", 32);
    Testing::SetField(*wake, "_maxPointDistance", 0.25);
    Testing::SetField(*wake, "_maxPointLifetime", 1000.0);
    object->SetActive(true);

    const Game::WaterTrack& curve = *chain.curve;
    const float start = curve.totalDistance() - curve.distance();
    for (int i = 0; i < 40; ++i) {
        const float along = start + 0.3f * static_cast<float>(i);
        wake->UpdateWake(chain.curve, {-0.4f, 0.1f, along}, {0.4f, 0.1f, along}, {1.0f, 0.0f});
    }
    const Engine::Vector3 left(-0.4f, 0.1f, start + 12.0f);
    const Engine::Vector3 right(0.4f, 0.1f, start + 12.0f);
    for (auto _ : state) {
        wake->UpdateWake(chain.curve, left, right, {1.0f, 0.0f});
        benchmark::DoNotOptimize(wake->mesh().vertices().data());
    }
    state.counters["points"] = wake->pointCount();
}
BENCHMARK(BM_WakeRebuildFullRibbon);

// The wake generator's step on the game's own tube from content, riding a few seconds into a run
// with a long wake in the water: every vertex to track coordinates, one water sampling, one pass
// over the edges, the current ribbon fed and rebuilt, the fading ones aged and rebuilt.
void BM_GameTubeWakeEmissionStep(benchmark::State& state) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    {
        Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 3});
        if (!app.Start("Game")) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(true);
        auto* wakes = Engine::FindInScene<Game::PlayerCharacterTube>()->GetComponentInChildren<Game::TubeWakeGenerator>();
        // A few seconds in, at a moment when the current ribbon is long.
        const auto longWake = [&] { return wakes->currentWake() != nullptr && wakes->currentWake()->pointCount() >= 16; };
        for (int i = 0; i < 60 * 4 || (!longWake() && i < 60 * 20); ++i) {
            app.Step();
        }
        if (!longWake()) {
            state.SkipWithError("the tube never trailed a long wake");
        }
        for (auto _ : state) {
            wakes->UpdateWakes();
        }
        state.counters["edges"] = static_cast<double>(wakes->vertexConnections().size());
        state.counters["points"] = wakes->currentWake() != nullptr ? wakes->currentWake()->pointCount() : 0;
        state.counters["fading"] = wakes->activeWakeCount();
    }
    Engine::SceneManager::Shutdown();
}
BENCHMARK(BM_GameTubeWakeEmissionStep);

} // namespace
