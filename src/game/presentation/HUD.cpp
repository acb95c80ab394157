/*
 * Switches from the idle canvas to the in-game canvas when the start event fires, and then plays
 * the intro and starts a timed routine that hides the instructions. OnCreate sets the idle state
 * and subscribes; OnDestroy undoes the subscription. Each scene reference may be null, and its
 * step is then skipped.
 */
#include "game/presentation/HUD.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/results/DailyChute.h"
#include "game/results/GameSaveData.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::HUD, "HUD");

void HUD::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_idleCanvas", _idleCanvas);
    visitor("_inGameCanvas", _inGameCanvas);
    visitor("_intro", _intro);
    visitor("_instructions", _instructions);
    visitor("_highScore", _highScore);
    visitor("_intructionsDuration", _intructionsDuration);
}

void HUD::OnCreate() {
    if (_idleCanvas != nullptr) {
        _idleCanvas->SetEnabled(true);
    }
    if (_inGameCanvas != nullptr) {
        _inGameCanvas->SetEnabled(false);
    }
    // Written once: a new best shows on the next scene load, which every restart makes.
    if (_highScore != nullptr) {
        _highScore->SetFormatted(DailyChute::chosen() ? "DAILY BEST: {0}m" : "HIGH SCORE: {0}m",
                                 GameSaveData::highDistance());
    }
    PlayerCharacterTube::onStartGame.Subscribe<&HUD::OnStartGame>(this);
}

void HUD::OnDestroy() {
    // A HideInstructions still waiting would otherwise be left to resume on an object that is
    // going away.
    StopAllRoutines();
    // The event belongs to the class and not to one tube, so it outlives this object and would
    // keep calling it.
    PlayerCharacterTube::onStartGame.Unsubscribe<&HUD::OnStartGame>(this);
}

void HUD::OnStartGame() {
    if (_idleCanvas != nullptr) {
        _idleCanvas->SetEnabled(false);
    }
    if (_inGameCanvas != nullptr) {
        _inGameCanvas->SetEnabled(true);
    }
    if (_intro != nullptr) {
        _intro->Play();
    }
    StartRoutine(HideInstructions());
}

// The wait counts from the start of the run, not from the scene's load.
Engine::Routine HUD::HideInstructions() {
    co_await Engine::Delay(_intructionsDuration);
    if (_instructions != nullptr) {
        _instructions->SetActive(false);
    }
}

} // namespace Game
