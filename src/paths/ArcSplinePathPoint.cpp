/*
 * Joins two oriented points by a pair of arcs or lines that share a tangent where they meet.
 * GetSegments solves for one tangent length used at both ends and GetSegmentsForDistance builds
 * the spheres from it; points side by side get their spheres directly. Both routes end in
 * GetSegmentsForSpheres, which turns the points' orientations into offsets from the spheres'
 * frames.
 */
#include "paths/ArcSplinePathPoint.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Paths {

using Engine::Quaternion;
using Engine::Vector3;
namespace Scalar = Engine::Scalar;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;
namespace Vectors = Engine::Vectors;

void ArcSplinePathPoint::Fields(Engine::FieldVisitor& visitor) {
    visitor("position", position);
    visitor("rotation", rotation);
}

Vector3 ArcSplinePathPoint::tangent() const {
    return Quat::Euler(rotation) * Vectors::forward;
}

GetSegmentsResult ArcSplinePathPoint::GetSegments(const ArcSplinePathPoint& point0,
                                                  const ArcSplinePathPoint& point1) {
    const Vector3 t0 = point0.tangent();
    const Vector3 t1 = point1.tangent();
    const Vector3 v = point1.position - point0.position;
    const float vv = Vec::Dot(v, v);
    const float vt = Vec::Dot(v, t0 + t1);
    const float a = (1.0f - Vec::Dot(t0, t1)) * 2.0f;
    float d;
    // Here a is close to the squared angle between the tangents in radians, so angles below about
    // 0.01 come this way instead of being divided by a near zero.
    if (a < 0.0001f) {
        // Parallel tangents pointing the same way.
        const float w = Vec::Dot(v, t1);
        if (Scalar::Approximately(std::fabs(w), 0.0f)) {
            // Side by side: no biarc of finite tangent length exists; two half circles join them.
            const float r = std::sqrt(vv) * 0.25f;
            // Points from each centre to the start of its arc. For a chord of 8 the radius is 2,
            // the centres sit at 2 and 6, and the arcs meet at 4.
            const Vector3 s = v * -0.25f;
            ArcSplinePathPointSegmentSphere sphere0;
            sphere0.center = point0.position - s;
            sphere0.rotation = Quat::LookRotation(t0, s);
            sphere0.radius = r;
            sphere0.angle = 180.0f;
            sphere0.arcLength = r * 3.1415927f;
            ArcSplinePathPointSegmentSphere sphere1;
            sphere1.center = point1.position + s;
            sphere1.rotation = Quat::LookRotation(-t0, s);
            sphere1.radius = r;
            sphere1.angle = 180.0f;
            sphere1.arcLength = r * 3.1415927f;
            return GetSegmentsForSpheres(point0, point1, sphere0, sphere1);
        }
        // Negative when point1 lies behind, which asks for long arcs.
        d = vv / (w * 4.0f);
    } else {
        // The larger root of a * d * d + 2 * vt * d - vv = 0, which puts the two tangent ends 2 *
        // d apart.
        d = (std::sqrt(vt * vt + vv * a) - vt) / a;
    }
    return GetSegmentsForDistance(point0, point1, d);
}

GetSegmentsResult ArcSplinePathPoint::GetSegmentsForDistance(const ArcSplinePathPoint& point0,
                                                             const ArcSplinePathPoint& point1,
                                                             float distance) {
    const Vector3 t0 = point0.tangent();
    const Vector3 t1 = point1.tangent();
    const float d = distance;
    const Vector3 joint = ((t0 - t1) * d + point0.position + point1.position) * 0.5f;
    // With a negative d the difference runs against the travel, so the sign turns it round.
    const Vector3 jointTangent =
        Vec::Normalize((point1.position - t1 * d) - (point0.position + t0 * d)) * Scalar::Sign(d);
    const bool longAngle = d < 0.0f;
    const ArcSplinePathPointSegmentSphere sphere0(point0.position, t0, joint, jointTangent, longAngle);
    const ArcSplinePathPointSegmentSphere sphere1(joint, jointTangent, point1.position, t1, longAngle);
    return GetSegmentsForSpheres(point0, point1, sphere0, sphere1);
}

GetSegmentsResult ArcSplinePathPoint::GetSegmentsForSpheres(const ArcSplinePathPoint& point0,
                                                            const ArcSplinePathPoint& point1,
                                                            const ArcSplinePathPointSegmentSphere& sphere0,
                                                            const ArcSplinePathPointSegmentSphere& sphere1) {
    const Quaternion q0 = Quat::Euler(point0.rotation);
    const Quaternion q1 = Quat::Euler(point1.rotation);
    const Quaternion e0 = sphere0.GetInfo(sphere0.arcLength).rotation;
    const Quaternion e1 = sphere1.GetInfo(sphere1.arcLength).rotation;
    const Quaternion a0 = Quat::Inverse(sphere0.rotation) * q0;
    const Quaternion b1 = Quat::Inverse(e1) * q1;
    // Each point's banking is carried along its own arc to the joint and the two are averaged: on
    // a straight, rolls of 0 and 30 degrees meet at 15. Both offsets at the joint come from this
    // one frame, so the roll does not jump.
    const Quaternion joint = Quat::Slerp(e0 * a0, sphere1.rotation * b1, 0.5f);
    return {ArcSplinePathPointSegment(sphere0, a0, Quat::Inverse(e0) * joint),
            ArcSplinePathPointSegment(sphere1, Quat::Inverse(sphere1.rotation) * joint, b1)};
}

} // namespace Paths
