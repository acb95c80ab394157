#pragma once

#include "engine/math/Vector.h"

#include <span>
#include <vector>

namespace Engine {

// One raw pointer event as the platform saw it. Positions are screen pixels, (0, 0) at the
// bottom left.
struct PointerInputEvent {
    enum class Type { Press, Drag, Release };

    Type type = Type::Press;
    Vector2 position{0.0f};
    int pointerId = 0;
};

// The queue of raw pointer input for the next frame. The platform backend (or a test) queues
// events as they happen; the event system drains the queue in order in the input phase of the
// frame and routes the events to user-interface elements. Drag means the pointer moved while it
// was down; a drag or release of a pointer that is not down is ignored.
//
//   Engine::PointerInput::Press({540.0f, 300.0f});
//   Engine::PointerInput::Drag({580.0f, 300.0f});
//   app.Step();                                    // routed now
class PointerInput {
public:
    static void Press(const Vector2& position, int pointerId = 0);
    static void Drag(const Vector2& position, int pointerId = 0);
    static void Release(const Vector2& position, int pointerId = 0);

    static std::span<const PointerInputEvent> pending() { return Queue(); }
    // Forgets every queued event (the storage is kept).
    static void Clear() { Queue().clear(); }

private:
    static std::vector<PointerInputEvent>& Queue();
    static void Add(PointerInputEvent::Type type, const Vector2& position, int pointerId);
};

} // namespace Engine
