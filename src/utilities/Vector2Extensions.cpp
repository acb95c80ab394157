/*
 * Does component-wise arithmetic, comparison and rounding on 2-component vectors, along with a few
 * operations that need the whole vector, such as its length or a rotation. Nothing is stored
 * between calls: results come back as new values or, for RoundToInt, through its reference
 * parameters. Comparisons and rounding go through Engine::Scalar, so its tolerance and tie rule
 * decide the outcome for vectors too.
 */
#include "utilities/Vector2Extensions.h"

#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <algorithm>
#include <cmath>

namespace Utilities {

using Engine::Vector2;
namespace Scalar = Engine::Scalar;

bool Vector2Extensions::IsNearlyZero(const Vector2& vector) {
    return Approximately(vector, Vector2(0.0f));
}

bool Vector2Extensions::Approximately(const Vector2& thisVector, const Vector2& vector) {
    return Scalar::Approximately(thisVector.x, vector.x) && Scalar::Approximately(thisVector.y, vector.y);
}

float Vector2Extensions::MaxComponent(const Vector2& thisVector) {
    return std::max(thisVector.x, thisVector.y);
}

Vector2 Vector2Extensions::Round(const Vector2& thisVector, int places) {
    // 10 * 0 would be 0 / 0 for every component.
    if (places == 0) {
        return Round(thisVector);
    }
    // With places = 2 the multiplier is 20, so steps are 0.05: 0.33 becomes 6.6, rounds to 7 and
    // comes back as 0.35.
    const float multiplier = 10.0f * static_cast<float>(places);
    return {Scalar::Round(thisVector.x * multiplier) / multiplier,
            Scalar::Round(thisVector.y * multiplier) / multiplier};
}

Vector2 Vector2Extensions::Round(const Vector2& thisVector) {
    return {Scalar::Round(thisVector.x), Scalar::Round(thisVector.y)};
}

void Vector2Extensions::RoundToInt(const Vector2& thisVector, int& x, int& y) {
    x = Scalar::RoundToInt(thisVector.x);
    y = Scalar::RoundToInt(thisVector.y);
}

Vector2 Vector2Extensions::Add(const Vector2& thisVector, float f) {
    return {thisVector.x + f, thisVector.y + f};
}

bool Vector2Extensions::Parallel(const Vector2& thisVector, const Vector2& vector) {
    return Approximately(thisVector, vector) || Approximately(thisVector, -vector);
}

Vector2 Vector2Extensions::Clamp(const Vector2& thisVector, const Vector2& min, const Vector2& max) {
    return {Scalar::Clamp(thisVector.x, min.x, max.x), Scalar::Clamp(thisVector.y, min.y, max.y)};
}

Vector2 Vector2Extensions::Min(const Vector2& thisVector, const Vector2& vector) {
    return {std::min(thisVector.x, vector.x), std::min(thisVector.y, vector.y)};
}

Vector2 Vector2Extensions::Max(const Vector2& thisVector, const Vector2& vector) {
    return {std::max(thisVector.x, vector.x), std::max(thisVector.y, vector.y)};
}

Vector2 Vector2Extensions::Perpendicular(const Vector2& thisVector) {
    return {thisVector.y, -thisVector.x};
}

Vector2 Vector2Extensions::ClampMagnitude(const Vector2& thisVector, float maxMagnitude) {
    const float length = Engine::Vec::Magnitude(thisVector);
    // A vector this short has no dependable direction to normalize, so it is returned as it came.
    if (Scalar::Approximately(length, 0.0f)) {
        return thisVector;
    }
    // (3, 4) has length 5: with a maximum of 2 it becomes (0.6, 0.8) * 2 = (1.2, 1.6), while with
    // a maximum of 10 it keeps length 5.
    return Engine::Vec::Normalize(thisVector) * std::min(length, maxMagnitude);
}

Vector2 Vector2Extensions::Rotate(const Vector2& v, float degrees) {
    // The factor is pi / 180, degrees to radians. Turning (1, 0) by 90 gives (0, 1), within float
    // error.
    const auto [sine, cosine] = Engine::Scalar::SinCos(degrees * 0.017453292f);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

} // namespace Utilities
