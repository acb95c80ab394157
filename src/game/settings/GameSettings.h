#pragma once

#include "engine/core/Event.h"
#include "engine/core/StartupHook.h"

#include <string_view>

namespace Game {

// The player's settings. Scales are whole percentages of the tuned value; switches are 0 or 1.
enum class GameSetting {
    SteeringSensitivity,  // scale of the touch drag's tuned sensitivity
    KeyboardSteeringRate, // scale of the steering keys' tuned rate
    ReducedCameraShake,   // switch: the camera shakes by its tuned reduced scale
    HighContrastPalette,  // switch: items and markers take their high-contrast colours
    Analytics,            // switch: analytics events are sent
    Sound,                // switch: all game audio on (the sound button's setting)
    MusicVolume,          // scale of the music's tuned volume, from silent to as tuned
};

// The player's settings, kept in the stored preferences across launches. Each one is a
// multiplier or a switch held beside the tuning of what it changes, so authored values are never
// written: at the defaults (100 %, shake and palette as tuned, analytics and sound on) the game
// plays exactly as tuned. A stored value the setting cannot take reads as its default. The sound
// switch lives here too (every sound button and the settings panel show it); analytics keeps its
// own home, the analytics service's switch, and is just one more setting to show and change.
//
// Changes apply at once and are stored without a flush (the settings panel flushes when it
// closes, and a clean exit does).
class GameSettings {
public:
    static constexpr std::string_view steeringSensitivityKey = "_steeringSensitivityPercent";
    static constexpr std::string_view keyboardSteeringRateKey = "_keyboardSteeringRatePercent";
    static constexpr std::string_view reducedCameraShakeKey = "_reducedCameraShake";
    static constexpr std::string_view highContrastPaletteKey = "_highContrastPalette";
    // All game audio on or off; absent counts as on.
    static constexpr std::string_view soundEnabledKey = "_soundEnabled";
    static constexpr std::string_view musicVolumeKey = "_musicVolumePercent";

    // The range of a scale, in percent, and the step the panel's buttons take.
    static constexpr int defaultPercent = 100;
    static constexpr int minPercent = 25;
    static constexpr int maxPercent = 300;
    static constexpr int percentStep = 25;
    // The music's own: from silent up to its tuned level.
    static constexpr int musicStep = 10;

    struct PercentRange {
        int min;
        int max;
        int step;
    };
    // A scale's range and step.
    static PercentRange RangeOf(GameSetting setting);

    static bool IsSwitch(GameSetting setting);
    // A scale's percentage, or a switch's 0 or 1.
    static int Get(GameSetting setting);
    // Clamps a scale into its range; any non-zero value turns a switch on.
    static void Set(GameSetting setting, int value);
    // A scale moves by `steps` panel steps (clamped); a switch flips.
    static void Step(GameSetting setting, int steps);
    // Whether Step would change the setting: a switch always flips, a scale stops at its ends.
    static bool CanStep(GameSetting setting, int steps);

    // Multipliers and switches for the components they change.
    static float steeringSensitivity() { return static_cast<float>(_steeringPercent) / 100.0f; }
    static float keyboardSteeringRate() { return static_cast<float>(_keyboardPercent) / 100.0f; }
    static bool reducedCameraShake() { return _reducedCameraShake; }
    static bool highContrastPalette() { return _highContrastPalette; }
    // The music's volume as a share of its tuned volume (the sound switch mutes it with the rest).
    static float musicVolume() { return static_cast<float>(_musicPercent) / 100.0f; }

    // The sound switch: all game audio on or off through the listener's master volume. Setting it
    // stores it (flushed whenever the preferences are), applies the volume and raises onChanged.
    // It outlives scene loads and the settings' shut-down: a process keeps what the player chose.
    static bool soundEnabled() { return _soundEnabled; }
    static void SetSoundEnabled(bool on);

    // Whether a settings panel is open: the steering keys rest while the player changes settings.
    static bool panelOpen() { return _openPanels > 0; }
    // A settings panel opened (true) or closed (false).
    static void PanelShown(bool open) { _openPanels += open ? 1 : -1; }

    // Raised after a setting changed (not when it was set to what it was).
    static inline Engine::Event<GameSetting> onChanged;
    static void RaiseChanged(GameSetting setting) { onChanged.Raise(setting); }

private:
    static void Initialize();
    static void ShutDown();
    static int ReadPercent(std::string_view key, GameSetting setting);
    static bool ReadSwitch(std::string_view key);

    static inline int _steeringPercent = defaultPercent;
    static inline int _keyboardPercent = defaultPercent;
    static inline bool _reducedCameraShake = false;
    static inline bool _highContrastPalette = false;
    static inline bool _soundEnabled = true;
    static inline int _musicPercent = defaultPercent;
    static inline int _openPanels = 0;
    static inline Engine::StartupHook _initializeHook{&GameSettings::Initialize, &GameSettings::ShutDown};
};

} // namespace Game
