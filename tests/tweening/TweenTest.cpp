/*
 * Tests the life of a tween: starting, delay, completion, restart, stop and destruction, as seen
 * through application frames. Active tweens of all value types share one count, and a scene
 * component, the driver, exists once per application while they run. In each frame tweens are
 * updated in the order they were started, and completion handlers run afterwards. The hard cases
 * are handlers and updates that change other tweens during that pass, scene reloads, and the end
 * of an application. RecordingTween counts its updates and notes the normalized times it sees.
 */
#include "TweenTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Testing::LinearValues;
using Testing::RecordingTween;

Engine::Application::Settings FrameTime(double seconds) {
    Engine::Application::Settings settings;
    settings.frameTime = seconds;
    settings.systems = {};
    return settings;
}

// Counts the driver components in the scene; more than one would advance tweens more than once per
// frame.
int DriverCount() {
    std::vector<Kinetra::SceneListener*> drivers;
    Engine::FindAllInScene(drivers, true);
    return static_cast<int>(drivers.size());
}

TEST(Tween, CompletesOnceOnTheFrameThatReachesDurationPlusDelayAndHoldsTheStartDuringTheDelay) {
    // 0.04 s frames divide neither the 0.1 s duration nor the 0.15 s it takes with the delay.
    Engine::Application app(FrameTime(0.04));
    RecordingTween tween;
    int completions = 0;
    bool activeInHandler = true;
    tween.Start(LinearValues(0.1f, 0.05f), [&] {
        ++completions;
        // The tween is already inactive when its handler runs, which is what lets a handler start
        // it again.
        activeInHandler = tween.active();
    });
    EXPECT_TRUE(tween.active());

    app.Run(3); // 0.12 s
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.active());
    app.Step(); // 0.16 s
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(activeInHandler);
    EXPECT_FALSE(tween.active());
    app.Run(5);
    EXPECT_EQ(completions, 1);
    // Nothing more is updated after completion, although five further frames have run.
    EXPECT_EQ(tween.updates, 4);

    ASSERT_EQ(tween.normalizedTimes.size(), 4u);
    EXPECT_FLOAT_EQ(tween.normalizedTimes[0], 0.0f); // 0.04: in the delay
    // At 0.08 s, 0.03 s of the 0.1 s have passed since the delay ended, hence 0.3. The fourth
    // frame would come to 1.1 and is held at 1.
    EXPECT_NEAR(tween.normalizedTimes[1], 0.3f, 1e-5f);
    EXPECT_NEAR(tween.normalizedTimes[2], 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(tween.normalizedTimes[3], 1.0f);
}

TEST(Tween, RestartingKeepsOneEntryAndStoppingNeverCallsTheHandler) {
    Engine::Application app(FrameTime(0.1));
    RecordingTween tween;
    int completions = 0;
    // 0.35 s ends on the fourth 0.1 s frame, clear of any frame boundary where rounding could
    // decide.
    tween.Start(LinearValues(0.35f), [&] { ++completions; });
    app.Run(2);
    // Adding 10 instead of 1 shows in the total which of the two handlers ran.
    tween.Start(LinearValues(0.35f), [&] { completions += 10; });
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 1);
    EXPECT_FLOAT_EQ(tween.currentTime(), 0.0f);
    // Had the restart kept the 0.2 s already elapsed, the tween would finish within these three
    // frames.
    app.Run(3);
    EXPECT_EQ(completions, 0);
    app.Step();
    EXPECT_EQ(completions, 10) << "the restart replaced the handler";

    tween.Start(LinearValues(0.35f), [&] { ++completions; });
    app.Step();
    tween.Stop();
    // A second Stop has no effect.
    tween.Stop();
    app.Run(10);
    EXPECT_EQ(completions, 10);
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 0);
}

TEST(Tween, AddedHandlersRunWithTheStartHandlerAndRemovedOnesDoNot) {
    Engine::Application app(FrameTime(0.1));
    RecordingTween tween;
    std::string calls;
    tween.Start(LinearValues(0.1f), [&] { calls += "s"; });
    tween.AddCompletionHandler([&] { calls += "a"; });
    const auto removed = tween.AddCompletionHandler([&] { calls += "x"; });
    EXPECT_TRUE(tween.RemoveCompletionHandler(removed));
    // The same handle cannot be removed twice; the second attempt reports false.
    EXPECT_FALSE(tween.RemoveCompletionHandler(removed));
    app.Step();
    EXPECT_EQ(calls, "sa");
}

TEST(Tween, HandlersThatStartTweensStartThemForTheNextFrame) {
    Engine::Application app(FrameTime(0.1));
    RecordingTween first;
    RecordingTween second;
    first.Start(LinearValues(0.1f), [&] { second.Start(LinearValues(1.0f)); });
    app.Step();
    EXPECT_TRUE(second.active());
    // A tween started by a handler gets no update in the frame that started it, so its first
    // update sees a full frame's time and not a leftover.
    EXPECT_EQ(second.updates, 0);
    app.Step();
    EXPECT_EQ(second.updates, 1);
    EXPECT_NEAR(second.currentTime(), 0.1f, 1e-6f);
}

TEST(Tween, TwoTweensEndingTogetherWhoseHandlersRestartEachOtherEachRunTheirHandlerOnce) {
    Engine::Application app(FrameTime(0.1));
    RecordingTween a;
    RecordingTween b;
    int aDone = 0;
    int bDone = 0;
    // Both end in the second frame. If each handler ran as soon as its tween finished, a's would
    // restart b and replace b's handler before it had run, leaving bDone at 0. The finished tweens
    // must therefore be gathered, with their handlers, before the first one is called.
    a.Start(LinearValues(0.2f), [&] {
        ++aDone;
        b.Start(LinearValues(0.2f));
    });
    b.Start(LinearValues(0.2f), [&] {
        ++bDone;
        a.Start(LinearValues(0.2f));
    });
    app.Run(2);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_TRUE(a.active());
    EXPECT_TRUE(b.active());
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 2);
    app.Run(2);
    // Their second runs were started without handlers.
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
}

TEST(Tween, TweensStoppedOrDestroyedByAnotherDuringThePassAreSkipped) {
    Engine::Application app(FrameTime(0.1));
    auto doomed = std::make_unique<RecordingTween>();
    RecordingTween stopped;
    int stoppedDone = 0;

    // Finishes in the same pass as `stopped` and, updated first, takes the others down.
    class Killer final : public Kinetra::Tween<Kinetra::Vector2TweenValues> {
    public:
        // Points at the test's unique_ptr, so the reset below destroys a tween that is still
        // listed as active.
        std::unique_ptr<RecordingTween>* doomed = nullptr;
        RecordingTween* stopped = nullptr;

    protected:
        bool Update() override {
            if (GetFinished()) {
                doomed->reset();
                stopped->Stop();
            }
            return GetFinished();
        }
    } killer;
    killer.doomed = &doomed;
    killer.stopped = &stopped;
    stopped.Start(LinearValues(0.2f), [&] { ++stoppedDone; });
    killer.Start(LinearValues(0.2f));
    doomed->Start(LinearValues(1.0f));
    // Stopping and starting again moves `stopped` to the end of the update order, which becomes
    // killer, doomed, stopped. Left first, it would have been updated before the killer could stop
    // it.
    stopped.Stop();
    stopped.Start(LinearValues(0.2f), [&] { ++stoppedDone; }); // now after the killer
    app.Run(3);
    EXPECT_EQ(doomed, nullptr);
    // `stopped` was due in the same frame as the killer, so its handler stays silent only because
    // the stop took effect during the pass.
    EXPECT_EQ(stoppedDone, 0);
    EXPECT_FALSE(stopped.active());
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 0);
}

// A component that owns a tween which moves its own transform.
class Mover final : public Engine::Script {
public:
    class MoveTween final : public Kinetra::Tween<Kinetra::Vector2TweenValues> {
    public:
        Engine::Transform* target = nullptr;

    protected:
        bool Update() override {
            target->SetLocalPosition({GetNormalizedTime(), 0.0f, 0.0f});
            return GetFinished();
        }
    };

    // Held by value, so the tween is destroyed with its component and cannot outlive the transform
    // it moves.
    MoveTween tween;

protected:
    void OnCreate() override {
        // The target has to be set before any update, since Update uses it unchecked.
        tween.target = transform();
        tween.Start(LinearValues(10.0f));
    }
};

TEST(Tween, ASceneReloadMidTweenDropsTheSceneTweensAndKeepsOneDriverAndTheOtherTweens) {
    Engine::Application app(FrameTime(0.1));
    Engine::SceneManager::RegisterSceneSource("TweenScene", [](Engine::Scene& scene, std::string&) {
        Engine::SceneObject::Create("Mover", scene)->AddComponent<Mover>();
        return true;
    });
    ASSERT_TRUE(app.Start("TweenScene"));
    RecordingTween survivor;
    survivor.recordTimes = false;
    survivor.Start(LinearValues(10.0f));
    app.Run(5);
    EXPECT_EQ(DriverCount(), 1);
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 2);

    // The new scene is in place after the next Step.
    Engine::SceneManager::LoadScene("TweenScene");
    app.Step();
    EXPECT_EQ(DriverCount(), 1);
    // The old mover's tween went with it; the new mover's tween and the survivor run.
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 2);
    app.Run(5);
    auto* mover = Engine::FindInScene<Mover>();
    ASSERT_NE(mover, nullptr);
    // Five updates of 0.1 s out of 10 s give 0.05, so the new mover got none in the reloading
    // step.
    EXPECT_NEAR(mover->transform()->localPosition().x, 0.05f, 1e-5f);
    EXPECT_NEAR(survivor.currentTime(), 1.1f, 1e-5f);
    // 5 + 1 + 5 frames: the survivor missed no update in the reload and got none twice.
    EXPECT_EQ(survivor.updates, 11);
    Engine::SceneManager::UnregisterSceneSource("TweenScene");
}

TEST(Tween, EachApplicationGetsItsOwnDriverAndStopsTheTweensWhenItEnds) {
    // Declared outside the block so that it outlives the first application, whose end has to stop
    // it.
    RecordingTween tween;
    tween.recordTimes = false;
    {
        Engine::Application first(FrameTime(0.1));
        tween.Start(LinearValues(10.0f));
        first.Run(3);
        EXPECT_EQ(DriverCount(), 1);
    }
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), 0);
    Engine::Application second(FrameTime(0.1));
    // A new application has no driver until a tween needs one.
    EXPECT_EQ(DriverCount(), 0);
    tween.Start(LinearValues(10.0f));
    second.Run(2);
    EXPECT_EQ(DriverCount(), 1);
    // The update count runs on across both applications, 3 + 2, while the time starts again from
    // 0.
    EXPECT_EQ(tween.updates, 5);
    EXPECT_NEAR(tween.currentTime(), 0.2f, 1e-6f);
}

TEST(Tween, SteadyFramesOfRunningAndRestartingTweensAllocateNothing) {
    Engine::Application app(FrameTime(1.0 / 60.0));
    std::vector<std::unique_ptr<RecordingTween>> tweens;
    for (int i = 0; i < 50; ++i) {
        tweens.push_back(std::make_unique<RecordingTween>());
        tweens.back()->recordTimes = false;
    }
    // Each tween restarts itself from its handler, with a different length, so that runs end
    // in the same frames and in different ones.
    int completions = 0;
    // Sized up front, as the handlers refer to entries by index while the tweens run.
    std::vector<std::function<void()>> restart(tweens.size());
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        RecordingTween* tween = tweens[i].get();
        // Seven lengths from 0.05 to 0.11 s, or roughly 3 to 7 frames.
        const float duration = 0.05f + 0.01f * static_cast<float>(i % 7);
        restart[i] = [&, tween, duration, i] {
            ++completions;
            // The handler captures just a reference and an index. Copying the larger restart
            // function into it could make std::function allocate on every run.
            tween->Start(LinearValues(duration), [&restart, i] { restart[i](); });
        };
        restart[i]();
    }
    // Lets internal lists grow to their working size before allocations are counted.
    app.Run(120);
    Testing::AllocationCounter counter;
    const int before = completions;
    app.Run(600);
    EXPECT_EQ(counter.count(), 0u);
    // Even if every tween took the longest run of 7 frames, 50 tweens would complete about 4250
    // times in 600 frames.
    EXPECT_GT(completions - before, 3000);
}

} // namespace
