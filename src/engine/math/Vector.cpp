/*
 * Interpolates, steps, projects, limits and measures 3D vectors. Slerp clamps its parameter and
 * hands over to SlerpUnclamped, which can fall back on ProjectOnPlane, itself what Project leaves
 * over. SignedAngle puts a sign on Angle.
 */
#include "engine/math/Vector.h"

#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <cmath>

namespace Engine::Vec {

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Scalar::Clamp01(t));
}

// Turns the direction by angle * t and blends the lengths linearly, so lengths 2 and 4 give 3 at t
// = 0.5. Values of t outside [0, 1] carry on past the ends.
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < normalizeThreshold || lengthB < normalizeThreshold) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosine = Scalar::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float angle = Scalar::Acos(cosine);
    // The unit direction perpendicular to `from` in the plane of the turn. Its construction from
    // `to` loses precision as the directions become opposite, so then any perpendicular will do.
    Vector3 side = to - from * cosine;
    // This is the sine of the angle, near zero for both equal and opposite directions; the sign of
    // cosine tells them apart.
    const float sideLength = Magnitude(side);
    if (sideLength > 1e-4f) {
        side /= sideLength;
    } else if (cosine > 0.0f) {
        // Same direction: nothing to turn.
        return from * Scalar::LerpUnclamped(lengthA, lengthB, t);
    } else {
        side = ProjectOnPlane(Vectors::up, from);
        // When from lies along up the projection all but vanishes, so forward supplies the
        // perpendicular.
        if (SqrMagnitude(side) < 1e-6f) {
            side = ProjectOnPlane(Vectors::forward, from);
        }
        side = Normalize(side);
    }
    const auto [turnSine, turnCosine] = Scalar::SinCos(angle * t);
    const Vector3 direction = from * turnCosine + side * turnSine;
    return direction * Scalar::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    // Squaring drops the sign, so negative steps are kept out: they move away from target instead
    // of snapping to it. Zero distance returns here because the division below needs a length.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = SqrMagnitude(onNormal);
    // Epsilon is the smallest positive float, so this catches a squared length of zero;
    // ProjectOnPlane then returns v unchanged.
    if (sqrLength < Scalar::Epsilon) {
        return Vectors::zero;
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

// normal must be unit length: (1, -1, 0) off (0, 1, 0) has dot -1 and becomes (1, 1, 0).
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = SqrMagnitude(v);
    if (sqrLength > maxLength * maxLength) {
        return v / std::sqrt(sqrLength) * maxLength;
    }
    return v;
}

Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where Acos returns NaN.
    const float cosine = Scalar::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Scalar::Acos(cosine) * Scalar::Rad2Deg;
}

// Sign(0) is 1, so exactly opposite vectors give a positive angle whatever the axis.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Scalar::Sign(Dot(axis, Cross(from, to)));
}

} // namespace Engine::Vec
