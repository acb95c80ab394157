#pragma once

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Utilities {

// A min/max pair of floats that tuning ranges are authored as. `min` may be greater than `max`;
// the operations then keep their stated order of tests rather than swapping the ends.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    // Both ends approximately equal: inverse interpolation then gives 0 instead of dividing by 0.
    bool zeroRange() const;

    // Clamped with the range's own ends, so a reversed range clamps to `min` below `min` and to
    // `max` otherwise.
    float Lerp(float normalizedValue) const;
    float LerpUnclamped(float normalizedValue) const;
    float Clamp(float value) const;
    // In [0, 1]; 0 for a zero range.
    float InverseLerp(float value) const;
    // 0 for a zero range.
    float InverseLerpUnclamped(float value) const;
    // Widens this range in place to cover `range` as well.
    void Combine(const FloatRange& range);

    // Serialised as a nested record of "min" and "max".
    void Fields(Engine::FieldVisitor& visitor);

    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

} // namespace Utilities
