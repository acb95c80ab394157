#include "game/settings/SettingScope.h"
#include "game/tube/TubeCameraFixture.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Game::PlayerCharacterTubeCamera;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;
using Testing::CameraScene;
namespace CameraTuning = Testing::CameraTuning;

TEST(PlayerCharacterTubeCamera, BlendsFromFlightToTrackFramingQuadratically) {
    CameraScene scene(1.0f);
    // Placed on the flight framing as soon as it is enabled.
    const PlayerCharacterTubeCamera::UpdateResult start = scene.camera->UpdateOffTrack();
    EXPECT_LT(Vec::Distance(scene.cameraPosition(), start.position), 1e-5f);

    Vector3 beforePosition = scene.cameraPosition();
    Quaternion beforeRotation = scene.cameraRotation();
    for (int frame = 0; frame < 120 && !scene.tube->onTrack(); ++frame) {
        beforePosition = scene.cameraPosition();
        beforeRotation = scene.cameraRotation();
        scene.Step();
    }
    ASSERT_TRUE(scene.tube->onTrack());

    // The landing frame starts the blend from where the camera was. The idle tube stays put, so
    // the track framing holds still for the whole blend.
    EXPECT_LT(Vec::Distance(scene.cameraPosition(), beforePosition), 1e-4f);
    EXPECT_LT(Quat::Angle(scene.cameraRotation(), beforeRotation), 0.05f);
    const PlayerCharacterTubeCamera::UpdateResult pose = scene.camera->UpdateOnTrack();
    const Vector3 offset = beforePosition - pose.position;
    const Quaternion rotationOffset = Quat::Inverse(pose.rotation) * beforeRotation;
    ASSERT_GT(Vec::Magnitude(offset), 1.0f);
    ASSERT_GT(Quat::Angle(rotationOffset, Quat::Identity()), 5.0f);

    scene.Step(30);
    EXPECT_LT(Vec::Distance(scene.cameraPosition(), pose.position + offset * 0.25f), 1e-3f);
    EXPECT_LT(Quat::Angle(scene.cameraRotation(),
                          pose.rotation * Quat::Slerp(Quat::Identity(), rotationOffset, 0.25f)),
              0.05f);

    scene.Step(30);
    EXPECT_LT(Vec::Distance(scene.cameraPosition(), pose.position), 1e-4f);
    EXPECT_LT(Quat::Angle(scene.cameraRotation(), pose.rotation), 0.05f);
}

// Without a blend time a change of framing is a cut (the blend's fraction would divide by 0).
TEST(PlayerCharacterTubeCamera, WithoutABlendTimeItCutsToTheNewFraming) {
    CameraScene scene(0.0f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    const PlayerCharacterTubeCamera::UpdateResult pose = scene.camera->UpdateOnTrack();
    EXPECT_LT(Vec::Distance(scene.cameraPosition(), pose.position), 1e-5f);
    EXPECT_LT(Quat::Angle(scene.cameraRotation(), pose.rotation), 0.01f);
}

TEST(PlayerCharacterTubeCamera, SlidesAndLeansAgainstTheSteeringButStaysInsideTheWalls) {
    using namespace CameraTuning;
    // Steering right slides the camera's point to the left; the slide would take it through the
    // wall (half-width 2), which holds it its own radius inside.
    for (const float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        CameraScene scene(0.25f);
        scene.Start();
        scene.Step(30);
        scene.tube->input = steer;
        ASSERT_TRUE(scene.StepUntil([&] { return std::abs(scene.tube->velocity().x) >= 2.0f; }, 30));
        ASSERT_EQ(scene.tube->trackResult().track, scene.pieces[0]);

        // The first piece runs level along +z from the origin: the camera stands straight above
        // its point, at the point's lateral offset.
        EXPECT_NEAR(scene.cameraPosition().x, -steer * (2.0f - wallRadius), 1e-4f);
        const Quaternion rotation = scene.cameraRotation();
        const Vector3 forward = rotation * Engine::Vectors::forward;
        EXPECT_NEAR(Quat::Angle(rotation, Quat::LookRotation(forward, Engine::Vectors::up)), maxRoll, 0.05f);
        // Rolled against the steering: the side the tube slides towards comes down.
        EXPECT_LT((rotation * Engine::Vectors::right).y * steer, 0.0f);
    }
}

// The dip is open on its right: steering left there slides the camera's point out past the
// edge, and nothing holds it in.
TEST(PlayerCharacterTubeCamera, OnAnOpenSideItsPointIsNotHeld) {
    using namespace CameraTuning;
    CameraScene scene;
    PlayerCharacterTubeCamera* quiet = scene.MakeCamera("Quiet", nullptr, 0.25f);
    scene.Start();
    Game::WaterTrack* dip = scene.pieces[2];
    const float dipStart = dip->totalDistance() - dip->distance();
    // Far enough in that the camera's point, up to 6 m behind the tube, lies on the dip too.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.along() > dipStart + 6.5f; }, 600));
    ASSERT_EQ(scene.tube->trackResult().track, dip);

    int checked = 0;
    for (int frame = 0; frame < 120 && scene.tube->trackResult().track == dip; ++frame) {
        // Steers left, into the wall; the camera slides the other way.
        scene.tube->input = -1.0f;
        scene.Step();
        const Vector3 velocity = scene.tube->velocity();
        if (scene.tube->trackResult().track != dip || velocity.x > -2.0f) {
            continue;
        }
        // Full lean: the whole slide, to the right.
        const float speed = std::max(velocity.z, 5.0f);
        const float follow = -6.0f + 2.0f * std::clamp((speed - 5.0f) / 7.0f, 0.0f, 1.0f);
        Game::TrackInfo point;
        dip->GetTrackInfo(Engine::Vector2(scene.lateral() + maxSlide, scene.along() + follow), 0.0f, point);
        ASSERT_GT(point.trackPosition.x, 2.0f);
        EXPECT_LT(Vec::Distance(quiet->transform()->position(),
                                point.position + point.rotation * Vector3(0.0f, 1.5f, 0.0f)),
                  1e-3f)
            << scene.along();
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

// The idle tube sits still on the level first piece, but is framed as if it moved at 5 m/s: 6 m
// behind, looking half way to the point 5 m (1 s at 5 m/s) ahead of it.
TEST(PlayerCharacterTubeCamera, FramesASlowTubeAsIfItMovedAt5MetresASecond) {
    CameraScene scene(0.25f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    scene.Step(30);
    ASSERT_EQ(scene.tube->trackResult().track, scene.pieces[0]);
    ASSERT_EQ(scene.tube->velocity().x, 0.0f);
    ASSERT_EQ(scene.tube->velocity().z, 0.0f);

    const Vector3 point = scene.tube->trackInfo().position;
    const Vector3 position = point + Vector3(0.0f, 1.5f, -6.0f);
    const Vector3 lookPoint = point + Vector3(0.0f, 0.5f, 2.5f);
    EXPECT_LT(Vec::Distance(scene.cameraPosition(), position), 1e-4f);
    EXPECT_LT(Vec::Angle(scene.cameraRotation() * Engine::Vectors::forward, lookPoint - position), 0.05f);
}

// Off the end of the first chain the camera hangs behind and above the tube and looks along
// the flight it predicts a second ahead (gravity included), leaving out the sideways drift the
// tube took off with.
TEST(PlayerCharacterTubeCamera, InFlightItLooksAlongThePredictedFlight) {
    using Testing::TubeTuning::gravity;
    CameraScene scene(0.1f);
    scene.Start();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->trackResult().track == scene.pieces[2]; }, 600));
    // Steer as the tube leaves the track, so that it flies off with a sideways drift.
    ASSERT_TRUE(scene.StepUntil(
        [&] {
            scene.tube->input = -0.05f;
            return !scene.tube->onTrack();
        },
        300));
    // The end of the dip is level and faces +z, so the tube's last track rotation is the world's.
    ASSERT_LT(Quat::Angle(scene.tube->trackInfo().rotation, Quat::Identity()), 0.01f);
    const float fovOnTrack = scene.view->fieldOfView();

    int checked = 0;
    int drifting = 0;
    for (int frame = 0; frame < 60 && !scene.tube->onTrack() && !scene.tube->dead(); ++frame) {
        scene.Step();
        if (frame < 6 || scene.tube->onTrack()) {
            continue; // still blending in
        }
        const Vector3 v = scene.tube->velocity();
        drifting += std::abs(v.x) > 1.0f ? 1 : 0;
        const Vector3 ahead(0.0f, v.y + 0.5f * gravity, std::max(v.z, 5.0f));
        const Quaternion rotation = scene.cameraRotation();
        EXPECT_LT(Vec::Angle(rotation * Engine::Vectors::forward, ahead), 0.05f) << frame;
        EXPECT_LT(Vec::Angle(rotation * Engine::Vectors::right, Engine::Vectors::right), 0.05f) << frame;
        const float follow = -6.0f + 2.0f * std::clamp((v.z - 5.0f) / 7.0f, 0.0f, 1.0f);
        EXPECT_LT(
            Vec::Distance(scene.cameraPosition(), scene.position() + rotation * Vector3(0.0f, 1.5f, follow)),
            1e-4f)
            << frame;
        EXPECT_EQ(scene.view->fieldOfView(), fovOnTrack);
        ++checked;
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(drifting, 10);
}

TEST(PlayerCharacterTubeCamera, WidensItsFieldOfViewWhereTheTrackFallsAway) {
    using namespace CameraTuning;
    CameraScene scene;
    scene.Start();
    const float dipStart = scene.pieces[2]->totalDistance() - scene.pieces[2]->distance();
    float widest = 0.0f;
    int levelFrames = 0;
    for (int frame = 0; frame < 600 && scene.tube->trackResult().track != scene.second; ++frame) {
        scene.Step();
        if (!scene.tube->onTrack()) {
            continue;
        }
        const float lookAhead = std::max(scene.tube->velocity().z, 5.0f) * 1.0f;
        if (scene.along() + lookAhead < dipStart) {
            ++levelFrames;
            EXPECT_NEAR(scene.view->fieldOfView(), fovMin, 1e-4f) << scene.along();
        }
        widest = std::max(widest, scene.view->fieldOfView());
    }
    EXPECT_GT(levelFrames, 60);
    // The dip's straight falls at 30 degrees: half way to looking straight down.
    EXPECT_NEAR(widest, 0.5f * (fovMin + fovMax), 1e-3f);
    ASSERT_EQ(scene.tube->trackResult().track, scene.second);
    scene.Step(30);
    EXPECT_NEAR(scene.view->fieldOfView(), fovMin, 1e-4f);
}

TEST(PlayerCharacterTubeCamera, APunctureShakesItForAWhileLessWithThePlayersReducedShake) {
    using namespace CameraTuning;
    for (const auto& [reduced, scale] : {std::pair{0, 1.0f}, std::pair{1, reducedShake}}) {
        SCOPED_TRACE(reduced ? "reduced shake" : "shake as tuned");
        Testing::SettingScope setting(Game::GameSetting::ReducedCameraShake, reduced);
        CameraScene scene;
        PlayerCharacterTubeCamera* quiet = scene.MakeCamera("Quiet", nullptr, 1.0f);
        scene.Start();
        scene.Step(60);
        ASSERT_EQ(scene.tube->trackResult().track, scene.pieces[0]);
        // Level track and no puncture: the noise has no effect.
        EXPECT_LT(Vec::Distance(scene.cameraPosition(), quiet->transform()->position()), 1e-6f);

        scene.tube->Damage(scene.position(), Engine::Vectors::up, 0.0f, 0.0f);
        // Frames after the puncture and the shake then: duration x factor, falling linearly to 0.
        const std::pair<int, float> expected[] = {
            {1, (shakeSeconds - 1.0f / 60.0f) * shakePerSecond},
            {15, (shakeSeconds - 0.25f) * shakePerSecond},
            {29, (shakeSeconds - 29.0f / 60.0f) * shakePerSecond},
            {30, 0.0f},
            {45, 0.0f},
        };
        int frames = 0;
        for (const auto& [frame, shake] : expected) {
            scene.Step(frame - frames);
            frames = frame;
            const Vector3 apart = scene.cameraPosition() - quiet->transform()->position();
            EXPECT_NEAR(apart.x, shake * scale, 1e-4f) << frame;
            EXPECT_NEAR(apart.y, 0.0f, 1e-5f) << frame;
            EXPECT_NEAR(apart.z, 0.0f, 1e-5f) << frame;
        }
    }
}

TEST(PlayerCharacterTubeCamera, StaysWhereItWasOnceTheTubeIsDead) {
    CameraScene scene;
    scene.Start();
    for (int i = 0; i < 10; ++i) {
        scene.tube->Damage(scene.position(), Engine::Vectors::up, 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->dead(); }, 600));
    const Vector3 position = scene.cameraPosition();
    const Quaternion rotation = scene.cameraRotation();
    const float fieldOfView = scene.view->fieldOfView();
    const Vector3 tube = scene.position();

    scene.Step(30);
    ASSERT_GT(Vec::Distance(scene.position(), tube), 0.5f);
    EXPECT_EQ(scene.cameraPosition(), position);
    EXPECT_EQ(scene.cameraRotation(), rotation);
    EXPECT_EQ(scene.view->fieldOfView(), fieldOfView);
}

TEST(PlayerCharacterTubeCamera, FollowingAllocatesNothingOnceWarm) {
    CameraScene scene;
    scene.Start();
    scene.Step(10);
    {
        Testing::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            scene.camera->UpdateCamera();
        }
        scene.Step(30);
        EXPECT_EQ(counter.count(), 0u);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.tube->onTrack(); }, 600));
    scene.Step();
    {
        Testing::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            scene.camera->UpdateCamera();
        }
        EXPECT_EQ(counter.count(), 0u);
    }
}

} // namespace
