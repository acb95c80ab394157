/*
 * Checks that a pooled particle effect goes back to its pool by itself once its system's duration
 * has passed. The fixture's prototype lasts 2 seconds without looping, which is 120 frames, and
 * the tests activate clones of it through static calls and count frames around that limit. They
 * also cover an early return and the allocations of repeated use.
 */
#include "recycling/RecycleableParticle.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

class RecycleableParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject* object = templates.CreateSceneObject("Explosion");
        Engine::ParticleSystem* system = object->AddComponent<Engine::ParticleSystem>();
        system->SetDuration(2.0f);
        system->SetLooping(false);
        system->SetEmissionRate(50.0f);
        prototype = object->AddComponent<Recycling::RecycleableParticle>();
        // Frames pass before a test activates anything, so waits must count from the activation,
        // not from the application's start.
        app.Run(5);
    }

    Engine::Application app; // 60 frames a second
    Engine::Scene templates{"Templates", Engine::Scene::Kind::Templates};
    Recycling::RecycleableParticle* prototype = nullptr;
};

TEST_F(RecycleableParticleTest, AnEffectIsBackInItsPoolOnceItsDurationHasPassed) {
    Recycling::RecycleableParticle* effect = Recycling::RecycleableParticle::Activate(prototype);
    ASSERT_NE(effect, nullptr);
    auto* system = effect->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    EXPECT_TRUE(system->isPlaying());

    // 119 frames are about 1.98 s, one frame short of the duration.
    app.Run(119);
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    EXPECT_GT(system->particleCount(), 0);
    // Still in use: the pool has to make another.
    Recycling::RecycleableParticle* other = Recycling::RecycleableParticle::Activate(prototype);
    EXPECT_NE(other, effect);

    app.Step(); // 2 s after the activation
    EXPECT_FALSE(effect->sceneObject()->activeSelf());
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(Recycling::RecycleableParticle::Activate(prototype), effect);
    // Played again from the start.
    EXPECT_TRUE(system->isPlaying());
    // Near zero, not the 2 s reached in the first use.
    EXPECT_LT(system->time(), 0.1f);
}

TEST_F(RecycleableParticleTest, AnEffectTakenBackEarlyIsNotReturnedTwice) {
    Recycling::RecycleableParticle* effect = Recycling::RecycleableParticle::Activate(prototype);
    app.Run(30);
    Recycling::RecycleableParticle::Deactivate(effect);
    // Handed out again half-way through its first wait: only the new wait counts.
    ASSERT_EQ(Recycling::RecycleableParticle::Activate(prototype), effect);
    // 130 frames after the first activation but 100 after the second: a leftover first wait would
    // have ended at 120.
    app.Run(100);
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    // Completes the second wait: 100 + 20 = 120 frames.
    app.Run(20);
    EXPECT_FALSE(effect->sceneObject()->activeSelf());
}

TEST_F(RecycleableParticleTest, ReplayingWarmEffectsAllocatesNothing) {
    // Activations at frames 0, 40 and 80 overlap, so several clones are needed. The last is due at
    // frame 200 and the cycle ends at 241, with all of them back.
    auto cycle = [&] {
        for (int i = 0; i < 3; ++i) {
            Recycling::RecycleableParticle::Activate(prototype);
            app.Run(40);
        }
        app.Run(121);
    };
    cycle();
    cycle();
    // Made after two warm-up cycles, so only the third is counted.
    Testing::AllocationCounter counter;
    cycle();
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
