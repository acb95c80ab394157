/*
 * Builds world-space shapes of the three kinds and fills in their axis-aligned bounds, which serve
 * as a cheap rejection before the exact overlap tests. Inputs are stored as given: nothing checks
 * that radii and extents are non-negative or that box axes have unit length, so callers must
 * ensure it.
 */
#include "engine/physics/ColliderShape.h"

#include <cmath>

namespace Engine {

ColliderShape ColliderShape::Sphere(const Vector3& center, float radius) {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Sphere;
    shape.center = center;
    // Both ends sit on the center, so a sphere also reads as a capsule of zero length.
    shape.point0 = center;
    shape.point1 = center;
    shape.radius = radius;
    const Vector3 reach(radius);
    shape.boundsMin = center - reach;
    shape.boundsMax = center + reach;
    return shape;
}

ColliderShape ColliderShape::Capsule(const Vector3& point0, const Vector3& point1, float radius) {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Capsule;
    shape.center = (point0 + point1) * 0.5f;
    shape.point0 = point0;
    shape.point1 = point1;
    shape.radius = radius;
    const Vector3 reach(radius);
    shape.boundsMin = Vec::Min(point0, point1) - reach;
    shape.boundsMax = Vec::Max(point0, point1) + reach;
    return shape;
}

ColliderShape ColliderShape::Box(const Vector3& center, const Vector3 (&axes)[3], const Vector3& extents) {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Box;
    shape.center = center;
    shape.point0 = center;
    shape.point1 = center;
    for (int i = 0; i < 3; ++i) {
        shape.axes[i] = axes[i];
    }
    shape.extents = extents;
    // The bounds of an oriented box: each world axis reaches as far as the box's axes, scaled by
    // their half sizes, project onto it.
    Vector3 reach(0.0f);
    // A box with extents (1, 1, 1) turned 45 degrees about z has axes (0.707, 0.707, 0) and
    // (-0.707, 0.707, 0): x reaches 0.707 + 0.707 = 1.414, while z stays at 1.
    for (int i = 0; i < 3; ++i) {
        reach += Vector3(std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)) * extents[i];
    }
    shape.boundsMin = center - reach;
    shape.boundsMax = center + reach;
    return shape;
}

} // namespace Engine
