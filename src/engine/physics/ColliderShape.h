#pragma once

#include "engine/math/Vector.h"

namespace Engine {

enum class ColliderShapeKind : unsigned char { Sphere, Capsule, Box };

// A collider's shape in world space, with its axis-aligned bounds. Spheres use `center` and
// `radius`; capsules the segment `point0`-`point1` and `radius`; boxes `center`, the unit
// `axes` of the box and the half sizes along them (`extents`).
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Sphere;
    Vector3 center{0.0f};
    Vector3 point0{0.0f};
    Vector3 point1{0.0f};
    float radius = 0.0f;
    Vector3 axes[3] = {Vectors::right, Vectors::up, Vectors::forward};
    Vector3 extents{0.0f};
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};

    static ColliderShape Sphere(const Vector3& center, float radius);
    static ColliderShape Capsule(const Vector3& point0, const Vector3& point1, float radius);
    static ColliderShape Box(const Vector3& center, const Vector3 (&axes)[3], const Vector3& extents);
};

} // namespace Engine
