/*
 * Does component-wise arithmetic on 3-component vectors and keeps no state between calls. The
 * near-zero and parallel tests both go through the one vector comparison, so a change to how that
 * compares reaches them too. Rounding and clamping hand each component to the engine's scalar
 * functions, while minimum and maximum use the standard library.
 */
#include "utilities/Vector3Extensions.h"

#include "engine/math/Scalar.h"

#include <algorithm>

namespace Utilities {

using Engine::Vector3;
namespace Scalar = Engine::Scalar;

bool Vector3Extensions::IsNearlyZero(const Vector3& vector) {
    return Approximately(vector, Engine::Vectors::zero);
}

bool Vector3Extensions::Approximately(const Vector3& thisVector, const Vector3& vector) {
    return Scalar::Approximately(thisVector.x, vector.x) && Scalar::Approximately(thisVector.y, vector.y) &&
           Scalar::Approximately(thisVector.z, vector.z);
}

// The largest signed value, not the largest magnitude: (-5, 1, 0) gives 1.
float Vector3Extensions::MaxComponent(const Vector3& thisVector) {
    return std::max(std::max(thisVector.x, thisVector.y), thisVector.z);
}

Vector3 Vector3Extensions::Round(const Vector3& thisVector, int places) {
    // 10 * 0 would be 0 / 0 for every component.
    if (places == 0) {
        return Round(thisVector);
    }
    // With 2 places the multiplier is 20, so 1.23 becomes 24.6, rounds to 25 and comes back as
    // 1.25. A negative count gives the same result, because the sign cancels in the division.
    const float multiplier = 10.0f * static_cast<float>(places);
    return {Scalar::Round(thisVector.x * multiplier) / multiplier,
            Scalar::Round(thisVector.y * multiplier) / multiplier,
            Scalar::Round(thisVector.z * multiplier) / multiplier};
}

Vector3 Vector3Extensions::Round(const Vector3& thisVector) {
    return {Scalar::Round(thisVector.x), Scalar::Round(thisVector.y), Scalar::Round(thisVector.z)};
}

void Vector3Extensions::RoundToInt(const Vector3& thisVector, int& x, int& y, int& z) {
    x = Scalar::RoundToInt(thisVector.x);
    y = Scalar::RoundToInt(thisVector.y);
    z = Scalar::RoundToInt(thisVector.z);
}

Vector3 Vector3Extensions::Add(const Vector3& thisVector, float f) {
    return {thisVector.x + f, thisVector.y + f, thisVector.z + f};
}

// Neither vector is normalised first, so lengths count as well as directions: (1, 0, 0) matches
// (-1, 0, 0) but not (2, 0, 0).
bool Vector3Extensions::Parallel(const Vector3& thisVector, const Vector3& vector) {
    return Approximately(thisVector, vector) || Approximately(thisVector, -vector);
}

Vector3 Vector3Extensions::Clamp(const Vector3& thisVector, const Vector3& min, const Vector3& max) {
    return {Scalar::Clamp(thisVector.x, min.x, max.x), Scalar::Clamp(thisVector.y, min.y, max.y),
            Scalar::Clamp(thisVector.z, min.z, max.z)};
}

Vector3 Vector3Extensions::Min(const Vector3& thisVector, const Vector3& vector) {
    return {std::min(thisVector.x, vector.x), std::min(thisVector.y, vector.y),
            std::min(thisVector.z, vector.z)};
}

Vector3 Vector3Extensions::Max(const Vector3& thisVector, const Vector3& vector) {
    return {std::max(thisVector.x, vector.x), std::max(thisVector.y, vector.y),
            std::max(thisVector.z, vector.z)};
}

} // namespace Utilities
