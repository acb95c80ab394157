/*
 * Checks the vector helpers against small cases that can be worked out by hand, most of them along
 * the axes. Computed vectors go through a per-component tolerance check, while results that should
 * be an input or zero are compared directly. Later tests build on the same helpers: the slerp
 * checks measure their result with the angle, magnitude and scalar lerp functions, so a fault in
 * one of those shows up there as well.
 */
#include "engine/math/Vector.h"
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

// The tolerance is absolute and applies to each component separately, so it suits values around 1;
// pass a larger one for long vectors.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector, NormalizeGivesZeroForTinyVectors) {
    ExpectNear(Vec::Normalize(Vector3(3.0f, 0.0f, 4.0f)), {0.6f, 0.0f, 0.8f});
    // The cutoff lies between lengths 2e-6 and 2e-5: the shorter vector collapses to zero, while
    // the longer one below still becomes a full unit vector.
    EXPECT_EQ(Vec::Normalize(Vector3(2e-6f, 0.0f, 0.0f)), Vectors::zero);
    EXPECT_EQ(Vec::Normalize(Vector3(0.0f)), Vectors::zero);
    ExpectNear(Vec::Normalize(Vector3(2e-5f, 0.0f, 0.0f)), Vectors::right);
    EXPECT_EQ(Vec::Normalize(Vector2(5e-6f, 0.0f)), Vector2(0.0f));
}

TEST(Vector, EqualUsesTheSquaredLengthOfTheDifference) {
    // The difference squares to about 8e-11 here and to about 4e-10 in the failing case, so the
    // limit on the squared length sits between them.
    EXPECT_TRUE(Vec::Equal(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 9e-6f)));
    EXPECT_FALSE(Vec::Equal(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 2e-5f)));
    EXPECT_TRUE(Vec::Equal(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0f + 9e-6f)));
    EXPECT_FALSE(Vec::Equal(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0f + 2e-5f)));
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    // forward x right = up in a y-up, z-forward, x-right frame.
    ExpectNear(Vec::Cross(Vectors::forward, Vectors::right), Vectors::up);
    // Operand order matters: swapping the two would give left instead of right.
    ExpectNear(Vec::Cross(Vectors::up, Vectors::forward), Vectors::right);
}

TEST(Vector, AnglesAndSignedAngles) {
    struct Case {
        Vector3 from, to, axis;
        float signedAngle;
    };
    // Swapping the vectors or flipping the axis reverses the sign. Opposite vectors have a zero
    // cross product, which gives no side to choose, and the expected answer is +180. The row with
    // a vector of length 3 shows that length does not affect the angle.
    const Case cases[] = {
        {Vectors::forward, Vectors::right, Vectors::up, 90.0f},
        {Vectors::right, Vectors::forward, Vectors::up, -90.0f},
        {Vectors::forward, Vectors::right, Vectors::down, -90.0f},
        {Vectors::up, Vectors::forward, Vectors::right, 90.0f},
        {Vectors::right, Vectors::up, Vectors::forward, 90.0f},
        {Vectors::forward, Vector3(1.0f, 0.0f, 1.0f), Vectors::up, 45.0f},
        {Vectors::forward, Vectors::back, Vectors::up, 180.0f},
        {Vectors::forward, Vectors::forward * 3.0f, Vectors::up, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vec::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
        // The unsigned angle drops the side, so -90 and 90 both read as 90.
        EXPECT_NEAR(Vec::Angle(c.from, c.to), std::fabs(c.signedAngle), 1e-3f);
    }
    // A zero vector has no direction, and the answer is 0 rather than NaN.
    EXPECT_EQ(Vec::Angle(Vectors::zero, Vectors::up), 0.0f);
}

TEST(Vector, ProjectionsAndReflection) {
    const Vector3 v(1.0f, 2.0f, 3.0f);
    // The axis need not be unit length: the dot product is 10, divided by the squared length 25
    // gives 0.4, and 0.4 * 5 = 2.
    ExpectNear(Vec::Project(v, Vector3(0.0f, 5.0f, 0.0f)), {0.0f, 2.0f, 0.0f});
    // What remains after taking the projection away, so the two results add up to v.
    ExpectNear(Vec::ProjectOnPlane(v, Vector3(0.0f, 5.0f, 0.0f)), {1.0f, 0.0f, 3.0f});
    EXPECT_EQ(Vec::Project(v, Vectors::zero), Vectors::zero);
    ExpectNear(Vec::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vectors::up), {1.0f, 1.0f, 0.0f});
    ExpectNear(Vec::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), {0.0f, 0.0f, 2.0f});
    // A vector already within the limit keeps its length instead of being stretched to it.
    ExpectNear(Vec::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 2.0f), {0.0f, 1.0f, 0.0f});
}

TEST(Vector, MoveTowardsAndLerp) {
    ExpectNear(Vec::MoveTowards(Vectors::zero, Vector3(0.0f, 0.0f, 10.0f), 4.0f), {0.0f, 0.0f, 4.0f});
    // The remaining distance 3 is shorter than the step 4, so the target itself is returned.
    EXPECT_EQ(Vec::MoveTowards(Vectors::zero, Vector3(0.0f, 0.0f, 3.0f), 4.0f), Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(Vec::Lerp(Vectors::zero, Vectors::one, 2.0f), Vectors::one);
    ExpectNear(Vec::LerpUnclamped(Vectors::zero, Vectors::one, 2.0f), Vectors::one * 2.0f);
    EXPECT_EQ(Vec::Lerp(Vector2(0.0f), Vector2(2.0f), -1.0f), Vector2(0.0f));
    // Components are chosen independently, so the result can be a mix that equals neither input.
    EXPECT_EQ(Vec::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3));
    EXPECT_EQ(Vec::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3));
}

// Directions turn at a steady rate and lengths blend linearly, also through the degenerate cases.
TEST(Vector, SlerpTurnsDirectionsAndBlendsLengths) {
    // Sine and cosine of 45 degrees, the halfway direction between two perpendicular axes.
    const float h = std::sqrt(0.5f);
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // In the first row the lengths 1 and 3 blend to 2 while the direction reaches 45 degrees. In
    // the second, a third of 90 degrees is 30, giving cos 30 and sin 30 = 0.5; normalizing a
    // straight lerp would give about 26.6 degrees and fail.
    const Case cases[] = {
        {Vectors::right, Vectors::forward * 3.0f, 0.5f, Vector3(h, 0.0f, h) * 2.0f},
        {Vectors::right, Vectors::forward, 1.0f / 3.0f, {std::cos(Scalar::PI / 6.0f), 0.0f, 0.5f}},
        {Vectors::right, Vectors::forward, 0.0f, Vectors::right},
        {Vectors::right, Vectors::forward, 1.0f, Vectors::forward},
        // Clamped parameter.
        {Vectors::right, Vectors::forward, 2.0f, Vectors::forward},
        {Vectors::right, Vectors::forward, -1.0f, Vectors::right},
        // Same direction: only the length changes.
        {Vectors::up, Vectors::up * 5.0f, 0.25f, Vectors::up * 2.0f},
        // Opposite directions turn through a perpendicular (towards +y where it can).
        {Vectors::right, Vectors::left, 0.5f, Vectors::up},
        {Vectors::up, Vectors::down * 3.0f, 0.5f, Vectors::forward * 2.0f},
        // A zero vector blends linearly.
        {Vectors::zero, Vectors::forward * 4.0f, 0.25f, Vectors::forward},
    };
    for (const Case& c : cases) {
        ExpectNear(Vec::Slerp(c.a, c.b, c.t), c.expected);
    }
    // The unclamped form keeps turning past the end.
    ExpectNear(Vec::SlerpUnclamped(Vectors::right, Vectors::forward, 2.0f), Vectors::left);
    // The angle to each end is proportional to t.
    const Vector3 a(1.0f, 2.0f, -0.5f);
    // These two are neither unit length nor perpendicular: they stand about 111 degrees apart,
    // with lengths near 2.29 and 3.64.
    const Vector3 b(-3.0f, 0.5f, 2.0f);
    for (float t : {0.1f, 0.4f, 0.9f}) {
        const Vector3 v = Vec::Slerp(a, b, t);
        EXPECT_NEAR(Vec::Angle(a, v), Vec::Angle(a, b) * t, 1e-3f);
        // Together with the check above, this keeps v on the arc between a and b, since the two
        // partial angles add up to the whole.
        EXPECT_NEAR(Vec::Angle(v, b), Vec::Angle(a, b) * (1.0f - t), 1e-3f);
        // At t = 0.4 the length should be about 2.83.
        EXPECT_NEAR(Vec::Magnitude(v), Scalar::Lerp(Vec::Magnitude(a), Vec::Magnitude(b), t), 1e-5f);
    }
}

} // namespace
