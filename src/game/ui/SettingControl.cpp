#include "game/ui/SettingControl.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/GameSettings.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::SettingControl, "SettingControl");
ENGINE_REGISTER_METHOD(Game::UI::SettingControl, "Increase", Increase);
ENGINE_REGISTER_METHOD(Game::UI::SettingControl, "Decrease", Decrease);
ENGINE_REGISTER_METHOD(Game::UI::SettingControl, "Toggle", Toggle);

void SettingControl::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_setting", _setting);
    visitor("_valueText", _valueText);
    visitor("_percentFormat", _percentFormat);
    visitor("_onText", _onText);
    visitor("_offText", _offText);
    visitor("_switchGraphic", _switchGraphic);
    visitor("_onColor", _onColor);
    visitor("_offColor", _offColor);
}

void SettingControl::OnCreate() {
    GameSettings::onChanged.Subscribe<&SettingControl::OnSettingChanged>(this);
    Refresh();
}

void SettingControl::OnDestroy() {
    GameSettings::onChanged.Unsubscribe<&SettingControl::OnSettingChanged>(this);
}

void SettingControl::Increase() {
    GameSettings::Step(_setting, 1);
}

void SettingControl::Decrease() {
    GameSettings::Step(_setting, -1);
}

void SettingControl::Toggle() {
    GameSettings::Step(_setting, 1);
}

void SettingControl::OnSettingChanged(GameSetting setting) {
    if (setting == _setting) {
        Refresh();
    }
}

void SettingControl::Refresh() {
    const int value = GameSettings::Get(_setting);
    if (!GameSettings::IsSwitch(_setting)) {
        if (_valueText != nullptr) {
            _valueText->SetFormatted(_percentFormat, value);
        }
        return;
    }
    if (_valueText != nullptr) {
        _valueText->SetText(value != 0 ? _onText : _offText);
    }
    if (_switchGraphic != nullptr) {
        _switchGraphic->SetColor(value != 0 ? _onColor : _offColor);
    }
}

} // namespace Game::UI
