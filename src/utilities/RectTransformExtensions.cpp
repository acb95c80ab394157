/*
 * Turns fractions of a rectangle into positions and sizes in its local space, and from there into
 * world space. Both world conversions build on NormalizedToLocalPosition: one sends its result
 * through the transform, the other feeds it a camera's viewport coordinates as fractions. The
 * rectangle is read from the transform on each call, so nothing is cached here.
 */
#include "utilities/RectTransformExtensions.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Utilities {

using Engine::Vector2;
using Engine::Vector3;

Vector2 RectTransformExtensions::NormalizedToLocalPosition(const Engine::RectTransform& thisTransform,
                                                           const Vector2& normalizedPosition) {
    const Engine::Rect rect = thisTransform.rect();
    // Fractions outside 0 to 1 are not clamped: with rect.x = -50 and a width of 200, 0.25 gives 0
    // and 1.5 gives 250.
    return {rect.x + normalizedPosition.x * rect.width, rect.y + normalizedPosition.y * rect.height};
}

Vector3 RectTransformExtensions::NormalizedToWorldPosition(const Engine::RectTransform& thisTransform,
                                                           const Vector2& normalizedPosition) {
    const Vector2 local = NormalizedToLocalPosition(thisTransform, normalizedPosition);
    return thisTransform.TransformPoint({local.x, local.y, 0.0f});
}

Vector2 RectTransformExtensions::NormalizedToLocalScale(const Engine::RectTransform& thisTransform,
                                                        const Vector2& normalizedScale) {
    const Engine::Rect rect = thisTransform.rect();
    // A size has no origin, so rect.x and rect.y stay out of it.
    return {normalizedScale.x * rect.width, normalizedScale.y * rect.height};
}

Vector2 RectTransformExtensions::WorldToLocalPosition(const Engine::RectTransform& thisTransform,
                                                      const Engine::Camera& camera,
                                                      const Vector3& worldPosition) {
    const Vector3 viewport = camera.WorldToViewportPoint(worldPosition);
    return NormalizedToLocalPosition(thisTransform, {viewport.x, viewport.y});
}

} // namespace Utilities
