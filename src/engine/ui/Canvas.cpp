/*
 * Keeps each enabled root canvas matched to the screen. Enabling a canvas puts it in a shared list
 * and fits it at once; FitAllToScreen later goes through that list to follow changes of screen
 * size. FitToScreen derives the rectangle and scale from scaleFactor() and leaves nested canvases
 * alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::Canvas, "Canvas");

EnabledList<Canvas>& Canvas::Enabled() {
    static EnabledList<Canvas> canvases;
    return canvases;
}

void Canvas::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_sortingOrder", _sortingOrder);
    visitor("_designShortSide", _designShortSide);
}

void Canvas::SetDesignShortSide(float units) {
    _designShortSide = units;
    // A canvas that is not running is fitted when it is enabled.
    if (isRunning()) {
        FitToScreen();
    }
}

float Canvas::scaleFactor() const {
    const float shortSide = static_cast<float>(std::min(Screen::width(), Screen::height()));
    // Covers a screen of zero size too: a scale of 0 would make FitToScreen divide by zero.
    if (_designShortSide <= 0.0f || shortSide <= 0.0f) {
        return 1.0f;
    }
    return shortSide / _designShortSide;
}

void Canvas::OnCreate() {
    // FitToScreen does nothing without a rectangle transform, so one is added here if the object
    // has none.
    if (rectTransform() == nullptr) {
        sceneObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    Enabled().Add(this, _enabledSlot);
    FitToScreen();
}

void Canvas::OnDisable() {
    Enabled().Remove(_enabledSlot);
}

Canvas* Canvas::On(const SceneObject& object) {
    return ExactComponent<Canvas>(object);
}

Canvas* Canvas::InParents(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->parentObject()) {
        if (Canvas* canvas = On(*at)) {
            return canvas;
        }
    }
    return nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(transform());
}

Canvas* Canvas::rootCanvas() const {
    // Climbs to the top without stopping at the first canvas found, so the last one seen is the
    // outermost. With none above, the result is this canvas.
    const Canvas* root = this;
    for (SceneObject* object = sceneObject()->parentObject(); object != nullptr;
         object = object->parentObject()) {
        if (Canvas* outer = On(*object)) {
            root = outer;
        }
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Vector2 Canvas::size() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->rect().size() : Vector2(0.0f);
}

void Canvas::FitToScreen() {
    RectTransform* rect = rectTransform();
    if (rect == nullptr || !isRootCanvas()) {
        return;
    }
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    const float scale = scaleFactor();
    // A 1920x1080 screen with a design short side of 720 has a scale of 1080 / 720 = 1.5, so the
    // rectangle is 1280x720 units, and scaling it by 1.5 covers the screen again.
    const Vector2 size = screen / scale;
    // This runs every frame through FitAllToScreen, so a canvas that already fits is left
    // untouched.
    if (rect->sizeDelta() == size && rect->anchorMin() == Vector2(0.0f) && rect->anchorMax() == Vector2(0.0f) &&
        rect->pivot() == Vector2(0.5f) && rect->position() == centre && rect->localScale() == Vector3(scale)) {
        return;
    }
    rect->SetAnchorMin(Vector2(0.0f));
    rect->SetAnchorMax(Vector2(0.0f));
    rect->SetPivot(Vector2(0.5f));
    rect->SetSizeDelta(size);
    // World space, so that an overlay stays on the screen under a plain parent that was moved.
    rect->SetPositionAndRotation(centre, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale(Vector3(scale));
}

void Canvas::FitAllToScreen() {
    for (Canvas* canvas : Enabled().members()) {
        canvas->FitToScreen();
    }
}

} // namespace Engine
