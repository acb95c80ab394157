#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "paths/ArcSplinePathInfo.h"
#include "paths/ArcSplinePathPointSegmentSphere.h"

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Paths {

// A sphere (arc or line) with the banking blended along it: the sphere's frame is turned by an
// offset slerped from rotationOffset0 at the start to rotationOffset1 at the end.
struct ArcSplinePathPointSegment {
    ArcSplinePathPointSegmentSphere sphere;
    Engine::Quaternion rotationOffset0 = Engine::Quat::Identity();
    Engine::Quaternion rotationOffset1 = Engine::Quat::Identity();

    ArcSplinePathPointSegment() = default;
    ArcSplinePathPointSegment(const ArcSplinePathPointSegmentSphere& sphere,
                              const Engine::Quaternion& rotationOffset0,
                              const Engine::Quaternion& rotationOffset1);
    // A degenerate segment of no length at `center`, without banking.
    explicit ArcSplinePathPointSegment(const Engine::Vector3& center);

    float arcLength() const { return sphere.arcLength; }

    ArcSplinePathInfo GetInfo(float distance) const;
    ArcSplinePathInfo GetNearestInfo(const Engine::Ray& ray, float maxDistance,
                                     Engine::Vector3& nearestRaycastPoint, float& arcDistance,
                                     float& sqrDistance) const;
    ArcSplinePathInfo GetNearestInfo(const Engine::Vector3& position, float& arcDistance,
                                     float& sqrDistance) const;

    void Fields(Engine::FieldVisitor& visitor);

    friend bool operator==(const ArcSplinePathPointSegment&, const ArcSplinePathPointSegment&) = default;

private:
    Engine::Quaternion RotationOffset(float distance) const;
};

} // namespace Paths
