#include "recycling/Managed/RecycleableComponent.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A pooled item; the label is a serialised field, so every clone carries its template's.
class Item : public Recycling::Managed::RecycleableComponent<Item> {
public:
    static inline int made = 0;
    std::string label;

    void Fields(Engine::FieldVisitor& visitor) override {
        RecycleableComponent::Fields(visitor);
        visitor("label", label);
    }

protected:
    void OnCreate() override {
        RecycleableComponent::OnCreate();
        ++made;
    }
};

// Subclasses share their pooled class's registry.
class Obstacle : public Item {};

TEST(ManagedRecycleableComponent, EveryTemplateHasItsOwnPoolAndClonesNeverCross) {
    Item::made = 0; // counted from here, whichever test ran before
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Item* rock = templates.CreateSceneObject("Rock")->AddComponent<Item>();
    rock->label = "rock";
    Item* log = templates.CreateSceneObject("Log")->AddComponent<Obstacle>();
    log->label = "log";

    // No pool yet: without leave to make one there is nothing to hand out.
    EXPECT_EQ(Item::Activate(rock, nullptr, false), nullptr);
    EXPECT_EQ(Item::made, 0);

    Item* rockClone = Item::Activate(rock);
    Item* logClone = Item::Activate(log);
    ASSERT_NE(rockClone, nullptr);
    ASSERT_NE(logClone, nullptr);
    EXPECT_EQ(rockClone->label, "rock");
    EXPECT_EQ(logClone->label, "log");
    EXPECT_NE(dynamic_cast<Obstacle*>(logClone), nullptr);
    EXPECT_TRUE(rockClone->sceneObject()->activeSelf());
    EXPECT_EQ(rockClone->sceneObject()->scene(), &Engine::SceneManager::activeScene());

    // A freed rock is never handed out for a log, and is the next rock.
    Item::Deactivate(rockClone);
    EXPECT_FALSE(rockClone->sceneObject()->activeSelf());
    Item* secondLog = Item::Activate(log, nullptr, false);
    EXPECT_NE(secondLog, rockClone);
    EXPECT_EQ(secondLog->label, "log");
    EXPECT_EQ(Item::Activate(rock, nullptr, false), rockClone);
    EXPECT_TRUE(rockClone->sceneObject()->activeSelf());
    EXPECT_EQ(Item::made, 3);

    // The templates themselves are never handed out or created.
    EXPECT_TRUE(rock->sceneObject()->activeSelf());
    EXPECT_FALSE(rock->isRunning());
    EXPECT_EQ(Item::Activate(nullptr), nullptr);
}

// Counts the pooled objects made across scene loads.
class Marker : public Recycling::Managed::RecycleableComponent<Marker> {
public:
    static inline int made = 0;

protected:
    void OnCreate() override {
        RecycleableComponent::OnCreate();
        ++made;
    }
};

TEST(ManagedRecycleableComponent, ASceneReloadEmptiesThePoolsButKeepsTheRegistry) {
    Marker::made = 0;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Marker* prototype = templates.CreateSceneObject("Marker")->AddComponent<Marker>();
    Engine::SceneManager::RegisterSceneSource("Run", [](Engine::Scene&, std::string&) { return true; });
    {
        Engine::Application app;
        ASSERT_TRUE(app.Start("Run"));
        Marker* active = Marker::Activate(prototype);
        Marker* free = Marker::Activate(prototype);
        Marker::Deactivate(free);
        ASSERT_EQ(Marker::made, 2);
        const Engine::Scene* firstRun = active->sceneObject()->scene();

        Engine::SceneManager::LoadScene("Run");
        app.Step();
        EXPECT_NE(&Engine::SceneManager::activeScene(), firstRun);

        // The pool is still registered (no leave to make one is needed), but both of its objects
        // went with the old scene: fresh clones are made in the new one.
        Marker* again = Marker::Activate(prototype, nullptr, false);
        ASSERT_NE(again, nullptr);
        Marker* another = Marker::Activate(prototype, nullptr, false);
        EXPECT_EQ(Marker::made, 4);
        EXPECT_NE(again, another);
        EXPECT_EQ(again->sceneObject()->scene(), &Engine::SceneManager::activeScene());
        EXPECT_TRUE(again->sceneObject()->activeSelf());
        Marker::Deactivate(another);
        EXPECT_EQ(Marker::Activate(prototype), another);
        EXPECT_EQ(Marker::made, 4);
    }
    Engine::SceneManager::UnregisterSceneSource("Run");
}

} // namespace
