/*
 * Tests world-space boxes against the six planes of a view-projection matrix; TransformBounds
 * brings a local box into that space first.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Matrix4& m) {
    // Row i of the matrix (glm stores columns).
    auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 x = row(0);
    const Vector4 y = row(1);
    const Vector4 z = row(2);
    const Vector4 w = row(3);
    // Inside the volume x lies in [-w, w], so w + x and w - x are both at least 0 there; y and z
    // work alike.
    const Vector4 planes[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(planes[i].x, planes[i].y, planes[i].z);
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        // A plane without a normal becomes all zeros, which Intersects never rejects by.
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        _planes[i] = {normal * scale, planes[i].w * scale};
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const InwardPlane& plane : _planes) {
        // The box's reach towards the plane's normal.
        const float reach = std::fabs(plane.normal.x) * box.extents.x + std::fabs(plane.normal.y) * box.extents.y +
                            std::fabs(plane.normal.z) * box.extents.z;
        const float centre = plane.normal.x * box.center.x + plane.normal.y * box.center.y +
                             plane.normal.z * box.center.z + plane.distance;
        // Even the box's innermost corner is outside: centre -3 with reach 2 gives -1, while reach
        // 4 would pass.
        if (centre + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

Bounds TransformBounds(const Matrix4& m, const Bounds& local) {
    Bounds world;
    world.center = Mat::MultiplyPoint3x4(m, local.center);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values stop opposite signs from cancelling: a quarter turn about z makes
        // extents (2, 1, 0) into (1, 2, 0).
        world.extents[axis] = std::fabs(m[0][axis]) * local.extents.x + std::fabs(m[1][axis]) * local.extents.y +
                              std::fabs(m[2][axis]) * local.extents.z;
    }
    return world;
}

} // namespace Engine
