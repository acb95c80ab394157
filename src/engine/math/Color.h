/*
 * A plain colour value with arithmetic, blending and conversion between linear and sRGB-encoded
 * channels. The operators work channel by channel, alpha included, and do not clamp. Sums and
 * differences can therefore leave [0, 1].
 */
#pragma once

namespace Engine {

// A colour with float channels, normally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so Color() equals black() and not transparentBlack().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // Colour channels through the standard sRGB curve; alpha unchanged.
    Color linear() const;
    Color gamma() const;

    static Color Lerp(const Color& a, const Color& b, float t); // t clamped to [0, 1]
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color transparentBlack() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }

    friend Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Scales alpha too: white times 0.5 is half transparent as well as grey.
    friend Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // Tints one colour by another: white changes nothing, and two alphas of 0.5 give 0.25.
    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const Color& x, const Color& y) = default;
};

float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

} // namespace Engine
