#pragma once

#include "engine/core/Script.h"
#include "game/settings/GameSettings.h"

#include <string_view>

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Game::UI {

// A button for the sound switch: all game audio on or off through the listener's master volume,
// kept in the stored preferences across launches (absent counts as on). The switch itself is a
// game setting, shared by every sound button and the settings panel; a change from anywhere
// updates every button's icon.
class SoundButton : public Engine::Script {
public:
    static constexpr std::string_view _soundEnabledKey = GameSettings::soundEnabledKey;

    static bool soundEnabled() { return GameSettings::soundEnabled(); }
    // Sets the switch, stores it (flushed whenever the preferences are) and applies the volume.
    static void SetSoundEnabled(bool on) { GameSettings::SetSoundEnabled(on); }

    void OnClick();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void UpdateIcon();
    void OnSettingChanged(GameSetting setting);

    Engine::Image* _icon = nullptr;
    Engine::Sprite* _soundOnSprite = nullptr;
    Engine::Sprite* _soundOffSprite = nullptr;
};

} // namespace Game::UI
