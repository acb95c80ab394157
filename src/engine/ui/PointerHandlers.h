#pragma once

// The pointer events a component can receive, one interface per event. A component on the
// object of a hit graphic, or on the nearest parent with a handler of the event, implements the
// interface; only enabled components on active objects are called.
//
//   class TouchSurface : public Engine::Graphic, public Engine::IPointerDownHandler,
//                        public Engine::IDragHandler {
//       void OnPointerDown(const Engine::PointerEventData& data) override { ... }
//       void OnDrag(const Engine::PointerEventData& data) override { steer += data.delta.x; }
//   };
//
// Order for one press: down; then, once the pointer moves, begin-drag and one drag per movement;
// at the release, up, click (only when released over the same click handler without a drag) and
// end-drag.

#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// The drag events go to the object found with a drag handler at the press, wherever the pointer
// moves afterwards.
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

} // namespace Engine
