/*
 * Routes queued pointer input to handler components, with one slot for each pressed pointer. Step
 * fits the canvases first, so that hits are tested against the current screen size, then feeds the
 * queue through Process into Press, Move and Release, and finally passes Escape to BackKey. A
 * press fixes the objects that get the release and the drags, wherever the pointer is by then; a
 * click also needs the release to land over its object. Slots keep weak references, which Refresh
 * turns into the plain pointers that handlers see.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/BackKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

template <class Handler> bool HasHandler(const SceneObject& object) {
    const int count = object.componentCount();
    for (int i = 0; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        // A handler that is not running does not count, so the event can go on to a parent.
        if (component->isRunning() && dynamic_cast<Handler*>(component) != nullptr) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest parent with an enabled handler of the event.
template <class Handler> SceneObject* HandlerInParents(SceneObject* object) {
    for (SceneObject* at = object; at != nullptr; at = at->parentObject()) {
        if (HasHandler<Handler>(*at)) {
            return at;
        }
    }
    return nullptr;
}

// Calls every enabled handler of the event on the object. Components may be switched off or
// added by a handler; the count is read again each time round.
template <class Handler, class Call> void Execute(SceneObject* object, Call call) {
    if (object == nullptr) {
        return;
    }
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        if (!component->isRunning()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            call(*handler);
        }
    }
}

SceneObject* Alive(const WeakRef<SceneObject>& object) {
    return object.alive() ? object.get() : nullptr;
}

} // namespace

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

// Tests every enabled graphic and keeps the one drawn over the best so far, so the order of the
// list does not matter. The graphic's own Raycast comes last, only for points inside its
// rectangle. Null when nothing is hit.
Graphic* EventSystem::RaycastTopmost(const Vector2& screenPoint) {
    Graphic* topmost = nullptr;
    for (Graphic* graphic : Graphic::enabledGraphics()) {
        if (!graphic->raycastTarget || !graphic->IsDrawn()) {
            continue;
        }
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr || !rect->ContainsScreenPoint(screenPoint) || !graphic->Raycast(screenPoint)) {
            continue;
        }
        if (topmost == nullptr || graphic->DrawsOver(*topmost)) {
            topmost = graphic;
        }
    }
    return topmost;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    for (const Pointer& pointer : _pointers) {
        if (pointer.pressed && pointer.data.pointerId == pointerId) {
            return true;
        }
    }
    return false;
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (Pointer& pointer : _pointers) {
        if (pointer.pressed && pointer.data.pointerId == pointerId) {
            return &pointer;
        }
    }
    return nullptr;
}

void EventSystem::Step(FramePhase phase) {
    (void)phase;
    // The frame count starts again with every application: presses of an earlier run are over.
    const long long frame = Time::frameCount();
    // A run that ended at frame 900 followed by one at frame 1 gives 1 <= 900, and the slots are
    // emptied. No release or drag end is sent for them.
    if (frame <= _lastFrame) {
        for (Pointer& pointer : _pointers) {
            pointer = Pointer();
        }
    }
    _lastFrame = frame;

    Canvas::FitAllToScreen();
    // A handler may queue more input; it is routed in this same pass.
    for (std::size_t i = 0; i < PointerInput::pending().size(); ++i) {
        // A copy, because a handler that queues more input may make the pending list move its
        // elements.
        const PointerInputEvent event = PointerInput::pending()[i];
        Process(event);
    }
    // Only after the loop, or input queued by handlers during this pass would be lost.
    PointerInput::Clear();
    // Read from the frame's keys (not as the platform saw it between frames), so a recorded
    // session closes the same panels when it is played back.
    if (Keyboard::WasPressed(Key::Escape)) {
        BackKey::Press();
    }
}

void EventSystem::Process(const PointerInputEvent& event) {
    Pointer* pointer = Find(event.pointerId);
    switch (event.type) {
    case PointerInputEvent::Type::Press:
        // A second press without a release: the platform lost the release, so end the first.
        if (pointer != nullptr) {
            // Ends as a normal release at the last known position, so it can still click. It also
            // frees the slot for the new press.
            Release(*pointer, pointer->data.position);
        }
        // With no free slot the press is ignored, and so are its later drags and release, because
        // Find knows no such pointer.
        for (Pointer& free : _pointers) {
            if (!free.pressed) {
                Press(free, event.position, event.pointerId);
                break;
            }
        }
        break;
    case PointerInputEvent::Type::Drag:
        if (pointer != nullptr) {
            Move(*pointer, event.position);
        }
        break;
    case PointerInputEvent::Type::Release:
        if (pointer != nullptr) {
            Release(*pointer, event.position);
        }
        break;
    }
}

// The pointers in the event data are only as fresh as the last call of this. Repeat it after
// handlers have run and before the data is used again, since a handler may have destroyed one of
// the objects; that object then reads as null.
void EventSystem::Refresh(Pointer& pointer) {
    pointer.data.pointerPress = Alive(pointer.press);
    pointer.data.pointerDrag = Alive(pointer.drag);
    pointer.data.pressedObject = Alive(pointer.hit);
}

void EventSystem::Press(Pointer& pointer, const Vector2& position, int pointerId) {
    pointer.pressed = true;
    // Starts from blank data, so no dragging flag or delta is left from the slot's previous press.
    pointer.data = PointerEventData();
    pointer.data.pointerId = pointerId;
    pointer.data.position = position;
    pointer.data.pressPosition = position;

    Graphic* graphic = RaycastTopmost(position);
    SceneObject* hit = graphic != nullptr ? graphic->sceneObject() : nullptr;
    // Each event looks for its own nearest handler upwards from the hit object. For a button
    // inside a draggable list, the click goes to the button and the drag to the list.
    SceneObject* down = HandlerInParents<PressHandler>(hit);
    SceneObject* click = HandlerInParents<ClickHandler>(hit);
    pointer.hit = hit;
    // Without a press handler, the click object takes this place and gets the release, but OnPress
    // is called only on `down`.
    pointer.press = down != nullptr ? down : click;
    pointer.click = click;
    pointer.drag = HandlerInParents<DragHandler>(hit);
    Refresh(pointer);
    Execute<PressHandler>(down,
                                 [&](PressHandler& handler) { handler.OnPress(pointer.data); });
}

void EventSystem::Move(Pointer& pointer, const Vector2& position) {
    // Measured from the last position, not from the press: going from (100, 100) to (103, 98)
    // gives (3, -2).
    const Vector2 delta = position - pointer.data.position;
    if (delta == Vector2(0.0f)) {
        return;
    }
    pointer.data.position = position;
    pointer.data.delta = delta;
    Refresh(pointer);
    SceneObject* drag = pointer.data.pointerDrag;
    // With nothing to drag, `dragging` stays false, so a pointer that moved can still click.
    if (drag == nullptr) {
        return;
    }
    if (!pointer.data.dragging) {
        // Set before the start handlers run, so they already see a drag in progress. From here on
        // the press can no longer become a click.
        pointer.data.dragging = true;
        Execute<DragStartHandler>(drag,
                                   [&](DragStartHandler& handler) { handler.OnDragStart(pointer.data); });
        // A start handler may have destroyed the dragged object, so look it up again before
        // OnDrag.
        Refresh(pointer);
        drag = pointer.data.pointerDrag;
    }
    Execute<DragHandler>(drag, [&](DragHandler& handler) { handler.OnDrag(pointer.data); });
}

void EventSystem::Release(Pointer& pointer, const Vector2& position) {
    // The release may come at a new position. Moving there first delivers the last drag step, and
    // can even start the drag, which rules out the click below.
    Move(pointer, position);
    pointer.data.delta = Vector2(0.0f);
    Refresh(pointer);
    // Comes before the click, so a Button has its own colour back by the time its calls run.
    Execute<ReleaseHandler>(pointer.data.pointerPress,
                               [&](ReleaseHandler& handler) { handler.OnRelease(pointer.data); });

    if (!pointer.data.dragging) {
        // Tested afresh, because the release handlers may have changed what lies under the
        // pointer.
        Graphic* graphic = RaycastTopmost(position);
        SceneObject* over =
            HandlerInParents<ClickHandler>(graphic != nullptr ? graphic->sceneObject() : nullptr);
        SceneObject* click = Alive(pointer.click);
        // The click object must still exist and must be what a press at this point would click.
        // Sliding off a button before letting go therefore cancels the click.
        if (click != nullptr && over == click) {
            Refresh(pointer);
            Execute<ClickHandler>(
                click, [&](ClickHandler& handler) { handler.OnClick(pointer.data); });
        }
    }
    if (pointer.data.dragging) {
        Refresh(pointer);
        // The object was chosen for its DragHandler, so drag end handlers are called only if they
        // sit on that same object.
        Execute<DragEndHandler>(pointer.data.pointerDrag,
                                 [&](DragEndHandler& handler) { handler.OnDragEnd(pointer.data); });
    }
    // Freed only after the last handler, so IsPointerPressed still answers true inside the
    // release, click and drag end handlers.
    pointer.pressed = false;
    pointer.press = nullptr;
    pointer.drag = nullptr;
    pointer.click = nullptr;
    pointer.hit = nullptr;
}

} // namespace Engine
