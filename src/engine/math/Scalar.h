#pragma once

#include <algorithm>
#include <cmath>

// Scalar helpers whose exact semantics the game relies on (single precision throughout).
namespace Engine::Scalar {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = __builtin_inff();
// The smallest positive (denormal) single-precision value.
inline constexpr float Epsilon = 1.401298464e-45f;

// The small helpers are inline: the simulation calls them per vertex.

// |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// lo is tested first: with lo > hi every value below lo gives lo and every other value gives hi.
inline float Clamp(float value, float lo, float hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}
inline int Clamp(int value, int lo, int hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float MoveTowards(float current, float target, float maxDelta);
// 1 for values >= 0 (zero included), -1 otherwise.
inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
// Nearest whole number, halves to the even neighbour.
float Round(float value);
int RoundToInt(float value);
// t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value); // clamped to [0, 1]; 0 when a == b
float InverseLerpUnclamped(float a, float b, float value);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float SmoothStep(float from, float to, float t);

} // namespace Engine::Scalar
