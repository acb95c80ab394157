#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace Engine {

// The six planes of a camera's view volume, taken from its projection times its world-to-camera
// matrix (clip depth in [-1, 1]). Normals point inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    // Whether any part of the box may be inside. Conservative: a box near a corner of the
    // volume, outside it but not wholly outside one plane, counts as inside.
    bool Intersects(const Bounds& worldBounds) const;

private:
    struct InwardPlane {
        Vector3 normal;
        float distance;
    };
    InwardPlane _planes[6];
};

// The world-space box around a local box carried by a transform matrix (its eight corners'
// box, found without visiting the corners).
Bounds TransformBounds(const Matrix4& localToWorld, const Bounds& localBounds);

} // namespace Engine
