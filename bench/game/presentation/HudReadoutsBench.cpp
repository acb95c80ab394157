#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/play/Autopilot.h"
#include "game/presentation/ColorManager.h"
#include "game/presentation/HUD.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/ui/HolesCount.h"
#include "game/ui/PressureGauge.h"
#include "game/ui/TotalDistance.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The game's own scene, headless, with the autopilot riding and a puncture every two seconds,
// so that the distance, the pressure and the hole count all keep changing.
struct RidingGame {
    std::unique_ptr<Engine::Application> app;
    Game::PlayerCharacterTube* tube = nullptr;
    Game::HUD* hud = nullptr;
    long long frames = 0;

    bool Start() {
        app.reset();
        app = std::make_unique<Engine::Application>(Engine::Application::Settings{.frameTime = 1.0 / 60.0, .seed = 3});
        if (!app->Start("Game")) {
            return false;
        }
        Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(true);
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        hud = Engine::FindInScene<Game::HUD>();
        for (int i = 0; i < 240; ++i) {
            app->Step();
        }
        return tube != nullptr && hud != nullptr;
    }
    void Step() {
        if (++frames % 120 == 0) {
            tube->Damage(tube->transform()->position(), Engine::Vector3(0.0f, 1.0f, 0.0f), 0.0f, 0.0f);
        }
        app->Step();
    }
    template <class T> T* At(const char* path) const {
        Engine::Transform* found = hud->transform()->Find(path);
        return found != nullptr ? found->sceneObject()->GetComponent<T>() : nullptr;
    }
};

// The in-game readouts' work in one frame of a run: the distance, the pressure gauge and the
// hole count (with its punch), each label's geometry rebuilt when its text changed (as drawing
// would), and with Arg 1 the checkpoint banner's sequence evaluated mid-banner (its fades and the
// number's scale). Only that work is timed; the rest of each frame runs around it with the
// readouts switched off, so the engine does not run them a second time. Without a banner
// showing the checkpoint has no per-frame work at all.
void BM_HudReadouts(benchmark::State& state) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    const bool banner = state.range(0) == 1;
    RidingGame game;
    Game::UI::TotalDistance* distance = nullptr;
    Game::UI::PressureGauge* gauge = nullptr;
    Game::UI::HolesCount* holes = nullptr;
    Engine::SequencePlayer* director = nullptr;
    std::vector<Engine::Graphic*> drawn;
    const auto start = [&] {
        if (!game.Start()) {
            return false;
        }
        distance = game.At<Game::UI::TotalDistance>("InGame/Distance");
        gauge = game.At<Game::UI::PressureGauge>("InGame/Pressure");
        holes = game.At<Game::UI::HolesCount>("InGame/Holes");
        director = game.At<Engine::SequencePlayer>("Checkpoint");
        drawn = {game.At<Engine::Graphic>("InGame/Distance"), game.At<Engine::Graphic>("InGame/Pressure/Fill"),
                 game.At<Engine::Graphic>("InGame/Pressure/Percent"), game.At<Engine::Graphic>("InGame/Holes"),
                 game.At<Engine::Graphic>("Checkpoint/Banner/Number")};
        if (distance == nullptr || gauge == nullptr || holes == nullptr || director == nullptr) {
            return false;
        }
        distance->SetEnabled(false);
        gauge->SetEnabled(false);
        holes->SetEnabled(false);
        director->SetEnabled(false);
        if (banner) {
            Engine::Canvas::On(*director->sceneObject())->SetEnabled(true);
            director->Play();
        }
        return true;
    };
    if (!start()) {
        state.SkipWithError("the game scene or its readouts did not load");
        return;
    }
    float bannerTime = 0.0f;
    for (auto _ : state) {
        game.Step();
        if (game.tube->dead() && !start()) {
            state.SkipWithError("the game scene did not load again");
            break;
        }
        const auto begin = std::chrono::steady_clock::now();
        distance->UpdateReadout();
        gauge->UpdateReadout();
        holes->UpdateReadout();
        if (banner) {
            // Round the banner's first two seconds: the number scaling in, the hold, the fade.
            bannerTime = bannerTime >= 2.2f ? 0.0f : bannerTime + 1.0f / 60.0f;
            director->SetTime(bannerTime);
        }
        for (Engine::Graphic* graphic : drawn) {
            graphic->Rebuild();
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    game.app.reset();
    Engine::SceneManager::Shutdown();
}
// A fixed count of frames: each timed step costs a whole frame of the game around it.
BENCHMARK(BM_HudReadouts)->ArgName("banner")->Arg(0)->Arg(1)->UseManualTime()->Iterations(6000);

// The colour manager's work in a frame of a change of schemes: every blended colour and blend
// value written to the global shader values, at times across the middle of the change (the sky
// waiting or half-way, the fog and the track easing).
void BM_ColorManagerMidTransition(benchmark::State& state) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    RidingGame game;
    Game::ColorManager* colors = game.Start() ? Engine::FindInScene<Game::ColorManager>() : nullptr;
    if (colors == nullptr || colors->colorSchemes().size() < 2) {
        state.SkipWithError("the game scene or its colour schemes did not load");
        return;
    }
    const Game::ColorScheme& from = colors->colorSchemes()[0];
    const Game::ColorScheme& to = colors->colorSchemes()[1];
    float time = 0.2f;
    for (auto _ : state) {
        colors->SetShaderVariables(from, to, time);
        time = time >= 2.8f ? 0.2f : time + 1.0f / 60.0f;
    }
    game.app.reset();
    Engine::SceneManager::Shutdown();
}
BENCHMARK(BM_ColorManagerMidTransition);

} // namespace
