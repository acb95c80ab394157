#pragma once

#include "engine/math/Scalar.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

// y up, z forward, x right (left-handed).
namespace Vectors {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
} // namespace Vectors

namespace Vec {

// The small helpers are defined here, inline: the simulation calls them per vertex, and a call
// into another file for three multiplications costs more than the work.
inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Dot(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}
inline float SqrMagnitude(const Vector3& v) {
    return Dot(v, v);
}
inline float SqrMagnitude(const Vector2& v) {
    return Dot(v, v);
}
inline float Magnitude(const Vector3& v) {
    return std::sqrt(Dot(v, v));
}
inline float Magnitude(const Vector2& v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
inline float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}
// Zero below a length of 1e-5.
inline constexpr float normalizeThreshold = 1e-5f;
inline Vector3 Normalize(const Vector3& v) {
    const float length = Magnitude(v);
    return length > normalizeThreshold ? v / length : Vectors::zero;
}
inline Vector2 Normalize(const Vector2& v) {
    const float length = Magnitude(v);
    return length > normalizeThreshold ? v / length : Vector2(0.0f);
}
// Equal when the squared length of the difference is below 1e-10.
inline bool Equal(const Vector3& a, const Vector3& b) {
    return SqrMagnitude(a - b) < 1e-10f;
}
inline bool Equal(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < 1e-10f;
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
// t clamped to [0, 1].
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}
// Spherical interpolation of directions: the direction turns from a's to b's at a steady angular
// rate while the length is interpolated linearly. Opposite directions turn about an axis
// perpendicular to a (the one towards +y where a allows); a zero vector interpolates linearly.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t); // t clamped to [0, 1]
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Min(const Vector3& a, const Vector3& b);
Vector3 Max(const Vector3& a, const Vector3& b);
inline Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
// Unsigned angle in degrees, 0 to 180.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees from `from` to `to`, signed by the left-hand rule about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

} // namespace Vec
} // namespace Engine
