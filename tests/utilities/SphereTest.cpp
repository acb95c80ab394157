/*
 * Checks that a sphere's ray test depends on how closely the ray's line passes the centre, not on
 * its direction along that line or the distance argument.
 */
#include "utilities/Sphere.h"

#include <gtest/gtest.h>

namespace {

using Engine::Ray;
using Engine::Vector3;
using Utilities::Sphere;

TEST(Sphere, RaycastTestsTheWholeCarryingLine) {
    const Sphere sphere(Vector3(0.0f, 0.0f, 10.0f), 1.0f);
    EXPECT_TRUE(sphere.Raycast(Ray(Vector3(0.0f), Engine::Vectors::forward), 100.0f));
    EXPECT_TRUE(sphere.Raycast(Ray(Vector3(0.9f, 0.0f, 0.0f), Engine::Vectors::forward), 100.0f));
    EXPECT_FALSE(sphere.Raycast(Ray(Vector3(1.1f, 0.0f, 0.0f), Engine::Vectors::forward), 100.0f));
    // Behind the origin, and beyond the distance: still a hit.
    EXPECT_TRUE(sphere.Raycast(Ray(Vector3(0.0f), Engine::Vectors::back), 1.0f));
    EXPECT_TRUE(Sphere::Raycast(Ray(Vector3(0.0f), Engine::Vectors::forward), 2.0f,
                                Vector3(0.0f, 0.5f, 10.0f), 1.0f));
}

} // namespace
