/*
 * Polls the keys each frame and passes them on through two fields of the tube: startInput, which
 * lets the idle state begin the run, and input, which gathers steering. Nothing is remembered here
 * between frames.
 */
#include "game/tube/KeyboardSteering.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Time.h"
#include "game/UpdateOrders.h"
#include "game/settings/GameSettings.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::KeyboardSteering, "KeyboardSteering", UpdateOrders::keyboardSteering);

void KeyboardSteering::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_playerCharacter", _playerCharacter);
    visitor("_lateralRate", _lateralRate);
}

float KeyboardSteering::lateralRate() const {
    return _lateralRate * GameSettings::keyboardSteeringRate();
}

void KeyboardSteering::Update() {
    // Keys pressed while a settings panel is open are meant for it, not for the run behind it.
    if (_playerCharacter == nullptr || GameSettings::panelOpen()) {
        return;
    }
    using Engine::Key;
    using Engine::Keyboard;
    if (Keyboard::WasPressed(Key::Space) || Keyboard::WasPressed(Key::Enter)) {
        _playerCharacter->startInput = true;
    }
    const bool right = Keyboard::IsDown(Key::Right) || Keyboard::IsDown(Key::D);
    const bool left = Keyboard::IsDown(Key::Left) || Keyboard::IsDown(Key::A);
    // Opposite keys held together cancel to 0.
    const float direction = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Added rather than assigned, so drags from the same frame survive. Frame time makes it
    // independent of frame rate: a rate of 6 held for half a second adds 3 metres.
    _playerCharacter->input += direction * lateralRate() * Engine::Time::deltaTime();
}

} // namespace Game
