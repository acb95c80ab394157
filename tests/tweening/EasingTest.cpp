/*
 * Checks the easing curves as plain functions of elapsed time and duration, with no application or
 * frames involved. A table gives each curve's expected value at five points, and one loop compares
 * them all. The other tests cover what the table's coarse points miss: overshoot between them,
 * unknown enum values, times outside the duration, and a duration of zero.
 */
#include "tweening/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using F = Kinetra::EasingFunctionType;
using D = Kinetra::EasingDirectionType;

// One row of the table. Most curves run from 0 to 1, with InOut rows passing 0.5 at the middle;
// Punch starts and ends at 0. For example, a quadratic EaseIn at 1/4 is 0.25 * 0.25 = 0.0625,
// while EaseInOut there is 2 * 0.0625 = 0.125. The exponential rows expect exact ends too: the
// bare power 2^(10 * (t - 1)) would give about 0.001 at t = 0, far outside the tolerance.
struct Reference {
    F family;
    D direction;
    // At 0, 1/4, 1/2, 3/4 and the whole of a 2-second duration.
    float values[5];
};

// Worked out in double precision from the textbook curves, independently of the code.
const Reference references[] = {
    {F::Quadratic, D::EaseIn, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {F::Quadratic, D::EaseOut, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {F::Quadratic, D::EaseInOut, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {F::Cubic, D::EaseIn, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {F::Cubic, D::EaseOut, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {F::Cubic, D::EaseInOut, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {F::Quartic, D::EaseIn, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {F::Quartic, D::EaseOut, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {F::Quartic, D::EaseInOut, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {F::Quintic, D::EaseIn, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {F::Quintic, D::EaseOut, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {F::Quintic, D::EaseInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {F::Sinusoidal, D::EaseIn, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {F::Sinusoidal, D::EaseOut, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {F::Sinusoidal, D::EaseInOut, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {F::Circular, D::EaseIn, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {F::Circular, D::EaseOut, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {F::Circular, D::EaseInOut, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {F::Exponential, D::EaseIn, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {F::Exponential, D::EaseOut, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {F::Exponential, D::EaseInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {F::Back, D::EaseIn, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {F::Back, D::EaseOut, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {F::Back, D::EaseInOut, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {F::Bounce, D::EaseIn, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {F::Bounce, D::EaseOut, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {F::Bounce, D::EaseInOut, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {F::Elastic, D::EaseIn, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {F::Elastic, D::EaseOut, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {F::Elastic, D::EaseInOut, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {F::Linear, D::EaseIn, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {F::Linear, D::EaseOut, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {F::Linear, D::EaseInOut, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {F::Punch, D::EaseOut, {0.0f, -0.1530931f, -0.02706329f, 3.382641e-18f, 0.0f}},
};

// Labels a failed check with the numeric values of the two enums, as "family/direction".
std::string NameOf(const Reference& reference) {
    return std::to_string(static_cast<int>(reference.family)) + "/" +
           std::to_string(static_cast<int>(reference.direction));
}

TEST(Easing, EveryFamilyAndDirectionMatchesItsReferenceValues) {
    // A duration other than 1 shows up code that takes the time for the fraction: a quadratic
    // EaseIn at 0.5 s of 2 s must give 0.0625, not 0.25.
    constexpr float duration = 2.0f;
    const float fractions[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const Reference& reference : references) {
        const Kinetra::Easing easing(reference.family, reference.direction);
        for (int i = 0; i < 5; ++i) {
            // The tolerance leaves room for float rounding and for table values written to about
            // seven digits. It also lets the tiny Punch value at 3/4 pass as zero.
            EXPECT_NEAR(easing.Ease(fractions[i] * duration, duration), reference.values[i], 2e-6f)
                << NameOf(reference) << " at " << fractions[i];
        }
    }
}

TEST(Easing, BackAndElasticLeaveTheUnitRangeAndPunchShakesAroundZero) {
    const Kinetra::Easing backIn(F::Back, D::EaseIn);
    const Kinetra::Easing elasticOut(F::Elastic, D::EaseOut);
    const Kinetra::Easing punch(F::Punch, D::EaseIn);
    float lowestBack = 0.0f;
    float highestElastic = 0.0f;
    float largestLateShake = 0.0f;
    // Steps of 1/100 catch extremes that fall between the table's quarter points. Its lowest Back
    // EaseIn value is about -0.088 and its highest Elastic EaseOut value about 1.016, so neither
    // would meet the limits below.
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowestBack = std::fmin(lowestBack, backIn.Ease(t, 1.0f));
        highestElastic = std::fmax(highestElastic, elasticOut.Ease(t, 1.0f));
        // The shake has to have nearly died away in the last 40 percent, before it ends on exactly
        // 0.
        if (t >= 0.6f) {
            largestLateShake = std::fmax(largestLateShake, std::fabs(punch.Ease(t, 1.0f)));
        }
    }
    EXPECT_LT(lowestBack, -0.09f);
    EXPECT_GT(highestElastic, 1.03f);
    EXPECT_EQ(punch.Ease(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(punch.Ease(1.0f, 1.0f), 0.0f);
    EXPECT_LT(largestLateShake, 0.02f);
}

TEST(Easing, UnknownDirectionsEaseInOutAndUnknownFamiliesEaseSinusoidally) {
    const Kinetra::Easing oddDirection(F::Cubic, static_cast<D>(7));
    // At a quarter of the time the three cubic directions are far apart (0.0156, 0.578 and
    // 0.0625), so a match here can only mean EaseInOut.
    EXPECT_FLOAT_EQ(oddDirection.Ease(0.25f, 1.0f), Kinetra::Easing(F::Cubic, D::EaseInOut).Ease(0.25f, 1.0f));
    const Kinetra::Easing oddFamily(static_cast<F>(42), D::EaseOut);
    // Only the family falls back; the requested EaseOut is kept.
    EXPECT_FLOAT_EQ(oddFamily.Ease(0.3f, 1.0f), Kinetra::Easing(F::Sinusoidal, D::EaseOut).Ease(0.3f, 1.0f));
    // Linear and Punch ignore the direction.
    EXPECT_EQ(Kinetra::Easing::GetEasingFunction(F::Linear, D::EaseIn),
              Kinetra::Easing::GetEasingFunction(F::Linear, D::EaseInOut));
    EXPECT_EQ(Kinetra::Easing::GetEasingFunction(F::Punch, D::EaseOut),
              Kinetra::Easing::GetEasingFunction(F::Punch, D::EaseInOut));
}

TEST(Easing, CircularCurvesHoldTheirEndsOutsideTheDuration) {
    for (const D direction : {D::EaseIn, D::EaseOut, D::EaseInOut}) {
        const Kinetra::Easing circular(F::Circular, direction);
        // A circular curve takes the square root of 1 - t * t, which has no real value past the
        // end: at 2.5 s of 2 s, t is 1.25 and the root is of -0.5625. Without a clamp the result
        // would be NaN.
        EXPECT_EQ(circular.Ease(2.5f, 2.0f), 1.0f) << static_cast<int>(direction);
        EXPECT_EQ(circular.Ease(9.0f, 2.0f), 1.0f) << static_cast<int>(direction);
        // Before the start the same holds for EaseOut, while EaseIn would climb backwards: t =
        // -0.5 gives 0.134 instead of 0.
        EXPECT_EQ(circular.Ease(-1.0f, 2.0f), 0.0f) << static_cast<int>(direction);
    }
}

TEST(Easing, AZeroDurationIsATransitionAlreadyOver) {
    // Dividing by this duration would give 0 / 0, so the end value has to be returned without
    // computing the fraction.
    EXPECT_EQ(Kinetra::Easing(F::Quadratic, D::EaseIn).Ease(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(Kinetra::Easing(F::Elastic, D::EaseOut).Ease(0.5f, 0.0f), 1.0f);
    // Already over means 0 for Punch, since that is where its curve ends.
    EXPECT_EQ(Kinetra::Easing(F::Punch, D::EaseOut).Ease(0.0f, 0.0f), 0.0f);
}

} // namespace
