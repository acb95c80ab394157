/*
 * Computes each easing curve as a stateless function of elapsed time and duration, so calls can
 * come in any order. Most curves first reduce t to the fraction p = t / d; the InOut forms mostly
 * use q = t / (d / 2), which runs from 0 to 2, and switch formula at q = 1, where both halves meet
 * at 0.5. Many decelerating halves shift that fraction to r, which reaches 0 at the end of the
 * curve. Every function divides by d, so d must not be 0. Apart from the circular family, times
 * outside the duration are not clamped and the formulas simply extrapolate.
 */
#include "tweening/EasingFunctions.h"

#include "engine/math/Trigonometry.h"

#include <cmath>

namespace Kinetra::EasingFunctions {
namespace {

constexpr float twoPi = 6.2831855f;
constexpr float halfPi = 1.5707964f;
constexpr float pi = 3.1415927f;
// Sets how far the Back curves leave [0, 1]: with this value BackIn dips to about -0.1, near p =
// 0.42. The InOut form halves each half's output, so it needs the larger constant below to dip
// about as far.
constexpr float backOvershoot = 1.70158f;
constexpr float backInOutOvershoot = 2.5949094f; // backOvershoot * 1.525

float PowerOfTwo(float exponent) {
    return std::pow(2.0f, exponent);
}

// The oscillation of the elastic curves at r (a fraction of the duration d) for a period.
float ElasticSine(float r, float d, float period) {
    // The quarter-period shift makes the sine exactly -1 at r = 0, which lets the elastic curves
    // meet their ends. Callers pass a period proportional to d, so d cancels out of the angle.
    return Engine::Scalar::Sin((r * d - period / 4.0f) * twoPi / period);
}

// The fraction held to [0, end].
float ClampedFraction(float p, float end) {
    return p < 0.0f ? 0.0f : p > end ? end : p;
}

} // namespace

float Linear(float t, float d) {
    return t / d;
}

float Punch(float t, float d) {
    const float p = t / d;
    // At p = 1 the formula would still leave about 0.0008, so both ends are returned as exactly 0.
    if (t == 0.0f || p == 1.0f) {
        return 0.0f;
    }
    return PowerOfTwo(-10.0f * p) * Engine::Scalar::Sin(twoPi * p / 0.3f);
}

float QuadraticIn(float t, float d) {
    const float p = t / d;
    return p * p;
}
float QuadraticOut(float t, float d) {
    const float p = t / d;
    return -p * (p - 2.0f);
}
float QuadraticInOut(float t, float d) {
    const float q = t / (d / 2.0f);
    if (q < 1.0f) {
        return 0.5f * q * q;
    }
    const float r = q - 1.0f;
    // Here r runs from 0 to 1: r = 0 gives 0.5 and r = 1 gives 1.
    return -0.5f * (r * (r - 2.0f) - 1.0f);
}

float CubicIn(float t, float d) {
    const float p = t / d;
    return p * p * p;
}
float CubicOut(float t, float d) {
    const float r = t / d - 1.0f;
    return r * r * r + 1.0f;
}
float CubicInOut(float t, float d) {
    const float q = t / (d / 2.0f);
    if (q < 1.0f) {
        return 0.5f * q * q * q;
    }
    const float r = q - 2.0f;
    return 0.5f * (r * r * r + 2.0f);
}

float QuarticIn(float t, float d) {
    const float p = t / d;
    return p * p * p * p;
}
float QuarticOut(float t, float d) {
    const float r = t / d - 1.0f;
    // An even power loses the sign of r, so it is subtracted from 1, where the cubic and quintic
    // forms add. For p = 0.5, r = -0.5 and the result is 0.9375.
    return -(r * r * r * r - 1.0f);
}
float QuarticInOut(float t, float d) {
    const float q = t / (d / 2.0f);
    if (q < 1.0f) {
        return 0.5f * q * q * q * q;
    }
    const float r = q - 2.0f;
    return -0.5f * (r * r * r * r - 2.0f);
}

float QuinticIn(float t, float d) {
    const float p = t / d;
    return p * p * p * p * p;
}
float QuinticOut(float t, float d) {
    const float r = t / d - 1.0f;
    return r * r * r * r * r + 1.0f;
}
float QuinticInOut(float t, float d) {
    const float q = t / (d / 2.0f);
    if (q < 1.0f) {
        return 0.5f * q * q * q * q * q;
    }
    const float r = q - 2.0f;
    return 0.5f * (r * r * r * r * r + 2.0f);
}

float SinusoidalIn(float t, float d) {
    return 1.0f - Engine::Scalar::Cos(t / d * halfPi);
}
float SinusoidalOut(float t, float d) {
    return Engine::Scalar::Sin(t / d * halfPi);
}
float SinusoidalInOut(float t, float d) {
    return -0.5f * (Engine::Scalar::Cos(pi * t / d) - 1.0f);
}

// The circle is only there for p in [0, 1]: outside the duration the circular curves hold their
// ends instead of taking the root of a negative number.
float CircularIn(float t, float d) {
    const float p = ClampedFraction(t / d, 1.0f);
    return -(std::sqrt(1.0f - p * p) - 1.0f);
}
float CircularOut(float t, float d) {
    const float r = ClampedFraction(t / d, 1.0f) - 1.0f;
    return std::sqrt(1.0f - r * r);
}
float CircularInOut(float t, float d) {
    // The limit is 2 because q counts half durations.
    const float q = ClampedFraction(t / (d / 2.0f), 2.0f);
    if (q < 1.0f) {
        return -0.5f * (std::sqrt(1.0f - q * q) - 1.0f);
    }
    const float r = q - 2.0f;
    return 0.5f * (std::sqrt(1.0f - r * r) + 1.0f);
}

float ExponentialIn(float t, float d) {
    // The power is still 2^-10, about 0.001, at t = 0, hence the exact 0. ExponentialOut has the
    // same gap at t = d.
    return t == 0.0f ? 0.0f : PowerOfTwo(10.0f * (t / d - 1.0f));
}
float ExponentialOut(float t, float d) {
    return t == d ? 1.0f : 1.0f - PowerOfTwo(-10.0f * t / d);
}
float ExponentialInOut(float t, float d) {
    if (t == 0.0f) {
        return 0.0f;
    }
    if (t == d) {
        return 1.0f;
    }
    const float q = t / (d / 2.0f);
    if (q < 1.0f) {
        return 0.5f * PowerOfTwo(10.0f * (q - 1.0f));
    }
    return 0.5f * (2.0f - PowerOfTwo(-10.0f * (q - 1.0f)));
}

float BackIn(float t, float d) {
    const float p = t / d;
    // Negative while p is below about 0.63; p = 0.5 gives about -0.088.
    return p * p * ((backOvershoot + 1.0f) * p - backOvershoot);
}
float BackOut(float t, float d) {
    const float r = t / d - 1.0f;
    return r * r * ((backOvershoot + 1.0f) * r + backOvershoot) + 1.0f;
}
float BackInOut(float t, float d) {
    const float s = backInOutOvershoot;
    const float q = t / (d / 2.0f);
    if (q < 1.0f) {
        return 0.5f * (q * q * ((s + 1.0f) * q - s));
    }
    const float r = q - 2.0f;
    return 0.5f * (r * r * ((s + 1.0f) * r + s) + 2.0f);
}

float ElasticIn(float t, float d) {
    const float p = t / d;
    if (t == 0.0f || p == 1.0f) {
        return t == 0.0f ? 0.0f : 1.0f;
    }
    const float r = p - 1.0f;
    return -(PowerOfTwo(10.0f * r) * ElasticSine(r, d, 0.3f * d));
}
float ElasticOut(float t, float d) {
    const float p = t / d;
    if (t == 0.0f || p == 1.0f) {
        return t == 0.0f ? 0.0f : 1.0f;
    }
    return PowerOfTwo(-10.0f * p) * ElasticSine(p, d, 0.3f * d) + 1.0f;
}
float ElasticInOut(float t, float d) {
    const float q = t / (d / 2.0f);
    if (t == 0.0f || q == 2.0f) {
        return t == 0.0f ? 0.0f : 1.0f;
    }
    const float r = q - 1.0f;
    // Both halves share this wave. At q = 1 it is -1, so each formula gives 0.5 there.
    const float wave = ElasticSine(r, d, 0.45f * d);
    if (q < 1.0f) {
        return -0.5f * (PowerOfTwo(10.0f * r) * wave);
    }
    return PowerOfTwo(-10.0f * r) * wave * 0.5f + 1.0f;
}

float BounceOut(float t, float d) {
    float p = t / d;
    // The bands are compared in double precision, as the curve was authored.
    const double band = static_cast<double>(p);
    // Four parabolas of equal steepness, each touching 1 at the band edges. In the second, the
    // edge lies 0.5 / 2.75 from the centre, adding 0.25 to its floor of 0.75.
    if (band < 1.0 / 2.75) {
        return 7.5625f * p * p;
    }
    if (band < 2.0 / 2.75) {
        p -= 1.5f / 2.75f;
        return 7.5625f * p * p + 0.75f;
    }
    if (band < 2.5 / 2.75) {
        p -= 2.25f / 2.75f;
        return 7.5625f * p * p + 0.9375f;
    }
    p -= 2.625f / 2.75f;
    return 7.5625f * p * p + 0.984375f;
}
float BounceIn(float t, float d) {
    // BounceOut played backwards in time and flipped.
    return 1.0f - BounceOut(d - t, d);
}
float BounceInOut(float t, float d) {
    if (t < d / 2.0f) {
        // BounceIn at double speed and half height; t = d / 4 gives 0.5 * (1 - 0.765625), about
        // 0.117.
        return 0.5f * (1.0f - BounceOut(d - t * 2.0f, d));
    }
    return 0.5f * BounceOut(t * 2.0f - d, d) + 0.5f;
}

} // namespace Kinetra::EasingFunctions
