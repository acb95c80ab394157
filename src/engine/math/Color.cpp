/*
 * Converts colours between sRGB and linear light and blends them channel by channel, with alpha
 * kept out of the curve.
 */
#include "engine/math/Color.h"

#include "engine/math/Scalar.h"

#include <cmath>

namespace Engine {

float GammaToLinearSpace(float value) {
    // The straight piece near black also catches negative values, which the fractional power would
    // turn into NaN; 0.5 takes the power branch and gives about 0.214.
    if (value <= 0.04045f) {
        return value / 12.92f;
    }
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float LinearToGammaSpace(float value) {
    // 0.04045 / 12.92 is about 0.0031308, so both directions switch branch at the same point.
    if (value <= 0.0031308f) {
        return value * 12.92f;
    }
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

Color Color::linear() const {
    return {GammaToLinearSpace(r), GammaToLinearSpace(g), GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {LinearToGammaSpace(r), LinearToGammaSpace(g), LinearToGammaSpace(b), a};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Engine
