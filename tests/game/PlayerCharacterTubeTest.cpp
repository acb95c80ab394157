#include "TubeFixture.h"

#include "engine/math/Scalar.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::TubeScene;
namespace Tuning = Testing::TubeTuning;

constexpr float frame = 1.0f / 60.0f;

TEST(PlayerCharacterTube, ListenersRunByOrderThenByRegistration) {
    TubeScene scene;
    std::vector<std::string> calls;
    Game::PlayerCharacterTube& tube = *scene.tube;
    tube.AddUpdateListener([&] { calls.push_back("a0"); }, 0);
    tube.AddUpdateListener([&] { calls.push_back("b10"); }, 10);
    tube.AddUpdateListener([&] { calls.push_back("c0"); }, 0);
    tube.AddUpdateListener([&] { calls.push_back("d-1"); }, -1);
    tube.AddUpdateListener([&] { calls.push_back("e4"); }, 4);
    scene.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"d-1", "a0", "c0", "e4", "b10"}));

    std::vector<std::string> hits;
    tube.AddDamageListener(
        [&](const Engine::Vector3& position, const Engine::Vector3& direction, float vertical,
            float angular) {
            EXPECT_EQ(position, Engine::Vector3(1, 2, 3));
            EXPECT_EQ(direction, Engine::Vector3(0, 1, 0));
            EXPECT_EQ(vertical, 4.0f);
            EXPECT_EQ(angular, 5.0f);
            hits.push_back("second");
        },
        4);
    tube.AddDamageListener(
        [&](const Engine::Vector3&, const Engine::Vector3&, float, float) { hits.push_back("first"); }, 0);
    tube.Damage({1, 2, 3}, {0, 1, 0}, 4.0f, 5.0f);
    EXPECT_EQ(hits, (std::vector<std::string>{"first", "second"}));
}

TEST(PlayerCharacterTube, TheBounceSoundPlaysWhenTheContactCountRises) {
    TubeScene scene;
    scene.Step();
    Game::PlayerCharacterTube& tube = *scene.tube;
    // Contacts per frame, and whether that frame's step plays the bounce sound.
    const struct {
        int contacts;
        bool sound;
    } frames[] = {{1, true}, {1, false}, {3, true}, {1, false}, {0, false}, {1, true}, {2, true}};
    for (const auto& f : frames) {
        const int before = scene.Plays(scene.bounceClip.get());
        for (int i = 0; i < f.contacts; ++i) {
            tube.AddContact({{0, 1, 0}, {0, 0, 0}, 0.5f});
        }
        scene.Step();
        EXPECT_EQ(scene.Plays(scene.bounceClip.get()) - before, f.sound ? 1 : 0) << f.contacts;
        EXPECT_TRUE(tube.contacts().empty());
    }
}

TEST(PlayerCharacterTube, FallsOntoTheFirstPieceAndWaitsIdleUntilThePress) {
    TubeScene scene;
    const float startHeight = scene.position().y;
    scene.Step();
    // The first frame runs the fall, not the idle state.
    EXPECT_LT(scene.position().y, startHeight);
    EXPECT_FALSE(scene.tube->onTrack());

    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 60));
    EXPECT_EQ(scene.tube->trackResult().track, scene.pieces[0]);
    EXPECT_EQ(scene.tube->trackResult().type, Game::WaterTrackGetInfoResultType::None);
    EXPECT_NEAR(scene.position().y, Tuning::radius, 1e-4f);
    EXPECT_EQ(scene.Plays(scene.landClip.get()), 1);

    // Idle: nothing moves, nothing starts, and holes do not drain the pressure.
    const Engine::Vector3 rest = scene.position();
    scene.tube->Damage(rest, {0, 1, 0}, 0.0f, 0.0f);
    scene.Step(120);
    EXPECT_EQ(scene.position(), rest);
    EXPECT_EQ(scene.starts, 0);
    EXPECT_EQ(scene.tube->holes(), 1);
    EXPECT_EQ(scene.tube->normalizedPressure(), 1.0f);

    scene.tube->startInput = true;
    scene.Step();
    EXPECT_EQ(scene.starts, 1);
    EXPECT_EQ(scene.position(), rest); // the on-track state runs from the next frame
    scene.Step();
    EXPECT_GT(scene.position().z, rest.z);
    EXPECT_LT(scene.tube->normalizedPressure(), 1.0f);
    scene.Step(10);
    EXPECT_EQ(scene.starts, 1);
}

TEST(PlayerCharacterTube, HolesDrainThePressureAtTheRateOfTheDeflationRanges) {
    // Seconds from full to empty by hole count: 1 hole takes the long end, 5 or more the short
    // end, in between by the hole range.
    const struct {
        int holes;
        float seconds;
    } cases[] = {{1, 20.0f}, {2, 16.0f}, {3, 12.0f}, {5, 4.0f}, {9, 4.0f}};
    for (const auto& c : cases) {
        TubeScene scene;
        scene.Start();
        for (int i = 0; i < c.holes; ++i) {
            scene.tube->Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
        }
        const float before = scene.tube->normalizedPressure();
        scene.Step(30);
        EXPECT_NEAR(before - scene.tube->normalizedPressure(), 30.0f * frame / c.seconds, 1e-5f) << c.holes;
    }
}

TEST(PlayerCharacterTube, DamageAndHealSoundAndFlash) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    const Engine::Color white(1, 1, 1, 1), green(0, 1, 0, 1), rest(0, 1, 0, 0);

    // An intact tube only plays the heal sound.
    tube.Heal(1, 0.5f);
    EXPECT_EQ(scene.Plays(scene.healClip.get()), 1);
    EXPECT_EQ(scene.healed, 0);
    EXPECT_EQ(scene.healParticle->particleCount(), 0);
    EXPECT_EQ(scene.FlashColor(), Engine::Color(0, 0, 0, 0));

    tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    EXPECT_EQ(scene.Plays(scene.damageClip.get()), 1);
    EXPECT_EQ(scene.FlashColor(), white);
    // The flash lasts 0.3 s of game time, then the resting colour comes back.
    scene.Step(17);
    EXPECT_EQ(scene.FlashColor(), white);
    scene.Step(2);
    EXPECT_EQ(scene.FlashColor(), rest);

    // A heal 0.1 s after a damage replaces the flash; the reset comes 0.3 s after the heal.
    tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    scene.Step(6);
    tube.Heal(2, 0.25f);
    EXPECT_EQ(scene.FlashColor(), green);
    EXPECT_EQ(tube.holes(), 0);
    EXPECT_EQ(tube.normalizedPressure(), 1.0f);
    EXPECT_EQ(scene.healed, 1);
    EXPECT_EQ(scene.healParticle->particleCount(), 50);
    scene.Step(17);
    EXPECT_EQ(scene.FlashColor(), green);
    scene.Step(2);
    EXPECT_EQ(scene.FlashColor(), rest);

    // Healing nothing on a tube with holes still flashes, emits and raises onHealed.
    for (int i = 0; i < 3; ++i) {
        tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    }
    const float pressure = tube.normalizedPressure();
    tube.Heal(0, 0.0f);
    EXPECT_EQ(tube.holes(), 3);
    EXPECT_EQ(tube.normalizedPressure(), pressure);
    EXPECT_EQ(scene.healed, 2);
    EXPECT_EQ(scene.FlashColor(), green);
    EXPECT_EQ(scene.Plays(scene.healClip.get()), 3);
    EXPECT_EQ(scene.Plays(scene.damageClip.get()), 5);
}

} // namespace
