#pragma once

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

float Dot(const Vector3& a, const Vector3& b);
float Dot(const Vector2& a, const Vector2& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
float Magnitude(const Vector2& v);
float SqrMagnitude(const Vector3& v);
float SqrMagnitude(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
// Zero below a length of 1e-5.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
// Equal when the squared length of the difference is below 1e-10.
bool Equal(const Vector3& a, const Vector3& b);
bool Equal(const Vector2& a, const Vector2& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t); // t clamped to [0, 1]
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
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
Vector3 Scale(const Vector3& a, const Vector3& b);
// Unsigned angle in degrees, 0 to 180.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees from `from` to `to`, signed by the left-hand rule about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

} // namespace Vec
} // namespace Engine
