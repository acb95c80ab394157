#pragma once

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/PointerHandlers.h"

#include <vector>

namespace Engine {

class Graphic;

// Something to press: a click (press and release over it without dragging) raises onClick and
// calls the methods its content binds, in order:
//
//   { "type": "Button", "fields": { "_onClick": [ { "target": "#gameOver", "method": "OnRestartClicked" } ] }
//   }
//
// While pressed, its target graphic (the graphic on its own object unless another is named) is
// tinted: its colour times the pressed colour, put back on release. A binding whose method no
// component of the target offers fails the load of the file with one line naming both.
class Button final : public Script, public PressHandler, public ReleaseHandler, public ClickHandler {
public:
    Event<> onClick;
    // Raised after every button's click (a click sound for them all).
    static inline Event<> onAnyClick;

    Graphic* targetGraphic() const;
    bool pressed() const { return _pressed; }
    Color pressedColor() const { return _pressedColor; }
    void SetPressedColor(const Color& tint) { _pressedColor = tint; }
    // Binds another call to the click.
    void AddCall(SceneObject* target, std::string method);

    void OnPress(const PointerEventData& eventData) override;
    void OnRelease(const PointerEventData& eventData) override;
    void OnClick(const PointerEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

protected:
    void OnDisable() override;

private:
    void Unpress();

    Graphic* _targetGraphic = nullptr;
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    std::vector<MethodCall> _onClick;
    bool _pressed = false;
    // The target's colour when the press began, put back on release.
    Color _restColor = Color::white();
};

} // namespace Engine
