#include "engine/math/Trigonometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Scalar {

namespace {

constexpr double HalfPi = 0x1.921fb54442d18p+0;
constexpr double Pi = 0x1.921fb54442d18p+1;
constexpr double SixthPi = 0x1.0c152382d7366p-1;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double Sqrt3 = 0x1.bb67ae8584caap+0;
// tan(pi / 12) = 2 - sqrt(3).
constexpr double TwelfthPiTangent = 0x1.126145e9ecd56p-2;

// pi / 2 in three pieces; the first two have 25 significant bits, so a whole number of quarter
// turns below 2^28 times either is exact.
constexpr double HalfPiHigh = 0x1.921fb50000000p+0;
constexpr double HalfPiMiddle = 0x1.110b460000000p-26;
constexpr double HalfPiLow = 0x1.1a62633145c07p-54;
// Below this the three pieces reduce exactly enough; above it the bits of 2 / pi do.
constexpr float PiecewiseReductionLimit = 134217728.0f; // 2^27

// The first 256 bits of the fraction of 2 / pi.
constexpr std::uint32_t TwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                           0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();

// 32 bits of 2 / pi starting at bit `first` of its fraction (1 is the first bit after the point).
std::uint64_t TwoOverPiBitsAt(int first) {
    const int word = (first - 1) / 32;
    const int shift = (first - 1) % 32;
    const std::uint64_t pair = (static_cast<std::uint64_t>(TwoOverPiBits[word]) << 32) | TwoOverPiBits[word + 1];
    return ((pair << shift) >> 32) & 0xFFFFFFFFu;
}

// An angle as a whole number of quarter turns plus a remainder in about [-pi/4, pi/4].
struct ReducedAngle {
    int quarterTurns; // modulo 4
    double remainder;
};

// For large angles: |radians| = m * 2^(e - 23) with a 24-bit whole m, so m * 2^(e - 23) * (2/pi)
// needs only the bits of 2/pi from bit e - 24 on (the earlier ones add whole turns), and 96 of
// them leave the remainder exact to about 2^-70 of a quarter turn.
ReducedAngle ReduceLarge(float magnitude) {
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int e = exponent - 1;
    const int first = e - 24;
    const std::uint64_t a = TwoOverPiBitsAt(first);
    const std::uint64_t b = TwoOverPiBitsAt(first + 32);
    const std::uint64_t c = TwoOverPiBitsAt(first + 64);
    // The product mantissa * (a b c) as 128 bits, worth 2^-94 a unit.
    const std::uint64_t low = mantissa * c;
    const std::uint64_t middle = mantissa * b + (low >> 32);
    const std::uint64_t high = mantissa * a + (middle >> 32);
    int quarterTurns = static_cast<int>((high >> 30) & 3u);
    // The fraction of a quarter turn, 64 bits of it, read as signed so that halves and more
    // count as the next quarter turn less a remainder.
    const std::uint64_t turnFraction = ((high & 0x3FFFFFFFu) << 34) | ((middle & 0xFFFFFFFFu) << 2) |
                                       ((low & 0xFFFFFFFFu) >> 30);
    if ((turnFraction >> 63) != 0u) {
        ++quarterTurns;
    }
    const auto signedFraction = static_cast<std::int64_t>(turnFraction);
    return {quarterTurns & 3, static_cast<double>(signedFraction) * 0x1p-64 * HalfPi};
}

// For a finite, non-negative angle.
ReducedAngle Reduce(float magnitude) {
    const double x = magnitude;
    if (x <= QuarterPi) {
        return {0, x};
    }
    if (magnitude >= PiecewiseReductionLimit) {
        return ReduceLarge(magnitude);
    }
    const double turns = std::floor(x * TwoOverPi + 0.5);
    const double remainder = ((x - turns * HalfPiHigh) - turns * HalfPiMiddle) - turns * HalfPiLow;
    return {static_cast<int>(static_cast<std::int64_t>(turns) & 3), remainder};
}

// Taylor series, which on |x| <= pi/4 leave out less than 1e-16 of the result.
double SineOfRemainder(double x) {
    const double x2 = x * x;
    const double series =
        -1.0 / 6.0 +
        x2 * (1.0 / 120.0 +
              x2 * (-1.0 / 5040.0 +
                    x2 * (1.0 / 362880.0 +
                          x2 * (-1.0 / 39916800.0 + x2 * (1.0 / 6227020800.0 + x2 * (-1.0 / 1307674368000.0))))));
    return x + x * x2 * series;
}

double CosineOfRemainder(double x) {
    const double x2 = x * x;
    const double series =
        -1.0 / 2.0 +
        x2 * (1.0 / 24.0 +
              x2 * (-1.0 / 720.0 +
                    x2 * (1.0 / 40320.0 +
                          x2 * (-1.0 / 3628800.0 +
                                x2 * (1.0 / 479001600.0 +
                                      x2 * (-1.0 / 87178291200.0 + x2 * (1.0 / 20922789888000.0)))))));
    return 1.0 + x2 * series;
}

// atan on |x| <= tan(pi/12): its series to x^25 leaves out less than 1e-16 of the result.
double ArcTangentSeries(double x) {
    constexpr double coefficients[] = {1.0,        -1.0 / 3.0,  1.0 / 5.0,  -1.0 / 7.0, 1.0 / 9.0,
                                       -1.0 / 11.0, 1.0 / 13.0, -1.0 / 15.0, 1.0 / 17.0, -1.0 / 19.0,
                                       1.0 / 21.0, -1.0 / 23.0, 1.0 / 25.0};
    const double x2 = x * x;
    double series = 0.0;
    for (int k = 12; k >= 0; --k) {
        series = coefficients[k] + x2 * series;
    }
    return x * series;
}

// atan(rise / run) for rise, run >= 0, not both 0 or both infinite: the smaller over the larger,
// then a twelfth of a turn off to stay where the series is short.
double ArcTangentOfRatio(double rise, double run) {
    const bool steep = rise > run;
    double t = steep ? run / rise : rise / run;
    double offset = 0.0;
    if (t > TwelfthPiTangent) {
        t = (t * Sqrt3 - 1.0) / (t + Sqrt3);
        offset = SixthPi;
    }
    const double angle = offset + ArcTangentSeries(t);
    return steep ? HalfPi - angle : angle;
}

float WithSignOf(double magnitude, float sign) {
    return static_cast<float>(std::signbit(sign) ? -magnitude : magnitude);
}

} // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) {
        return NotANumber;
    }
    const ReducedAngle angle = Reduce(std::fabs(radians));
    double value = 0.0;
    switch (angle.quarterTurns) {
    case 0: value = SineOfRemainder(angle.remainder); break;
    case 1: value = CosineOfRemainder(angle.remainder); break;
    case 2: value = -SineOfRemainder(angle.remainder); break;
    default: value = -CosineOfRemainder(angle.remainder); break;
    }
    return WithSignOf(value, radians);
}

float Cos(float radians) {
    if (!std::isfinite(radians)) {
        return NotANumber;
    }
    const ReducedAngle angle = Reduce(std::fabs(radians));
    double value = 0.0;
    switch (angle.quarterTurns) {
    case 0: value = CosineOfRemainder(angle.remainder); break;
    case 1: value = -SineOfRemainder(angle.remainder); break;
    case 2: value = -CosineOfRemainder(angle.remainder); break;
    default: value = SineOfRemainder(angle.remainder); break;
    }
    return static_cast<float>(value);
}

SineAndCosine SinCos(float radians) {
    if (!std::isfinite(radians)) {
        return {NotANumber, NotANumber};
    }
    const ReducedAngle angle = Reduce(std::fabs(radians));
    const double sine = SineOfRemainder(angle.remainder);
    const double cosine = CosineOfRemainder(angle.remainder);
    switch (angle.quarterTurns) {
    case 0: return {WithSignOf(sine, radians), static_cast<float>(cosine)};
    case 1: return {WithSignOf(cosine, radians), static_cast<float>(-sine)};
    case 2: return {WithSignOf(-sine, radians), static_cast<float>(-cosine)};
    default: return {WithSignOf(-cosine, radians), static_cast<float>(sine)};
    }
}

float Tan(float radians) {
    if (!std::isfinite(radians)) {
        return NotANumber;
    }
    const ReducedAngle angle = Reduce(std::fabs(radians));
    const double sine = SineOfRemainder(angle.remainder);
    const double cosine = CosineOfRemainder(angle.remainder);
    const double value = (angle.quarterTurns % 2 == 0) ? sine / cosine : -cosine / sine;
    return WithSignOf(value, radians);
}

float Asin(float value) {
    if (!(std::fabs(value) <= 1.0f)) {
        return NotANumber;
    }
    const double x = std::fabs(static_cast<double>(value));
    return WithSignOf(ArcTangentOfRatio(x, std::sqrt(1.0 - x * x)), value);
}

float Acos(float value) {
    if (!(std::fabs(value) <= 1.0f)) {
        return NotANumber;
    }
    // acos(x) = 2 atan(sqrt((1 - x) / (1 + x))).
    const double x = value;
    return static_cast<float>(2.0 * ArcTangentOfRatio(std::sqrt(1.0 - x), std::sqrt(1.0 + x)));
}

float Atan(float value) {
    if (std::isnan(value)) {
        return value;
    }
    return WithSignOf(ArcTangentOfRatio(std::fabs(static_cast<double>(value)), 1.0), value);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) {
        return NotANumber;
    }
    const double rise = std::fabs(static_cast<double>(y));
    const double run = std::fabs(static_cast<double>(x));
    double angle = 0.0;
    if (std::isinf(rise) && std::isinf(run)) {
        angle = QuarterPi;
    } else if (rise != 0.0 || run != 0.0) {
        angle = ArcTangentOfRatio(rise, run);
    }
    if (std::signbit(x)) {
        angle = Pi - angle;
    }
    return WithSignOf(angle, y);
}

float Hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) {
        return std::numeric_limits<float>::infinity();
    }
    if (std::isnan(x) || std::isnan(y)) {
        return NotANumber;
    }
    // Squares of floats neither overflow nor underflow in double precision.
    const double a = x;
    const double b = y;
    return static_cast<float>(std::sqrt(a * a + b * b));
}

} // namespace Engine::Scalar
