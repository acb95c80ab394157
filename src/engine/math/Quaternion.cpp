#include "engine/math/Quaternion.h"

#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Quat {

namespace {

// Dots closer to 1 than this count as the same rotation.
constexpr float SameRotationEpsilon = 0.000001f;

// Below this the half-angle pairs that fix yaw + roll (or yaw - roll) carry no information:
// the rotation is in gimbal lock and only the other combination matters.
constexpr float GimbalThreshold = 1e-6f;

float WrapDegrees(float degrees) {
    float wrapped = degrees - 360.0f * std::floor(degrees / 360.0f);
    // A tiny negative input rounds up to exactly 360.
    if (wrapped >= 360.0f || wrapped < 0.0f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

} // namespace

Quaternion Euler(float x, float y, float z) {
    const float hx = x * Scalar::Deg2Rad * 0.5f;
    const float hy = y * Scalar::Deg2Rad * 0.5f;
    const float hz = z * Scalar::Deg2Rad * 0.5f;
    const auto [sx, cx] = Scalar::SinCos(hx);
    const auto [sy, cy] = Scalar::SinCos(hy);
    const auto [sz, cz] = Scalar::SinCos(hz);
    // Expanded AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    return Quaternion(cx * cy * cz + sx * sy * sz,  // w
                      sx * cy * cz + cx * sy * sz,  // x
                      cx * sy * cz - sx * cy * sz,  // y
                      cx * cy * sz - sx * sy * cz); // z
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

// With half angles hx, hy, hz of the composition above, and s = hy + hz, d = hy - hz:
//   (w + x, y - z) = (cos hx + sin hx) * (cos d, sin d)
//   (w - x, y + z) = (cos hx - sin hx) * (cos s, sin s)
// Choosing hx in [-45, 45] degrees (pitch in [-90, 90]) makes both factors non-negative, so the
// lengths of the two pairs give hx and their directions give d and s. Unlike reading the angles
// off the rotation matrix this stays well conditioned right up to the gimbal lock at pitch +-90:
// there one pair shrinks to nothing, and its direction, however noisy, no longer affects the
// rotation. In the lock itself roll is read back as 0 and yaw takes the whole turn.
Vector3 EulerAngles(const Quaternion& rotation) {
    const float length = std::sqrt(Dot(rotation, rotation));
    if (!(length > 0.0f)) {
        return Vectors::zero;
    }
    const Quaternion q(rotation.w / length, rotation.x / length, rotation.y / length, rotation.z / length);
    const float a = Scalar::Hypot(q.w + q.x, q.y - q.z); // cos hx + sin hx
    const float b = Scalar::Hypot(q.w - q.x, q.y + q.z); // cos hx - sin hx
    const float halfPitch = Scalar::Atan2(a - b, a + b);
    float d = Scalar::Atan2(q.y - q.z, q.w + q.x);
    float s = Scalar::Atan2(q.y + q.z, q.w - q.x);
    if (b < GimbalThreshold) {
        s = d; // pitch +90: only yaw - roll matters
    } else if (a < GimbalThreshold) {
        d = s; // pitch -90: only yaw + roll matters
    }
    const float halfYaw = (s + d) * 0.5f;
    const float halfRoll = (s - d) * 0.5f;
    return {WrapDegrees(2.0f * halfPitch * Scalar::Rad2Deg), WrapDegrees(2.0f * halfYaw * Scalar::Rad2Deg),
            WrapDegrees(2.0f * halfRoll * Scalar::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vec::Normalize(axis);
    if (unit == Vectors::zero) {
        return Identity();
    }
    const float half = degrees * Scalar::Deg2Rad * 0.5f;
    const auto [s, c] = Scalar::SinCos(half);
    return Quaternion(c, unit.x * s, unit.y * s, unit.z * s);
}

void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis) {
    const Quaternion unit = Normalize(q);
    const float w = Scalar::Clamp(unit.w, -1.0f, 1.0f);
    degrees = 2.0f * Scalar::Acos(w) * Scalar::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    if (s < 1e-6f) {
        degrees = 0.0f;
        axis = Vectors::right;
        return;
    }
    axis = Vector3(unit.x, unit.y, unit.z) / s;
}

// Turning a vector onto its opposite has no unique shortest arc; we turn half way round the
// axis closest to up that is perpendicular to `from` (around up itself for level vectors),
// or round +x when `from` points along up.
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = Vec::Normalize(from);
    const Vector3 t = Vec::Normalize(to);
    if (f == Vectors::zero || t == Vectors::zero) {
        return Identity();
    }
    const float cosine = Vec::Dot(f, t);
    if (cosine < -1.0f + SameRotationEpsilon) {
        Vector3 axis = Vec::Normalize(Vec::ProjectOnPlane(Vectors::up, f));
        if (axis == Vectors::zero) {
            axis = Vec::Normalize(Vec::ProjectOnPlane(Vectors::right, f));
        }
        return Quaternion(0.0f, axis.x, axis.y, axis.z);
    }
    // (1 + cos, sin * axis) is the half-angle quaternion up to its length.
    const Vector3 c = Vec::Cross(f, t);
    return Normalize(Quaternion(1.0f + cosine, c.x, c.y, c.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Scalar::Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosine = Dot(from, to);
    if (cosine < 0.0f) {
        to = -to;
        cosine = -cosine;
    }
    if (cosine > 1.0f - SameRotationEpsilon) {
        return Normalize(from * (1.0f - t) + to * t);
    }
    const float angle = Scalar::Acos(cosine);
    const float sine = Scalar::Sin(angle);
    const float wa = Scalar::Sin((1.0f - t) * angle) / sine;
    const float wb = Scalar::Sin(t * angle) / sine;
    return Normalize(from * wa + to * wb);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion to = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + to * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float cosine = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    if (cosine > 1.0f - SameRotationEpsilon) {
        return 0.0f;
    }
    return 2.0f * Scalar::Acos(cosine) * Scalar::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

} // namespace Engine::Quat
