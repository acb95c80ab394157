#pragma once

#include "engine/core/Script.h"
#include "engine/math/Color.h"

#include <string>

namespace Engine {
class Button;
class Graphic;
class Text;
} // namespace Engine

namespace Game {
enum class GameSetting;
} // namespace Game

namespace Game::UI {

// One row of the settings panel: shows a setting's value and changes it when its buttons call
// Increase and Decrease (a scale, by one step) or Toggle (a switch). The value label reads
// `_percentFormat` for a scale ("{0}%") and `_onText` / `_offText` for a switch, whose optional
// `_switchGraphic` takes `_onColor` / `_offColor`. It follows the setting however it changes.
// At the ends of a scale's range the button that cannot go further (`_decreaseButton`,
// `_increaseButton`) is switched off and dimmed to `_dimmedAlpha` through a CanvasGroup on its
// object. A row that `_needsKeyboard` hides itself on a device without one, and the panel it
// sits in closes up around it (one row shorter, still centred).
class SettingControl : public Engine::Script {
public:
    GameSetting setting() const { return _setting; }

    void Increase();
    void Decrease();
    void Toggle();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSettingChanged(GameSetting setting);
    void Refresh();
    void HideRow();

    GameSetting _setting{};
    Engine::Text* _valueText = nullptr;
    std::string _percentFormat = "{0}%";
    std::string _onText = "ON";
    std::string _offText = "OFF";
    Engine::Graphic* _switchGraphic = nullptr;
    Engine::Color _onColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _offColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Button* _decreaseButton = nullptr;
    Engine::Button* _increaseButton = nullptr;
    float _dimmedAlpha = 0.35f;
    bool _needsKeyboard = false;
};

} // namespace Game::UI
