/*
 * Checks the order in which the engine calls components: OnCreate and OnEnable when their object
 * becomes active, then in each Step the pending Starts, the updates and the after-updates.
 * Recorder components log each call under their object's name in a shared list, which TakeCalls
 * returns and empties. The list outlives a single test, so the tests drain it before the part they
 * compare. Cloning, activation and components added in mid-frame are all measured against this
 * same sequence.
 */
#include "Recorder.h"

#include "engine/content/Clone.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using Testing::CodeScene;
using Testing::Recorder;
using Testing::TakeCalls;
using Calls = std::vector<std::string>;

TEST(Lifecycle, SceneLoadCreatesEverythingBeforeEnablingAndStartsBeforeTheFirstUpdate) {
    CodeScene source("Load", [](Engine::Scene& scene) {
        Engine::SceneObject* a = scene.CreateSceneObject("A");
        a->AddComponent<Recorder>();
        Engine::SceneObject* child = Engine::SceneObject::Create("A1", a->transform());
        child->AddComponent<Recorder>();
        Engine::SceneObject* hidden = Engine::SceneObject::Create("Hidden", a->transform());
        hidden->AddComponent<Recorder>();
        // Hidden is still active when it gets its Recorder, yet no call for it is expected: the
        // calls go out only once the whole scene has been built.
        hidden->SetActive(false);
        scene.CreateSceneObject("B")->AddComponent<Recorder>();
    });
    TakeCalls();
    Engine::Application app;
    ASSERT_TRUE(app.Start("Load"));
    // Each phase covers the whole scene before the next begins, with a parent before its child and
    // A's subtree before B.
    EXPECT_EQ(TakeCalls(),
              (Calls{"A.OnCreate", "A1.OnCreate", "B.OnCreate", "A.OnEnable", "A1.OnEnable", "B.OnEnable"}));
    EXPECT_EQ(Engine::SceneManager::activeSceneName(), "Load");

    app.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update",
                                  "A.AfterUpdate", "A1.AfterUpdate", "B.AfterUpdate"}));
    app.Step();
    EXPECT_EQ(TakeCalls(),
              (Calls{"A.Update", "A1.Update", "B.Update", "A.AfterUpdate", "A1.AfterUpdate", "B.AfterUpdate"}));
}

TEST(Lifecycle, AComponentEnabledAndDisabledInOneUpdateLeavesOnlyItselfOutOfTheNextFrame) {
    Engine::Application app;
    Recorder* host = Engine::SceneObject::Create("Host")->AddComponent<Recorder>();
    bool made = false;
    // Both join the update list after this update; the second, switched off at once, must be
    // the one taken out of those waiting.
    host->onUpdate = [&made](Recorder&) {
        if (made) {
            return;
        }
        made = true;
        Engine::SceneObject::Create("First")->AddComponent<Recorder>();
        // AddComponent creates and enables at once, so Second is already waiting to join when it
        // is switched off.
        Engine::SceneObject::Create("Second")->AddComponent<Recorder>()->SetEnabled(false);
    };
    app.Step();
    TakeCalls();
    app.Step();
    // First starts at the beginning of this step, ahead of all updates, but updates after Host,
    // which was enabled earlier. Second gets neither Start nor updates.
    EXPECT_EQ(TakeCalls(),
              (Calls{"First.Start", "Host.Update", "First.Update", "Host.AfterUpdate", "First.AfterUpdate"}));
}

TEST(Lifecycle, ActivationEnablesAndDisablesTheSubtreeAndCreatesOnlyOnce) {
    TakeCalls(); // drop what earlier tests' teardowns recorded
    Engine::Application app;
    Engine::SceneObject* parent = Engine::SceneObject::Create("P");
    // Must come before the components are added, or P would be created at once. C stays active
    // itself and is held back only by its parent.
    parent->SetActive(false);
    parent->AddComponent<Recorder>();
    Engine::SceneObject* child = Engine::SceneObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    Engine::SceneObject* off = Engine::SceneObject::Create("Off", parent->transform());
    off->AddComponent<Recorder>();
    off->SetActive(false);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"P.OnCreate", "C.OnCreate", "P.OnEnable", "C.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());

    parent->SetActive(false);
    EXPECT_EQ(TakeCalls(), (Calls{"P.OnDisable", "C.OnDisable"}));
    // P and C have been created but not started. A step while they are inactive must not start
    // them.
    app.Step();
    EXPECT_TRUE(TakeCalls().empty());

    // OnCreate is not repeated, whereas Start, still owed from the first activation, now arrives
    // in the next step.
    parent->SetActive(true);
    app.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"P.OnEnable", "C.OnEnable", "P.Start", "C.Start", "P.Update", "C.Update",
                                  "P.AfterUpdate", "C.AfterUpdate"}));

    // A disabled behaviour keeps its object's calls to itself; enabling it on an inactive
    // object only sets the flag.
    Recorder* childRecorder = child->GetComponent<Recorder>();
    childRecorder->SetEnabled(false);
    EXPECT_EQ(TakeCalls(), (Calls{"C.OnDisable"}));
    parent->SetActive(false);
    childRecorder->SetEnabled(true);
    // C was already disabled, so it gets no second OnDisable, and setting its flag under an
    // inactive parent logs nothing.
    EXPECT_EQ(TakeCalls(), (Calls{"P.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"P.OnEnable", "C.OnEnable"}));
}

TEST(Lifecycle, CloneOfAnActiveTemplateIsCreatedAtOnceAndOfAnInactiveOneOnActivation) {
    TakeCalls(); // drop what earlier tests' teardowns recorded
    Engine::Application app;
    // Components in a scene of this kind get no calls even though their objects are active, as the
    // empty list below shows.
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Engine::SceneObject* templateObject = templates.CreateSceneObject("Template");
    templateObject->AddComponent<Recorder>();
    Engine::SceneObject::Create("Part", templateObject->transform())->AddComponent<Recorder>();
    EXPECT_TRUE(TakeCalls().empty());

    Engine::SceneObject* clone = Engine::Clone(templateObject);
    EXPECT_EQ(clone->name, "Template (copy)");
    // The clone goes into the active scene, not into the scene of its template.
    EXPECT_EQ(clone->scene(), &Engine::SceneManager::activeScene());
    EXPECT_EQ(TakeCalls(),
              (Calls{"Template (copy).OnCreate", "Part.OnCreate", "Template (copy).OnEnable", "Part.OnEnable"}));
    app.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"Template (copy).Start", "Part.Start", "Template (copy).Update", "Part.Update",
                                  "Template (copy).AfterUpdate", "Part.AfterUpdate"}));

    templateObject->SetActive(false);
    // The copy takes over the inactive state, so its creation is put off until SetActive(true).
    Engine::SceneObject* sleeping = Engine::Clone(templateObject);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_TRUE(TakeCalls().empty());
    sleeping->SetActive(true);
    EXPECT_EQ(TakeCalls(),
              (Calls{"Template (copy).OnCreate", "Part.OnCreate", "Template (copy).OnEnable", "Part.OnEnable"}));
}

// Logs its creation through the base class and then switches off its own object while the creation
// pass is still going through the hierarchy.
class Hider : public Recorder {
protected:
    void OnCreate() override {
        Recorder::OnCreate();
        sceneObject()->SetActive(false);
    }
};

TEST(Lifecycle, CreationThatDeactivatesItsObjectLeavesTheRestUntouched) {
    TakeCalls(); // drop what earlier tests' teardowns recorded
    // The pooled-object pattern: the first component hides its object when it is created.
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Engine::SceneObject* templateObject = templates.CreateSceneObject("Pooled");
    templateObject->AddComponent<Hider>();
    templateObject->AddComponent<Recorder>();
    Engine::SceneObject::Create("Child", templateObject->transform())->AddComponent<Recorder>();

    Engine::SceneObject* clone = Engine::Clone(templateObject);
    // The pass stops there: neither the Recorder on the same object nor the one on Child is
    // created, and nothing is enabled.
    EXPECT_EQ(TakeCalls(), (Calls{"Pooled (copy).OnCreate"}));
    EXPECT_FALSE(clone->activeSelf());
    app.Run(2);
    EXPECT_TRUE(TakeCalls().empty());

    // The Hider is not created again, so it does not hide the object a second time. The one
    // OnCreate for Pooled belongs to the Recorder beside it; OnEnable then appears twice because
    // both components log under the same object name.
    clone->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"Pooled (copy).OnCreate", "Child.OnCreate", "Pooled (copy).OnEnable",
                                  "Pooled (copy).OnEnable", "Child.OnEnable"}));
}

TEST(Lifecycle, ComponentsAddedDuringAnUpdateStartAndUpdateFromTheNextFrame) {
    TakeCalls(); // drop what earlier tests' teardowns recorded
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Maker");
    Recorder* maker = object->AddComponent<Recorder>();
    bool added = false;
    maker->onUpdate = [&added](Recorder& self) {
        if (!added) {
            added = true;
            Engine::SceneObject::Create("Made")->AddComponent<Recorder>();
            (void)self;
        }
    };
    TakeCalls();
    app.Step();
    // Made is created and enabled inside Maker's update, but it is left out of this frame's
    // after-updates too. Its Start opens the next frame.
    EXPECT_EQ(TakeCalls(),
              (Calls{"Maker.Start", "Maker.Update", "Made.OnCreate", "Made.OnEnable", "Maker.AfterUpdate"}));
    app.Step();
    EXPECT_EQ(TakeCalls(),
              (Calls{"Made.Start", "Maker.Update", "Made.Update", "Maker.AfterUpdate", "Made.AfterUpdate"}));
}

// Two recorder types with update orders on either side of the default.
class Early : public Recorder {};
class Late : public Recorder {};
// The last argument is the update order, and lower values run first: -100 puts Early ahead of a
// plain Recorder and 100 puts Late behind it.
ENGINE_REGISTER_COMPONENT(Early, "LifecycleTest.Early", -100);
ENGINE_REGISTER_COMPONENT(Late, "LifecycleTest.Late", 100);

TEST(Lifecycle, UpdatesFollowTheConfiguredOrderOfTypesThenTheOrderOfEnabling) {
    TakeCalls(); // drop what earlier tests' teardowns recorded
    Engine::Application app;
    // Late is made first and Early third, so the order of creation alone would give a different
    // result. The two plain recorders share one order and keep the sequence in which they were
    // enabled.
    Engine::SceneObject::Create("late")->AddComponent<Late>();
    Engine::SceneObject::Create("plain1")->AddComponent<Recorder>();
    Engine::SceneObject::Create("early")->AddComponent<Early>();
    Engine::SceneObject::Create("plain2")->AddComponent<Recorder>();
    app.Step();
    TakeCalls();
    app.Step();
    EXPECT_EQ(TakeCalls(),
              (Calls{"early.Update", "plain1.Update", "plain2.Update", "late.Update", "early.AfterUpdate",
                     "plain1.AfterUpdate", "plain2.AfterUpdate", "late.AfterUpdate"}));
    // Looking a type up by its registered name must yield the very same object as asking by class,
    // since the addresses are compared.
    EXPECT_EQ(Engine::ComponentTypes::Find("LifecycleTest.Late"), &Engine::ComponentType::Of<Late>());
}

// Overrides nothing, so it has no work to do in a frame.
class Idle : public Engine::Script {};

TEST(Lifecycle, OnlyComponentsWithAFrameStepStayInTheUpdateLists) {
    TakeCalls(); // drop what earlier tests' teardowns recorded
    Engine::Application app;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject::Create("idle")->AddComponent<Idle>();
    }
    Engine::SceneObject::Create("busy")->AddComponent<Recorder>();
    app.Run(2);
    // Of the four components only the Recorder remains in either list after two frames.
    EXPECT_EQ(Engine::Internal::Lifecycle::updateCount(), 1);
    EXPECT_EQ(Engine::Internal::Lifecycle::afterUpdateCount(), 1);
    // Added between steps, an Idle does not raise the count even before the next frame runs.
    Engine::SceneObject::Create("idle")->AddComponent<Idle>();
    EXPECT_EQ(Engine::Internal::Lifecycle::updateCount(), 1);
}

} // namespace
