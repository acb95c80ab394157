/*
 * Checks that a template read from a content file stays an idle, cached original while live copies
 * of it are made, either by cloning at run time or by a scene file that places it. The first two
 * tests start the application on a fixture scene, compare pointers to tell whether a reference
 * leads into the copy or into the template, and run frames to show that the copies count and the
 * template does not. The last one loads by path without an application and looks at what is
 * returned and logged. Counter::creations outlives a test, so it is read beforehand and compared
 * as a difference. Each test sets the content root before it loads or starts anything.
 */
#include "ContentTestSupport.h"

#include "engine/content/Clone.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Counter;
using ContentTest::Curve;
using ContentTest::Probe;

TEST(ContentTemplates, ATemplateClonesIntoLiveCopiesWithReferencesRemapped) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    Engine::Application app;
    ASSERT_TRUE(app.Start("Small"));
    Probe* spawner = Engine::SceneManager::activeScene().FindRoot("Spawner")->GetComponent<Probe>();
    Engine::SceneObject* pickup = spawner->templateObject;
    ASSERT_NE(pickup, nullptr);
    // Cached: every reference to the file and every load give the same template.
    EXPECT_EQ(Engine::Resources::Load<Engine::SceneObject>("templates/Pickup.json"), pickup);
    EXPECT_EQ(spawner->templateCounter, pickup->GetComponent<Counter>());
    EXPECT_EQ(Engine::Resources::PathOf(*pickup), "templates/Pickup.json");

    // The template is never created or updated.
    ASSERT_NE(pickup->scene(), nullptr);
    EXPECT_EQ(pickup->scene()->kind(), Engine::Scene::Kind::Templates);
    Counter* templateCounter = pickup->GetComponent<Counter>();
    Engine::SceneObject* templateGlow = pickup->GetChildObject(0);
    // Three whole frames run before anything is cloned, so a template that took part in the update
    // phase would show a count here.
    app.Run(3);
    EXPECT_EQ(templateCounter->updates, 0);
    EXPECT_FALSE(templateCounter->isRunning());

    const int creations = Counter::creations;
    // With no parent given, the clone lands in the active scene, although its source belongs to a
    // scene of kind Templates.
    Engine::SceneObject* clone = Engine::Clone(pickup);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->scene(), &Engine::SceneManager::activeScene());
    EXPECT_EQ(clone->name, "Pickup (copy)");
    // Two creations: the Counter on the clone's root and the one on its child Glow object.
    EXPECT_EQ(Counter::creations, creations + 2);
    EXPECT_TRUE(Engine::Vec::Equal(clone->transform()->position(), {0.0f, 2.0f, 0.0f}));
    Engine::SceneObject* glow = clone->GetChildObject(0);
    EXPECT_TRUE(Engine::Vec::Equal(glow->transform()->localScale(), {2.0f, 2.0f, 2.0f}));

    // References inside the template point into the clone; assets stay shared.
    Counter* counter = clone->GetComponent<Counter>();
    Probe* probe = clone->GetComponent<Probe>();
    EXPECT_EQ(counter->step, 5);
    EXPECT_EQ(counter->partner, glow->GetComponent<Counter>());
    // The two counters refer to each other, so the remapping has to work both from parent to child
    // and from child to parent.
    EXPECT_EQ(glow->GetComponent<Counter>()->partner, counter);
    EXPECT_EQ(probe->target, clone);
    EXPECT_EQ(probe->anchor, glow->transform());
    EXPECT_EQ(probe->curve, Engine::Resources::Load<Curve>("data/curves/Gentle"));
    // ... and the template's still point into the template.
    EXPECT_EQ(templateCounter->partner, templateGlow->GetComponent<Counter>());
    EXPECT_EQ(pickup->GetComponent<Probe>()->target, pickup);

    app.Step();
    // The counter adds its step rather than one: a single frame with a step of 5 gives 5.
    EXPECT_EQ(counter->updates, 5);
    EXPECT_EQ(templateCounter->updates, 0);
}

TEST(ContentTemplates, ASceneCanPlaceCopiesOfATemplate) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    Engine::Application app;
    // Read before Start, because the scene's components are created while it starts.
    const int creations = Counter::creations;
    ASSERT_TRUE(app.Start("Copies"));
    Engine::Scene& scene = Engine::SceneManager::activeScene();
    // The roots are Pickup, Holder and Watcher; the second copy is a child of Holder and does not
    // count.
    EXPECT_EQ(scene.rootCount(), 3);
    Engine::SceneObject* first = scene.FindRoot("Pickup");
    ASSERT_NE(first, nullptr);
    // The cached template itself, fetched to show that the scene holds a copy and, at the end,
    // that the template was not updated.
    Engine::SceneObject* pickup = Engine::Resources::Load<Engine::SceneObject>("templates/Pickup");
    EXPECT_NE(first, pickup);
    // The file's position replaces the template's; the rest of the pose is the template's.
    EXPECT_TRUE(Engine::Vec::Equal(first->transform()->localPosition(), {5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Engine::Vec::Equal(first->GetChildObject(0)->transform()->localScale(), {2.0f, 2.0f, 2.0f}));
    Counter* counter = first->GetComponent<Counter>();
    EXPECT_EQ(counter->partner, first->GetChildObject(0)->GetComponent<Counter>());
    EXPECT_EQ(counter->step, 5);

    Engine::SceneObject* second = scene.FindRoot("Holder")->GetChildObject(0);
    EXPECT_EQ(second->name, "Second");
    EXPECT_FALSE(second->activeSelf());
    // Created with the scene: the active copy's two counters, not the inactive one's.
    EXPECT_EQ(Counter::creations, creations + 2);

    Probe* watcher = scene.FindRoot("Watcher")->GetComponent<Probe>();
    // The watcher's references come from the scene file and must reach the placed copy, not the
    // template it was made from.
    EXPECT_EQ(watcher->counter, counter);
    EXPECT_EQ(watcher->target, first);
    app.Step();
    EXPECT_EQ(counter->updates, 5);
    EXPECT_EQ(pickup->GetComponent<Counter>()->updates, 0);
}

TEST(ContentTemplates, LoadGivesTheRootOrOneOfItsComponents) {
    // Drops what earlier tests in the same process left cached, so the first load below really
    // reads the file.
    Engine::Resources::UnloadAll();
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    // From the first load on, which reads the file: none of these is an error.
    ContentTest::ErrorLog log;
    Engine::SceneObject* root = Engine::Resources::Load<Engine::SceneObject>("templates/Pickup");
    ASSERT_NE(root, nullptr);
    // Asking for a component type gives the component on the same cached root, not one on a second
    // instance, hence the pointer comparison.
    EXPECT_EQ(Engine::Resources::Load<Probe>("templates/Pickup"), root->GetComponent<Probe>());
    EXPECT_EQ(Engine::Resources::Load<Engine::Transform>("templates/Pickup"), root->transform());
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // A component the root lacks is one error naming the template.
    std::string error;
    EXPECT_EQ(Engine::Resources::Load<Engine::SphereCollider>("templates/Pickup", &error), nullptr);
    // Comparing the whole list proves two things: the failure was logged exactly once, and with
    // the same text that the caller received.
    EXPECT_EQ(log.lines(), std::vector<std::string>{error});
    EXPECT_NE(error.find("\"templates/Pickup\""), std::string::npos) << error;
}

} // namespace
