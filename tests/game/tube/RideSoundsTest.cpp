/*
 * Rides one tube from A1 off the end of A3 and onto the next chain, checking at each stage the
 * looping water source and the number of times each clip was played. The water is judged by live
 * volume and pitch against values saved early in the ride, the one-shot clips by counts from the
 * null backend's log.
 */
#include "game/tube/TubeFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/tube/RideSounds.h"
#include "support/SetField.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Testing::TubeScene;

TEST(RideSounds, TheWaterRushesWithTheSpeedFallsSilentInTheAirAndTheJumpAndCheckpointSound) {
    TubeScene scene;
    std::unique_ptr<Engine::AudioClip> water(Engine::AudioClip::Create("water", 4.0f));
    std::unique_ptr<Engine::AudioClip> jump(Engine::AudioClip::Create("jump", 0.3f));
    std::unique_ptr<Engine::AudioClip> checkpoint(Engine::AudioClip::Create("checkpoint", 0.6f));
    Engine::SceneObject* object = Engine::SceneObject::Create("Ride");
    // Kept inactive until the tube and clips are set, so the component never becomes active with
    // those fields unset.
    object->SetActive(false);
    auto* sounds = object->AddComponent<Game::RideSounds>();
    Testing::Tuning tuning(*sounds);
    ASSERT_TRUE(tuning.Set("_tube", scene.tube));
    ASSERT_TRUE(tuning.Set("_waterClip", water.get()));
    ASSERT_TRUE(tuning.Set("_jumpClip", jump.get()));
    ASSERT_TRUE(tuning.Set("_checkpointClip", checkpoint.get()));
    object->SetActive(true);
    const Engine::AudioSource& rush = *sounds->waterSource();

    scene.Start();
    // Half a second at the level 5 m/s² gives roughly 2.5 m/s, well below the target speed of at
    // least 6, which leaves room for the later rise.
    scene.Step(30);
    ASSERT_TRUE(rush.isPlaying());
    EXPECT_TRUE(rush.loop);
    const float slowSpeed = scene.tube->velocity().z;
    const float slowVolume = rush.volume;
    const float slowPitch = rush.pitch;
    EXPECT_GT(slowVolume, 0.0f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->trackResult().track == scene.pieces[2]; }, 60 * 10));
    EXPECT_GT(scene.tube->velocity().z, slowSpeed + 1.0f);
    EXPECT_GT(rush.volume, slowVolume);
    EXPECT_GT(rush.pitch, slowPitch);

    // Off the end of the section: the jump and the checkpoint at once, and the rush fades out.
    EXPECT_EQ(scene.Plays(jump.get()), 0);
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.tube->onTrack(); }, 60 * 10));
    EXPECT_EQ(scene.Plays(jump.get()), 1);
    EXPECT_EQ(scene.Plays(checkpoint.get()), 1);
    // 8 frames are about 0.13 s, less than the 0.3 s before the flight checks for a landing, so
    // the tube must still be airborne.
    scene.Step(8);
    ASSERT_FALSE(scene.tube->onTrack());
    EXPECT_EQ(rush.volume, 0.0f);
    // The loop is muted, not stopped.
    EXPECT_TRUE(rush.isPlaying());

    // Back on the water: the splash, and the rush again.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 60 * 5));
    EXPECT_EQ(scene.Plays(scene.landClip.get()), 2); // the first fall onto A1, and this landing
    scene.Step(12);
    EXPECT_GT(rush.volume, slowVolume);
    // Landing must not count as another jump.
    EXPECT_EQ(scene.Plays(jump.get()), 1);
}

} // namespace
