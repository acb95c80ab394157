#pragma once

// The pointer events a component can receive, one interface per event. A component on the
// object of a hit graphic, or on the nearest parent with a handler of the event, implements the
// interface; only enabled components on active objects are called.
//
//   class TouchSurface : public Engine::Graphic, public Engine::PressHandler,
//                        public Engine::DragHandler {
//       void OnPress(const Engine::PointerEventData& data) override { ... }
//       void OnDrag(const Engine::PointerEventData& data) override { steer += data.delta.x; }
//   };
//
// Order for one press: down; then, once the pointer moves, begin-drag and one drag per movement;
// at the release, up, click (only when released over the same click handler without a drag) and
// end-drag.

#include "engine/ui/PointerEventData.h"

namespace Engine {

class PressHandler {
public:
    virtual void OnPress(const PointerEventData& eventData) = 0;

protected:
    ~PressHandler() = default;
};

// Sent to the object that took the press, wherever the pointer is released.
class ReleaseHandler {
public:
    virtual void OnRelease(const PointerEventData& eventData) = 0;

protected:
    ~ReleaseHandler() = default;
};

class ClickHandler {
public:
    virtual void OnClick(const PointerEventData& eventData) = 0;

protected:
    ~ClickHandler() = default;
};

// The drag events go to the object found with a drag handler at the press, wherever the pointer
// moves afterwards.
class DragStartHandler {
public:
    virtual void OnDragStart(const PointerEventData& eventData) = 0;

protected:
    ~DragStartHandler() = default;
};

class DragHandler {
public:
    virtual void OnDrag(const PointerEventData& eventData) = 0;

protected:
    ~DragHandler() = default;
};

class DragEndHandler {
public:
    virtual void OnDragEnd(const PointerEventData& eventData) = 0;

protected:
    ~DragEndHandler() = default;
};

} // namespace Engine
