#include "game/body/TubeBodyFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/presentation/WaterHighlightLightingNormalUpdater.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using Testing::TubeBodyScene;

// The water line found on a mesh lowered by this much: far down, the whole tube is under water;
// far up, the whole tube is clear of it.
void SetWaterLineOffset(TubeBodyScene& scene, float metres) {
    ASSERT_TRUE(Testing::SetField(*scene.wakes, "_heightOffset", metres));
}

TEST(TubeWakes, ARibbonGrowsBehindTheRidingTubeAndIsLetGoWhenTheBodyClearsTheWater) {
    TubeBodyScene scene;
    scene.Start();
    scene.Step(60);
    const Game::Wake* wake = scene.wakes->currentWake();
    ASSERT_NE(wake, nullptr) << "a tube on the water trails a wake";
    EXPECT_GT(wake->pointCount(), 4);
    EXPECT_EQ(scene.Plays(scene.splashClip.get()), 1) << "the first touch of the water splashes";
    // The water line's ends lie to either side of the tube, on the water.
    const Game::Wake::WakePoint& head = wake->point(0);
    EXPECT_LT(head.originLeftPosition.x, scene.lateral() - 0.2f);
    EXPECT_GT(head.originRightPosition.x, scene.lateral() + 0.2f);

    const int fading = scene.wakes->activeWakeCount();
    SetWaterLineOffset(scene, -5.0f); // the body clears the water
    scene.Step();
    EXPECT_EQ(scene.wakes->currentWake(), nullptr);
    EXPECT_EQ(scene.wakes->activeWakeCount(), fading + 1) << "the released wake fades";
    scene.Step(70);
    EXPECT_EQ(scene.wakes->activeWakeCount(), 0) << "once finished it goes back to the idle stack";
    EXPECT_EQ(scene.wakes->inactiveWakeCount(), 3);
    EXPECT_FALSE(wake->sceneObject()->activeSelf());

    SetWaterLineOffset(scene, 0.0f); // down again
    scene.Step();
    ASSERT_NE(scene.wakes->currentWake(), nullptr);
    EXPECT_EQ(scene.Plays(scene.splashClip.get()), 2);
}

// The foam comes off the tube where its mesh crosses the water line: on still water, with the
// line found at the height of the body's centre, every emission point lies at that height,
// between the two vertices of its edge.
TEST(TubeWakes, FoamComesOffTheTubeAtTheWaterLine) {
    TubeBodyScene scene;
    Engine::WaterSurface::SetWaves(Engine::WaveField());
    Engine::SceneObject* foamObject = Engine::SceneObject::Create("Foam");
    auto* foam = foamObject->AddComponent<Engine::ParticleSystem>();
    foam->SetPlayWhenEnabled(false);
    foam->SetMaxParticles(1000);
    ASSERT_TRUE(Testing::SetField(*scene.wakes, "_foamParticleSystem", foam));
    ASSERT_TRUE(Testing::SetField(*scene.wakes, "_emissionRate", 600.0f));
    scene.Start();
    scene.Step(30);
    const auto heightAboveTrack = [&](const Engine::Vector3& point) {
        const Game::TrackInfo& at = scene.tube->trackInfo();
        return Engine::Vec::Dot(point - at.position, at.rotation * Engine::Vector3(0.0f, 1.0f, 0.0f));
    };
    for (int frame = 0; frame < 30; ++frame) {
        // The body bobs a little: the line follows its centre.
        const float waterLine = heightAboveTrack(scene.body->position());
        SetWaterLineOffset(scene, waterLine);
        scene.Step();
        ASSERT_GT(scene.wakes->emissionPointCount(), 0) << "frame " << frame;
        // The frame's last particle left from where the foam's transform was put.
        EXPECT_NEAR(heightAboveTrack(foam->transform()->position()), waterLine, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(foam->particles().size(), 100u);
}

TEST(TubeWakes, SplashDownsInQuickSuccessionReuseTheOldestWakeAndSplashOnce) {
    TubeBodyScene::BodyOptions options;
    options.maxWakes = 2;
    TubeBodyScene scene(options);
    scene.Start();
    scene.Step(60);
    const int splashesBefore = scene.Plays(scene.splashClip.get());
    const Game::Wake* first = nullptr;
    const Game::Wake* second = nullptr;
    const Game::Wake* third = nullptr;
    const Game::Wake** taken[] = {&first, &second, &third};
    for (const Game::Wake** slot : taken) {
        SetWaterLineOffset(scene, -5.0f);
        scene.Step();
        SetWaterLineOffset(scene, 0.0f);
        scene.Step();
        *slot = scene.wakes->currentWake();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(third, first) << "with two wakes, the third splash-down cuts the oldest fading one short";
    EXPECT_EQ(third->pointCount(), 2) << "emptied before it is fed again";
    EXPECT_EQ(scene.Plays(scene.splashClip.get()) - splashesBefore, 1)
        << "splash-downs within the minimum delay splash once";
}

TEST(TubeWakes, AFlightKeepsTheCurrentWakeWithoutFeedingOrAgeingIt) {
    TubeBodyScene scene;
    scene.Start();
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.tube->onTrack(); }, 60 * 20)) << "never jumped";
    const Game::Wake* wake = scene.wakes->currentWake();
    ASSERT_NE(wake, nullptr);
    const int points = wake->pointCount();
    const float headTime = wake->point(0).creationTime;
    scene.Step(5);
    ASSERT_FALSE(scene.tube->onTrack());
    EXPECT_EQ(scene.wakes->currentWake(), wake);
    EXPECT_EQ(wake->pointCount(), points);
    EXPECT_EQ(wake->point(0).creationTime, headTime);
}

TEST(TubeWakes, SteadyFramesAllocateNothingAndTheHighlightIsMinusTheForwardAxis) {
    TubeBodyScene scene;
    Engine::SceneObject* sun = Engine::SceneObject::Create("Sun");
    sun->transform()->SetRotation(Engine::Quat::Euler(40.0f, 20.0f, 0.0f));
    sun->AddComponent<Game::WaterHighlightLightingNormalUpdater>();
    scene.Start();
    scene.Step(60);
    // Into and out of the water, so wakes are taken, released and returned; the first round warms
    // every wake up (each is created the first time it is used), the second is counted.
    std::size_t allocations = 0;
    for (int frame = 0; frame < 240; ++frame) {
        SetWaterLineOffset(scene, frame % 40 < 20 ? 0.0f : -5.0f);
        Testing::AllocationCounter counter;
        scene.Step();
        allocations += frame >= 120 ? counter.count() : 0;
    }
    EXPECT_EQ(allocations, 0u);
    const Engine::Vector4 highlight = Engine::Shader::GetGlobalVector(Engine::Shader::PropertyId("_HighlightLightingNormal"));
    const Engine::Vector3 forward = sun->transform()->forward();
    EXPECT_FLOAT_EQ(highlight.x, -forward.x);
    EXPECT_FLOAT_EQ(highlight.y, -forward.y);
    EXPECT_FLOAT_EQ(highlight.z, -forward.z);
    EXPECT_EQ(highlight.w, 0.0f);
}

} // namespace
