#pragma once

#include "engine/math/Vector.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// glm stores (x, y, z, w) but constructs from (w, x, y, z). `a * b` applies b first;
// `q * v` rotates v.
using Quaternion = glm::quat;

namespace Quat {

inline Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rolls z degrees about z, then pitches x about x, then yaws y about y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles that compose back to q, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees and unit axis; identity gives 0 and +x.
void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis);
// The shortest arc that turns `from` onto `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
inline float Dot(const Quaternion& a, const Quaternion& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Quaternion Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (!(sqrLength > 0.0f)) {
        return Identity();
    }
    return Quaternion(q.w / sqrLength, -q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength);
}
inline Quaternion Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-6f) {
        return Identity();
    }
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}
// +z along forward, +y as close to up as forward allows; identity for a zero forward. When
// forward is parallel to up (or up is zero) no roll is preferred, and we fall back to the
// shortest arc that turns +z onto forward: looking straight up pitches -90 about x, straight down
// +90, each with no yaw. Inline: the tube's mesh asks for one a vertex.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::up) {
    const Vector3 f = Vec::Normalize(forward);
    if (f == Vectors::zero) {
        return Identity();
    }
    const Vector3 right = Vec::Normalize(Vec::Cross(Vec::Normalize(up), f));
    if (right == Vectors::zero) {
        return FromToRotation(Vectors::forward, f);
    }
    const Vector3 trueUp = Vec::Cross(f, right);
    return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}
// Parameters clamped to [0, 1]; Lerp normalises the result.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Degrees between two rotations; 0 when they are nearly equal.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

} // namespace Quat
} // namespace Engine
