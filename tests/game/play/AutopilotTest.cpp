#include "game/tube/ControllerFixture.h"
#include "game/generation/GeneratorFixture.h"

#include "engine/core/Random.h"
#include "engine/ui/PointerInput.h"
#include "engine/physics/SphereCollider.h"
#include "game/play/Autopilot.h"
#include "game/tube/PlayerCharacterTubeCollision.h"
#include "game/items/TrackObstacle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The controller scene with an autopilot driving the touch surface.
struct AutopilotScene : Testing::ControllerScene {
    explicit AutopilotScene(float reactionDelay = 0.2f) : ControllerScene(320.0f, 2.0f) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Autopilot");
        object->SetActive(false);
        autopilot = object->AddComponent<Game::Autopilot>();
        Testing::Tuning tuning(*autopilot);
        EXPECT_TRUE(tuning.Set("_tube", tube));
        EXPECT_TRUE(tuning.Set("_controller", controller));
        EXPECT_TRUE(tuning.Set("_reactionDelay", reactionDelay));
        EXPECT_TRUE(tuning.Set("_precision", 0.1f));
        object->SetActive(true);
    }
    Game::Autopilot* autopilot = nullptr;
};

// A fixture buoy on A1's centre line, taken from its pool and placed as a pattern would lay it.
Game::TrackObstacle* LayBuoyOnA1(AutopilotScene& scene, float along) {
    Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
    auto* buoy = static_cast<Game::TrackObstacle*>(
        Game::TrackItem::Activate(Engine::Resources::Load<Game::TrackItem>("templates/items/Buoy")));
    Game::TrackInfo info;
    scene.pieces[0]->GetTrackInfo({0.0f, along}, 0.0f, info);
    buoy->Spawn(info, scene.pieces[0]->GetGameDistance(along));
    return buoy;
}

TEST(Autopilot, StartsTheRunWithAPressAndRidesTheSectionToItsCheckpointAndOn) {
    AutopilotScene scene;
    ASSERT_TRUE(scene.StepUntil([&] { return scene.starts == 1; }, 180)) << "it never pressed";
    EXPECT_TRUE(scene.autopilot->fingerDown());

    // A3's right side is open: the autopilot keeps well inside the left half of it.
    float rightmostOnA3 = -10.0f;
    ASSERT_TRUE(scene.StepUntil(
        [&] {
            if (scene.tube->trackResult().track == scene.pieces[2]) {
                rightmostOnA3 = std::max(rightmostOnA3, scene.lateral());
            }
            return scene.checkpoints == 1;
        },
        1200));
    EXPECT_LT(rightmostOnA3, 2.0f - 0.5f) << "too close to the open side";
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->trackResult().track == scene.second; }, 600))
        << "it never landed across the gap";
    EXPECT_EQ(scene.deaths, 0);
}

// The same push towards the open side of A3: left alone the tube goes over the edge; the
// autopilot steers it back.
TEST(Autopilot, SteersBackFromAPushThatSendsAnIdleFingerOverTheOpenSide) {
    for (bool flying : {false, true}) {
        AutopilotScene scene;
        scene.autopilot->SetEnabled(flying);
        if (!flying) {
            scene.Start();
        } else {
            ASSERT_TRUE(scene.StepUntil([&] { return scene.starts == 1; }, 180));
        }
        ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->trackResult().track == scene.pieces[2]; }, 900));
        scene.tube->input += 3.0f;
        scene.StepUntil([&] { return scene.deaths > 0 || scene.checkpoints > 0; }, 900);
        EXPECT_EQ(scene.deaths, flying ? 0 : 1) << (flying ? "with" : "without") << " the autopilot";
    }
}

TEST(Autopilot, ReactsToWhatItSawItsReactionDelayAgo) {
    // A tube shoved sideways the moment the run starts: the first correcting drag comes only once
    // the autopilot has been looking for its reaction delay.
    for (float delay : {0.0f, 0.5f}) {
        AutopilotScene scene(delay);
        ASSERT_TRUE(scene.StepUntil([&] { return scene.starts == 1; }, 180));
        scene.tube->input += 1.5f;
        const float shoved = Engine::Time::time();
        ASSERT_TRUE(scene.StepUntil([&] { return !Engine::PointerInput::pending().empty() &&
                                                 Engine::PointerInput::pending().back().type ==
                                                     Engine::PointerInputEvent::Type::Drag; },
                                    120));
        EXPECT_NEAR(Engine::Time::time() - shoved, delay, 1.5f / 60.0f) << "delay " << delay;
    }
}

// The autopilot keeps to what the whole stretch up to its horizon allows, not only where the tube
// is and where the horizon lies. With a horizon past the end of chain A, A3 lies only between the
// two; a margin for its open side wider than its half-width leaves room only on its walled side,
// and the aim goes there while the tube is still on A1.
TEST(Autopilot, KeepsToWhatTheWholeStretchUpToItsHorizonAllows) {
    AutopilotScene scene(0.0f);
    Testing::Tuning tuning(*scene.autopilot);
    ASSERT_TRUE(tuning.Set("_precision", 0.0f));
    ASSERT_TRUE(tuning.Set("_lookAheadTime", 10.0f));
    ASSERT_TRUE(tuning.Set("_openSideMargin", 2.5f));
    ASSERT_TRUE(scene.StepUntil([&] { return scene.starts == 1; }, 180));
    ASSERT_TRUE(scene.StepUntil([&] { return scene.along() > 5.0f; }, 600));
    ASSERT_EQ(scene.tube->trackResult().track, scene.pieces[0]);
    // Half-width 2 less the tube's radius 0.5 and the open side's margin: 1 m left of the centre.
    EXPECT_NEAR(scene.autopilot->aim(), -1.0f, 1e-4f);
}

// A buoy on the centre line of A1, announced as a pattern would lay it: the autopilot sees it
// coming, moves aside in time and rides past without a puncture; without a look at the obstacles
// the same ride goes straight through it.
TEST(Autopilot, SteersRoundTheObstaclesAhead) {
    for (bool watching : {true, false}) {
        AutopilotScene scene;
        Engine::SceneObject* collider = Engine::SceneObject::Create("Collider", scene.tube->transform());
        collider->AddComponent<Engine::SphereCollider>()->SetLocalRadius(0.8f);
        collider->AddComponent<Game::PlayerCharacterTubeCollision>();
        ASSERT_TRUE(scene.StepUntil([&] { return scene.starts == 1; }, 180));
        if (!watching) {
            Testing::Tuning(*scene.autopilot).Set("_obstacleLookAheadTime", 0.0f);
        }
        auto* buoy = LayBuoyOnA1(scene, 18.0f);

        float lateralAtBuoy = 0.0f;
        ASSERT_TRUE(scene.StepUntil([&] { return scene.along() >= 18.0f; }, 600));
        lateralAtBuoy = scene.lateral();
        scene.Step(30);
        if (watching) {
            EXPECT_GT(std::abs(lateralAtBuoy), 0.9f);
            EXPECT_EQ(scene.tube->holes(), 0);
            EXPECT_TRUE(buoy->sceneObject()->activeSelf());
        } else {
            EXPECT_LT(std::abs(lateralAtBuoy), 0.5f);
            EXPECT_EQ(scene.tube->holes(), 1);
        }
    }
}

} // namespace

namespace {

// How far to one side the autopilot aims while it passes a buoy on A1's centre line, and where it
// aims two seconds later.
struct Dodge {
    float furthestAim = 0.0f;
    float aimAfterwards = 0.0f;
};

Dodge DodgeTheBuoy(float overshoot, float along) {
    AutopilotScene scene;
    Testing::Tuning(*scene.autopilot).Set("_overshoot", overshoot);
    EXPECT_TRUE(scene.StepUntil([&] { return scene.starts == 1; }, 180));
    LayBuoyOnA1(scene, along);
    Dodge dodge;
    scene.StepUntil(
        [&] {
            dodge.furthestAim = std::max(dodge.furthestAim, std::abs(scene.autopilot->aim()));
            return scene.along() >= along;
        },
        600);
    scene.Step(120);
    dodge.aimAfterwards = scene.autopilot->aim();
    return dodge;
}

} // namespace

// A hand that overshoots: the side-step round the buoy aims further out than a steady hand's for
// some throws (buoys met at other moments draw other throws), and once past it the aim is back
// near the centre, not left pressing on a wall.
TEST(Autopilot, AMoveOvershootsItsAimAndIsPutRightOnceTheTubeIsThere) {
    float steadiest = 0.0f;
    float wildest = 0.0f;
    for (const float along : {16.0f, 18.0f, 20.0f, 22.0f}) {
        const Dodge steady = DodgeTheBuoy(0.0f, along);
        const Dodge hasty = DodgeTheBuoy(1.0f, along);
        steadiest = std::max(steadiest, steady.furthestAim);
        wildest = std::max(wildest, hasty.furthestAim);
        EXPECT_LT(std::abs(hasty.aimAfterwards), 0.5f) << "buoy at " << along << " m";
    }
    EXPECT_GT(wildest, steadiest + 0.4f);
}
