/*
 * Tests the application's frame loop: the order of phases, hooks and systems, seeding, exceptions
 * thrown by components, game time, scene loads asked for during a frame, and pausing. Most tests
 * work through one shared call log, into which components, hooks and systems write their names as
 * they run. TakeCalls returns the log and empties it, so a test calls it once before the frame it
 * measures, to drop what starting up wrote, and again afterwards to compare. Scenes are built in
 * code by a CodeScene, whose name is then passed to Start.
 */
#include "Recorder.h"

#include "support/LogCapture.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/MainThread.h"
#include "engine/ui/EventSystem.h"
#include "engine/water/WaterSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Testing::CodeScene;
using Testing::Recorder;
using Testing::TakeCalls;
using Calls = std::vector<std::string>;

// Writes "routine" each time its coroutine is resumed, which shows where in the frame waiting
// routines continue. The wait stands first in the loop, so there is at most one entry for each
// frame waited.
class Marker : public Engine::Script {
    Engine::Routine Tick() {
        for (;;) {
            co_await Engine::NextFrame();
            Testing::CallLog().push_back("routine");
        }
    }

protected:
    void Start() override { StartRoutine(Tick()); }
};

TEST(Application, AFrameRunsItsPhasesInOrder) {
    CodeScene scene("Phases", [](Engine::Scene& built) {
        built.CreateSceneObject("R")->AddComponent<Recorder>();
        built.CreateSceneObject("M")->AddComponent<Marker>();
    });
    Engine::Application app;
    const char* names[] = {"input", "physics", "update", "late", "routines", "water", "draw", "audio"};
    // Hooks are added from the last phase to the first, so the expected order can't come from the
    // order of registration. The names are indexed by phase value and must stay in the order of
    // FramePhase.
    for (int phase = Engine::framePhaseCount - 1; phase >= 0; --phase) {
        app.AddPhaseHook(static_cast<Engine::FramePhase>(phase),
                         [name = names[phase]] { Testing::CallLog().push_back(name); });
    }
    // Added after the other input hook but with order -1, so it has to run before it.
    app.AddPhaseHook(
        Engine::FramePhase::Input, [] { Testing::CallLog().push_back("first input"); }, -1);
    ASSERT_TRUE(app.Start("Phases"));
    // The first frame also holds the Start calls; it is run and its log dropped, so that the next
    // one shows an ordinary frame.
    app.Step();
    TakeCalls();
    app.Step();
    // A phase's hooks run before the component calls of that phase: "update" comes before
    // "R.Update", "late" before "R.AfterUpdate" and "routines" before "routine".
    EXPECT_EQ(TakeCalls(), (Calls{"first input", "input", "physics", "update", "R.Update", "late",
                                  "R.AfterUpdate", "routines", "routine", "water", "draw", "audio"}));
}

// A system that writes its name into the call log.
class NamedSystem final : public Engine::EngineSystem {
public:
    explicit NamedSystem(std::string name) : _name(std::move(name)) {}
    // The phase is ignored, since the place of the name in the log already tells when the system
    // was stepped.
    void Step(Engine::FramePhase) override { Testing::CallLog().push_back(_name); }

private:
    std::string _name;
};

TEST(Application, RunsTheSystemsItsSettingsChooseInTheirOrder) {
    using Engine::FramePhase;
    // The list is not in frame order: MainThread stands last, yet its phase, Routines, comes
    // before Water and Audio in a frame. The phase decides when a system runs; the place in the
    // list matters only within a phase.
    const auto standard = Engine::Application::StandardSystems();
    ASSERT_EQ(standard.size(), 5u);
    EXPECT_EQ(standard[0].phase, FramePhase::Input);
    EXPECT_EQ(standard[0].system, &Engine::EventSystem::current());
    EXPECT_EQ(standard[1].phase, FramePhase::Physics);
    EXPECT_EQ(standard[1].system, &Engine::PhysicsSystem::instance());
    EXPECT_EQ(standard[2].phase, FramePhase::Water);
    EXPECT_EQ(standard[2].system, &Engine::WaterSurface::instance());
    EXPECT_EQ(standard[3].phase, FramePhase::Audio);
    EXPECT_EQ(standard[3].system, &Engine::NullAudioBackend::instance());
    EXPECT_EQ(standard[4].phase, FramePhase::Routines);
    EXPECT_EQ(standard[4].system, &Engine::MainThread::instance());

    // Declared before the application, which is given their addresses, so that they are destroyed
    // after it.
    NamedSystem draw("draw"), lateDraw("late draw"), earlyDraw("early draw"), input("input");
    // The input system is listed last and still runs first, because its phase is earlier. Within
    // Draw, order -1 goes first and the two systems of equal order keep their order in the list.
    Engine::Application app({.systems = {{FramePhase::Draw, &draw},
                                         {FramePhase::Draw, &lateDraw},
                                         {FramePhase::Draw, &earlyDraw, -1},
                                         {FramePhase::Input, &input}}});
    app.AddPhaseHook(FramePhase::Draw, [] { Testing::CallLog().push_back("hook"); });
    TakeCalls();
    app.Step();
    // The hook comes after every system of its phase, even the one listed last.
    EXPECT_EQ(TakeCalls(), (Calls{"input", "early draw", "draw", "late draw", "hook"}));
}

TEST(Application, SeedsTheGeneratorWhenMadeAndAgainAtStart) {
    CodeScene scene("Seeded", [](Engine::Scene&) {});
    Engine::Random::Seed(11);
    const float first = Engine::Random::value();
    // Moves the generator to another seed, so the match below can only come from the application
    // seeding it with 11.
    Engine::Random::Seed(3);
    {
        Engine::Application app({.seed = 11});
        EXPECT_EQ(Engine::Random::value(), first);
        ASSERT_TRUE(app.Start("Seeded"));
        // The check above has already drawn a number, so the first value comes up again only if
        // Start seeds anew.
        EXPECT_EQ(Engine::Random::value(), first);
    }
}

TEST(Application, AComponentCallThatThrowsIsLoggedWithItsPathAndTheFrameGoesOn) {
    Engine::Application app;
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    Recorder* thrower = Engine::SceneObject::Create("Thrower", parent->transform())->AddComponent<Recorder>();
    thrower->onStart = [](Recorder&) { throw std::runtime_error("no start"); };
    thrower->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    // Created after the thrower, so its calls show that an exception doesn't end the round of
    // calls for the components behind it.
    Engine::SceneObject::Create("After")->AddComponent<Recorder>();
    TakeCalls();
    Testing::LogCapture log;
    app.Step();
    // Failing in Start costs the component nothing further: its Update and AfterUpdate still run
    // in the same frame, and Start is not tried again in the next.
    EXPECT_EQ(TakeCalls(), (Calls{"Thrower.Start", "After.Start", "Thrower.Update", "After.Update",
                                  "Thrower.AfterUpdate", "After.AfterUpdate"}));
    app.Step();
    EXPECT_EQ(TakeCalls(),
              (Calls{"Thrower.Update", "After.Update", "Thrower.AfterUpdate", "After.AfterUpdate"}));
    const std::string thrown = "Parent/Thrower (" + thrower->type().name + ").";
    // The log names the object by its path from the root, then the type and the call. A call that
    // fails in every frame is logged every time, hence two Update lines for two frames.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{thrown + "Start threw: no start", thrown + "Update threw: boom",
                                                     thrown + "Update threw: boom"}));
}

TEST(Application, TimeAdvancesByTheFixedFrameTime) {
    Engine::Application app({.frameTime = 0.02, .seed = 1});
    EXPECT_EQ(Engine::Time::frameCount(), 0);
    EXPECT_EQ(Engine::Time::time(), 0.0f);
    // 50 frames of 0.02 s make 1 s of game time.
    app.Run(50);
    EXPECT_EQ(Engine::Time::frameCount(), 50);
    EXPECT_FLOAT_EQ(Engine::Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.02f);
    // A time passed to Step replaces the fixed one for that frame: 1.0 + 0.5 = 1.5 s.
    app.Step(0.5);
    EXPECT_FLOAT_EQ(Engine::Time::time(), 1.5f);

    Engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
}

TEST(Application, ALoadAskedForDuringAFrameWaitsForItsEnd) {
    CodeScene first("First", [](Engine::Scene& built) {
        // "One" asks for the load in its Update, before "Two" has had its turn, so a load carried
        // out on the spot would cut the frame short.
        built.CreateSceneObject("One")->AddComponent<Recorder>()->onUpdate = [](Recorder&) {
            Engine::SceneManager::LoadSceneNow("Second");
        };
        built.CreateSceneObject("Two")->AddComponent<Recorder>();
    });
    CodeScene second("Second", [](Engine::Scene& built) { built.CreateSceneObject("Three"); });
    Engine::Application app;
    ASSERT_TRUE(app.Start("First"));
    TakeCalls();
    app.Step();
    // Both objects finish Update and AfterUpdate before the old scene is torn down, object by
    // object, with OnDisable ahead of OnDestroy. By the time Step returns, the new scene is
    // active.
    EXPECT_EQ(TakeCalls(),
              (Calls{"One.Start", "Two.Start", "One.Update", "Two.Update", "One.AfterUpdate", "Two.AfterUpdate",
                     "One.OnDisable", "One.OnDestroy", "Two.OnDisable", "Two.OnDestroy"}));
    EXPECT_EQ(Engine::SceneManager::activeSceneName(), "Second");
}

} // namespace

namespace {

// Waits a tenth of a second of game time, then writes "waited" into the call log.
class Waiter : public Engine::Script {
    Engine::Routine Wait() {
        co_await Engine::Delay(0.1f);
        Testing::CallLog().push_back("waited");
    }

protected:
    void Start() override { StartRoutine(Wait()); }
};

} // namespace

TEST(Application, APausedFrameRoutesInputAndDrawsWhileGameTimeStandsStill) {
    CodeScene scene("Paused", [](Engine::Scene& built) {
        built.CreateSceneObject("R")->AddComponent<Recorder>();
        built.CreateSceneObject("W")->AddComponent<Waiter>();
    });
    Engine::Application app;
    const char* names[] = {"input", "physics", "update", "late", "routines", "water", "draw", "audio"};
    for (int phase = 0; phase < Engine::framePhaseCount; ++phase) {
        app.AddPhaseHook(static_cast<Engine::FramePhase>(phase),
                         [name = names[phase]] { Testing::CallLog().push_back(name); });
    }
    std::vector<bool> changes;
    // The event is static and the handler refers to a local list, so the subscription has to be
    // removed before the test returns.
    const auto heard = Engine::Application::onPausedChanged.Subscribe([&](bool paused) { changes.push_back(paused); });
    ASSERT_TRUE(app.Start("Paused"));
    app.Run(3);
    TakeCalls();

    // Paused from inside a frame: that frame still finishes its steps.
    auto* recorder = Engine::FindInScene<Recorder>();
    recorder->onUpdate = [](Recorder&) { Engine::Application::Pause(); };
    app.Step();
    // Without this the recorder would pause the game again in the first frame after the resume.
    recorder->onUpdate = {};
    EXPECT_EQ(TakeCalls(), (Calls{"input", "physics", "update", "R.Update", "late", "R.AfterUpdate", "routines",
                                  "water", "draw", "audio"}));
    EXPECT_TRUE(Engine::Application::paused());
    // Pausing while already paused must not notify again: the list of changes checked at the end
    // holds a single true.
    Engine::Application::Pause();
    // Four frames have run, so the clock stands at 4/60 s.
    const double pausedAt = Engine::Time::timeAsDouble();
    const long long frame = Engine::Time::frameCount();

    app.Run(30);
    Calls paused;
    for (int i = 0; i < 30; ++i) {
        // A paused frame leaves out physics, both component calls, routines and water, so three of
        // the usual ten entries remain.
        paused.insert(paused.end(), {"input", "draw", "audio"});
    }
    EXPECT_EQ(TakeCalls(), paused);
    // Compared exactly: paused frames add nothing at all to game time, while the frame count goes
    // on.
    EXPECT_EQ(Engine::Time::timeAsDouble(), pausedAt);
    EXPECT_EQ(Engine::Time::deltaTime(), 0.0f);
    EXPECT_EQ(Engine::Time::frameCount(), frame + 30);

    // The first frame back is one frame long. The wait began in the first frame (at 1/60 s of
    // game time) and ends at 7/60 s: the third frame after the resume, however long the pause.
    Engine::Application::Resume();
    app.Step();
    EXPECT_DOUBLE_EQ(Engine::Time::timeAsDouble(), pausedAt + app.frameTime());
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), static_cast<float>(app.frameTime()));
    // Ten entries are the eight phase names and the recorder's two calls; an eleventh would mean
    // that the wait had ended too early.
    EXPECT_EQ(TakeCalls().size(), 10u);
    app.Step();
    EXPECT_EQ(TakeCalls().size(), 10u);
    app.Step();
    // Kept in a variable, because TakeCalls empties the log and both iterators must come from the
    // same list.
    const Calls third = TakeCalls();
    EXPECT_NE(std::find(third.begin(), third.end(), "waited"), third.end());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    Engine::Application::onPausedChanged.Unsubscribe(heard);
}
