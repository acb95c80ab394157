#pragma once

// One launch of the game's own scene, headless, over the current data folder: the start-up
// hooks, the scene, the autopilot riding; its end shuts the launch down as a clean exit does.

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHook.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/play/Autopilot.h"
#include "game/results/GameSaveData.h"
#include "game/presentation/HUD.h"
#include "game/tube/PlayerCharacterTube.h"
#include "support/InterfaceClick.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Testing {

inline void EndLaunch() {
    Engine::SceneManager::Shutdown();
    Engine::StartupHook::ShutDownAll();
    Engine::Services::ShutDown();
}

// One launch of the game over the current data folder, with the autopilot riding; `best` (when
// given) is the stored best distance the launch starts with.
struct Launch {
    explicit Launch(int best = -1, std::uint32_t seed = 11) : app({.frameTime = 1.0 / 60.0, .seed = seed}) {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
        Engine::Resources::InstallSceneLoader();
        Engine::StartupHook::RunAll();
        if (best >= 0) {
            Game::GameSaveData::SetHighDistance(best);
        }
        _startId = Game::PlayerCharacterTube::onStartGame.Subscribe([this] { started = true; });
        loaded = app.Start("Game");
        if (loaded) {
            Find();
        }
    }
    ~Launch() {
        Game::PlayerCharacterTube::onStartGame.Unsubscribe(_startId);
        EndLaunch();
    }

    // The scene's parts, found again after a reload.
    void Find() {
        started = false;
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        hud = Engine::FindInScene<Game::HUD>();
        if (auto* pilot = Engine::FindInScene<Game::Autopilot>(true)) {
            pilot->SetEnabled(true);
        }
    }

    Engine::Transform* Ui(std::string_view path) const { return hud->transform()->Find(path); }
    template <class T> T* UiComponent(std::string_view path) const {
        Engine::Transform* found = Ui(path);
        return found != nullptr ? found->sceneObject()->GetComponent<T>() : nullptr;
    }
    Engine::Canvas* CanvasAt(std::string_view path) const { return Engine::Canvas::On(*Ui(path)->sceneObject()); }
    std::string TextAt(std::string_view path) const { return std::string(UiComponent<Engine::Text>(path)->text()); }

    // Steps until `done` holds (checked after every frame); false if it never did.
    template <class Predicate> bool StepUntil(Predicate done, int maxFrames) {
        return Testing::StepUntil(app, done, maxFrames);
    }
    // A press and release at the middle of an interface element, delivered in the next frame.
    void Click(const Engine::Transform* element) {
        if (element == nullptr) {
            ADD_FAILURE() << "no element to click";
        } else {
            Testing::QueueClick(element);
        }
        app.Step();
    }
    // A key pressed for one frame.
    void PressKey(Engine::Key key) {
        Engine::Keyboard::Press(key);
        app.Step();
        Engine::Keyboard::Release(key);
    }
    void StepSeconds(float seconds) {
        const float end = Engine::Time::time() + seconds;
        StepUntil([&] { return Engine::Time::time() >= end; }, static_cast<int>(seconds * 60.0f) + 2);
    }
    void Puncture(int holes) {
        for (int i = 0; i < holes; ++i) {
            tube->Damage(tube->transform()->position(), Engine::Vector3(0.0f, 1.0f, 0.0f), 0.0f, 0.0f);
        }
    }
    // Started, punctured until the pressure runs out, and dead.
    bool RideToDeath() {
        if (!StepUntil([&] { return tube->onTrack() && started; }, 60 * 5)) {
            return false;
        }
        Puncture(40);
        return StepUntil([&] { return tube->dead(); }, 60 * 60);
    }

    Engine::Application app;
    bool loaded = false;
    Game::PlayerCharacterTube* tube = nullptr;
    Game::HUD* hud = nullptr;
    bool started = false;

private:
    Engine::Event<>::Id _startId = 0;
};

} // namespace Testing
