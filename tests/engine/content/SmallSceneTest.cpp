#include "ContentTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Counter;
using ContentTest::Probe;

struct SmallScene {
    Engine::SceneObject* game = nullptr;
    Counter* main = nullptr;
    Counter* wing = nullptr;
    Counter* asleep = nullptr;
    Probe* spawner = nullptr;

    static SmallScene Find() {
        SmallScene found;
        Engine::Scene& scene = Engine::SceneManager::activeScene();
        found.game = scene.FindRoot("Game");
        if (found.game == nullptr || scene.FindRoot("Spawner") == nullptr) {
            return found;
        }
        found.main = found.game->GetComponent<Counter>();
        found.wing = found.game->transform()->Find("Wing")->sceneObject()->GetComponent<Counter>();
        found.asleep = found.game->transform()->Find("Asleep")->sceneObject()->GetComponent<Counter>();
        found.spawner = scene.FindRoot("Spawner")->GetComponent<Probe>();
        return found;
    }
};

TEST(ContentSmallScene, LoadsRunsSixHundredFramesAndReloadsKeepingItsSurvivor) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    Engine::Application app;
    const int creations = Counter::creations;
    ASSERT_TRUE(app.Start("Small"));

    SmallScene first = SmallScene::Find();
    ASSERT_NE(first.main, nullptr);
    Engine::SceneObject* keeper = Engine::SceneManager::persistentScene().FindRoot("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->survivesLoads());
    EXPECT_EQ(Engine::SceneManager::activeScene().rootCount(), 2);
    Counter* keeperCounter = keeper->GetComponent<Counter>();
    // The inactive object's component is not created; the template scene's never are.
    EXPECT_EQ(Counter::creations, creations + 3);
    EXPECT_EQ(first.main->partner, first.wing);
    EXPECT_EQ(first.wing->partner, first.main);
    EXPECT_EQ(first.spawner->counter, keeperCounter);
    EXPECT_EQ(first.spawner->target, first.game);
    Engine::Transform* wing = first.wing->transform();
    EXPECT_TRUE(Engine::Vec::Equal(wing->position(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Engine::Vec::Equal(wing->forward(), {1.0f, 0.0f, 0.0f}));

    // Once the first frames have settled the update lists, the scene's frames allocate nothing.
    app.Run(60);
    Testing::AllocationCounter counter;
    app.Run(540);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(first.main->updates, 600);
    EXPECT_EQ(first.wing->updates, 1200);
    EXPECT_EQ(first.asleep->updates, 0);
    EXPECT_EQ(keeperCounter->updates, 1800);

    // Reload by name at the end of the next frame: the scene's objects are made afresh from the
    // file, the survivor is kept (not made twice) and the new scene's references reach it.
    Engine::WeakRef<Engine::SceneObject> oldGame(first.game);
    // The first scene's objects are freed by the reload; its template (cached) lives on.
    Engine::SceneObject* const firstTemplate = first.spawner->templateObject;
    Engine::SceneManager::LoadScene(Engine::SceneManager::activeSceneName());
    app.Step();
    EXPECT_FALSE(oldGame);
    SmallScene second = SmallScene::Find();
    ASSERT_NE(second.main, nullptr);
    EXPECT_EQ(second.main->updates, 0);
    EXPECT_EQ(second.main->partner, second.wing);
    EXPECT_EQ(Counter::creations, creations + 5);
    EXPECT_EQ(Engine::SceneManager::persistentScene().rootCount(), 1);
    EXPECT_EQ(Engine::SceneManager::persistentScene().FindRoot("Keeper"), keeper);
    EXPECT_EQ(second.spawner->counter, keeperCounter);
    EXPECT_EQ(second.spawner->templateObject, firstTemplate);

    app.Run(600);
    EXPECT_EQ(second.main->updates, 600);
    EXPECT_EQ(second.wing->updates, 1200);
    EXPECT_EQ(keeperCounter->updates, 1803 + 1800);

    // A survivor that is gone by the next load is made again.
    Engine::Object::Destroy(keeper);
    Engine::SceneManager::LoadScene("Small");
    app.Step();
    Engine::SceneObject* newKeeper = Engine::SceneManager::persistentScene().FindRoot("Keeper");
    ASSERT_NE(newKeeper, nullptr);
    EXPECT_EQ(Engine::SceneManager::persistentScene().rootCount(), 1);
    EXPECT_EQ(SmallScene::Find().spawner->counter, newKeeper->GetComponent<Counter>());
    EXPECT_EQ(Counter::creations, creations + 8);
}

} // namespace
