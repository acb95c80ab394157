#include "paths/ArcSplinePathPointSegmentSphere.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Plane.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "utilities/Line.h"

#include <algorithm>
#include <cmath>

namespace Paths {

using Engine::Quaternion;
using Engine::Ray;
using Engine::Vector3;
namespace Scalar = Engine::Scalar;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;
namespace Vectors = Engine::Vectors;

namespace {

// The point of the ray's first maxDistance units closest to `position`.
Vector3 ClosestPointOnRay(const Ray& ray, float maxDistance, const Vector3& position) {
    const Vector3 end = ray.origin + ray.direction * maxDistance;
    return ray.origin +
           (end - ray.origin) * Utilities::Line::GetClosestNormalizedDistance(ray.origin, end, position);
}

} // namespace

ArcSplinePathPointSegmentSphere::ArcSplinePathPointSegmentSphere(const Vector3& inCenter)
    : center(inCenter) {}

ArcSplinePathPointSegmentSphere::ArcSplinePathPointSegmentSphere(const Vector3& point0,
                                                                 const Vector3& tangent0,
                                                                 const Vector3& point1,
                                                                 const Vector3& tangent1, bool useLongAngle) {
    const Vector3 c = Vec::Cross(tangent0, tangent1);
    const bool parallel = Vec::SqrMagnitude(c) < 0.00001f;
    const bool opposite = Vec::Dot(tangent0, tangent1) < 0.0f;
    if (parallel && !opposite) {
        angle = 0.0f;
        radius = arcLength = Vec::Magnitude(point1 - point0);
        center = point0;
        rotation = Quat::LookRotation(tangent0, Vectors::up);
        return;
    }
    // In the turning plane, at right angles to tangent0, towards the inside of the turn (away from
    // it for a long arc, whose radius is negative).
    Vector3 n;
    if (parallel) {
        // Opposite tangents: a half circle, which no straight line can stand in for. Their cross
        // product is too small to tell the turning plane, but the chord is the circle's diameter.
        const Vector3 chord = point1 - point0;
        n = Vec::Normalize(chord - tangent0 * Vec::Dot(chord, tangent0));
        if (useLongAngle) {
            n = -n;
        }
    } else {
        n = Vec::Normalize(Vec::Cross(c, tangent0));
    }
    angle = Vec::Angle(tangent0, tangent1);
    if (useLongAngle) {
        angle -= 360.0f;
    }
    const float chord = Vec::Magnitude(point1 - point0);
    radius = (chord * 0.5f) / Engine::Scalar::Sin(angle * 0.5f * 0.017453292f);
    arcLength = radius * 6.2831855f * (angle / 360.0f);
    center = point0 + n * radius;
    rotation = Quat::LookRotation(tangent0, -n);
}

void ArcSplinePathPointSegmentSphere::Fields(Engine::FieldVisitor& visitor) {
    visitor("center", center);
    visitor("rotation", rotation);
    visitor("radius", radius);
    visitor("angle", angle);
    visitor("arcLength", arcLength);
}

bool ArcSplinePathPointSegmentSphere::line() const {
    return Scalar::Approximately(angle, 0.0f);
}

float ArcSplinePathPointSegmentSphere::NormalizedDistance(float distance) const {
    // Two authored points in the same place leave segments of no length; 0 / 0 would turn every
    // query that reaches them into NaN. Such a segment has no inside: it is its start before it and
    // its end from there on, as the clamp gives for any other length.
    if (arcLength == 0.0f) {
        return distance < 0.0f ? 0.0f : 1.0f;
    }
    return Scalar::Clamp(distance / arcLength, 0.0f, 1.0f);
}

ArcSplinePathInfo ArcSplinePathPointSegmentSphere::GetInfo(float distance) const {
    const float t = NormalizedDistance(distance);
    if (line()) {
        return {center + (rotation * Vectors::forward) * radius * t, rotation};
    }
    const Quaternion r = rotation * Quat::AngleAxis(t * angle, Vectors::right);
    return {center + (r * Vectors::up) * radius, r};
}

ArcSplinePathInfo ArcSplinePathPointSegmentSphere::NearestInfo(const Ray& ray, float maxDistance,
                                                               Vector3& nearestRaycastPosition,
                                                               float& arcDistance, float& sqrDistance) const {
    if (line()) {
        return NearestInfoOnLine(ray, maxDistance, nearestRaycastPosition, arcDistance, sqrDistance);
    }
    const Engine::Plane plane(rotation * Vectors::right, center);
    float enter = 0.0f;
    if (plane.Raycast(ray, enter)) {
        if (enter < maxDistance) {
            nearestRaycastPosition = ray.origin + ray.direction * enter;
            return NearestInfoOnCurve(nearestRaycastPosition, arcDistance, sqrDistance);
        }
        nearestRaycastPosition = ray.origin + ray.direction * maxDistance;
        return NearestInfo(nearestRaycastPosition, arcDistance, sqrDistance);
    }
    const ArcSplinePathInfo info = NearestInfo(ray.origin, arcDistance, sqrDistance);
    nearestRaycastPosition = ClosestPointOnRay(ray, maxDistance, info.position);
    return info;
}

ArcSplinePathInfo ArcSplinePathPointSegmentSphere::NearestInfo(const Vector3& position, float& arcDistance,
                                                               float& sqrDistance) const {
    if (line()) {
        return NearestInfoOnLine(position, arcDistance, sqrDistance);
    }
    Vector3 local = Quat::Inverse(rotation) * (position - center);
    local.x = 0.0f;
    return NearestInfoOnCurve(center + rotation * local, arcDistance, sqrDistance);
}

ArcSplinePathInfo ArcSplinePathPointSegmentSphere::NearestInfoOnCurve(const Vector3& position,
                                                                      float& arcDistance,
                                                                      float& sqrDistance) const {
    Vector3 toPosition = Vec::Normalize(position - center);
    // A long arc has a negative radius: its points lie on the far side of the centre from the
    // frame's up, so the angle is measured from the other side.
    if (radius < 0.0f) {
        toPosition = -toPosition;
    }
    float a = Vec::SignedAngle(rotation * Vectors::up, toPosition, rotation * Vectors::right);
    const float lo = std::min(angle, 0.0f);
    const float hi = std::max(angle, 0.0f);
    if (a < lo || a > hi) {
        // The signed angle wraps at 180 degrees, where a half circle ends and past which a long
        // arc goes on: a point of the arc there may come out a full turn away. Outside the arc,
        // the end nearer around the circle answers.
        if (a - 360.0f >= lo) {
            a -= 360.0f;
        } else {
            a = std::fabs(Scalar::DeltaAngle(a, angle)) < std::fabs(Scalar::DeltaAngle(a, 0.0f)) ? angle : 0.0f;
        }
    }
    arcDistance = a / angle * arcLength;
    const ArcSplinePathInfo info = GetInfo(arcDistance);
    sqrDistance = Vec::SqrMagnitude(info.position - position);
    return info;
}

ArcSplinePathInfo ArcSplinePathPointSegmentSphere::NearestInfoOnLine(const Vector3& position,
                                                                     float& arcDistance,
                                                                     float& sqrDistance) const {
    const Vector3 lineEnd = center + (rotation * Vectors::forward) * arcLength;
    const float t = Utilities::Line::GetClosestNormalizedDistance(center, lineEnd, position);
    arcDistance = t * arcLength;
    const ArcSplinePathInfo info = GetInfo(arcDistance);
    sqrDistance = Vec::SqrMagnitude(info.position - position);
    return info;
}

ArcSplinePathInfo ArcSplinePathPointSegmentSphere::NearestInfoOnLine(const Ray& ray, float maxDistance,
                                                                     Vector3& nearestRaycastPosition,
                                                                     float& arcDistance,
                                                                     float& sqrDistance) const {
    // The plane that holds the line and faces back along the ray.
    const Vector3 normal = Quat::LookRotation(rotation * Vectors::forward, -ray.direction) * Vectors::up;
    const Engine::Plane plane(normal, center);
    float enter = 0.0f;
    if (plane.Raycast(ray, enter)) {
        nearestRaycastPosition = ray.origin + ray.direction * std::min(enter, maxDistance);
        return NearestInfoOnLine(nearestRaycastPosition, arcDistance, sqrDistance);
    }
    const ArcSplinePathInfo info = NearestInfoOnLine(ray.origin, arcDistance, sqrDistance);
    nearestRaycastPosition = ClosestPointOnRay(ray, maxDistance, info.position);
    return info;
}

} // namespace Paths
