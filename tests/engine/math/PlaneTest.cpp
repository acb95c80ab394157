/*
 * Checks rays and planes, where a plane is a unit normal n and an offset d with signed distance
 * dot(n, p) + d, positive on the side the normal points to.
 */
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

TEST(Ray, NormalisesItsDirection) {
    const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(ray.direction, Vectors::forward);
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1.0f, 2.0f, 5.0f));
}

TEST(Plane, DistancesSidesAndClosestPoints) {
    // The floor y = 2, normal scaled on purpose.
    const Plane plane(Vector3(0.0f, 3.0f, 0.0f), Vector3(5.0f, 2.0f, -1.0f));
    EXPECT_EQ(plane.normal, Vectors::up);
    // The offset is minus the dot product of normal and point, so the floor at height 2 stores -2.
    EXPECT_FLOAT_EQ(plane.distance, -2.0f);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({0.0f, 5.0f, 0.0f}), 3.0f);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({0.0f, 0.0f, 0.0f}), -2.0f);
    EXPECT_TRUE(plane.GetSide({0.0f, 5.0f, 0.0f}));
    EXPECT_FALSE(plane.GetSide({0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(plane.ClosestPointOnPlane({7.0f, -4.0f, 1.0f}), Vector3(7.0f, 2.0f, 1.0f));
    // Only the normal is rescaled in this constructor; the offset 4 is taken as given, so the
    // result is 1 + 4 = 5.
    EXPECT_EQ(Plane(Vector3(0.0f, 0.0f, 2.0f), 4.0f).GetDistanceToPoint({0.0f, 0.0f, 1.0f}), 5.0f);
}

TEST(Plane, Raycast) {
    const Plane plane(Vectors::up, Vector3(0.0f, 2.0f, 0.0f));
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {Ray({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), true, 3.0f},
        {Ray({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 1.0f}), true, 3.0f * std::sqrt(2.0f)},
        {Ray({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), true, 2.0f},
        {Ray({0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), false, -3.0f}, // plane behind the origin
        {Ray({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), false, 0.0f},  // parallel
    };
    for (const auto& c : cases) {
        // A start value that no case expects, because the distance is written on a miss too:
        // negative for a plane behind, 0 for a parallel ray.
        float enter = 99.0f;
        EXPECT_EQ(plane.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

} // namespace
