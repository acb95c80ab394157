#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"

namespace Engine::Intersection {

// Exact closest-point tests between the world shapes of colliders. Touching counts as
// overlapping.

// The point of segment a-b nearest to p (a for a segment of zero length).
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
float SqrDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b);
// Squared distance between segments p0-p1 and q0-q1 (either may have zero length).
float SqrDistanceSegmentSegment(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1);
// Squared distance from a point to an oriented box (0 inside).
float SqrDistancePointBox(const Vector3& p, const ColliderShape& box);
// Squared distance from a segment to an oriented box (0 when it touches or enters it).
float SqrDistanceSegmentBox(const Vector3& a, const Vector3& b, const ColliderShape& box);
// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b);

bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b);
// Any pair of shapes (spheres and capsules are handled as swept spheres).
bool Overlap(const ColliderShape& a, const ColliderShape& b);

} // namespace Engine::Intersection
