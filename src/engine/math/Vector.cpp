/*
 * Vector arithmetic on the glm types, kept as stateless functions. Lengths and distances all
 * reduce to Dot, and the bounded interpolations clamp t before handing over to their unclamped
 * forms. Divisions by a length are guarded, so degenerate input yields zero, a linear blend or the
 * input itself rather than NaN. SlerpUnclamped relies on ProjectOnPlane, and through it on
 * Project, to find a turning direction when the two inputs are opposite.
 */
#include "engine/math/Vector.h"

#include "engine/math/Scalar.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Engine::Vec {

namespace {
constexpr float NormalizeThreshold = 1e-5f;
// The square of a distance of 1e-5, which lets Equal compare without a square root.
constexpr float EqualSqrThreshold = 1e-10f;
} // namespace

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Dot(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

float Magnitude(const Vector3& v) {
    return std::sqrt(Dot(v, v));
}
float Magnitude(const Vector2& v) {
    return std::sqrt(Dot(v, v));
}
float SqrMagnitude(const Vector3& v) {
    return Dot(v, v);
}
float SqrMagnitude(const Vector2& v) {
    return Dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}

// Callers must expect a zero result as well as a unit one, since a very short vector has no
// dependable direction.
Vector3 Normalize(const Vector3& v) {
    const float length = Magnitude(v);
    return length > NormalizeThreshold ? v / length : Vectors::zero;
}

Vector2 Normalize(const Vector2& v) {
    const float length = Magnitude(v);
    return length > NormalizeThreshold ? v / length : Vector2(0.0f);
}

bool Equal(const Vector3& a, const Vector3& b) {
    return SqrMagnitude(a - b) < EqualSqrThreshold;
}
bool Equal(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < EqualSqrThreshold;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Scalar::Clamp01(t));
}

// Splits both inputs into length and direction, turns `from` towards `side` by a fraction of the
// angle, then applies the blended length. Halfway from (1, 0, 0) to (0, 3, 0) turns 45 degrees at
// length 2, giving about (1.41, 1.41, 0).
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < NormalizeThreshold || lengthB < NormalizeThreshold) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float cosine = Scalar::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // The unit direction perpendicular to `from` in the plane of the turn. Its construction from
    // `to` loses precision as the directions become opposite, so then any perpendicular will do.
    Vector3 side = to - from * cosine;
    const float sideLength = Magnitude(side);
    if (sideLength > 1e-4f) {
        side /= sideLength;
    } else if (cosine > 0.0f) {
        // Same direction: nothing to turn.
        return from * Scalar::LerpUnclamped(lengthA, lengthB, t);
    } else {
        side = ProjectOnPlane(Vectors::up, from);
        // When `from` runs along the y axis, projecting up leaves almost nothing, so forward
        // supplies the perpendicular instead.
        if (SqrMagnitude(side) < 1e-6f) {
            side = ProjectOnPlane(Vectors::forward, from);
        }
        side = Normalize(side);
    }
    const float turned = angle * t;
    const Vector3 direction = from * std::cos(turned) + side * std::sin(turned);
    return direction * Scalar::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    // The zero test comes first because a negative delta skips the second one, and the division
    // below needs a nonzero distance. A negative delta moves away from the target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// Dividing by the squared length means onNormal need not be a unit vector. A zero normal projects
// to zero, so ProjectOnPlane then returns v unchanged.
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = SqrMagnitude(onNormal);
    if (sqrLength < Scalar::Epsilon) {
        return Vectors::zero;
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

// The normal must already have unit length, as nothing here rescales it. With normal (0, 1, 0),
// (1, -1, 0) becomes (1, 1, 0).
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

// When one component is NaN, fmin picks the other operand's number; Max does the same through
// fmax.
Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Scalar::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Scalar::Rad2Deg;
}

// Forward to right about up gives +90, and the reverse gives -90. A zero dot product counts as
// positive, so exactly opposite vectors give +180.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Scalar::Sign(Dot(axis, Cross(from, to)));
}

} // namespace Engine::Vec
