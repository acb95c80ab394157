/*
 * Builds and applies the engine's 4x4 transforms on top of glm. Rotations are normalised before
 * they become matrices, so a quaternion that has drifted from unit length adds no scale. Columns 0
 * to 2 hold the axes and column 3 the translation.
 */
#include "engine/math/Matrix.h"

#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine::Mat {

Matrix4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(Quat::Normalize(rotation));
    // Scaling the columns equals multiplying by the scale on the right, so a point is scaled, then
    // rotated, then moved.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(translation, 1.0f);
    return m;
}

Quaternion ExtractRotation(const Matrix4& m) {
    return Quat::LookRotation(Vector3(m[2]), Vector3(m[1]));
}

Matrix4 Translate(const Vector3& translation) {
    Matrix4 m(1.0f);
    m[3] = Vector4(translation, 1.0f);
    return m;
}

Matrix4 Rotate(const Quaternion& rotation) {
    return glm::mat4_cast(Quat::Normalize(rotation));
}

Matrix4 Scale(const Vector3& scale) {
    Matrix4 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    m[2][2] = scale.z;
    return m;
}

Matrix4 Inverse(const Matrix4& m) {
    return glm::inverse(m);
}

Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point) {
    const Vector4 p = m * Vector4(point, 1.0f);
    return Vector3(p) / p.w;
}

// Maps view-space depth near..far (along +z) to clip depth -1..1, with w = view-space z.
Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float focal = 1.0f / Scalar::Tan(fieldOfViewDegrees * Scalar::Deg2Rad * 0.5f);
    Matrix4 m(0.0f);
    m[0][0] = focal / aspect;
    m[1][1] = focal;
    // With near 1 and far 3 this is 2 and m[3][2] is -3: depth 1 gives (2 - 3) / 1 = -1, depth 3
    // gives (6 - 3) / 3 = 1.
    m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return m;
}

} // namespace Engine::Mat
