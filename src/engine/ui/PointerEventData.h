#pragma once

#include "engine/math/Vector.h"

namespace Engine {

class SceneObject;

// What a pointer handler learns about one pointer event. Positions are screen pixels, (0, 0) at
// the bottom left.
struct PointerEventData {
    // Which finger (or mouse button) this is; every event of one press carries the same id.
    int pointerId = 0;
    Vector2 position{0.0f};
    // Movement since the previous event of this pointer, in pixels (zero for the press).
    Vector2 delta{0.0f};
    // Where the pointer went down.
    Vector2 pressPosition{0.0f};
    // The object that took the press (the one with the down handler, or else the click handler),
    // the one that receives the drag, and the graphic's object that was hit at the press; null
    // when there is none or it has been destroyed since.
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerDrag = nullptr;
    SceneObject* pressedObject = nullptr;
    // True between the begin-drag and end-drag events.
    bool dragging = false;
};

} // namespace Engine
