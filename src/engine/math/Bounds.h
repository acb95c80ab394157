#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& boundsCenter, const Vector3& size) : center(boundsCenter), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    void SetMinMax(const Vector3& min, const Vector3& max);
    // Grows the box just enough to contain point.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Inclusive of the faces.
    bool Contains(const Vector3& point) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace Engine
