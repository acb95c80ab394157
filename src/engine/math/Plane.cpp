/*
 * Builds planes with unit normals and finds where rays cross them.
 */
#include "engine/math/Plane.h"

#include "engine/math/Scalar.h"

namespace Engine {

// distance reads the normalised member, so normal must stay declared first.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(Vec::Normalize(inNormal)), distance(-Vec::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float inDistance)
    : normal(Vec::Normalize(inNormal)), distance(inDistance) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vec::Dot(ray.direction, normal);
    if (Scalar::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // An origin 5 above the plane, looking straight down, gives -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

} // namespace Engine
