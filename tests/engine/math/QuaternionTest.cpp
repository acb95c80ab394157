/*
 * Pins the conventions of the rotation functions: which way positive angles turn, the order of
 * products and Euler angles, and what degenerate input gives. Most results are judged by what they
 * do to vectors, because q and -q are one rotation and several Euler triples can name the same
 * one. Exact comparison is kept for inputs with a fixed answer, such as a zero axis giving the
 * identity.
 */
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace Engine;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y << " z " << actual.z;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "x " << actual.x << " z " << actual.z;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "x " << actual.x << " y " << actual.y;
}

// Compares what the rotations do to two axes, so q and -q count as the same rotation.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
    // Where two perpendicular axes end up fixes the whole rotation; one alone would leave the turn
    // about itself unseen.
    for (const Vector3& axis : {Vectors::forward, Vectors::up}) {
        const Vector3 difference = a * axis - b * axis;
        const float largest =
            std::max({std::fabs(difference.x), std::fabs(difference.y), std::fabs(difference.z)});
        // Negated instead of written as >=, so that a NaN in largest counts as a difference.
        if (!(largest < tolerance)) {
            return ::testing::AssertionFailure()
                   << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") and (" << b.w << ", "
                   << b.x << ", " << b.y << ", " << b.z << ") differ by " << largest;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Quaternion, PositiveTurnsFollowTheAxisConvention) {
    // The turns run in a cycle: about x, y goes to z; about y, z goes to x; about z, x goes to y.
    ExpectNear(Quat::AngleAxis(90.0f, Vectors::right) * Vectors::up, Vectors::forward);
    ExpectNear(Quat::AngleAxis(90.0f, Vectors::up) * Vectors::forward, Vectors::right);
    ExpectNear(Quat::AngleAxis(90.0f, Vectors::forward) * Vectors::right, Vectors::up);
    // The axis is brought to unit length first, so its length of 7 does not alter the angle.
    ExpectNear(Quat::AngleAxis(90.0f, Vector3(0.0f, 7.0f, 0.0f)) * Vectors::forward, Vectors::right);
    EXPECT_EQ(Quat::AngleAxis(90.0f, Vectors::zero), Quat::Identity());
}

TEST(Quaternion, ProductAppliesTheRightFactorFirst) {
    const Quaternion yaw = Quat::AngleAxis(90.0f, Vectors::up);
    const Quaternion pitch = Quat::AngleAxis(90.0f, Vectors::right);
    // Pitch first takes forward to down, which yaw leaves alone.
    ExpectNear((yaw * pitch) * Vectors::forward, Vectors::down);
    // Yaw first takes forward to right, which pitch leaves alone.
    ExpectNear((pitch * yaw) * Vectors::forward, Vectors::right);
    ExpectNear(Quat::Rotate(yaw, Vectors::forward), Vectors::right);
}

TEST(Quaternion, EulerComposesRollThenPitchThenYaw) {
    const Vector3 angles[] = {{30.0f, 45.0f, 60.0f}, {-100.0f, 200.0f, 10.0f}, {90.0f, 0.0f, 45.0f}};
    for (const auto& a : angles) {
        // Read from the right: roll about z, then pitch about x, then yaw about y. The last triple
        // has pitch 90, where yaw and roll share one axis.
        const Quaternion expected = Quat::AngleAxis(a.y, Vectors::up) * Quat::AngleAxis(a.x, Vectors::right) *
                                    Quat::AngleAxis(a.z, Vectors::forward);
        EXPECT_TRUE(SameRotation(Quat::Euler(a), expected));
    }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // At pitch 90 only yaw minus roll matters, so 30 and 10 read back as yaw 20. At -90 it is
    // their sum, which gives 40.
    const Case cases[] = {
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{0.0f, 0.0f, 370.0f}, {0.0f, 0.0f, 10.0f}},
        {{10.0f, 20.0f, -30.0f}, {10.0f, 20.0f, 330.0f}},
        // Pitch beyond 90 reads back as the equivalent triple with pitch within +-90.
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        // Gimbal lock: roll reads back as 0 and yaw takes the whole turn.
        {{90.0f, 30.0f, 10.0f}, {90.0f, 20.0f, 0.0f}},
        {{-90.0f, 30.0f, 10.0f}, {270.0f, 40.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        ExpectNear(Quat::EulerAngles(Quat::Euler(c.in)), c.out, 2e-3f);
    }
}

TEST(Quaternion, EulerAnglesRecomposeAcrossAGridIncludingGimbalLock) {
    // Values crowd around 90 because the ordinary formulas lose precision just beside the pole,
    // where the change to the gimbal lock case has to happen.
    const float pitches[] = {-180.0f, -135.0f, -90.0f, -89.99f, -45.0f, 0.0f,   30.0f, 89.9f,
                             89.999f, 90.0f,   90.01f, 135.0f,  180.0f, 270.0f, 300.0f};
    for (float x : pitches) {
        for (float y = -180.0f; y <= 360.0f; y += 45.0f) {
            for (float z = -180.0f; z <= 360.0f; z += 60.0f) {
                const Quaternion q = Quat::Euler(x, y, z);
                const Vector3 e = Quat::EulerAngles(q);
                for (float v : {e.x, e.y, e.z}) {
                    EXPECT_GE(v, 0.0f);
                    // The upper end is excluded: a tiny negative angle that rounds to 360 when
                    // wrapped must come out below it.
                    EXPECT_LT(v, 360.0f);
                }
                // The rotations are compared and not the angles, since a pitch such as 135 reads
                // back as a different triple. The tolerance is tighter than the default so that a
                // coarse pole threshold would show.
                EXPECT_TRUE(SameRotation(Quat::Euler(e), q, 2e-5f)) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(Quaternion, EulerAnglesOfAnUnnormalisedQuaternion) {
    const Quaternion q = Quat::Euler(30.0f, 45.0f, 60.0f);
    // All four components are scaled by 3, which leaves the direction of the quaternion, and so
    // its rotation, the same.
    ExpectNear(Quat::EulerAngles(Quaternion(q.w * 3.0f, q.x * 3.0f, q.y * 3.0f, q.z * 3.0f)), {30, 45, 60},
               2e-3f);
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vectors::right, Vectors::up},      {Vector3(1.0f, 2.0f, 3.0f), Vectors::up},
        {Vectors::back, Vectors::up},       {Vector3(0.0f, 1.0f, 1.0f), Vector3(0.0f, 1.0f, -1.0f)},
        {Vectors::forward, Vectors::right},
    };
    // The up given is only a hint: forward is met exactly, and up as closely as a right angle to
    // forward allows. For forward (1, 2, 3) the world's up is tilted, so it is projected before
    // comparing.
    for (const auto& c : cases) {
        const Quaternion q = Quat::LookRotation(c.forward, c.up);
        const Vector3 f = Vec::Normalize(c.forward);
        ExpectNear(q * Vectors::forward, f);
        // Local up lies in the plane of forward and up, on up's side.
        const Vector3 localUp = q * Vectors::up;
        ExpectNear(localUp, Vec::Normalize(Vec::ProjectOnPlane(c.up, f)));
        // And the frame stays left-handed: right = up x forward.
        ExpectNear(q * Vectors::right, Vec::Cross(localUp, f));
    }
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vectors::right), Quat::AngleAxis(90.0f, Vectors::up)));
    EXPECT_EQ(Quat::LookRotation(Vectors::zero), Quat::Identity());
}

TEST(Quaternion, LookRotationAlongUpFallsBackToTheShortestArc) {
    // With forward along up the projection of up is zero and gives no roll, so the result is the
    // plain turn from z to the target. Up zero leaves the same gap.
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vectors::up), Quat::AngleAxis(-90.0f, Vectors::right)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vectors::down), Quat::AngleAxis(90.0f, Vectors::right)));
    EXPECT_TRUE(
        SameRotation(Quat::LookRotation(Vectors::right, Vectors::zero), Quat::AngleAxis(90.0f, Vectors::up)));
    // Straight up is a pitch of -90, read back as 270, with no yaw or roll.
    ExpectNear(Quat::EulerAngles(Quat::LookRotation(Vectors::up)), {270.0f, 0.0f, 0.0f}, 2e-3f);
}

TEST(Quaternion, FromToRotationIsTheShortestArc) {
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vectors::forward, Vectors::right),
                             Quat::AngleAxis(90.0f, Vectors::up)));
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vectors::up, Vector3(0.0f, 0.0f, 5.0f)),
                             Quat::AngleAxis(90.0f, Vectors::right)));
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vectors::up, Vectors::up), Quat::Identity()));
    // A zero vector has no direction to turn from, and the answer is exactly the identity.
    EXPECT_EQ(Quat::FromToRotation(Vectors::zero, Vectors::up), Quat::Identity());

    // The last three pairs are opposite, where the cross product vanishes and gives no axis. Any
    // perpendicular axis is then a shortest arc, so the loop checks only where the vector lands
    // and that the angle is 180.
    const Vector3 pairs[][2] = {
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, 0.5f, 1.0f)},
        {Vectors::forward, Vectors::back},
        {Vectors::up, Vectors::down},
        {Vector3(1.0f, 1.0f, 0.0f), Vector3(-1.0f, -1.0f, 0.0f)},
    };
    for (const auto& pair : pairs) {
        const Quaternion q = Quat::FromToRotation(pair[0], pair[1]);
        ExpectNear(q * Vec::Normalize(pair[0]), Vec::Normalize(pair[1]));
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec::Angle(pair[0], pair[1]), 1e-2f);
    }
    // Turning level vectors around goes round up.
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vectors::forward, Vectors::back),
                             Quat::AngleAxis(180.0f, Vectors::up)));
}

TEST(Quaternion, SlerpAndLerpClampAndTakeTheShorterArc) {
    const Quaternion a = Quat::Identity();
    const Quaternion b = Quat::AngleAxis(90.0f, Vectors::up);
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45.0f, Vectors::up)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1.5f), Quat::Slerp(a, b, 1.0f)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1.0f), a));
    // Extrapolation keeps the same speed along the arc: 1.5 times 90 degrees is 135.
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(a, b, 1.5f), Quat::AngleAxis(135.0f, Vectors::up)));
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(a, b, -0.5f), Quat::AngleAxis(-45.0f, Vectors::up)));
    // -b is the same rotation as b: the blend must not swing the long way round.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, -b, 0.5f), Quat::AngleAxis(45.0f, Vectors::up)));
    // 270 degrees one way is 90 the other.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, Quat::AngleAxis(270.0f, Vectors::up), 0.5f),
                             Quat::AngleAxis(-45.0f, Vectors::up)));

    const Quaternion lerped = Quat::Lerp(a, b, 0.5f);
    // A straight blend cuts inside the unit sphere, where the squared length would be about 0.854,
    // so the result must be normalised again.
    EXPECT_NEAR(Quat::Dot(lerped, lerped), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(lerped, Quat::AngleAxis(45.0f, Vectors::up)));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, -b, 0.5f), Quat::AngleAxis(45.0f, Vectors::up)));
    EXPECT_FALSE(SameRotation(Quat::LerpUnclamped(a, b, 2.0f), b));
}

TEST(Quaternion, AngleBetweenRotations) {
    const Quaternion a = Quat::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_NEAR(Quat::Angle(a, a * Quat::AngleAxis(40.0f, Vector3(1.0f, 2.0f, 3.0f))), 40.0f, 1e-3f);
    // The sign of one operand is flipped, which must not change the angle.
    EXPECT_NEAR(Quat::Angle(a, -a * Quat::AngleAxis(170.0f, Vectors::up)), 170.0f, 1e-3f);
    EXPECT_EQ(Quat::Angle(a, a), 0.0f);
    EXPECT_EQ(Quat::Angle(a, -a), 0.0f);
    // Angles this small read as exactly 0, because the dot product is then within rounding of 1.
    // The next line shows that 0.2 degrees is already told apart.
    EXPECT_EQ(Quat::Angle(a, a * Quat::AngleAxis(0.1f, Vectors::up)), 0.0f);
    EXPECT_GT(Quat::Angle(a, a * Quat::AngleAxis(0.2f, Vectors::up)), 0.1f);
}

TEST(Quaternion, RotateTowardsMovesAtMostTheGivenDegrees) {
    const Quaternion from = Quat::Identity();
    const Quaternion to = Quat::AngleAxis(90.0f, Vectors::right);
    const Quaternion step = Quat::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quat::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(step, Quat::AngleAxis(30.0f, Vectors::right)));
    // A step longer than the 90 degrees left stops at the target instead of passing it.
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 200.0f), to));
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(to, to, 5.0f), to));
}

TEST(Quaternion, InverseAndAngleAxis) {
    const Quaternion q = Quat::Euler(10.0f, 70.0f, -20.0f);
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity()));
    // Length 2, so the conjugate alone would give a product with w = 4; the inverse must also
    // divide by the squared length.
    const Quaternion scaled(q.w * 2.0f, q.x * 2.0f, q.y * 2.0f, q.z * 2.0f);
    ExpectNear(Quat::Rotate(scaled * Quat::Inverse(scaled), Vector3(1.0f, 2.0f, 3.0f)), {1.0f, 2.0f, 3.0f});

    // A value no result can have, so an output left unwritten would show.
    float degrees = -1.0f;
    Vector3 axis;
    Quat::ToAngleAxis(Quat::AngleAxis(60.0f, Vector3(0.0f, 0.0f, -2.0f)), degrees, axis);
    EXPECT_NEAR(degrees, 60.0f, 1e-3f);
    ExpectNear(axis, Vectors::back);
    // No turn has no axis of its own, so right is the fixed answer, with an angle of exactly 0.
    Quat::ToAngleAxis(Quat::Identity(), degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vectors::right);
    EXPECT_EQ(Quat::Normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quat::Identity());
}

} // namespace
