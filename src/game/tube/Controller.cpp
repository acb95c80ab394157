#include "game/tube/Controller.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "game/settings/GameSettings.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::Controller, "Controller");

void Controller::Fields(Engine::FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor("_playerCharacter", _playerCharacter);
    visitor("_sensitivity", _sensitivity);
}

float Controller::sensitivity() const {
    return _sensitivity * GameSettings::steeringSensitivity();
}

void Controller::OnPress(const Engine::PointerEventData& eventData) {
    if (_steeringPointer == noPointer) {
        _steeringPointer = eventData.pointerId;
    }
    if (_playerCharacter != nullptr) {
        _playerCharacter->startInput = true;
    }
}

void Controller::OnRelease(const Engine::PointerEventData& eventData) {
    if (eventData.pointerId == _steeringPointer) {
        _steeringPointer = noPointer;
    }
}

void Controller::OnDisable() {
    // Its release may never come here now.
    _steeringPointer = noPointer;
    Graphic::OnDisable();
}

void Controller::OnDrag(const Engine::PointerEventData& eventData) {
    if (eventData.pointerId != _steeringPointer) {
        return;
    }
    // A finger that was steering when another pressed pause still drags: while paused that
    // would pile up in the input and jerk the tube sideways on the first frame back.
    if (_playerCharacter != nullptr && !Engine::Application::paused()) {
        // Screen::dpi falls back to a baseline density on devices that report none.
        _playerCharacter->input += eventData.delta.x / Engine::Screen::dpi() * sensitivity();
    }
}

void Controller::BuildGeometry(Engine::Mesh& mesh) {
    mesh.Clear();
}

} // namespace Game
