/*
 * Holds one static sound state that the buttons only display and flip. The startup hook loads it
 * from the preferences, and SetSoundEnabled is the one place that changes it. A change goes out
 * through GameSettings::onChanged, on which each button redraws its icon.
 */
#include "game/ui/SoundButton.h"

#include "engine/audio/AudioListener.h"
#include "engine/content/FieldVisitor.h"
#include "engine/services/Preferences.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/GameSettings.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::SoundButton, "SoundButton");
ENGINE_REGISTER_METHOD(Game::UI::SoundButton, "OnClick", OnClick);

void SoundButton::Initialize() {
    // Only a stored 1 means on; any other stored number counts as off.
    SetSoundEnabled(Engine::Preferences::GetInt(_soundEnabledKey, 1) == 1);
}

void SoundButton::ShutDown() {
    // Nothing to close: the next launch reads the stored setting again.
}

void SoundButton::SetSoundEnabled(bool on) {
    // Compared before the state is overwritten. The volume is applied even without a change: at
    // startup a stored 1 matches the default true, so no event is raised, but the listener is
    // still set.
    const bool changed = on != _soundEnabled;
    _soundEnabled = on;
    Engine::Preferences::SetInt(_soundEnabledKey, on ? 1 : 0);
    Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    if (changed) {
        // Every sound button, and the settings panel, shows the new state.
        GameSettings::RaiseChanged(GameSetting::Sound);
    }
}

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
    SetSoundEnabled(!_soundEnabled);
    UpdateIcon();
}

void SoundButton::UpdateIcon() {
    if (_icon != nullptr) {
        _icon->SetSprite(_soundEnabled ? _soundOnSprite : _soundOffSprite);
    }
}

} // namespace Game::UI
