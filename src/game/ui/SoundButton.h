#pragma once

#include "engine/core/Script.h"
#include "engine/core/StartupHook.h"

#include <string_view>

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Game {
enum class GameSetting;
} // namespace Game

namespace Game::UI {

// The sound switch: all game audio on or off through the listener's master volume, kept in the
// stored preferences across launches (absent counts as on). The state is shared by every sound
// button and outlives scene loads; a change from anywhere (another button, the settings panel)
// updates every button's icon.
class SoundButton : public Engine::Script {
public:
    static constexpr std::string_view _soundEnabledKey = "_soundEnabled";

    static bool soundEnabled() { return _soundEnabled; }
    // Sets the state, stores it (flushed whenever the preferences are) and applies the volume.
    static void SetSoundEnabled(bool on);

    void OnClick();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Initialize();
    static void ShutDown();
    void UpdateIcon();
    void OnSettingChanged(GameSetting setting);

    static inline bool _soundEnabled = true;
    static inline Engine::StartupHook _initializeHook{&SoundButton::Initialize, &SoundButton::ShutDown};

    Engine::Image* _icon = nullptr;
    Engine::Sprite* _soundOnSprite = nullptr;
    Engine::Sprite* _soundOffSprite = nullptr;
};

} // namespace Game::UI
