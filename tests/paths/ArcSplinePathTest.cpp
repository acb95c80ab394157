/*
 * Checks how a path is built from authored points and how a distance along it becomes a position
 * and a rotation. Rebuild joins each pair of neighbouring points by two segments, arcs or lines,
 * and GetInfo answers from those segments. Simple shapes are compared with lengths and positions
 * worked out by hand, while the parameterised tests hold every authored shape to the same rules
 * for ends, points and smoothness. The remaining tests cover banking, stored segments, too few
 * points, missing segments and points that coincide.
 */
#include "PathTestSupport.h"

#include "engine/math/Scalar.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PathTesting;
using Engine::Quat::Euler;
using Engine::Vectors::forward;
using Engine::Vectors::up;
using Paths::ArcSplinePathPointSegment;

namespace {

constexpr float kPi = 3.14159265f;

TEST(ArcSplinePath, StraightPathIsTwoHalfLines) {
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}});
    ASSERT_EQ(path->segments().size(), 2u);
    for (const ArcSplinePathPointSegment& segment : path->segments()) {
        EXPECT_TRUE(segment.sphere.line());
        // The joint lies midway between the points, so each half is 0.5 long.
        EXPECT_FLOAT_EQ(segment.arcLength(), 0.5f);
    }
    EXPECT_FLOAT_EQ(path->distance(), 1.0f);
    const auto info = path->GetInfo(0.25f);
    ExpectNear(info.position, {0, 0, 0.25f}, 1e-6f);
    ExpectSameRotation(info.rotation, Engine::Quat::Identity(), 1e-6f);
}

// A shape with the values its path must have. Radius and angle hold for both segments, as these
// shapes split into equal halves; distance is the whole path. Radius and angle share their sign,
// which keeps the length positive: for "behind", -0.5 times -270 degrees in radians is 0.75 * kPi
// per arc, 1.5 * kPi for the two.
struct LengthCase {
    const char* name;
    std::vector<ArcSplinePathPoint> points;
    float radius;
    float angle;
    float distance;
};

TEST(ArcSplinePath, BiarcsOfKnownShapes) {
    const LengthCase cases[] = {
        // One circle of radius 1 split into two 45 degree arcs.
        {"quarter turn", {{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 90, 0}}}, 1.0f, 45.0f, kPi / 2.0f},
        // Two half circles of radius 0.5.
        {"side by side", {{{0, 0, 0}, {0, 0, 0}}, {{2, 0, 0}, {0, 0, 0}}}, 0.5f, 180.0f, kPi},
        // The same two half circles facing right, with points not quite abreast by rounding.
        {"side by side facing right", {{{0, 0, 0}, {0, 90, 0}}, {{0, 0, 2}, {0, 90, 0}}}, 0.5f, 180.0f, kPi},
        {"side by side facing right, mirrored",
         {{{0, 0, 0}, {0, 90, 0}}, {{0, 0, -2}, {0, 90, 0}}},
         -0.5f,
         -180.0f,
         kPi},
        // A U-turn of diameter 3: two quarter circles of radius 1.5.
        {"u-turn", {{{0, 0, 0}, {0, 0, 0}}, {{3, 0, 0}, {0, 180, 0}}}, 1.5f, 90.0f, 1.5f * kPi},
        // Heading on past a point behind: two long arcs of 270 degrees.
        {"behind", {{{0, 0, 0}, {0, 0, 0}}, {{1, 0, -1}, {0, 0, 0}}}, -0.5f, -270.0f, 1.5f * kPi},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = MakePath(c.points);
        ASSERT_EQ(path->segments().size(), 2u);
        for (const ArcSplinePathPointSegment& segment : path->segments()) {
            EXPECT_FALSE(segment.sphere.line());
            EXPECT_NEAR(segment.sphere.radius, c.radius, 1e-5f);
            EXPECT_NEAR(segment.sphere.angle, c.angle, 1e-3f);
        }
        EXPECT_NEAR(path->distance(), c.distance, 1e-5f);
        // The stored distance must agree with the segments, since finding a point by distance
        // relies on their lengths adding up to it.
        EXPECT_NEAR(path->segments()[0].arcLength() + path->segments()[1].arcLength(), path->distance(),
                    1e-6f);
    }
}

TEST(ArcSplinePath, QuarterTurnFollowsItsCircle) {
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 90, 0}}});
    // 7.5 is exact in binary, so the sum reaches 90 without drift and the end is tested too. The
    // seventh sample, 45 degrees, is the joint of the two arcs.
    for (float degrees = 0.0f; degrees <= 90.0f; degrees += 7.5f) {
        SCOPED_TRACE(degrees);
        const float radians = degrees * Engine::Scalar::Deg2Rad;
        // On a circle of radius 1 the angle in radians is the distance along the path.
        const auto info = path->GetInfo(radians);
        ExpectNear(info.position, {1.0f - std::cos(radians), 0.0f, std::sin(radians)}, 1e-5f);
        ExpectSameRotation(info.rotation, Euler(0.0f, degrees, 0.0f), 1e-5f);
    }
}

// Runs the tests below once for each entry of Shapes(), so a shape added there has to satisfy them
// as well.
class ArcSplinePathShapes : public testing::TestWithParam<Shape> {};

INSTANTIATE_TEST_SUITE_P(Shapes, ArcSplinePathShapes, testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

TEST_P(ArcSplinePathShapes, EndsAndAuthoredPointsCarryTheAuthoredFrames) {
    const auto path = MakePath(GetParam().points);
    ASSERT_EQ(path->points(), static_cast<int>(GetParam().points.size()));
    for (int i = 0; i < path->points(); ++i) {
        SCOPED_TRACE(i);
        // Point i lies after the first 2 * i segments: point 0 at distance 0, point 1 after
        // segments 0 and 1.
        const float at = DistanceAtPoint(*path, i);
        const auto info = path->GetInfo(at);
        ExpectNear(info.position, (*path)[i].position, 1e-4f);
        ExpectSameRotation(info.rotation, Euler((*path)[i].rotation), 1e-4f);
        // Arriving at a point gives the same frame as leaving it.
        if (i > 0) {
            // Segments 2 * i - 2 and 2 * i - 1 lead from point i - 1 to point i. Asking the second
            // one at its own end tests the arriving side directly, whichever segment the path
            // chooses at that distance.
            const auto& before = path->segments()[static_cast<std::size_t>(2 * i - 1)];
            const auto arriving = before.GetInfo(before.arcLength());
            ExpectNear(arriving.position, (*path)[i].position, 1e-4f);
            ExpectSameRotation(arriving.rotation, Euler((*path)[i].rotation), 1e-4f);
        }
    }
    const ArcSplinePathPoint first = (*path)[0];
    const ArcSplinePathPoint last = (*path)[path->points() - 1];
    // Distances outside the path give the frame of the nearer end; the path is not extended beyond
    // it.
    for (float beforeStart : {-0.001f, -5.0f}) {
        const auto info = path->GetInfo(beforeStart);
        ExpectNear(info.position, first.position, 1e-4f);
        ExpectSameRotation(info.rotation, Euler(first.rotation), 1e-4f);
    }
    for (float pastEnd : {path->distance(), path->distance() + 0.001f, path->distance() + 5.0f}) {
        const auto info = path->GetInfo(pastEnd);
        ExpectNear(info.position, last.position, 1e-4f);
        ExpectSameRotation(info.rotation, Euler(last.rotation), 1e-4f);
    }
}

// The centre line is continuous, its frame turns smoothly, the frame's forward axis is the
// direction of travel and the distance along the path is the length travelled.
TEST_P(ArcSplinePathShapes, IsSmoothAndMeasuredByArcLength) {
    const auto path = MakePath(GetParam().points);
    const int steps = 2000;
    // Steps are short enough for the chord between two samples to stand for the arc: a quarter
    // turn bends by 90 / 2000 = 0.045 degrees per step.
    const float step = path->distance() / steps;
    auto previous = path->GetInfo(0.0f);
    for (int i = 1; i <= steps; ++i) {
        const auto info = path->GetInfo(step * static_cast<float>(i));
        const Vector3 travelled = info.position - previous.position;
        // The fixed 1e-5 leaves room for rounding on short paths. On the unit line a step is
        // 0.0005 and 1 percent of it only 5e-6.
        ASSERT_NEAR(Engine::Vec::Magnitude(travelled), step, step * 1e-2f + 1e-5f) << "at step " << i;
        const Vector3 direction = Engine::Vec::Normalize(travelled);
        // The chord lags behind the frame at its far end by half the bend of one step. A dot
        // product of 0.999 allows about 2.6 degrees, so a frame facing backwards or sideways fails
        // at once.
        ASSERT_GT(Engine::Vec::Dot(direction, info.rotation * forward), 0.999f) << "at step " << i;
        // Compares neighbouring samples, so a sudden roll shows even where the forward axis is
        // right; 0.99 allows about 8 degrees per step.
        ASSERT_GT(Engine::Vec::Dot(previous.rotation * up, info.rotation * up), 0.99f) << "at step " << i;
        previous = info;
    }
}

TEST(ArcSplinePath, RollIsBlendedAlongTheSegments) {
    // Straight, with the banking going from 0 to 40 degrees: the joint carries the mean.
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 40}}});
    // The first segment rolls from 0 to the joint's 20 degrees and the second from there to 40,
    // each evenly over its length: 0.25 is half of the first segment and gives 10.
    const struct {
        float distance;
        float roll;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 10.0f}, {0.5f, 20.0f}, {0.75f, 30.0f}, {1.0f, 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto info = path->GetInfo(c.distance);
        ExpectNear(info.position, {0, 0, c.distance}, 1e-6f);
        ExpectSameRotation(info.rotation, Euler(0.0f, 0.0f, c.roll), 1e-5f);
    }
}

TEST(ArcSplinePath, BankedJointIsContinuous) {
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 30}}, {{4, 0, 5}, {0, 90, -20}}});
    // Both segments are asked at the joint, one at its end and the other at its start. Going
    // through the path would show just one of the two sides.
    const auto& segment0 = path->segments()[0];
    const auto& segment1 = path->segments()[1];
    const auto end0 = segment0.GetInfo(segment0.arcLength());
    const auto start1 = segment1.GetInfo(0.0f);
    ExpectNear(end0.position, start1.position, 1e-5f);
    ExpectSameRotation(end0.rotation, start1.rotation, 1e-5f);
    // Forward at the joint is the direction of travel there; the banking lies between the two
    // authored rolls.
    const Vector3 right = end0.rotation * Engine::Vectors::right;
    // The cross product of up and forward is the right axis of a frame with the same heading and
    // no banking: for forward along z it is (1, 0, 0). The signed angle from it to the actual
    // right axis is the roll. This needs a forward that is not vertical, or the product would be
    // zero.
    const Vector3 level = Engine::Vec::Normalize(Engine::Vec::Cross(up, end0.rotation * forward));
    const float roll = Engine::Vec::SignedAngle(level, right, end0.rotation * forward);
    EXPECT_GT(roll, -20.0f);
    EXPECT_LT(roll, 30.0f);
}

TEST(ArcSplinePath, RebuildReplacesTooFewPointsWithAUnitLine) {
    // No points and a single point are treated alike: the lone point at (5, 5, 5) is replaced as
    // well, not kept as one end of the line.
    for (const std::vector<ArcSplinePathPoint>& points :
         {std::vector<ArcSplinePathPoint>{}, std::vector<ArcSplinePathPoint>{{{5, 5, 5}, {0, 45, 0}}}}) {
        const auto path = MakePath(points);
        ASSERT_EQ(path->points(), 2);
        EXPECT_EQ((*path)[0], (ArcSplinePathPoint{{0, 0, 0}, {0, 0, 0}}));
        EXPECT_EQ((*path)[1], (ArcSplinePathPoint{{0, 0, 1}, {0, 0, 0}}));
        EXPECT_EQ(path->segments().size(), 2u);
        EXPECT_FLOAT_EQ(path->distance(), 1.0f);
    }
}

TEST(ArcSplinePath, RebuildFollowsTheNumberOfPoints) {
    const auto path = MakePath(ShapeNamed("BankedDescent").points);
    // Four points make three pairs and so six segments.
    ASSERT_EQ(path->segments().size(), 6u);
    float sum = 0.0f;
    for (const auto& segment : path->segments()) {
        sum += segment.arcLength();
    }
    EXPECT_FLOAT_EQ(path->distance(), sum);

    // Rebuilding the same path with fewer points must drop the old segments and start the distance
    // afresh, or lengths of the first shape would remain in the sum.
    path->SetPoints({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 3}, {0, 0, 0}}});
    path->Rebuild();
    EXPECT_EQ(path->segments().size(), 2u);
    EXPECT_FLOAT_EQ(path->distance(), 3.0f);
}

TEST(ArcSplinePath, UsesStoredSegmentsAsTheyAre) {
    // A loaded path answers from what was stored, even when its points would rebuild otherwise.
    const auto authored = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 90, 0}}});
    ArcSplinePath loaded;
    loaded.SetPoints({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 7}, {0, 0, 0}}});
    // The points would rebuild to a line of length 7 and the stored arcs add up to kPi / 2, so 2.5
    // can only come from the value handed in.
    loaded.SetSegments(authored->segments(), 2.5f);
    EXPECT_FLOAT_EQ(loaded.distance(), 2.5f);
    EXPECT_EQ(loaded.segments(), authored->segments());
    EXPECT_EQ(loaded.GetInfo(1.0f), authored->GetInfo(1.0f));
    EXPECT_EQ(loaded[1], (ArcSplinePathPoint{{0, 0, 7}, {0, 0, 0}}));
}

TEST(ArcSplinePath, IndexOutsideThePointsThrows) {
    // Rebuilt from nothing, the path has two points, so 2 and -1 are the first indices outside on
    // either side.
    const auto path = MakePath({});
    EXPECT_THROW((*path)[2], std::out_of_range);
    EXPECT_THROW((*path)[-1], std::out_of_range);
}

TEST(ArcSplinePath, PathWithoutSegmentsAnswersItsOrigin) {
    // Rebuild is not called here, as it would put in the unit line and leave no path without
    // segments.
    const auto path = std::make_unique<ArcSplinePath>();
    const auto info = path->GetInfo(1.0f);
    EXPECT_EQ(info, Paths::ArcSplinePathInfo{});
    EXPECT_FLOAT_EQ(path->distance(), 0.0f);
}

// Two points in the same place leave segments of no length; every query still gives that place.
TEST(ArcSplinePath, CoincidentPointsGiveFiniteAnswers) {
    // The coincident pair comes last in the first two paths and first in the other two, each time
    // once with a turn between the headings and once without.
    const std::vector<ArcSplinePathPoint> paths[] = {
        {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 1}, {0, 90, 0}}},
        {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}},
        {{{0, 0, 1}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}}},
        {{{0, 0, 1}, {0, 90, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}}},
    };
    for (const auto& points : paths) {
        const auto path = MakePath(points);
        EXPECT_FLOAT_EQ(path->distance(), 1.0f);
        for (float distance : {-1.0f, 0.0f, 0.5f, 0.999f, 1.0f, 2.0f}) {
            SCOPED_TRACE(distance);
            const auto info = path->GetInfo(distance);
            // Adding the components tests them together: one infinite or NaN component makes the
            // sum infinite or NaN.
            ASSERT_TRUE(std::isfinite(info.position.x + info.position.y + info.position.z));
            ASSERT_TRUE(std::isfinite(info.rotation.x + info.rotation.y + info.rotation.z + info.rotation.w));
            // Being finite is not enough, as a rotation of all zeros would be finite too; the
            // length must be 1.
            EXPECT_NEAR(Engine::Quat::Dot(info.rotation, info.rotation), 1.0f, 1e-5f);
            // The pair adds no length, so each path is one unit along z from its first point. In
            // the third path, distance 2 clamps to 1 and gives z = 1 + 1 = 2.
            ExpectNear(info.position, {0, 0, points[0].position.z + Engine::Scalar::Clamp01(distance)}, 1e-5f);
        }
        float along = -1.0f;
        const auto nearest = path->GetNearestInfo({0, 0, 1}, along);
        ExpectNear(nearest.position, {0, 0, 1}, 1e-5f);
        EXPECT_TRUE(std::isfinite(along));
        // Aims straight down at the place the two points share, where segments of no length take
        // part in the search.
        const auto hit = path->Raycast(Engine::Ray({0, 1, 1}, {0, -1, 0}), 5.0f);
        EXPECT_TRUE(std::isfinite(hit.arcDistance));
        EXPECT_NEAR(hit.distance, 0.0f, 1e-5f);
    }
}

} // namespace
