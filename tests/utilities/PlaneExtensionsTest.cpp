/*
 * Checks the nearest-point and squared-distance helpers for planes against the plane's own
 * closest-point and distance queries, over each pairing of three planes and three points. A last
 * case uses coordinates worked out by hand, so the helpers are not judged only by agreement with
 * the plane class.
 */
#include "utilities/PlaneExtensions.h"

#include <gtest/gtest.h>

namespace {

using Engine::Plane;
using Engine::Vector3;
using Utilities::PlaneExtensions;

// The nearest point lies on the plane for any distance from the origin, not only for planes
// through it.
TEST(PlaneExtensions, NearestPointLiesOnThePlane) {
    const Plane planes[] = {
        Plane(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f)),
        Plane(Vector3(1.0f, 2.0f, -2.0f), Vector3(3.0f, -1.0f, 4.0f)),
        Plane(Vector3(0.0f, 0.0f, 1.0f), 0.0f),
    };
    const Vector3 points[] = {Vector3(0.0f), Vector3(2.0f, 9.0f, -3.0f), Vector3(-7.0f, 1.0f, 0.5f)};
    for (const Plane& plane : planes) {
        for (const Vector3& point : points) {
            const Vector3 nearest = PlaneExtensions::NearestPointOnPlane(plane, point);
            EXPECT_NEAR(plane.GetDistanceToPoint(nearest), 0.0f, 1e-5f);
            const Vector3 expected = plane.ClosestPointOnPlane(point);
            EXPECT_NEAR(nearest.x, expected.x, 1e-5f);
            EXPECT_NEAR(nearest.y, expected.y, 1e-5f);
            EXPECT_NEAR(nearest.z, expected.z, 1e-5f);
            const float distance = plane.GetDistanceToPoint(point);
            // Squaring drops the sign, so the side of the plane does not matter: (2, 9, -3) is 4
            // from the plane y = 5 and must give 16.
            EXPECT_NEAR(PlaneExtensions::SqrDistance(plane, point), distance * distance, 1e-3f);
        }
    }
    // The normal of this plane is +y, so x and z stay put and only y moves, from 0 to 5.
    EXPECT_EQ(PlaneExtensions::NearestPointOnPlane(planes[0], Vector3(1.0f, 0.0f, 2.0f)),
              Vector3(1.0f, 5.0f, 2.0f));
}

} // namespace
