/*
 * Edits and tests a box through its corners while storing centre and half-size, so growing it ends
 * in SetMinMax.
 */
#include "engine/math/Bounds.h"

namespace Engine {

// min must not exceed max on any axis, or extents turn negative; corners 2 and 6 give extents 2,
// centre 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vec::Min(min(), point), Vec::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.min());
    Encapsulate(bounds.max());
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return low.x <= point.x && point.x <= high.x && low.y <= point.y && point.y <= high.y &&
           low.z <= point.z && point.z <= high.z;
}

} // namespace Engine
