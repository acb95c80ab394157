#pragma once

#include "game/settings/GameSettings.h"

namespace Testing {

// A player's setting changed for as long as the scope lives, then put back.
class SettingScope {
public:
    SettingScope(Game::GameSetting setting, int value) : _setting(setting), _before(Game::GameSettings::Get(setting)) {
        Game::GameSettings::Set(setting, value);
    }
    ~SettingScope() { Game::GameSettings::Set(_setting, _before); }
    SettingScope(const SettingScope&) = delete;
    SettingScope& operator=(const SettingScope&) = delete;

private:
    Game::GameSetting _setting;
    int _before;
};

} // namespace Testing
