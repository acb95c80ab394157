/*
 * Checks when destruction takes effect and what goes with it, mostly by comparing the calls that
 * Recorder components log with an expected sequence. Destroy only schedules: the teardown comes
 * later in the same Step, after the phase that asked for it, while DestroyImmediate acts on the
 * spot. TakeCalls returns the logged calls and empties the list, so a check sees just what
 * happened since the previous call to it.
 */
#include "Recorder.h"

#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Testing::Recorder;
using Testing::TakeCalls;
using Calls = std::vector<std::string>;

TEST(Destroy, DuringAnUpdateIsCarriedOutAfterTheUpdatesWithTheWholeSubtree) {
    Engine::Application app;
    Engine::SceneObject* killer = Engine::SceneObject::Create("Killer");
    Engine::SceneObject* victim = Engine::SceneObject::Create("Victim");
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", victim->transform());
    victim->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Engine::SceneObject* never = Engine::SceneObject::Create("Never", victim->transform());
    // Switched off before it gets its Recorder, so that component is never created, and its
    // OnDestroy must not appear in the expected calls either.
    never->SetActive(false);
    never->AddComponent<Recorder>();

    Engine::WeakRef<Engine::SceneObject> victimRef(victim);
    Engine::WeakRef<Recorder> childRef(child->GetComponent<Recorder>());
    int frame = 0;
    // Killer gets its Recorder last, so it updates after Victim and Child although its object was
    // made first. It waits for the second frame because the first one also contains the Start
    // calls.
    killer->AddComponent<Recorder>()->onUpdate = [victim, &frame](Recorder&) {
        if (++frame < 2) {
            return;
        }
        Engine::Object::Destroy(victim);
        Engine::Object::Destroy(victim); // twice is harmless
        EXPECT_TRUE(victim->destroyScheduled());
    };
    app.Step();
    TakeCalls();
    app.Step();
    // The victim still updates in this frame (destruction is deferred), then is torn down
    // before the after-updates.
    EXPECT_EQ(TakeCalls(),
              (Calls{"Victim.Update", "Child.Update", "Killer.Update", "Victim.OnDisable", "Child.OnDisable",
                     "Victim.OnDestroy", "Child.OnDestroy", "Killer.AfterUpdate"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    // Only Killer is left as a root.
    EXPECT_EQ(Engine::SceneManager::activeScene().rootCount(), 1);
}

TEST(Destroy, AComponentAloneLeavesItsObjectAndTheRestOfTheFrameAlone) {
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Object");
    Recorder* first = object->AddComponent<Recorder>();
    Recorder* second = object->AddComponent<Recorder>();
    // Asked every frame; the reference reads null once the component is gone.
    first->onUpdate = [second = Engine::WeakRef<Recorder>(second)](Recorder&) {
        // From the second frame on this passes null, and the frame is expected to run on as usual.
        Engine::Object::Destroy(second.get());
    };
    app.Step();
    EXPECT_EQ(object->componentCount(), 2); // transform + first
    EXPECT_EQ(object->GetComponent<Recorder>(), first);
    TakeCalls();
    app.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"Object.Update", "Object.AfterUpdate"}));

    // The transform cannot be destroyed on its own.
    Engine::Object::Destroy(object->transform());
    // A scheduled destruction would be carried out in this step, so the transform is checked only
    // after it.
    app.Step();
    EXPECT_NE(object->transform(), nullptr);
}

TEST(Destroy, ObjectsDestroyedDuringStartGoBeforeTheirFirstUpdate) {
    Engine::Application app;
    Engine::SceneObject* a = Engine::SceneObject::Create("A");
    Engine::SceneObject* b = Engine::SceneObject::Create("B");
    Recorder* recorderA = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // A destroys itself and B in Start; both go after the start phase.
    recorderA->onStart = [a, b](Recorder&) {
        Engine::Object::Destroy(b);
        Engine::Object::Destroy(a);
    };
    TakeCalls();
    app.Step();
    const Calls calls = TakeCalls();
    EXPECT_EQ(calls,
              (Calls{"A.Start", "B.Start", "B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(Engine::SceneManager::activeScene().rootCount(), 0);
}

TEST(Destroy, AStalePointerToAFreedObjectIsRefusedWithAnError) {
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Gone");
    Recorder* recorder = object->AddComponent<Recorder>();
    EXPECT_TRUE(Engine::Object::Exists(object));
    Engine::Object::DestroyImmediate(object);
    // The component goes with its object, so both pointers are stale from here on.
    EXPECT_FALSE(Engine::Object::Exists(object));
    EXPECT_FALSE(Engine::Object::Exists(recorder));
    // Capturing starts after the valid destruction, so the log holds just the two refusals. The
    // Step afterwards must add no further line.
    Testing::LogCapture log;
    Engine::Object::Destroy(recorder);
    Engine::Object::DestroyImmediate(object);
    app.Step();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Destroy was given an object that no longer exists (a stale pointer); ignored",
                  "DestroyImmediate was given an object that no longer exists (a stale pointer); ignored"}));
}

} // namespace
