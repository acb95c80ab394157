#pragma once

// Pressing interface elements in tests as a player's finger would: through pointer input, at the
// middle of the element's rectangle on the screen.

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace Testing {

// The middle of an element's rectangle in screen pixels (a root canvas's world units).
inline Engine::Vector2 ScreenCentreOf(const Engine::Transform* element) {
    Engine::Vector3 corners[4];
    Engine::RectTransform::Of(element)->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Whether the whole of the element's rectangle lies on a screen of this size.
inline bool WhollyOnScreen(const Engine::Transform* element, int width, int height) {
    Engine::Vector3 corners[4];
    Engine::RectTransform::Of(element)->GetWorldCorners(corners);
    return corners[0].x >= 0.0f && corners[0].y >= 0.0f && corners[2].x <= static_cast<float>(width) &&
           corners[2].y <= static_cast<float>(height);
}

// A press and release at the element's middle, routed in the next frame's input.
inline void QueueClick(const Engine::Transform* element) {
    const Engine::Vector2 at = ScreenCentreOf(element);
    Engine::PointerInput::Press(at);
    Engine::PointerInput::Release(at);
}

} // namespace Testing
