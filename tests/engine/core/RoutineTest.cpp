/*
 * Steps coroutines on a component frame by frame and checks in which frame each part of them runs.
 * Waiter appends the current frame number to its list around its waits, so the tests read the
 * timing off that list. A routine runs up to its first wait inside StartRoutine, and its later
 * parts run while the application steps. The remaining tests end routines by handle, by component
 * and by object, then check that the list stops growing.
 */
#include "Recorder.h"

#include "engine/core/Internal/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

// Records the frame of every step of its routines.
class Waiter : public Engine::Script {
public:
    std::vector<long long> frames;

    Engine::Routine WaitThenMark(float seconds) {
        frames.push_back(Engine::Time::frameCount());
        co_await Engine::Delay(seconds);
        frames.push_back(Engine::Time::frameCount());
    }

    // Marks after each wait and not before it, so starting this routine adds nothing to the list
    // until the next frame.
    Engine::Routine EveryFrame(int steps) {
        for (int i = 0; i < steps; ++i) {
            co_await Engine::NextFrame();
            frames.push_back(Engine::Time::frameCount());
        }
    }

    Engine::Routine EndsAtOnce() {
        // A negative marker cannot be mistaken for a frame number.
        frames.push_back(-5);
        co_return;
    }

    // Takes a pointer because the handle exists only once StartRoutine has returned. The first
    // wait puts off reading it until the caller has stored it, and the handle must outlive the
    // routine. Stopping does not cut the running step short: the code goes on to its next wait and
    // is never resumed from there.
    Engine::Routine StopsItself(Engine::RoutineHandle* self) {
        co_await Engine::NextFrame();
        frames.push_back(Engine::Time::frameCount());
        StopRoutine(*self);
        co_await Engine::NextFrame();
        frames.push_back(-1); // never reached
    }
};

TEST(Routine, WaitsForGameTimeAtTheFixedStepAndResumesInTheRightFrame) {
    Engine::Application app;
    auto* waiter = Engine::SceneObject::Create("W")->AddComponent<Waiter>();
    app.Run(3);
    waiter->StartRoutine(waiter->WaitThenMark(0.5f));
    // 0.5 s at 1/60 s per frame is 30 frames: resumed in the routines phase of frame 3 + 30.
    app.Run(29);
    EXPECT_EQ(waiter->frames, (std::vector<long long>{3}));
    app.Step();
    EXPECT_EQ(waiter->frames, (std::vector<long long>{3, 33}));

    // A wait of zero, and a next-frame wait, last until the next frame.
    waiter->frames.clear();
    waiter->StartRoutine(waiter->WaitThenMark(0.0f));
    waiter->StartRoutine(waiter->EveryFrame(2));
    app.Step();
    // The 33 was marked inside StartRoutine. Frame 34 resumes both routines, and frame 35 only the
    // second step of EveryFrame.
    EXPECT_EQ(waiter->frames, (std::vector<long long>{33, 34, 34}));
    app.Step();
    EXPECT_EQ(waiter->frames, (std::vector<long long>{33, 34, 34, 35}));
}

TEST(Routine, AWaitingRoutineHoldsBackNoneOfTheRoutinesAfterIt) {
    Engine::Application app;
    auto* waiter = Engine::SceneObject::Create("W")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->WaitThenMark(1.0f));
    waiter->StartRoutine(waiter->EveryFrame(3));
    app.Run(3);
    // The 0 comes from the start of the one-second wait, which would last 60 frames; 1, 2 and 3
    // come from the routine started after it.
    EXPECT_EQ(waiter->frames, (std::vector<long long>{0, 1, 2, 3}));
}

TEST(Routine, ARoutineThatEndsWithoutWaitingIsOverWhenItsStartReturns) {
    Engine::Application app;
    auto* waiter = Engine::SceneObject::Create("W")->AddComponent<Waiter>();
    const Engine::RoutineHandle routine = waiter->StartRoutine(waiter->EndsAtOnce());
    EXPECT_FALSE(waiter->IsRoutineRunning(routine));
    EXPECT_EQ(Engine::Internal::RoutineScheduler::count(), 0);
    app.Run(3); // resuming a finished routine would run past its end
    EXPECT_EQ(waiter->frames, (std::vector<long long>{-5}));
}

TEST(Routine, StoppedRoutinesDoNotResume) {
    Engine::Application app;
    auto* waiter = Engine::SceneObject::Create("W")->AddComponent<Waiter>();
    Engine::RoutineHandle one = waiter->StartRoutine(waiter->EveryFrame(10));
    Engine::RoutineHandle two = waiter->StartRoutine(waiter->EveryFrame(10));
    EXPECT_TRUE(waiter->IsRoutineRunning(one));
    app.Step();
    // One entry from each routine. After the first is stopped, the next frame adds a single entry,
    // which makes three.
    EXPECT_EQ(waiter->frames.size(), 2u);
    waiter->StopRoutine(one);
    waiter->StopRoutine(one); // harmless
    EXPECT_FALSE(waiter->IsRoutineRunning(one));
    EXPECT_TRUE(waiter->IsRoutineRunning(two));
    app.Step();
    EXPECT_EQ(waiter->frames.size(), 3u);
    waiter->StopAllRoutines();
    app.Run(3);
    EXPECT_EQ(waiter->frames.size(), 3u);

    waiter->frames.clear();
    Engine::RoutineHandle self;
    self = waiter->StartRoutine(waiter->StopsItself(&self));
    app.Run(3);
    // Five frames have run by now (1 + 1 + 3), so the routine first resumes in frame 6, and
    // stopping itself there keeps -1 out of the list.
    EXPECT_EQ(waiter->frames, (std::vector<long long>{6}));
    EXPECT_FALSE(waiter->IsRoutineRunning(self));
}

TEST(Routine, RoutinesEndWithTheirComponentOrTheActivityOfTheirObject) {
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("W");
    auto* waiter = object->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->EveryFrame(10));
    app.Step();
    // Disabling the component does not stop its routines.
    waiter->SetEnabled(false);
    app.Step();
    EXPECT_EQ(waiter->frames.size(), 2u);
    waiter->SetEnabled(true);
    // Deactivating the object does, and nothing starts on an inactive object.
    object->SetActive(false);
    app.Step();
    EXPECT_EQ(waiter->frames.size(), 2u);
    EXPECT_FALSE(waiter->StartRoutine(waiter->EveryFrame(1)));
    object->SetActive(true);
    app.Step();
    // Reactivation does not revive the routine that deactivation ended, so the count stays at two.
    EXPECT_EQ(waiter->frames.size(), 2u);

    auto* other = Engine::SceneObject::Create("X")->AddComponent<Waiter>();
    other->StartRoutine(other->EveryFrame(10));
    Engine::Object::Destroy(other->sceneObject());
    app.Run(3); // would touch freed memory if the routine outlived its component
    // The count covers the routines of both objects: those of the first ended with its
    // deactivation, that of the second with its destruction.
    EXPECT_EQ(Engine::Internal::RoutineScheduler::count(), 0);
}

} // namespace
