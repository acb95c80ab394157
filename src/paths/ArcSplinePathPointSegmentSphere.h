#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "paths/ArcSplinePathInfo.h"

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Paths {

// One circular arc or one straight line of a biarc.
//
// Arc: `center` is the circle's centre; `rotation` is the frame at the start, forward along the
// direction of travel, up from the centre towards the start point and local x along the circle's
// axis. Travel turns the frame about its local x by `angle` degrees (0 to 180, or -360 to -180 for a
// long arc, whose `radius` is negative too so that the length stays positive).
// Line: `angle` is 0, `center` is the start point, `rotation` looks along the line and `radius`
// is its length.
struct ArcSplinePathPointSegmentSphere {
    Engine::Vector3 center{0.0f};
    Engine::Quaternion rotation = Engine::Quat::Identity();
    float radius = 0.0f;
    float angle = 0.0f;
    float arcLength = 0.0f;

    ArcSplinePathPointSegmentSphere() = default;
    // A degenerate segment of no length at `center`.
    explicit ArcSplinePathPointSegmentSphere(const Engine::Vector3& center);
    // The arc that leaves point0 along tangent0 and arrives along tangent1 (only its direction
    // matters: point1 is taken to lie on the circle, as the biarc construction guarantees), or the
    // straight line when the two tangents are parallel.
    ArcSplinePathPointSegmentSphere(const Engine::Vector3& point0, const Engine::Vector3& tangent0,
                                    const Engine::Vector3& point1, const Engine::Vector3& tangent1,
                                    bool useLongAngle);

    bool line() const;

    // distance / arcLength clamped to [0, 1].
    float NormalizedDistance(float distance) const;

    // The point at `distance` along the segment; before the start and past the end give the ends.
    ArcSplinePathInfo GetInfo(float distance) const;

    // The point of the segment nearest to the first maxDistance units of the ray.
    ArcSplinePathInfo NearestInfo(const Engine::Ray& ray, float maxDistance,
                                  Engine::Vector3& nearestRaycastPosition, float& arcDistance,
                                  float& sqrDistance) const;
    // The point of the segment nearest to `position`. An arc measures in its own plane: the
    // position is projected onto the plane first and sqrDistance is taken from the projection.
    ArcSplinePathInfo NearestInfo(const Engine::Vector3& position, float& arcDistance,
                                  float& sqrDistance) const;

    // Nearest point of the arc to a position in the arc's plane.
    ArcSplinePathInfo NearestInfoOnCurve(const Engine::Vector3& position, float& arcDistance,
                                         float& sqrDistance) const;
    ArcSplinePathInfo NearestInfoOnLine(const Engine::Vector3& position, float& arcDistance,
                                        float& sqrDistance) const;
    ArcSplinePathInfo NearestInfoOnLine(const Engine::Ray& ray, float maxDistance,
                                        Engine::Vector3& nearestRaycastPosition, float& arcDistance,
                                        float& sqrDistance) const;

    void Fields(Engine::FieldVisitor& visitor);

    friend bool operator==(const ArcSplinePathPointSegmentSphere&,
                           const ArcSplinePathPointSegmentSphere&) = default;
};

} // namespace Paths
