/*
 * Flips the shared sound setting on a click and shows one of two sprites for its state. The icon
 * is drawn at creation and again whenever onChanged reports the Sound setting, until OnDestroy
 * unsubscribes.
 */
#include "game/ui/SoundButton.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/settings/GameSettings.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::SoundButton, "SoundButton");
ENGINE_REGISTER_METHOD(Game::UI::SoundButton, "OnClick", OnClick);

void SoundButton::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_icon", _icon);
    visitor("_soundOnSprite", _soundOnSprite);
    visitor("_soundOffSprite", _soundOffSprite);
}

void SoundButton::OnCreate() {
    UpdateIcon();
    GameSettings::onChanged.Subscribe<&SoundButton::OnSettingChanged>(this);
}

void SoundButton::OnDestroy() {
    GameSettings::onChanged.Unsubscribe<&SoundButton::OnSettingChanged>(this);
}

void SoundButton::OnSettingChanged(GameSetting setting) {
    if (setting == GameSetting::Sound) {
        UpdateIcon();
    }
}

void SoundButton::OnClick() {
    SetSoundEnabled(!soundEnabled());
    // Reads the setting back instead of assuming the flip, and does not depend on onChanged to
    // refresh this button.
    UpdateIcon();
}

void SoundButton::UpdateIcon() {
    if (_icon != nullptr) {
        _icon->SetSprite(soundEnabled() ? _soundOnSprite : _soundOffSprite);
    }
}

} // namespace Game::UI
