/*
 * Collects raw pointer events in one process-wide vector, in the order they were queued. Press,
 * drag and release differ only in the type they pass to Add.
 */
#include "engine/ui/PointerInput.h"

namespace Engine {

std::vector<PointerInputEvent>& PointerInput::Queue() {
    // Built on the first call, so input can be queued from code that runs during static
    // initialisation.
    static std::vector<PointerInputEvent> queue = [] {
        std::vector<PointerInputEvent> made;
        // A frame's worth of touch events without growing.
        made.reserve(64);
        return made;
    }();
    return queue;
}

void PointerInput::Add(PointerInputEvent::Type type, const Vector2& position, int pointerId) {
    Queue().push_back({type, position, pointerId});
}

void PointerInput::Press(const Vector2& position, int pointerId) {
    Add(PointerInputEvent::Type::Press, position, pointerId);
}

void PointerInput::Drag(const Vector2& position, int pointerId) {
    Add(PointerInputEvent::Type::Drag, position, pointerId);
}

void PointerInput::Release(const Vector2& position, int pointerId) {
    Add(PointerInputEvent::Type::Release, position, pointerId);
}

} // namespace Engine
