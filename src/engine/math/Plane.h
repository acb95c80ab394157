#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace Engine {

// The plane of points p with Dot(normal, p) + distance == 0; the normal is unit length.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float inDistance);

    // Signed, positive on the normal's side.
    float GetDistanceToPoint(const Vector3& point) const { return Vec::Dot(normal, point) + distance; }
    // True on the normal's side.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    // Distance along the ray to the plane; false (enter 0) for a parallel ray, false (with the
    // negative distance) when the plane lies behind the ray's origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace Engine
