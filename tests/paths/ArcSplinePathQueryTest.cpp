/*
 * Checks the two searches that lead from space back to the path. GetNearestInfo takes a position,
 * returns the path's position and rotation there and writes the distance along the path; Raycast
 * does the same for a ray cut off at a maximum distance. In a hit, arcDistance runs along the
 * path, while distance is the gap between path and ray. Expected values come from round trips
 * through GetInfo or from a quarter circle and straight lines whose answers can be worked out by
 * hand.
 */
#include "PathTestSupport.h"

#include "engine/math/Scalar.h"
#include "engine/math/Ray.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PathTesting;
using Engine::Ray;
namespace Scalar = Engine::Scalar;

namespace {

constexpr float kPi = 3.14159265f;

// On the unit circle about (1, 0, 0) that the quarter turn follows, `degrees` along it.
Vector3 OnQuarterTurn(float degrees, float radius = 1.0f, float height = 0.0f) {
    // Degree 0 is the origin and degree 90 is (1, 0, 1). Another radius or height moves the point
    // off the path along its spoke or out of the plane, so the nearest path point stays the one at
    // the same angle.
    const float radians = degrees * Scalar::Deg2Rad;
    return {1.0f - std::cos(radians) * radius, height, std::sin(radians) * radius};
}

std::unique_ptr<ArcSplinePath> QuarterTurn() {
    // The path leaves along z and arrives along x. With radius 1 the distance along it equals the
    // angle in radians, so 30 degrees lies at about 0.524.
    return MakePath({{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 90, 0}}});
}

// A flat S: a right quarter turn, then a left one.
std::unique_ptr<ArcSplinePath> FlatS() {
    return MakePath({{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 90, 0}}, {{2, 0, 2}, {0, 0, 0}}});
}

class ArcSplinePathShapeQueries : public testing::TestWithParam<Shape> {};

// GoogleTest builds test names from the shape names, so these must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ArcSplinePathShapeQueries, testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

// Every point of the path is its own nearest point, found at its own distance.
TEST_P(ArcSplinePathShapeQueries, NearestInfoFindsPointsOfThePath) {
    const auto path = MakePath(GetParam().points);
    for (int i = 0; i <= 100; ++i) {
        const float along = path->distance() * static_cast<float>(i) / 100.0f;
        const auto expected = path->GetInfo(along);
        // Starts at a value no path distance can have, so a query that leaves it unwritten fails.
        float found = -1.0f;
        const auto info = path->GetNearestInfo(expected.position, found);
        // Angles come from an arc cosine, which resolves about 3e-4 radians near 0 in single
        // precision: on a wide arc that is a few tenths of a millimetre.
        ASSERT_NEAR(found, along, 1e-3f) << "at " << along;
        ExpectNear(info.position, expected.position, 1e-3f);
        ExpectSameRotation(info.rotation, expected.rotation, 1e-3f);
    }
}

TEST(ArcSplinePathNearestInfo, PositionsOffTheQuarterTurn) {
    const auto path = QuarterTurn();
    // The last two positions lie before the start and past the end of the turn. They clamp to the
    // end points, at distances 0 and kPi / 2, instead of following the circle further.
    const struct {
        Vector3 position;
        float distance;
        Vector3 nearest;
    } cases[] = {
        {OnQuarterTurn(30.0f, 0.5f), 30.0f * Scalar::Deg2Rad, OnQuarterTurn(30.0f)},
        // Above and below the plane of the turn: only the position in the plane counts.
        {OnQuarterTurn(60.0f, 1.5f, 2.0f), 60.0f * Scalar::Deg2Rad, OnQuarterTurn(60.0f)},
        {OnQuarterTurn(80.0f, 1.2f, -1.0f), 80.0f * Scalar::Deg2Rad, OnQuarterTurn(80.0f)},
        {{-1.0f, 0.0f, -1.0f}, 0.0f, {0, 0, 0}},
        {{2.0f, 0.0f, 2.0f}, kPi / 2.0f, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y << ", " << c.position.z);
        float distance = -1.0f;
        const auto info = path->GetNearestInfo(c.position, distance);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
        ExpectNear(info.position, c.nearest, 1e-5f);
    }
}

TEST(ArcSplinePathNearestInfo, PathWithoutSegmentsReportsDistanceZero) {
    const auto path = std::make_unique<ArcSplinePath>();
    float distance = -1.0f;
    const auto info = path->GetNearestInfo({1, 2, 3}, distance);
    // The output is written even when there is nothing to search: the -1 has become 0.
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(info, Paths::ArcSplinePathInfo{});
}

TEST(ArcSplinePathRaycast, RaysDownOntoAFlatPathFindTheirPoint) {
    const auto path = FlatS();
    const float toSecondPoint = DistanceAtPoint(*path, 1);
    for (int i = 0; i <= 40; ++i) {
        const float along = path->distance() * static_cast<float>(i) / 40.0f;
        SCOPED_TRACE(along);
        const Vector3 onPath = path->GetInfo(along).position;
        // The ray meets the plane after 2 of its 5 units. hit.distance is still 0, since it
        // measures the gap to the path and not the way along the ray.
        const auto hit = path->Raycast(Ray(onPath + Vector3(0, 2, 0), {0, -1, 0}), 5.0f);
        EXPECT_NEAR(hit.arcDistance, along, 1e-4f);
        EXPECT_NEAR(hit.distance, 0.0f, 1e-4f);
        ExpectNear(hit.nearestRaycastPoint, onPath, 1e-5f);
        ExpectNear(hit.pathInfo.position, onPath, 1e-4f);
        // The middle sample, i = 20, falls on the joint of the two turns, where rounding may
        // choose either point, so the index is checked only away from it.
        if (std::fabs(along - toSecondPoint) > 1e-3f) {
            EXPECT_EQ(hit.pointIndex, along < toSecondPoint ? 0 : 1);
        }
    }
}

TEST(ArcSplinePathRaycast, ArcPlaneBeyondMaxDistanceIsMatchedAtMaxDistance) {
    const auto path = QuarterTurn();
    const struct {
        Vector3 below;
        Vector3 nearest;
        float inPlaneDistance;
    } cases[] = {
        {OnQuarterTurn(20.0f), OnQuarterTurn(20.0f), 0.0f},
        {OnQuarterTurn(60.0f, 1.5f), OnQuarterTurn(60.0f), 0.5f},
    };
    for (const auto& c : cases) {
        // The plane lies 3 below the origin but the ray ends after 1, which leaves the matched
        // point 2 above the plane. That height does not enter hit.distance: the second case gives
        // 1.5 - 1 = 0.5.
        const Vector3 origin = c.below + Vector3(0, 3, 0);
        const auto hit = path->Raycast(Ray(origin, {0, -1, 0}), 1.0f);
        ExpectNear(hit.nearestRaycastPoint, origin + Vector3(0, -1, 0), 1e-6f);
        ExpectNear(hit.pathInfo.position, c.nearest, 1e-5f);
        // An arc measures in its plane, from the projection of the matched ray point.
        EXPECT_NEAR(hit.distance, c.inPlaneDistance, 1e-5f);
    }
}

TEST(ArcSplinePathRaycast, RayParallelToAnArcPlaneIsMatchedThroughItsOrigin) {
    const auto path = QuarterTurn();
    // One unit above the plane of the turn, half a unit outside the circle at 30 degrees, running
    // back along z.
    const Vector3 origin = OnQuarterTurn(30.0f, 1.5f, 1.0f);
    // The ray starts at z = 1.5 * sin 30 = 0.75 and the path point lies at z = 0.5. The matched
    // ray point moves back 0.25 to be level with it, or stops at 0.65 when the limit is 0.1.
    const struct {
        float maxDistance;
        float rayPointZ;
    } cases[] = {{5.0f, 0.5f}, {0.1f, origin.z - 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        const auto hit = path->Raycast(Ray(origin, {0, 0, -1}), c.maxDistance);
        ExpectNear(hit.pathInfo.position, OnQuarterTurn(30.0f), 1e-5f);
        EXPECT_NEAR(hit.arcDistance, 30.0f * Scalar::Deg2Rad, 1e-5f);
        // Measured in the plane from the ray's origin, 1.5 - 1, and therefore the same in both
        // cases although the matched ray point differs.
        EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
        EXPECT_EQ(hit.pointIndex, 0);
        ExpectNear(hit.nearestRaycastPoint, {origin.x, origin.y, c.rayPointZ}, 1e-5f);
    }
}

TEST(ArcSplinePathRaycast, SkewRayPastALine) {
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}});
    // While y climbs from -1 to 0, z grows by half as much, from 0.2 to 0.7; the ray then passes
    // the line at a distance of 1.
    const Ray ray({1, -1, 0.2f}, {0, 1, 0.5f});
    const struct {
        float maxDistance;
        Vector3 rayPoint;
    } cases[] = {
        // Closest to the line where it crosses the line's level.
        {5.0f, {1, 0, 0.7f}},
        // Stopped short of that.
        {0.5f, ray.GetPoint(0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        const auto hit = path->Raycast(ray, c.maxDistance);
        ExpectNear(hit.nearestRaycastPoint, c.rayPoint, 1e-5f);
        ExpectNear(hit.pathInfo.position, {0, 0, c.rayPoint.z}, 1e-5f);
        EXPECT_NEAR(hit.arcDistance, c.rayPoint.z, 1e-5f);
        // Unlike an arc, a line measures the full distance to the ray point, height included.
        EXPECT_NEAR(hit.distance, Engine::Vec::Distance(c.rayPoint, {0, 0, c.rayPoint.z}), 1e-5f);
    }
}

TEST(ArcSplinePathRaycast, RayAlongALineIsMatchedThroughItsOrigin) {
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}});
    // A parallel ray has no single closest point, so its origin decides: z = 0.3, one unit beside
    // the line.
    const auto hit = path->Raycast(Ray({1, 0, 0.3f}, {0, 0, 1}), 2.0f);
    ExpectNear(hit.pathInfo.position, {0, 0, 0.3f}, 1e-5f);
    ExpectNear(hit.nearestRaycastPoint, {1, 0, 0.3f}, 1e-5f);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.arcDistance, 0.3f, 1e-5f);
}

TEST(ArcSplinePathRaycast, TieGoesToTheEarlierSegment) {
    // The ray meets the shared end of segments 1 and 2, which belong to different points.
    const auto path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}}});
    const Ray ray({0, 1, 1}, {0, -1, 0});
    Vector3 rayPoint{0.0f};
    float arcDistance = 0.0f;
    // The two start values differ, so the equality below cannot hold merely because neither was
    // written.
    float sqrDistance1 = -1.0f;
    float sqrDistance2 = -2.0f;
    path->segments()[1].GetNearestInfo(ray, 5.0f, rayPoint, arcDistance, sqrDistance1);
    path->segments()[2].GetNearestInfo(ray, 5.0f, rayPoint, arcDistance, sqrDistance2);
    // Without an exact tie the raycast below would say nothing about which segment wins.
    ASSERT_EQ(sqrDistance1, sqrDistance2);

    const auto hit = path->Raycast(ray, 5.0f);
    // Segments 0 and 1 belong to point 0, segments 2 and 3 to point 1.
    EXPECT_EQ(hit.pointIndex, 0);
    EXPECT_FLOAT_EQ(hit.arcDistance, 1.0f);
}

TEST(ArcSplinePathRaycast, PathWithoutSegments) {
    const auto path = std::make_unique<ArcSplinePath>();
    const Ray ray({1, 2, 3}, {0, 0, 1});
    const auto hit = path->Raycast(ray, 4.0f);
    // The index -1 marks a miss. The ray point is then the end of the ray, z = 3 + 4 = 7, and the
    // distance is huge but finite.
    EXPECT_EQ(hit.pointIndex, -1);
    ExpectNear(hit.nearestRaycastPoint, {1, 2, 7}, 0.0f);
    EXPECT_EQ(hit.distance, std::sqrt(3.4028235e38f));
}

} // namespace
