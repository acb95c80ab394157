/*
 * Pins the edge behaviour of the scalar helpers with literal inputs and hand-computed results.
 * Exact comparison is used where a result must land on a bound, a target or a whole number, and a
 * comparison within a few float steps where rounding may creep in. The tests share no state and
 * can run in any order.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Scalar, ApproximatelyIsRelativeWithATinyAbsoluteFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // At 1000 a gap of 0.0005 passes and 0.002 fails, the same ratios as the gaps near 1. Beside
    // zero the small values are subnormal, so a build that flushes subnormals to zero would see
    // 1e-40 as equal and fail that row.
    const Case cases[] = {
        {1.0f, 1.0000005f, true},    {1.0f, 1.000002f, false},   {1000.0f, 1000.0005f, true},
        {1000.0f, 1000.002f, false}, {0.0f, 0.0f, true},         {0.0f, 1e-44f, true},
        {0.0f, 1e-40f, false},       {-1.0f, -1.0000005f, true}, {-1.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scalar::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Scalar::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Scalar, ClampTestsTheLowerBoundFirst) {
    EXPECT_EQ(Scalar::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Scalar::Clamp(2.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Scalar::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    // Reversed bounds: below lo gives lo, everything else gives hi.
    EXPECT_EQ(Scalar::Clamp(8.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Scalar::Clamp(11.0f, 10.0f, 2.0f), 2.0f);
    // The int form keeps the same order: 5 is below 10, so 10 comes back although it exceeds the
    // upper bound 2.
    EXPECT_EQ(Scalar::Clamp(5, 10, 2), 10);
    EXPECT_EQ(Scalar::Clamp(12, 10, 2), 2);
    EXPECT_EQ(Scalar::Clamp01(1.5f), 1.0f);
}

TEST(Scalar, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Scalar::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Scalar::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // A full step would reach 12, so the result is the target itself, with no overshoot.
    EXPECT_EQ(Scalar::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Scalar::MoveTowards(10.0f, 10.0f, 0.0f), 10.0f);
}

TEST(Scalar, SignOfZeroIsOne) {
    EXPECT_EQ(Scalar::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so reading the sign bit instead would break this.
    EXPECT_EQ(Scalar::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Scalar::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Scalar::Sign(5.0f), 1.0f);
}

TEST(Scalar, RoundSendsHalvesToTheEvenNeighbour) {
    const float inputs[] = {0.5f, 1.5f, 2.5f, 3.5f, -0.5f, -1.5f, -2.5f, 2.4f, 2.6f};
    // The -0.0f entry also matches +0.0f, because the comparison ignores the sign of zero.
    const float expected[] = {0.0f, 2.0f, 2.0f, 4.0f, -0.0f, -2.0f, -2.0f, 2.0f, 3.0f};
    // The count must match the length of both arrays.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Scalar::Round(inputs[i]), expected[i]) << inputs[i];
        EXPECT_EQ(Scalar::RoundToInt(inputs[i]), static_cast<int>(expected[i])) << inputs[i];
    }
}

TEST(Scalar, LerpsClampAndUnclampedFormsExtrapolate) {
    EXPECT_FLOAT_EQ(Scalar::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Scalar::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Scalar::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Scalar::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Scalar::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Scalar::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    EXPECT_EQ(Scalar::InverseLerpUnclamped(2.0f, 4.0f, 10.0f), 4.0f);
    // Descending ranges work too: (1 - 4) / (2 - 4) = 1.5.
    EXPECT_EQ(Scalar::InverseLerpUnclamped(4.0f, 2.0f, 1.0f), 1.5f);
    // Equal ends leave no range to divide by, and both forms answer 0.
    EXPECT_EQ(Scalar::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    EXPECT_EQ(Scalar::InverseLerpUnclamped(3.0f, 3.0f, 5.0f), 0.0f);
}

TEST(Scalar, AngleHelpers) {
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(0.0f, 180.0f), 180.0f);
    // A half turn comes out as +180 whichever way it is asked.
    EXPECT_FLOAT_EQ(Scalar::DeltaAngle(0.0f, -180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Scalar::Repeat(-30.0f, 360.0f), 330.0f);
    EXPECT_FLOAT_EQ(Scalar::Repeat(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(Scalar::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // With t = 0.25, t * t * (3 - 2t) = 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Scalar::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Scalar::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

} // namespace
