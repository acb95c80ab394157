/*
 * Interpolates, clamps and merges float ranges, the clamped forms being built on the unclamped
 * ones.
 */
#include "utilities/FloatRange.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"

#include <algorithm>

namespace Utilities {

bool FloatRange::zeroRange() const {
    return Engine::Scalar::Approximately(min, max);
}

// For a range of 10 to 20, 1.5 gives 25 unclamped and 20 here.
float FloatRange::Lerp(float normalizedValue) const {
    return Engine::Scalar::Clamp(LerpUnclamped(normalizedValue), min, max);
}

float FloatRange::LerpUnclamped(float normalizedValue) const {
    return min + (max - min) * normalizedValue;
}

float FloatRange::Clamp(float value) const {
    return Engine::Scalar::Clamp(value, min, max);
}

float FloatRange::InverseLerp(float value) const {
    return Engine::Scalar::Clamp(InverseLerpUnclamped(value), 0.0f, 1.0f);
}

float FloatRange::InverseLerpUnclamped(float value) const {
    // The test is approximate, so nearly equal ends also give 0 instead of a huge quotient.
    if (zeroRange()) {
        return 0.0f;
    }
    return (value - min) / (max - min);
}

// A default range counts as the point 0, not as empty: combining it into 2 to 5 gives 0 to 5.
void FloatRange::Combine(const FloatRange& range) {
    min = std::min(min, range.min);
    max = std::max(max, range.max);
}

void FloatRange::Fields(Engine::FieldVisitor& visitor) {
    visitor("min", min);
    visitor("max", max);
}

} // namespace Utilities
