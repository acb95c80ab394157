/*
 * Checks a camera's conversions between world, viewport and screen points against each other,
 * against values worked out by hand and against its matrices. The fixture gives each test a fresh
 * application, an 800 by 400 screen and a camera in a tilted pose; tests that need plain numbers
 * first move the camera to the origin without rotation. The last test follows which camera counts
 * as the main one while cameras are switched off and on.
 */
#include "engine/render/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraTest : testing::Test {
    // Members are built in declaration order, so the application has to stay first: the object and
    // the camera are created while it exists.
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Camera");
    Engine::Camera* camera = object->AddComponent<Engine::Camera>();

    void SetUp() override {
        Engine::Screen::SetResolution(800, 400);
        // With a position off the origin and a turn about all three axes, a swapped axis or a
        // dropped translation shows up in the results.
        object->transform()->SetPositionAndRotation({1.0f, 2.0f, 3.0f},
                                                    Engine::Quat::Euler(10.0f, 30.0f, 5.0f));
    }
};

TEST_F(CameraTest, PointsAheadMapToTheViewportCentreAndRoundTrip) {
    const Engine::Transform* pose = object->transform();
    // The third component is the depth along the camera's forward in world units, the same for
    // viewport and screen points: 10 units ahead gives 10 in both.
    ExpectNear(camera->WorldToViewportPoint(pose->position() + pose->forward() * 10.0f), {0.5f, 0.5f, 10.0f});
    ExpectNear(camera->WorldToScreenPoint(pose->position() + pose->forward() * 10.0f),
               {400.0f, 200.0f, 10.0f});

    // The last point lies outside the viewport, at x -0.5 and y 1.5: conversions must carry such
    // values through without clamping them to 0..1.
    const Vector3 viewportPoints[] = {
        {0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 5.0f}, {1.0f, 0.25f, 40.0f}, {-0.5f, 1.5f, 0.3f}};
    for (const Vector3& viewport : viewportPoints) {
        ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(viewport)), viewport);
        ExpectNear(camera->ScreenToWorldPoint(camera->ViewportToScreenPoint(viewport)),
                   camera->ViewportToWorldPoint(viewport));
    }
    const Vector3 worldPoints[] = {{0.0f, 0.0f, 20.0f}, {5.0f, -3.0f, 9.0f}, {1.0f, 2.5f, 4.0f}};
    for (const Vector3& world : worldPoints) {
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    }
}

TEST_F(CameraTest, TheViewportEdgesFollowTheFieldOfViewAndTheScreenAspect) {
    object->transform()->SetPositionAndRotation(Engine::Vectors::zero, Engine::Quat::Identity());
    camera->SetFieldOfView(90.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // At depth 1 a 90-degree view spans 1 up and, on a 2:1 screen, 2 to the right.
    ExpectNear(camera->WorldToViewportPoint({2.0f, 1.0f, 1.0f}), {1.0f, 1.0f, 1.0f});
    // At depth 2 the spans double to 4 sideways and 2 up, so this point is the bottom left corner.
    ExpectNear(camera->WorldToViewportPoint({-4.0f, -2.0f, 2.0f}), {0.0f, 0.0f, 2.0f});

    // A screen without height has the aspect 1 rather than a division by zero.
    Engine::Screen::SetResolution(800, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraTest, ANarrowScreenKeepsTheWidthOfTheNarrowestAspectAndWiderOnesKeepTheHeight) {
    object->transform()->SetPositionAndRotation(Engine::Vectors::zero, Engine::Quat::Identity());
    camera->SetFieldOfView(90.0f);
    camera->SetNarrowestAspect(0.5f);
    // At depth 1 a 90-degree view spans 1 up; at aspect 0.5 it spans 0.5 to the side.
    struct Case {
        int width, height;
        float halfWidth, halfHeight; // what the view spans at depth 1
    };
    // In the second row the aspect is 1000 / 4000 = 0.25. Keeping the half width of 0.5 there
    // takes a half height of 0.5 / 0.25 = 2.
    const Case cases[] = {
        {1000, 2000, 0.5f, 1.0f},  // the narrowest aspect itself: unchanged
        {1000, 4000, 0.5f, 2.0f},  // narrower: as wide as at 0.5, taller
        {2000, 1000, 2.0f, 1.0f},  // wider: the vertical field as set
        {1000, 1000, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height);
        ExpectNear(camera->WorldToViewportPoint({c.halfWidth, c.halfHeight, 1.0f}), {1.0f, 1.0f, 1.0f});
        // The camera stands unturned at the origin, so the world point is also the camera-space
        // point that the projection matrix takes. The matrix must widen the view just as the point
        // conversions do.
        const Vector3 ndc = Engine::Mat::MultiplyPoint(camera->projectionMatrix(), {c.halfWidth, c.halfHeight, 1.0f});
        EXPECT_NEAR(ndc.x, 1.0f, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(ndc.y, 1.0f, 1e-4f) << c.width << "x" << c.height;
        ExpectNear(camera->ViewportToWorldPoint({0.0f, 0.0f, 2.0f}), {-2.0f * c.halfWidth, -2.0f * c.halfHeight, 2.0f});
    }
    // The field the camera is given is left as it is; only the one it draws with opens up.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 90.0f);
    // The half height at depth 1 is 0.5 / 0.25 = 2, and twice the arc tangent of 2 is 126.87
    // degrees.
    EXPECT_NEAR(camera->FieldOfViewAt(0.25f), 126.8699f, 1e-3f);
    // A narrowest aspect of 0 turns the widening off, so even a very narrow screen gets the field
    // as set.
    camera->SetNarrowestAspect(0.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfViewAt(0.25f), 90.0f);
}

TEST_F(CameraTest, TheMatricesAgreeWithThePointConversions) {
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(200.0f);
    // The right-hand matrix applies first: world to camera space, then the projection.
    const Engine::Matrix4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const Vector3 world(4.0f, -1.0f, 15.0f);
    const Vector3 ndc = Engine::Mat::MultiplyPoint(viewProjection, world);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // Clip coordinates run from -1 to 1 and viewport ones from 0 to 1, so halving and adding 0.5
    // takes -1 to 0 and 1 to 1.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    EXPECT_NEAR(Engine::Mat::MultiplyPoint3x4(camera->worldToCameraMatrix(), world).z, viewport.z, 1e-4f);
    // The near and far planes map onto the clip depth range.
    const Engine::Transform* pose = object->transform();
    EXPECT_NEAR(Engine::Mat::MultiplyPoint(viewProjection, pose->position() + pose->forward() * 0.5f).z,
                -1.0f, 1e-4f);
    EXPECT_NEAR(Engine::Mat::MultiplyPoint(viewProjection, pose->position() + pose->forward() * 200.0f).z,
                1.0f, 1e-3f);
    ExpectNear(Engine::Mat::MultiplyPoint3x4(camera->cameraToWorldMatrix(), Engine::Vectors::zero),
               pose->position());
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughTheWorldPointThere) {
    const Engine::Transform* pose = object->transform();
    const Engine::Ray centre = camera->ScreenPointToRay({400.0f, 200.0f, 0.0f});
    // The ray starts on the near plane, not at the camera's own position, although the screen
    // point has a depth of 0.
    ExpectNear(centre.origin, pose->position() + pose->forward() * camera->nearClipPlane());
    ExpectNear(centre.direction, pose->forward());

    const Vector3 world(-2.0f, 4.0f, 12.0f);
    const Engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    // For a direction of length 1 the dot product is the distance along the ray to the point
    // nearest the target. That point equals the target only if the ray really passes through it.
    const float along = Engine::Vec::Dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world);

    // A camera with its near plane at 0 still gives a direction.
    camera->SetNearClipPlane(0.0f);
    // The start of the ray now coincides with the camera's position, so the difference between the
    // two could not supply the direction.
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}).direction, pose->forward());
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Engine::Camera::main(), camera);
    Engine::Camera* second = Engine::SceneObject::Create("Second")->AddComponent<Engine::Camera>();
    EXPECT_EQ(Engine::Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Engine::Camera::main(), second);
    // Deactivating the object rules its camera out just as disabling the component does, which
    // leaves no candidate and a null main camera.
    second->sceneObject()->SetActive(false);
    EXPECT_EQ(Engine::Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Engine::Camera::main(), camera);
}

} // namespace
