/*
 * Steps, rounds, interpolates and wraps single values, building on the header's inline clamps and
 * Sign.
 */
#include "engine/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace Engine::Scalar {

// A negative maxDelta never passes the distance test, so it moves current away from target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// nearbyint follows the current rounding mode, which is round-to-nearest-even unless someone
// changed it; we never do.
float Round(float value) {
    return std::nearbyint(value);
}

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

float InverseLerp(float a, float b, float value) {
    return Clamp01(InverseLerpUnclamped(a, b, value));
}

float InverseLerpUnclamped(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return (value - a) / (b - a);
}

// From 10 to 350, Repeat gives 340, which becomes -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// floor wraps negatives upward: Repeat(-90, 360) is 270. The clamp catches rounding outside the
// range, so length itself can come back.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

} // namespace Engine::Scalar
