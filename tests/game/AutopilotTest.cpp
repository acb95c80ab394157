#include "ControllerFixture.h"

#include "engine/ui/PointerInput.h"
#include "game/Autopilot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The controller scene with an autopilot driving the touch surface.
struct AutopilotScene : Testing::ControllerScene {
    explicit AutopilotScene(float reactionDelay = 0.2f) : ControllerScene(320.0f, 2.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Autopilot");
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

} // namespace
