#include "game/ui/GameOverMenu.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Scalar.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Text.h"
#include "game/results/GameLeaderboards.h"
#include "game/results/GameSaveData.h"
#include "game/presentation/IntroOutroFade.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>
#include <string>

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::GameOverMenu, "GameOverMenu");
ENGINE_REGISTER_METHOD(Game::UI::GameOverMenu, "OnRestartClicked", OnRestartClicked);
ENGINE_REGISTER_METHOD(Game::UI::GameOverMenu, "OnLeaderboardsClicked", OnLeaderboardsClicked);
ENGINE_REGISTER_METHOD(Game::UI::GameOverMenu, "OnSignOutClicked", OnSignOutClicked);

void GameOverMenu::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_fade", _fade);
    visitor("_director", _director);
    visitor("_highScore", _highScore);
    visitor("_bestDistance", _bestDistance);
}

void GameOverMenu::OnCreate() {
    _canvas = Engine::Canvas::On(*sceneObject());
    if (_canvas != nullptr) {
        _canvas->SetEnabled(false);
    }
    if (_tube != nullptr) {
        _tube->onDeath.Subscribe<&GameOverMenu::OnTubeDeath>(this);
    }
}

void GameOverMenu::OnDestroy() {
    StopAllRoutines();
    if (_tube != nullptr && Engine::Object::Exists(_tube)) {
        _tube->onDeath.Unsubscribe<&GameOverMenu::OnTubeDeath>(this);
    }
}

void GameOverMenu::OnTubeDeath() {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(true);
    }
    // onDeath comes before the save data hears of the run, so this is the best before it; the
    // unrounded distance is compared, so 120.4 m beats a best of 120 m.
    const int best = GameSaveData::highDistance();
    const bool newBest = _tube->totalDistanceTraveled() > static_cast<float>(best);
    if (_highScore != nullptr && newBest) {
        _highScore->SetText("NEW HIGH SCORE!");
    }
    if (_bestDistance != nullptr) {
        // The best as it stands once this run is counted: the run's whole metres when it beat it
        // (the save keeps the larger of the two).
        _bestDistance->SetFormatted("BEST: {0}m",
                                    newBest ? std::max(best, Engine::Scalar::RoundToInt(_tube->totalDistanceTraveled())) : best);
    }
    if (_director != nullptr) {
        _director->Play();
    }
}

void GameOverMenu::OnLeaderboardsClicked() {
    GameLeaderboards::ShowLeaderboard();
}

void GameOverMenu::OnSignOutClicked() {
    GameLeaderboards::SignOut();
}

void GameOverMenu::OnRestartClicked() {
    // A second press while the fade runs would only queue a second reload of the same scene.
    if (_restarting) {
        return;
    }
    _restarting = true;
    if (_fade != nullptr) {
        _fade->Outro();
    }
    StartRoutine(RestartAfterDelay());
}

Engine::Routine GameOverMenu::RestartAfterDelay() {
    co_await Engine::Delay(restartDelay);
    // Copied: the load replaces the scene whose name this is.
    const std::string scene = Engine::SceneManager::activeSceneName();
    Engine::SceneManager::LoadScene(scene);
}

} // namespace Game::UI
