/*
 * Checks the helpers for two- and three-component vectors against values worked out by hand:
 * rounding, comparisons, per-component operations, turns and length limits. The two families are
 * tested side by side and are expected to follow the same rounding rules, with halves going to the
 * even neighbour.
 */
#include "utilities/Vector2Extensions.h"
#include "utilities/Vector3Extensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Utilities::Vector2Extensions;
using Utilities::Vector3Extensions;

TEST(VectorExtensions, RoundUsesTenTimesPlaces) {
    // Two places round to multiples of 1/20, not 1/100.
    EXPECT_EQ(Vector3Extensions::Round(Vector3(0.25f, 0.0f, 0.0f), 2), Vector3(0.25f, 0.0f, 0.0f));
    // Each component is multiplied by 20, rounded and divided again: 0.26 becomes 5.2, then 5,
    // then 0.25; 0.33 becomes 6.6, then 7, then 0.35.
    const Vector3 rounded = Vector3Extensions::Round(Vector3(0.26f, 0.33f, -0.07f), 2);
    EXPECT_FLOAT_EQ(rounded.x, 0.25f);
    EXPECT_FLOAT_EQ(rounded.y, 0.35f);
    EXPECT_FLOAT_EQ(rounded.z, -0.05f);
    // Without a second argument it rounds to whole numbers, and halves go to the even one: 2.5
    // down to 2, but 3.5 up to 4.
    EXPECT_EQ(Vector3Extensions::Round(Vector3(2.5f, 3.5f, 0.0f)), Vector3(2.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector2Extensions::Round(Vector2(0.26f, -1.5f), 1), Vector2(0.3f, -1.5f));
    // Zero places would be 0 / 0: it rounds to whole numbers.
    EXPECT_EQ(Vector3Extensions::Round(Vector3(1.4f, 2.5f, -0.6f), 0), Vector3(1.0f, 2.0f, -1.0f));
    EXPECT_EQ(Vector2Extensions::Round(Vector2(1.6f, 0.5f), 0), Vector2(2.0f, 0.0f));

    int x, y, z;
    Vector3Extensions::RoundToInt(Vector3(0.5f, 1.5f, -2.5f), x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, -2);
    // The expected values differ from those x and y still hold, 0 and 2, so a call that failed to
    // write them would be noticed.
    Vector2Extensions::RoundToInt(Vector2(3.5f, 4.4f), x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
}

TEST(VectorExtensions, Comparisons) {
    EXPECT_TRUE(Vector3Extensions::IsNearlyZero(Vector3(0.0f)));
    EXPECT_FALSE(Vector3Extensions::IsNearlyZero(Vector3(0.0f, 1e-6f, 0.0f)));
    // The middle components are one float step apart, since floats just above 2 are about 2.4e-7
    // apart.
    EXPECT_TRUE(Vector3Extensions::Approximately(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0000002f, 3.0f)));
    EXPECT_FALSE(Vector3Extensions::Approximately(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.001f, 3.0f)));
    // Exact opposites count as parallel, but the same direction at twice the length does not, so
    // lengths matter here as well as directions.
    EXPECT_TRUE(Vector3Extensions::Parallel(Vector3(1.0f, -2.0f, 0.5f), Vector3(-1.0f, 2.0f, -0.5f)));
    EXPECT_FALSE(Vector3Extensions::Parallel(Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Vector2Extensions::Parallel(Vector2(1.0f, 2.0f), Vector2(-1.0f, -2.0f)));
    EXPECT_TRUE(Vector2Extensions::IsNearlyZero(Vector2(0.0f)));
}

TEST(VectorExtensions, PerComponentOperations) {
    // Components are compared with their signs, not by size: 7 wins over -9, and -1 over -3.
    EXPECT_EQ(Vector3Extensions::MaxComponent(Vector3(1.0f, 7.0f, -9.0f)), 7.0f);
    EXPECT_EQ(Vector2Extensions::MaxComponent(Vector2(-1.0f, -3.0f)), -1.0f);
    EXPECT_EQ(Vector3Extensions::Add(Vector3(1.0f, 2.0f, 3.0f), 1.5f), Vector3(2.5f, 3.5f, 4.5f));
    EXPECT_EQ(Vector3Extensions::Clamp(Vector3(-1.0f, 5.0f, 2.0f), Vector3(0.0f), Vector3(3.0f)),
              Vector3(0.0f, 3.0f, 2.0f));
    EXPECT_EQ(Vector3Extensions::Min(Vector3(1.0f, 5.0f, 2.0f), Vector3(3.0f, 0.0f, 2.0f)),
              Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3Extensions::Max(Vector3(1.0f, 5.0f, 2.0f), Vector3(3.0f, 0.0f, 2.0f)),
              Vector3(3.0f, 5.0f, 2.0f));
    EXPECT_EQ(Vector2Extensions::Clamp(Vector2(-1.0f, 5.0f), Vector2(0.0f), Vector2(3.0f)),
              Vector2(0.0f, 3.0f));
    // (x, y) becomes (y, -x), a quarter turn clockwise, which is the opposite sense to a positive
    // angle in Rotate.
    EXPECT_EQ(Vector2Extensions::Perpendicular(Vector2(1.0f, 2.0f)), Vector2(2.0f, -1.0f));
}

TEST(VectorExtensions, TwoDimensionalTurnsAndLengths) {
    // The angle is in degrees and turns +x towards +y. A tolerance is needed because the cosine of
    // 90 degrees does not come out as exactly 0 in floating point.
    const Vector2 turned = Vector2Extensions::Rotate(Vector2(1.0f, 0.0f), 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // The length 5 is cut to 2.5, so both components are halved and the direction is kept.
    const Vector2 clamped = Vector2Extensions::ClampMagnitude(Vector2(3.0f, 4.0f), 2.5f);
    EXPECT_FLOAT_EQ(clamped.x, 1.5f);
    EXPECT_FLOAT_EQ(clamped.y, 2.0f);
    // A vector already within the limit comes back unchanged.
    EXPECT_EQ(Vector2Extensions::ClampMagnitude(Vector2(3.0f, 4.0f), 10.0f), Vector2(3.0f, 4.0f));
    // A zero vector has no direction to scale along, and dividing by its length would give 0 / 0;
    // it must stay zero.
    EXPECT_EQ(Vector2Extensions::ClampMagnitude(Vector2(0.0f), 1.0f), Vector2(0.0f));
}

} // namespace
