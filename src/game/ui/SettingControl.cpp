/*
 * Ties one row of controls to one value in GameSettings. The button methods only ask GameSettings
 * to step the value; the row redraws when onChanged names its setting, so a change made elsewhere
 * takes the same path. OnCreate draws the first state itself, and then hides the row if it needs a
 * keyboard and none is present.
 */
#include "game/ui/SettingControl.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/GameSettings.h"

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
    visitor("_decreaseButton", _decreaseButton);
    visitor("_increaseButton", _increaseButton);
    visitor("_dimmedAlpha", _dimmedAlpha);
    visitor("_needsKeyboard", _needsKeyboard);
}

namespace {

// A button without a CanvasGroup on its object is still switched on or off, just not dimmed.
void SetUsable(Engine::Button* button, bool usable, float dimmedAlpha) {
    if (button == nullptr) {
        return;
    }
    button->SetEnabled(usable);
    if (Engine::CanvasGroup* group = Engine::CanvasGroup::On(*button->sceneObject())) {
        group->SetAlpha(usable ? 1.0f : dimmedAlpha);
    }
}

} // namespace

void SettingControl::OnCreate() {
    GameSettings::onChanged.Subscribe<&SettingControl::OnSettingChanged>(this);
    Refresh();
    if (_needsKeyboard && !Engine::Keyboard::present()) {
        HideRow();
    }
}

void SettingControl::HideRow() {
    Engine::Transform* row = transform();
    Engine::Transform* panel = row->parent();
    sceneObject()->SetActive(false);
    if (panel == nullptr) {
        return;
    }
    // The rows are evenly spaced: the panel loses one row's height, the rows above this one move
    // down and those below move up by half of it, so the panel stays centred and closes the gap.
    const int index = row->GetSiblingIndex();
    // The spacing is measured against the next sibling, so with none after this row the method
    // stops once the row is hidden.
    if (index + 1 >= panel->childCount()) {
        return;
    }
    // With rows at y 100, 0 and -100 and the middle one hidden, the spacing is 0 - (-100) = 100:
    // the first row moves down to 50, the last up to -50, and the panel's height shrinks by 100.
    const float spacing = row->localPosition().y - panel->GetChild(index + 1)->localPosition().y;
    for (int i = 0; i < panel->childCount(); ++i) {
        if (i == index) {
            continue;
        }
        // Every other child of the panel is shifted, whether or not it is a setting row.
        Engine::Transform* other = panel->GetChild(i);
        Engine::Vector3 position = other->localPosition();
        position.y += i < index ? -0.5f * spacing : 0.5f * spacing;
        other->SetLocalPosition(position);
    }
    if (Engine::RectTransform* area = Engine::RectTransform::Of(panel)) {
        Engine::Vector2 size = area->sizeDelta();
        size.y -= spacing;
        area->SetSizeDelta(size);
    }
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
    // Passes +1 whether the switch is on or off, leaving it to Step to settle the new value.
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
        // Asked again on each redraw, so a button switched off at one end of the range comes back
        // once the value moves away from it.
        SetUsable(_decreaseButton, GameSettings::CanStep(_setting, -1), _dimmedAlpha);
        SetUsable(_increaseButton, GameSettings::CanStep(_setting, 1), _dimmedAlpha);
        return;
    }
    if (_valueText != nullptr) {
        // Any nonzero value counts as on, here and for the colour below.
        _valueText->SetText(value != 0 ? _onText : _offText);
    }
    if (_switchGraphic != nullptr) {
        _switchGraphic->SetColor(value != 0 ? _onColor : _offColor);
    }
}

} // namespace Game::UI
