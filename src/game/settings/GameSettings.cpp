/*
 * Holds the player's settings in memory, reads them from Preferences in Initialize and writes each
 * change back. Set is the general way in: it brings the value into range, stops if nothing
 * changes, stores it and then raises the change. Step goes through Set, and CanStep tells whether
 * a step would have an effect. Sound has its own path, SetSoundEnabled, because it also drives the
 * audio listener, and the analytics switch is kept by Engine::Analytics rather than here.
 */
#include "game/settings/GameSettings.h"

#include "engine/content/EnumNames.h"
#include "engine/audio/AudioListener.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"

#include <algorithm>

namespace Game {

ENGINE_ENUM_NAMES(Game::GameSetting, {{"SteeringSensitivity", Game::GameSetting::SteeringSensitivity},
                                      {"KeyboardSteeringRate", Game::GameSetting::KeyboardSteeringRate},
                                      {"ReducedCameraShake", Game::GameSetting::ReducedCameraShake},
                                      {"HighContrastPalette", Game::GameSetting::HighContrastPalette},
                                      {"Analytics", Game::GameSetting::Analytics},
                                      {"Sound", Game::GameSetting::Sound},
                                      {"MusicVolume", Game::GameSetting::MusicVolume}});

void GameSettings::Initialize() {
    _steeringPercent = ReadPercent(steeringSensitivityKey, GameSetting::SteeringSensitivity);
    _keyboardPercent = ReadPercent(keyboardSteeringRateKey, GameSetting::KeyboardSteeringRate);
    _musicPercent = ReadPercent(musicVolumeKey, GameSetting::MusicVolume);
    _reducedCameraShake = ReadSwitch(reducedCameraShakeKey);
    _highContrastPalette = ReadSwitch(highContrastPaletteKey);
    // Sound is on unless something other than 1 is stored, the opposite default to the other
    // switches read here.
    SetSoundEnabled(Engine::Preferences::GetInt(soundEnabledKey, 1) == 1);
}

void GameSettings::ShutDown() {
    // The next launch reads the stored settings again; until then, the game plays as tuned.
    _steeringPercent = defaultPercent;
    // Only the values in memory go back to their defaults: nothing is stored and no change is
    // raised.
    _keyboardPercent = defaultPercent;
    _reducedCameraShake = false;
    _highContrastPalette = false;
    _musicPercent = defaultPercent;
}

// Music can only be turned down from its default, which is also its maximum; the steering
// percentages share a range of their own.
GameSettings::PercentRange GameSettings::RangeOf(GameSetting setting) {
    if (setting == GameSetting::MusicVolume) {
        return {0, defaultPercent, musicStep};
    }
    return {minPercent, maxPercent, percentStep};
}

int GameSettings::ReadPercent(std::string_view key, GameSetting setting) {
    const int stored = Engine::Preferences::GetInt(key, defaultPercent);
    const PercentRange range = RangeOf(setting);
    // A stored value out of range is dropped for the default, not moved to the nearest limit as
    // Set would do.
    return stored >= range.min && stored <= range.max ? stored : defaultPercent;
}

bool GameSettings::ReadSwitch(std::string_view key) {
    // Off is the default: only a stored 1 turns a switch on.
    return Engine::Preferences::GetInt(key, 0) == 1;
}

void GameSettings::SetSoundEnabled(bool on) {
    // Only the notice depends on a change. The volume is set every time, as Initialize needs it
    // applied to the listener even when the stored state equals the current one.
    const bool changed = on != _soundEnabled;
    _soundEnabled = on;
    Engine::Preferences::SetInt(soundEnabledKey, on ? 1 : 0);
    Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    if (changed) {
        RaiseChanged(GameSetting::Sound);
    }
}

// Whatever is not named here counts as a switch, so a new percentage setting must be added or Set
// will reduce it to 0 or 1.
bool GameSettings::IsSwitch(GameSetting setting) {
    return setting != GameSetting::SteeringSensitivity && setting != GameSetting::KeyboardSteeringRate &&
           setting != GameSetting::MusicVolume;
}

int GameSettings::Get(GameSetting setting) {
    switch (setting) {
    case GameSetting::SteeringSensitivity:
        return _steeringPercent;
    case GameSetting::KeyboardSteeringRate:
        return _keyboardPercent;
    case GameSetting::ReducedCameraShake:
        return _reducedCameraShake ? 1 : 0;
    case GameSetting::HighContrastPalette:
        return _highContrastPalette ? 1 : 0;
    case GameSetting::Analytics:
        return Engine::Analytics::enabled() ? 1 : 0;
    case GameSetting::Sound:
        return _soundEnabled ? 1 : 0;
    case GameSetting::MusicVolume:
        return _musicPercent;
    }
    return 0;
}

void GameSettings::Set(GameSetting setting, int value) {
    const PercentRange range = RangeOf(setting);
    // The value is brought into its final form before it is compared, so setting a switch that is
    // on to 7 becomes 1 and does nothing, and neither does pushing a percentage beyond a limit it
    // has already reached.
    const int wanted = IsSwitch(setting) ? (value != 0 ? 1 : 0) : std::clamp(value, range.min, range.max);
    if (Get(setting) == wanted) {
        return;
    }
    switch (setting) {
    case GameSetting::SteeringSensitivity:
        _steeringPercent = wanted;
        Engine::Preferences::SetInt(steeringSensitivityKey, wanted);
        break;
    case GameSetting::KeyboardSteeringRate:
        _keyboardPercent = wanted;
        Engine::Preferences::SetInt(keyboardSteeringRateKey, wanted);
        break;
    case GameSetting::ReducedCameraShake:
        _reducedCameraShake = wanted == 1;
        Engine::Preferences::SetInt(reducedCameraShakeKey, wanted);
        break;
    case GameSetting::HighContrastPalette:
        _highContrastPalette = wanted == 1;
        Engine::Preferences::SetInt(highContrastPaletteKey, wanted);
        break;
    case GameSetting::Analytics:
        Engine::Analytics::SetEnabled(wanted == 1);
        break;
    case GameSetting::Sound:
        // Raises onChanged itself.
        SetSoundEnabled(wanted == 1);
        // Returns instead of breaking, or the change would be raised a second time below.
        return;
    case GameSetting::MusicVolume:
        _musicPercent = wanted;
        Engine::Preferences::SetInt(musicVolumeKey, wanted);
        break;
    }
    // Raised last, so that a listener which calls Get sees the new value.
    RaiseChanged(setting);
}

bool GameSettings::CanStep(GameSetting setting, int steps) {
    if (IsSwitch(setting)) {
        return true;
    }
    const int value = Get(setting);
    const PercentRange range = RangeOf(setting);
    // A step cut short by the limit still counts. If the maximum were 100 and the step 10, a value
    // of 95 could step up to 100, but 100 could not step up again.
    return std::clamp(value + steps * range.step, range.min, range.max) != value;
}

void GameSettings::Step(GameSetting setting, int steps) {
    if (IsSwitch(setting)) {
        // A switch flips whatever the number or sign of the steps, so left and right do the same,
        // which is why CanStep is true for it in both directions.
        Set(setting, Get(setting) != 0 ? 0 : 1);
    } else {
        Set(setting, Get(setting) + steps * RangeOf(setting).step);
    }
}

} // namespace Game
