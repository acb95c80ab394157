/*
 * Checks the helpers that turn fractions of a UI rectangle into local or world coordinates, and a
 * world point into the rectangle's local space through a camera. Each test starts from the same
 * fixture rectangle, whose off-centre pivot makes a forgotten pivot offset show up as a wrong x.
 * Expected values are worked out by hand instead of being computed with the helpers.
 */
#include "utilities/RectTransformExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Utilities::RectTransformExtensions;

// Compares each axis on its own with an absolute tolerance. EXPECT_NEAR is non-fatal, so a wrong x
// still lets y and the remaining cases be checked.
void ExpectNear(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 100 x 50 rectangle whose pivot sits a quarter in from its left edge, so that the local
// rectangle does not start at a round corner: (-25, -25, 100, 50).
struct RectTransformExtensionsTest : testing::Test {
    // Must stay declared before rect: members initialise in declaration order, so the application
    // exists by the time rect's initialiser creates a scene object.
    Engine::Application app;
    Engine::RectTransform* rect = Engine::SceneObject::Create("Rect")->AddComponent<Engine::RectTransform>();

    void SetUp() override {
        rect->SetSizeDelta({100.0f, 50.0f});
        rect->SetPivot({0.25f, 0.5f});
    }
};

TEST_F(RectTransformExtensionsTest, FractionsOfTheRectangleBecomeLocalPositionsAndSizes) {
    struct Case {
        Vector2 normalized;
        Vector2 position;
        Vector2 scale;
    };
    // Positions include the rectangle's corner, sizes don't: (0.5, 0.25) gives position (-25 + 50,
    // -25 + 12.5) = (25, -12.5) but size (50, 12.5).
    const Case cases[] = {
        {{0.0f, 0.0f}, {-25.0f, -25.0f}, {0.0f, 0.0f}},
        {{1.0f, 1.0f}, {75.0f, 25.0f}, {100.0f, 50.0f}},
        {{0.5f, 0.25f}, {25.0f, -12.5f}, {50.0f, 12.5f}},
        // Fractions outside [0, 1] reach beyond the rectangle.
        {{2.0f, -1.0f}, {175.0f, -75.0f}, {200.0f, -50.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(RectTransformExtensions::NormalizedToLocalPosition(*rect, c.normalized), c.position);
        ExpectNear(RectTransformExtensions::NormalizedToLocalScale(*rect, c.normalized), c.scale);
    }
}

TEST_F(RectTransformExtensionsTest, WorldPositionsGoThroughTheRectanglesTransform) {
    rect->SetLocalPosition({10.0f, 20.0f, 5.0f});
    rect->SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    rect->SetLocalScale({2.0f, 2.0f, 2.0f});
    // Local (75, 25) scaled to (150, 50), turned a quarter (+x to +y) to (-50, 150).
    const Vector3 world = RectTransformExtensions::NormalizedToWorldPosition(*rect, {1.0f, 1.0f});
    // Adding the local position (10, 20, 5) to (-50, 150, 0) gives the expected point.
    EXPECT_NEAR(Engine::Vec::Distance(world, {-40.0f, 170.0f, 5.0f}), 0.0f, 1e-3f);
}

TEST_F(RectTransformExtensionsTest, WorldPointsLandWhereTheCameraSeesThem) {
    Engine::Screen::SetResolution(1080, 1920);
    Engine::SceneObject* eye = Engine::SceneObject::Create("Eye");
    eye->transform()->SetPositionAndRotation({0.0f, 3.0f, -4.0f}, Engine::Quat::Euler(20.0f, 0.0f, 0.0f));
    auto* camera = eye->AddComponent<Engine::Camera>();

    const Vector3 ahead = eye->transform()->position() + eye->transform()->forward() * 30.0f;
    // A point straight ahead is at the viewport's centre, so it maps to the rectangle's centre,
    // (-25 + 50, -25 + 25), and not to its pivot at (0, 0).
    ExpectNear(RectTransformExtensions::WorldToLocalPosition(*rect, *camera, ahead), {25.0f, 0.0f});
    const Vector3 corner = camera->ViewportToWorldPoint({1.0f, 0.0f, 12.0f});
    // Viewport (1, 0) is the bottom right, hence (-25 + 100, -25). The depth of 12 differs from
    // the 30 above, yet only the direction from the camera matters.
    ExpectNear(RectTransformExtensions::WorldToLocalPosition(*rect, *camera, corner), {75.0f, -25.0f});
}

} // namespace
