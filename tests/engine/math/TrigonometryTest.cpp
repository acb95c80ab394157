#include "engine/math/Trigonometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace Engine;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float pi = 3.14159265358979f;

// How far a result is from the true value (worked out in long double), in units in the last
// place of single precision at the true value.
double UlpsFrom(float result, long double truth) {
    if (std::isnan(truth)) {
        return std::isnan(result) ? 0.0 : inf;
    }
    if (std::isinf(static_cast<float>(truth))) {
        return result == static_cast<float>(truth) ? 0.0 : inf;
    }
    int exponent = 0;
    std::frexp(truth, &exponent);
    const long double ulp = std::ldexp(1.0L, std::max(exponent - 24, -149));
    return static_cast<double>(std::fabs(static_cast<long double>(result) - truth) / ulp);
}

// A fixed stream of float bit patterns, so the test checks the same values on every run.
class Floats {
public:
    // Any finite float.
    float Any() {
        for (;;) {
            const float value = std::bit_cast<float>(Next());
            if (std::isfinite(value)) {
                return value;
            }
        }
    }
    float Between(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 8) * 0x1p-24f;
    }

private:
    std::uint32_t Next() {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(_state >> 32);
    }
    std::uint64_t _state = 0x2545F4914F6CDD1Dull;
};

struct OneArgument {
    const char* name;
    float (*ours)(float);
    long double (*truth)(long double);
    float lo, hi; // the range the sweep covers densely
    bool anyFloat; // also check random finite floats of any size
};

long double TrueSin(long double x) { return sinl(x); }
long double TrueCos(long double x) { return cosl(x); }
long double TrueTan(long double x) { return tanl(x); }
long double TrueAsin(long double x) { return asinl(x); }
long double TrueAcos(long double x) { return acosl(x); }
long double TrueAtan(long double x) { return atanl(x); }

TEST(Trigonometry, OneArgumentFunctionsStayWithinOneUnitInTheLastPlace) {
    const OneArgument functions[] = {
        {"Sin", Scalar::Sin, TrueSin, -8.0f * pi, 8.0f * pi, true},
        {"Cos", Scalar::Cos, TrueCos, -8.0f * pi, 8.0f * pi, true},
        {"Tan", Scalar::Tan, TrueTan, -8.0f * pi, 8.0f * pi, true},
        {"Asin", Scalar::Asin, TrueAsin, -1.0f, 1.0f, false},
        {"Acos", Scalar::Acos, TrueAcos, -1.0f, 1.0f, false},
        {"Atan", Scalar::Atan, TrueAtan, -20.0f, 20.0f, true},
    };
    for (const OneArgument& f : functions) {
        Floats floats;
        std::vector<float> values;
        for (int i = 0; i < 300000; ++i) {
            values.push_back(floats.Between(f.lo, f.hi));
        }
        for (int i = 0; f.anyFloat && i < 300000; ++i) {
            values.push_back(floats.Any());
        }
        // Tiny values, and for the angles ones near whole quarter turns, where reduction loses most.
        for (float x = 1e-30f; x < 1.0f; x *= 1.37f) {
            values.insert(values.end(), {x, -x});
        }
        for (int turns = 1; turns < 100000 && f.anyFloat; turns += 7) {
            const float near = static_cast<float>(turns) * (pi / 2.0f);
            values.insert(values.end(), {near, std::nextafter(near, 0.0f), std::nextafter(near, inf)});
        }
        double worst = 0.0;
        float worstAt = 0.0f;
        for (const float x : values) {
            const double error = UlpsFrom(f.ours(x), f.truth(x));
            if (error > worst) {
                worst = error;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, 1.0) << f.name << " at " << worstAt;
        RecordProperty(f.name, std::to_string(worst));
        std::printf("%s: at most %.4f units in the last place (at %a)\n", f.name, worst, worstAt);
    }
}

TEST(Trigonometry, TwoArgumentFunctionsStayWithinOneUnitInTheLastPlace) {
    Floats floats;
    double worstAtan2 = 0.0;
    double worstHypot = 0.0;
    for (int i = 0; i < 400000; ++i) {
        // Half the pairs of any size, half of like size in every quadrant.
        const bool anySize = i % 2 == 0;
        const float y = anySize ? floats.Any() : floats.Between(-10.0f, 10.0f);
        const float x = anySize ? floats.Any() : floats.Between(-10.0f, 10.0f);
        worstAtan2 = std::max(worstAtan2, UlpsFrom(Scalar::Atan2(y, x), atan2l(y, x)));
        worstHypot = std::max(worstHypot, UlpsFrom(Scalar::Hypot(x, y), hypotl(x, y)));
    }
    EXPECT_LE(worstAtan2, 1.0);
    EXPECT_LE(worstHypot, 1.0);
    std::printf("Atan2: at most %.4f, Hypot: at most %.4f units in the last place\n", worstAtan2, worstHypot);
}

// Bitwise equality, so that signed zeros and NaNs are told apart.
void ExpectSame(float actual, float expected, const char* what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
            << what << " gave " << actual << ", not " << expected;
    }
}

// The simulation swaps a Sin and a Cos for one SinCos freely, so the pair must be the same bits.
TEST(Trigonometry, SinCosGivesTheBitsOfSinAndCos) {
    Floats floats;
    std::vector<float> values = {0.0f, -0.0f, inf, -inf, nan, pi / 4.0f, -pi / 4.0f, 1e9f, -3e38f};
    for (int i = 0; i < 200000; ++i) {
        values.push_back(i % 2 == 0 ? floats.Between(-8.0f * pi, 8.0f * pi) : floats.Any());
    }
    for (int turns = 1; turns < 5000; turns += 3) {
        const float near = static_cast<float>(turns) * (pi / 2.0f);
        values.insert(values.end(), {near, -std::nextafter(near, 0.0f), std::nextafter(near, inf)});
    }
    for (const float x : values) {
        const Scalar::SineAndCosine both = Scalar::SinCos(x);
        ExpectSame(both.sine, Scalar::Sin(x), "SinCos's sine");
        ExpectSame(both.cosine, Scalar::Cos(x), "SinCos's cosine");
    }
}

TEST(Trigonometry, SpecialValuesAreThoseOfTheCLibrary) {
    constexpr float max = std::numeric_limits<float>::max();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const float oneArgument[] = {0.0f, -0.0f, inf, -inf, nan, tiny, -tiny, 1.0f, -1.0f, 1.0000001f, -2.0f, max, -max};
    for (const float x : oneArgument) {
        ExpectSame(Scalar::Sin(x), std::sin(x), "Sin");
        ExpectSame(Scalar::Cos(x), std::cos(x), "Cos");
        ExpectSame(Scalar::Tan(x), std::tan(x), "Tan");
        ExpectSame(Scalar::Asin(x), std::asin(x), "Asin");
        ExpectSame(Scalar::Acos(x), std::acos(x), "Acos");
        ExpectSame(Scalar::Atan(x), std::atan(x), "Atan");
    }
    // Every pairing of signed zeros, ones and infinities covers atan2's quadrants and its edges.
    const float edges[] = {0.0f, -0.0f, 1.0f, -1.0f, inf, -inf, nan};
    for (const float y : edges) {
        for (const float x : edges) {
            ExpectSame(Scalar::Atan2(y, x), std::atan2(y, x), "Atan2");
            ExpectSame(Scalar::Hypot(x, y), std::hypot(x, y), "Hypot");
        }
    }
    ExpectSame(Scalar::Hypot(max, max), inf, "Hypot of the largest floats");
    ExpectSame(Scalar::Hypot(3e-39f, 4e-39f), 5e-39f, "Hypot of denormals");
}

} // namespace
