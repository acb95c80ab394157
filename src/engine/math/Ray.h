#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// A half-line with a unit direction (normalised on construction).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& inOrigin, const Vector3& inDirection);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
