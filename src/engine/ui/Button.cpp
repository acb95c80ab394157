/*
 * Turns pointer events into a tint and a list of calls. OnPress saves the graphic's colour and
 * tints it, and Unpress puts it back, whether the press ends by OnRelease or OnDisable. OnClick
 * raises onClick, then runs the bound calls, then raises onAnyClick.
 */
#include "engine/ui/Button.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

#include <stdexcept>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::Button, "Button");

Graphic* Button::targetGraphic() const {
    return _targetGraphic != nullptr ? _targetGraphic : GetComponent<Graphic>();
}

void Button::AddCall(SceneObject* target, std::string method) {
    MethodCall& call = _onClick.emplace_back();
    call.target = target;
    call.method = std::move(method);
}

void Button::OnPress(const PointerEventData& eventData) {
    (void)eventData;
    // Without this, the second press would save the tinted colour as the rest colour: a white
    // graphic would come back at 0.78 instead of 1.
    if (_pressed) {
        return; // a second finger on a pressed button
    }
    if (Graphic* graphic = targetGraphic()) {
        _restColor = graphic->color();
        graphic->SetColor(_restColor * _pressedColor);
    }
    _pressed = true;
}

void Button::OnRelease(const PointerEventData& eventData) {
    (void)eventData;
    Unpress();
}

void Button::Unpress() {
    if (!_pressed) {
        return;
    }
    _pressed = false;
    if (Graphic* graphic = targetGraphic()) {
        graphic->SetColor(_restColor);
    }
}

void Button::OnClick(const PointerEventData& eventData) {
    (void)eventData;
    onClick.Raise();
    for (MethodCall& call : _onClick) {
        if (!call.Invoke()) {
            std::string problem;
            // Invoke drops the reason for its failure, so resolve once more to get it for the log.
            call.Resolve(problem);
            Log::Warning("Button on \"" + sceneObject()->name + "\": " + problem);
        }
    }
    onAnyClick.Raise();
}

void Button::OnDisable() {
    // A button switched off while held may get no release, so the tint is taken off here.
    Unpress();
}

void Button::Fields(FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_targetGraphic", _targetGraphic);
    visitor("_pressedColor", _pressedColor);
    visitor("_onClick", _onClick);
}

void Button::OnAfterLoad() {
    for (MethodCall& call : _onClick) {
        std::string problem;
        // Resolved at load, so a wrong binding shows up before anyone clicks.
        if (!call.Resolve(problem)) {
            throw std::runtime_error("object \"" + sceneObject()->name + "\", Button._onClick: " + problem);
        }
    }
}

} // namespace Engine
