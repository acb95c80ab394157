#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <glm/mat4x4.hpp>

namespace Engine {

// Column-major, column vectors: `a * b` applies b first.
using Matrix4 = glm::mat4;

namespace Mat {

inline Matrix4 Identity() {
    return Matrix4(1.0f);
}
Matrix4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
Matrix4 Translate(const Vector3& translation);
Matrix4 Rotate(const Quaternion& rotation);
Matrix4 Scale(const Vector3& scale);
Matrix4 Inverse(const Matrix4& m);
// Projective point transform (divides by w).
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point);
// Affine point transform (ignores the projective row). Inline, and summed in the order of the
// full product m * (point, 1): (x + y) + (z + translation).
inline Vector3 MultiplyPoint3x4(const Matrix4& m, const Vector3& point) {
    return {(m[0][0] * point.x + m[1][0] * point.y) + (m[2][0] * point.z + m[3][0]),
            (m[0][1] * point.x + m[1][1] * point.y) + (m[2][1] * point.z + m[3][1]),
            (m[0][2] * point.x + m[1][2] * point.y) + (m[2][2] * point.z + m[3][2])};
}
// Direction transform (no translation).
inline Vector3 MultiplyVector(const Matrix4& m, const Vector3& direction) {
    return {m[0][0] * direction.x + m[1][0] * direction.y + m[2][0] * direction.z,
            m[0][1] * direction.x + m[1][1] * direction.y + m[2][1] * direction.z,
            m[0][2] * direction.x + m[1][2] * direction.y + m[2][2] * direction.z};
}
// The rotation of a transform matrix with its scale taken out: the matrix's z axis as forward and
// its y axis as up (as Quat::LookRotation reads them), so a mirroring scale on x is dropped too.
// Identity when the z axis has no length.
Quaternion ExtractRotation(const Matrix4& m);
// Left-handed perspective projection: view space looks down +z, clip depth in [-1, 1].
Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

} // namespace Mat
} // namespace Engine
