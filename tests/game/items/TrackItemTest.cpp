/*
 * Checks how track items get their spawn rules and how they keep their placement. Small rule and
 * item classes stand in for game content: an item's CreateSpawnData makes the rule, and the
 * collection hands that rule back for a lookup by item. Templates live in a scene of the Templates
 * kind, and Activate turns one into a usable item. In each test the Application is created before
 * any scene or item.
 */
#include "game/items/TrackItem.h"
#include "game/items/TrackItemSpawnDataCollection.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

// A pickup-like rule: no item closer than `gap` after the last one.
class GapSpawnData final : public Game::TrackItemSpawnData {
public:
    explicit GapSpawnData(float gap) : gap(gap) {}
    float gap;
    float nextDistance = 0.0f;

    void OnSpawnedItem(const Game::TrackInfo&, float totalGameDistance) override {
        nextDistance = totalGameDistance + gap;
    }
    // The comparison is strict: with a gap of 10 and a spawn at 100, nextDistance is 110, so 110
    // is still refused and 110.5 passes. Before the first spawn nextDistance is 0, which refuses
    // distance 0 itself.
    bool ShouldSpawnItem(Game::WaterTrack&, const Game::TrackInfo&, float totalGameDistance) override {
        return nextDistance < totalGameDistance;
    }
};

class AlwaysSpawnData final : public Game::TrackItemSpawnData {
public:
    void OnSpawnedItem(const Game::TrackInfo&, float) override {}
    bool ShouldSpawnItem(Game::WaterTrack&, const Game::TrackInfo&, float) override { return true; }
};

class TestPickup : public Game::TrackItem {
public:
    // Static, so TestPickup and TestBigPickup raise the same count, the const CreateSpawnData can
    // change it, and it outlives a single test.
    static inline int rulesMade = 0;
    float _gap = 0.0f;

    void Fields(Engine::FieldVisitor& visitor) override {
        TrackItem::Fields(visitor);
        visitor("_gap", _gap);
    }
    std::unique_ptr<Game::TrackItemSpawnData> CreateSpawnData() const override {
        ++rulesMade;
        return std::make_unique<GapSpawnData>(_gap);
    }
};

// A class of its own, although it behaves like its base.
class TestBigPickup : public TestPickup {};

class TestRock : public Game::TrackItem {
public:
    std::unique_ptr<Game::TrackItemSpawnData> CreateSpawnData() const override {
        return std::make_unique<AlwaysSpawnData>();
    }
};

// The name only labels the scene object; T decides which rule the template falls under.
template <class T> T* MakeTemplate(Engine::Scene& scene, const char* name) {
    return scene.CreateSceneObject(name)->AddComponent<T>();
}

TEST(TrackItemSpawnDataCollection, TheFirstTemplateOfAClassMakesTheRuleThatTheWholeClassShares) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    auto* near = MakeTemplate<TestPickup>(templates, "Near");
    near->_gap = 10.0f;
    auto* far = MakeTemplate<TestPickup>(templates, "Far");
    far->_gap = 500.0f;
    auto* big = MakeTemplate<TestBigPickup>(templates, "Big");
    auto* rock = MakeTemplate<TestRock>(templates, "Rock");
    // Starts the count from zero so that only rules made by the AddItem calls below are counted.
    TestPickup::rulesMade = 0;

    Game::TrackItemSpawnDataCollection collection;
    // Nothing known yet, and asking adds nothing.
    EXPECT_EQ(collection[*near], nullptr);
    EXPECT_EQ(collection[*near], nullptr);

    // Order matters: near goes in before far, so the shared gap is 10; the other way round it
    // would be 500.
    collection.AddItem(*near);
    collection.AddItem(*far);
    collection.AddItem(*rock);
    // Adding the same template again must not make another rule, or the count below would be 3.
    collection.AddItem(*near);
    collection.AddItem(*big);
    EXPECT_EQ(TestPickup::rulesMade, 2); // near's and big's; far's settings are never used

    auto* pickupRule = dynamic_cast<GapSpawnData*>(collection[*near]);
    ASSERT_NE(pickupRule, nullptr);
    EXPECT_EQ(pickupRule->gap, 10.0f);
    EXPECT_EQ(collection[*far], pickupRule);
    // Lookup goes by the exact class, so a derived item doesn't fall back on its base's rule.
    EXPECT_NE(collection[*big], pickupRule);
    EXPECT_NE(dynamic_cast<AlwaysSpawnData*>(collection[*rock]), nullptr);

    // Clones (what the patterns actually hold once placed) find their template's class rule.
    Game::TrackItem* clone = Game::TrackItem::Activate(far);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(collection[*clone], pickupRule);
}

TEST(TrackItemSpawnDataCollection, AClassAddedAfterALookupGetsItsRule) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    auto* rock = MakeTemplate<TestRock>(templates, "Rock");
    Game::TrackItemSpawnDataCollection collection;
    // A failed lookup must not be remembered as an answer, or the later AddItem would have no
    // effect.
    ASSERT_EQ(collection[*rock], nullptr);
    collection.AddItem(*rock);
    EXPECT_NE(collection[*rock], nullptr);
}

TEST(TrackItem, SpawnMovesTheItemAndItKeepsWhereItWasPlacedInItsPool) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    auto* rock = MakeTemplate<TestRock>(templates, "Rock");
    Game::TrackItem* item = Game::TrackItem::Activate(rock);
    ASSERT_NE(item, nullptr);

    Game::TrackInfo info;
    info.trackPosition = {1.5f, 42.0f};
    info.position = {3.0f, -2.0f, 40.0f};
    info.rotation = Engine::Quat::Euler(0.0f, 30.0f, 5.0f);
    // The game distance of 142 differs from the 42 in trackPosition, so mixing up the two would
    // show below.
    item->Spawn(info, 142.0f);

    const Engine::Transform* transform = item->transform();
    EXPECT_NEAR(Engine::Vec::Distance(transform->position(), info.position), 0.0f, 1e-5f);
    EXPECT_LT(Engine::Quat::Angle(transform->rotation(), info.rotation), 0.01f);

    Game::TrackItem::Deactivate(item);
    // The item is switched off rather than destroyed, so its fields can still be read after
    // Deactivate.
    EXPECT_FALSE(item->sceneObject()->activeSelf());
    EXPECT_EQ(item->trackInfo.trackPosition, info.trackPosition);
    EXPECT_EQ(item->trackInfo.position, info.position);
    EXPECT_EQ(item->gameDistance, 142.0f);
}

} // namespace
