/*
 * Shows and hides the settings canvas and keeps GameSettings and the back key in step with it.
 * Open and Close both go through Show, which reports only real changes, so a repeated Open is
 * announced once. OnDestroy withdraws both claims if the panel goes while open.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentMethods.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::SettingsPanel, "SettingsPanel");
ENGINE_REGISTER_METHOD(Game::UI::SettingsPanel, "Open", Open);
ENGINE_REGISTER_METHOD(Game::UI::SettingsPanel, "Close", Close);

void SettingsPanel::OnCreate() {
    _canvas = Engine::Canvas::On(*sceneObject());
    if (_canvas != nullptr) {
        _canvas->SetEnabled(false);
    }
}

void SettingsPanel::OnDestroy() {
    Engine::BackKey::Release(*this);
    if (_open) {
        GameSettings::PanelShown(false);
        _open = false;
    }
}

void SettingsPanel::Open() {
    Show(true);
}

void SettingsPanel::Close() {
    // Tested before Show clears the flag, so closing a panel that is already closed flushes
    // nothing.
    if (_open) {
        Engine::Preferences::Flush();
    }
    Show(false);
}

void SettingsPanel::Show(bool open) {
    if (open != _open) {
        _open = open;
        GameSettings::PanelShown(open);
        if (open) {
            Engine::BackKey::Take(*this);
        } else {
            Engine::BackKey::Release(*this);
        }
    }
    if (_canvas != nullptr) {
        _canvas->SetEnabled(open);
    }
}

} // namespace Game::UI
