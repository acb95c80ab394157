/*
 * Lays the banking over the bare arc or line. Each query lets the sphere find the point, then
 * multiplies its rotation on the right by the offset for the same distance, so the offset acts in
 * the sphere's local frame and the position stays as the sphere gave it. Distances count from the
 * start of this segment.
 */
#include "paths/ArcSplinePathPointSegment.h"

#include "engine/content/FieldVisitor.h"

namespace Paths {

using Engine::Quaternion;
using Engine::Ray;
using Engine::Vector3;

ArcSplinePathPointSegment::ArcSplinePathPointSegment(const ArcSplinePathPointSegmentSphere& inSphere,
                                                     const Quaternion& inRotationOffset0,
                                                     const Quaternion& inRotationOffset1)
    : sphere(inSphere), rotationOffset0(inRotationOffset0), rotationOffset1(inRotationOffset1) {}

ArcSplinePathPointSegment::ArcSplinePathPointSegment(const Vector3& center) : sphere(center) {}

void ArcSplinePathPointSegment::Fields(Engine::FieldVisitor& visitor) {
    visitor("sphere", sphere);
    visitor("rotationOffset0", rotationOffset0);
    visitor("rotationOffset1", rotationOffset1);
}

// Shares the sphere's clamped fraction, so frame and offset stay in step: 2.5 along a length of 10
// blends a quarter of the way, and 12 gives rotationOffset1. A segment of no length gives
// rotationOffset1 at distance 0.
Quaternion ArcSplinePathPointSegment::RotationOffset(float distance) const {
    return Engine::Quat::Slerp(rotationOffset0, rotationOffset1, sphere.NormalizedDistance(distance));
}

ArcSplinePathInfo ArcSplinePathPointSegment::GetInfo(float distance) const {
    ArcSplinePathInfo info = sphere.GetInfo(distance);
    info.rotation = info.rotation * RotationOffset(distance);
    return info;
}

ArcSplinePathInfo ArcSplinePathPointSegment::GetNearestInfo(const Ray& ray, float maxDistance,
                                                            Vector3& nearestRaycastPoint, float& arcDistance,
                                                            float& sqrDistance) const {
    ArcSplinePathInfo info =
        sphere.NearestInfo(ray, maxDistance, nearestRaycastPoint, arcDistance, sqrDistance);
    // The sphere must run first, as it writes the arcDistance read here.
    info.rotation = info.rotation * RotationOffset(arcDistance);
    return info;
}

ArcSplinePathInfo ArcSplinePathPointSegment::GetNearestInfo(const Vector3& position, float& arcDistance,
                                                            float& sqrDistance) const {
    ArcSplinePathInfo info = sphere.NearestInfo(position, arcDistance, sqrDistance);
    info.rotation = info.rotation * RotationOffset(arcDistance);
    return info;
}

} // namespace Paths
