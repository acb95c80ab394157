#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace Engine {

class SceneObject;
class Graphic;

// Routes pointer input to user-interface elements. It is one of the application's standard
// systems (the input phase): each frame it fits the root canvases to the screen, then drains PointerInput in order,
// then hands a press of the back key (Key::Escape) to whatever has taken it (BackKey).
//
// A press goes to the topmost drawn graphic with raycastTarget under the pointer (see
// Graphic::DrawsOver: highest root-canvas sort order, then last in hierarchy order); elements
// without raycastTarget are transparent to pointers. The down handler on the graphic's object, or
// on its nearest parent that has one, receives the press; the drag handler found the same way
// receives every later movement of that pointer until its release, wherever the pointer goes,
// with the movement since the previous event as the delta. A release at a new position first
// delivers that last movement as a drag, so the deltas of one press add up to release position
// minus press position. There is no drag threshold and no hover.
//
// Up to maxPointers pointers are tracked at once; presses beyond that are ignored. Objects
// destroyed during a press simply stop receiving its events.
class EventSystem final : public EngineSystem {
public:
    static constexpr int maxPointers = 10;

    static EventSystem& current();

    void Step(FramePhase phase) override;

    // The topmost graphic that takes a hit at the screen point; null when none does.
    static Graphic* RaycastTopmost(const Vector2& screenPoint);

    bool IsPointerPressed(int pointerId) const;

private:
    struct Pointer {
        bool pressed = false;
        PointerEventData data;
        WeakRef<SceneObject> press;
        WeakRef<SceneObject> drag;
        WeakRef<SceneObject> click;
        WeakRef<SceneObject> hit;
    };

    void Process(const PointerInputEvent& event);
    void Press(Pointer& pointer, const Vector2& position, int pointerId);
    void Move(Pointer& pointer, const Vector2& position);
    void Release(Pointer& pointer, const Vector2& position);
    Pointer* Find(int pointerId);
    void Refresh(Pointer& pointer);

    Pointer _pointers[maxPointers];
    long long _lastFrame = 0;
};

} // namespace Engine
