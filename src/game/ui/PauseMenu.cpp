/*
 * Connects the pause screen's buttons to the application's pause state and listens to two events.
 * The tube's death hides the pause button, and a resume closes the settings panel if it was opened
 * from here. Both subscriptions are made in OnCreate and undone in OnDestroy.
 */
#include "game/ui/PauseMenu.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentMethods.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/ui/SettingsPanel.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::PauseMenu, "PauseMenu");
ENGINE_REGISTER_METHOD(Game::UI::PauseMenu, "OnPauseClicked", OnPauseClicked);
ENGINE_REGISTER_METHOD(Game::UI::PauseMenu, "OnResumeClicked", OnResumeClicked);
ENGINE_REGISTER_METHOD(Game::UI::PauseMenu, "OnSettingsClicked", OnSettingsClicked);

void PauseMenu::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_pauseButton", _pauseButton);
    visitor("_settings", _settings);
}

void PauseMenu::OnCreate() {
    if (_tube != nullptr) {
        _tube->onDeath.Subscribe<&PauseMenu::OnTubeDeath>(this);
    }
    Engine::Application::onPausedChanged.Subscribe<&PauseMenu::OnPausedChanged>(this);
}

void PauseMenu::OnDestroy() {
    Engine::Application::onPausedChanged.Unsubscribe<&PauseMenu::OnPausedChanged>(this);
    // The tube may be destroyed before this menu, so its existence is checked before its event is
    // touched.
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

void PauseMenu::OnSettingsClicked() {
    if (_settings != nullptr) {
        _settings->Open();
        _openedSettings = true;
    }
}

void PauseMenu::OnPausedChanged(bool paused) {
    // Runs for a resume from any source. The flag can still be set after the player has closed the
    // panel by hand, so isOpen decides whether there is anything to close.
    if (!paused && _openedSettings) {
        _openedSettings = false;
        if (_settings != nullptr && _settings->isOpen()) {
            _settings->Close();
        }
    }
}

void PauseMenu::OnTubeDeath() {
    if (_pauseButton != nullptr) {
        _pauseButton->SetActive(false);
    }
}

} // namespace Game::UI
