#include "game/ui/PauseMenu.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentMethods.h"
#include "game/PlayerCharacterTube.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::PauseMenu, "PauseMenu");
ENGINE_REGISTER_METHOD(Game::UI::PauseMenu, "OnPauseClicked", OnPauseClicked);
ENGINE_REGISTER_METHOD(Game::UI::PauseMenu, "OnResumeClicked", OnResumeClicked);

void PauseMenu::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_pauseButton", _pauseButton);
}

void PauseMenu::OnCreate() {
    if (_tube != nullptr) {
        _tube->onDeath.Subscribe<&PauseMenu::OnTubeDeath>(this);
    }
}

void PauseMenu::OnDestroy() {
    if (_tube != nullptr && Engine::Object::Exists(_tube)) {
        _tube->onDeath.Unsubscribe<&PauseMenu::OnTubeDeath>(this);
    }
}

void PauseMenu::OnPauseClicked() {
    Engine::Application::Pause();
}

void PauseMenu::OnResumeClicked() {
    Engine::Application::Resume();
}

void PauseMenu::OnTubeDeath() {
    if (_pauseButton != nullptr) {
        _pauseButton->SetActive(false);
    }
}

} // namespace Game::UI
