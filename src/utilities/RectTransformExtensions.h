#pragma once

#include "engine/math/Vector.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Utilities {

// Places things inside a user-interface rectangle by fractions of its local rectangle
// (0, 0 the lower-left corner, 1, 1 the upper-right one).
class RectTransformExtensions {
public:
    static Engine::Vector2 NormalizedToLocalPosition(const Engine::RectTransform& thisTransform,
                                                     const Engine::Vector2& normalizedPosition);
    static Engine::Vector3 NormalizedToWorldPosition(const Engine::RectTransform& thisTransform,
                                                     const Engine::Vector2& normalizedPosition);
    static Engine::Vector2 NormalizedToLocalScale(const Engine::RectTransform& thisTransform,
                                                  const Engine::Vector2& normalizedScale);
    // The local position at the fractions given by where worldPosition appears in the camera's
    // viewport (its x and y), so the rectangle stands for the whole view.
    static Engine::Vector2 WorldToLocalPosition(const Engine::RectTransform& thisTransform,
                                                const Engine::Camera& camera,
                                                const Engine::Vector3& worldPosition);
};

} // namespace Utilities
