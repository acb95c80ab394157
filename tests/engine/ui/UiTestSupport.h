/*
 * Builds UI elements for tests and keeps a record of the pointer events they get. Place makes an
 * object with a fixed rectangle and adds the wanted element to it; a Touchable appends an entry to
 * one shared log for each event, and Names turns a log into short strings to compare in order. The
 * shared log lasts for the whole process, so entries stay until a caller clears them.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Testing {

struct Received {
    std::string event;
    std::string object;
    Engine::Vector2 position;
    Engine::Vector2 delta;
    int pointerId;
};

// A visible element that records every pointer event it receives.
class Touchable : public Engine::Graphic,
                  public Engine::PressHandler,
                  public Engine::ReleaseHandler,
                  public Engine::ClickHandler,
                  public Engine::DragStartHandler,
                  public Engine::DragHandler,
                  public Engine::DragEndHandler {
public:
    static std::vector<Received>& Log() {
        static std::vector<Received> log;
        return log;
    }

    void OnPress(const Engine::PointerEventData& data) override { Record("down", data); }
    void OnRelease(const Engine::PointerEventData& data) override { Record("up", data); }
    void OnClick(const Engine::PointerEventData& data) override { Record("click", data); }
    void OnDragStart(const Engine::PointerEventData& data) override { Record("begin", data); }
    void OnDrag(const Engine::PointerEventData& data) override { Record("drag", data); }
    void OnDragEnd(const Engine::PointerEventData& data) override { Record("end", data); }

private:
    void Record(const char* event, const Engine::PointerEventData& data) {
        // The entry holds its own copy of the name, so it can still be read after the object is
        // gone.
        Log().push_back({event, sceneObject()->name, data.position, data.delta, data.pointerId});
    }
};

// Places an element's rectangle at `area`, in its parent's rectangle measured from the parent's
// lower-left corner (screen pixels for a child of a root canvas).
template <class T> T* Place(const char* name, Engine::Transform* parent, const Engine::Rect& area) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // With both anchors and the pivot at the lower left, the size delta is the whole size: an area
    // at (10, 20) of 100 by 50 covers x 10 to 110 and y 20 to 70.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta(area.size());
    rect->SetAnchoredPosition(area.position());
    return object->AddComponent<T>();
}

inline std::vector<std::string> Names(const std::vector<Received>& log) {
    std::vector<std::string> names;
    for (const Received& received : log) {
        names.push_back(received.object + "." + received.event);
    }
    return names;
}

} // namespace Testing
