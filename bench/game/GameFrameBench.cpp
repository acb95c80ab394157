#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "game/play/Autopilot.h"
#include "game/tube/PlayerCharacterTube.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One whole frame of the game's own scene, headless, with the autopilot riding: the game logic
// the budget of a frame is about. A finished run is loaded again outside the timing.
void BM_GameSceneFrame(benchmark::State& state) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    std::unique_ptr<Engine::Application> app;
    Game::PlayerCharacterTube* tube = nullptr;
    const auto start = [&] {
        app.reset();
        app = std::make_unique<Engine::Application>(Engine::Application::Settings{.frameTime = 1.0 / 60.0, .seed = 3});
        if (!app->Start("Game")) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(true);
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        for (int i = 0; i < 120; ++i) {
            app->Step();
        }
    };
    start();
    for (auto _ : state) {
        app->Step();
        if (tube->dead()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    app.reset();
    Engine::SceneManager::Shutdown();
}
BENCHMARK(BM_GameSceneFrame);

} // namespace
