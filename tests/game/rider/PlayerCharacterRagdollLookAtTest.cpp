#include "support/SetField.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "game/rider/PlayerCharacterRagdollLookAt.h"
#include "game/rider/PlayerCharacterRagdollTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Game::RollTargetAxis;
using Utilities::FloatRange;
namespace Mat = Engine::Mat;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

constexpr float frame = 1.0f / 60.0f;

struct Limits {
    FloatRange x{-80.0f, 80.0f};
    FloatRange y{-60.0f, 60.0f};
    FloatRange z{-80.0f, 80.0f};
    float acceleration = 1e7f; // arrives within one step unless a case says otherwise
    float maxSpeed = 1e6f;
    bool roll = false;
    RollTargetAxis rollAxis = RollTargetAxis::PositiveZ;
};

// One constrained joint under a tilted parent, a target and a roll target. Places are given in the
// joint's rest frame (its local position and rest rotation under the parent).
struct Joint {
    explicit Joint(const Limits& limits) : app({.frameTime = 1.0 / 60.0, .seed = 3}) {
        parent = Engine::SceneObject::Create("Parent");
        parent->transform()->SetPositionAndRotation({1.0f, 2.0f, -3.0f}, Quat::Euler(10.0f, 40.0f, -20.0f));
        target = Engine::SceneObject::Create("Target")->AddComponent<Game::PlayerCharacterRagdollTarget>();
        rollTarget = Engine::SceneObject::Create("Roll")->AddComponent<Game::PlayerCharacterRagdollTarget>();
        Engine::SceneObject* object = Engine::SceneObject::Create("Joint", parent->transform());
        object->SetActive(false);
        object->transform()->SetLocalPositionAndRotation({0.1f, 0.2f, 0.3f},
                                                         Quat::Euler(20.0f, 30.0f, 10.0f));
        constraint = object->AddComponent<Game::PlayerCharacterRagdollLookAt>();
        Testing::Tuning tuning(*constraint);
        const auto set = [&](const char* path, auto value) {
            if (!tuning.Set(path, value)) {
                throw std::logic_error(std::string("no constraint field ") + path);
            }
        };
        set("_target", target);
        set("_rollTarget", limits.roll ? rollTarget : nullptr);
        set("_rollTargetAxis", limits.rollAxis);
        set("_xRotationRange.min", limits.x.min);
        set("_xRotationRange.max", limits.x.max);
        set("_yRotationRange.min", limits.y.min);
        set("_yRotationRange.max", limits.y.max);
        set("_zRotationRange.min", limits.z.min);
        set("_zRotationRange.max", limits.z.max);
        set("_rotationalAcceleration", limits.acceleration);
        set("_maxRotationalVelocity", limits.maxSpeed);
        object->SetActive(true);
        joint = object->transform();
        app.Step(); // a frame's time for the steps below
        Aim({0.0f, 1.0f, 0.0f});
        constraint->SnapPreviousPositionAndRotation(Mat::Identity());
    }

    // The joint's rest frame in the world, as it stands now.
    Engine::Matrix4 RestFrame() const {
        return parent->transform()->localToWorldMatrix() *
               Mat::TRS({0.1f, 0.2f, 0.3f}, Quat::Euler(20.0f, 30.0f, 10.0f), Engine::Vectors::one);
    }
    void Aim(const Vector3& restPlace) { target->position = Mat::MultiplyPoint3x4(RestFrame(), restPlace); }
    void Roll(const Vector3& restPlace) {
        rollTarget->position = Mat::MultiplyPoint3x4(RestFrame(), restPlace);
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            constraint->UpdateConstraint(Mat::Identity());
        }
    }
    // One of the joint's axes in its rest frame.
    Vector3 Axis(const Vector3& local) const {
        return Mat::MultiplyVector(Mat::Inverse(RestFrame()), joint->TransformDirection(local));
    }

    Engine::Application app;
    Engine::SceneObject* parent = nullptr;
    Game::PlayerCharacterRagdollTarget* target = nullptr;
    Game::PlayerCharacterRagdollTarget* rollTarget = nullptr;
    Game::PlayerCharacterRagdollLookAt* constraint = nullptr;
    Engine::Transform* joint = nullptr;
};

void ExpectDirection(const Vector3& actual, const Vector3& expected, const std::string& what,
                     float tolerance = 1e-4f) {
    const Vector3 e = Vec::Normalize(expected);
    EXPECT_NEAR(actual.x, e.x, tolerance) << what;
    EXPECT_NEAR(actual.y, e.y, tolerance) << what;
    EXPECT_NEAR(actual.z, e.z, tolerance) << what;
}

TEST(PlayerCharacterRagdollLookAt, AimsItsUpAxisWithinTheTangentLimits) {
    const float tan30 = std::tan(30.0f * 0.017453292f);
    const float tan10 = std::tan(10.0f * 0.017453292f);
    const struct {
        const char* what;
        Limits limits;
        Vector3 target;
        Vector3 aim; // the direction the joint's +y takes, in the rest frame
        // Below the plane the height is 0.0001, so the transforms' rounding shows in the ratios.
        float tolerance = 1e-4f;
    } cases[] = {
        {"straight along the rest axis", {}, {0, 2, 0}, {0, 1, 0}},
        {"within the limits", {}, {0.5f, 1, -0.3f}, {0.5f, 1, -0.3f}},
        {"sideways past 45 degrees", {.z = {-45, 45}}, {2, 1, 0}, {1, 1, 0}},
        {"forward past 45 degrees", {.x = {-45, 45}}, {0, 1, 2}, {0, 1, 1}},
        {"uneven limits, the short side", {.z = {-10, 50}}, {-3, 1, 0}, {-tan10, 1, 0}},
        {"below the rest plane", {.x = {-30, 30}}, {0, -1, 1}, {0, 1, tan30}, 5e-3f},
        {"below and behind", {.x = {-30, 30}, .z = {-30, 30}}, {-1, -2, -1}, {-tan30, 1, -tan30}, 5e-3f},
    };
    for (const auto& c : cases) {
        Joint joint(c.limits);
        joint.Aim(c.target);
        joint.Step();
        const Vector3 up = joint.Axis({0, 1, 0});
        ExpectDirection(up, c.aim, c.what, c.tolerance);
        // With no roll target the joint's forward is its rest forward, made square to the aim.
        const Vector3 restForward(0, 0, 1);
        ExpectDirection(joint.Axis({0, 0, 1}), restForward - up * Vec::Dot(restForward, up), c.what,
                        c.tolerance);
    }
}

TEST(PlayerCharacterRagdollLookAt, TheChosenSideFacesTheRollTargetWithinItsLimitAndSettles) {
    const float c30 = std::cos(30.0f * 0.017453292f);
    const float s30 = 0.5f;
    const float tan20 = std::tan(20.0f * 0.017453292f);
    const struct {
        const char* what;
        RollTargetAxis axis;
        Vector3 side;  // the joint axis that should face the roll target
        Vector3 roll;  // the roll target, 30 degrees round from that axis
        Vector3 faced; // where that axis ends up
        FloatRange limit;
    } cases[] = {
        {"+z", RollTargetAxis::PositiveZ, {0, 0, 1}, {s30, 0, c30}, {s30, 0, c30}, {-60, 60}},
        {"-z", RollTargetAxis::NegativeZ, {0, 0, -1}, {s30, 0, -c30}, {s30, 0, -c30}, {-60, 60}},
        {"+x", RollTargetAxis::PositiveX, {1, 0, 0}, {c30, 0, s30}, {c30, 0, s30}, {-60, 60}},
        {"-x", RollTargetAxis::NegativeX, {-1, 0, 0}, {-c30, 0, s30}, {-c30, 0, s30}, {-60, 60}},
        {"+z held at 20 degrees",
         RollTargetAxis::PositiveZ,
         {0, 0, 1},
         {s30, 0, c30},
         {tan20, 0, 1},
         {-20, 20}},
    };
    for (const auto& c : cases) {
        Joint joint({.y = c.limit, .roll = true, .rollAxis = c.axis});
        joint.Roll(c.roll * 3.0f);
        joint.Step();
        ExpectDirection(joint.Axis({0, 1, 0}), {0, 1, 0}, c.what);
        ExpectDirection(joint.Axis(c.side), c.faced, c.what);
        // Re-aimed from where it stands, the joint finds itself already there.
        const Quaternion settled = joint.joint->localRotation();
        joint.Step(5);
        EXPECT_LT(Quat::Angle(settled, joint.joint->localRotation()), 1e-3f) << c.what;
    }
}

TEST(PlayerCharacterRagdollLookAt, LagsBehindAJumpWithinItsAccelerationAndSpeed) {
    const float acceleration = 600.0f;
    const float maxSpeed = 120.0f;
    Joint joint({.acceleration = acceleration, .maxSpeed = maxSpeed});
    joint.Step();
    const Quaternion rest = joint.joint->localRotation();
    // A jump of 45 degrees forward: the aim is the rest rotation tipped 45 degrees about its x.
    joint.Aim({0, 1, 1});
    const Quaternion aim = rest * Quat::AngleAxis(45.0f, {1, 0, 0});

    float previousAngle = 45.0f;
    float previousSpeed = 0.0f;
    int arrival = -1;
    for (int i = 0; i < 90 && arrival < 0; ++i) {
        joint.Step();
        const float angle = Quat::Angle(joint.joint->localRotation(), aim);
        const float speed = joint.constraint->rotationalVelocity();
        EXPECT_LE(angle, previousAngle + 1e-3f) << i;
        EXPECT_LE(std::abs(speed), maxSpeed + 1e-3f) << i;
        EXPECT_LE(std::abs(speed - previousSpeed), acceleration * frame + 1e-2f) << i;
        previousAngle = angle;
        previousSpeed = speed;
        // Arrived: on the aim, at rest.
        if (speed == 0.0f) {
            EXPECT_EQ(angle, 0.0f) << i;
            arrival = i + 1;
        }
    }
    // Speeding up for 0.2 s, cruising and braking for 0.2 s: about 0.575 s.
    EXPECT_GE(arrival, 30);
    EXPECT_LE(arrival, 40);
    joint.Step(10);
    EXPECT_EQ(joint.constraint->rotationalVelocity(), 0.0f);
    EXPECT_EQ(Quat::Angle(joint.joint->localRotation(), aim), 0.0f);
}

TEST(PlayerCharacterRagdollLookAt, WhenTheParentTurnsTheJointLagsAndComesBack) {
    Joint joint({.acceleration = 2000.0f, .maxSpeed = 300.0f});
    joint.Step(30);
    const Quaternion rest = joint.joint->localRotation();
    ASSERT_LT(Quat::Angle(rest, Quat::Euler(20.0f, 30.0f, 10.0f)), 1e-3f);

    // The parent turns; the target turns with it, so the aim relative to the parent is unchanged.
    const Engine::Transform& parent = *joint.parent->transform();
    joint.parent->transform()->SetRotation(Quat::AngleAxis(30.0f, {0, 0, 1}) * parent.rotation());
    joint.Aim({0, 1, 0});
    joint.Step();
    const float lag = Quat::Angle(joint.joint->localRotation(), rest);
    EXPECT_GT(lag, 20.0f);
    int frames = 1;
    while (Quat::Angle(joint.joint->localRotation(), rest) > 0.0f && frames < 120) {
        joint.Step();
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 120);
}

} // namespace
