#include "game/generation/GeneratorFixture.h"
#include "game/tube/TubeFixture.h"

#include "engine/physics/SphereCollider.h"
#include "game/items/ObstacleList.h"
#include "game/tube/PlayerCharacterTubeCollision.h"
#include "game/results/RunTally.h"
#include "game/items/TrackHealthPickup.h"
#include "game/items/TrackObstacle.h"
#include "recycling/RecycleableParticle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Engine::Vector3;

// The fixture tube with a collider of radius 0.8 that carries its collision component, and the
// fixture's buoy (trigger 0.6, puncture radius 0.4: a puncture closer than 0.9) and pickup.
class ItemContact : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Start();
        Engine::SceneObject* object = Engine::SceneObject::Create("Collider", scene.tube->transform());
        object->AddComponent<Engine::SphereCollider>()->SetLocalRadius(0.8f);
        collision = object->AddComponent<Game::PlayerCharacterTubeCollision>();
        Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
        buoyTemplate = Engine::Resources::Load<Game::TrackItem>("templates/items/Buoy");
        pickupTemplate = Engine::Resources::Load<Game::TrackItem>("templates/items/Pickup");
        ASSERT_NE(buoyTemplate, nullptr);
        ASSERT_NE(pickupTemplate, nullptr);
        contactsHook = [this] { contacts += static_cast<int>(scene.tube->contacts().size()); };
        scene.app.AddPhaseHook(Engine::FramePhase::Update, [this] { contactsHook(); });
    }

    Game::TrackItem* Place(Game::TrackItem* itemTemplate, float gameDistance = 10.0f) {
        Game::TrackItem* item = Game::TrackItem::Activate(itemTemplate);
        Game::TrackInfo info = scene.tube->trackInfo();
        info.position = collision->transform()->position() + Vector3(0.0f, 0.0f, 5.0f);
        item->Spawn(info, gameDistance);
        return item;
    }
    // Steps with the item held `distance` ahead of the collider's centre.
    void StepAt(Game::TrackItem* item, float distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            item->transform()->SetPosition(collision->transform()->position() + Vector3(0.0f, 0.0f, distance));
            scene.Step();
        }
    }
    int Explosions() const {
        std::vector<Recycling::RecycleableParticle*> effects;
        Engine::FindAllInScene(effects);
        return static_cast<int>(effects.size());
    }

    Testing::TubeScene scene;
    Game::PlayerCharacterTubeCollision* collision = nullptr;
    Game::TrackItem* buoyTemplate = nullptr;
    Game::TrackItem* pickupTemplate = nullptr;
    std::function<void()> contactsHook;
    int contacts = 0;
};

TEST_F(ItemContact, AnObstacleTouchedFromAfarOnlyReportsContacts) {
    Game::TrackItem* buoy = Place(buoyTemplate);
    StepAt(buoy, 1.2f, 10); // overlapping (below 1.4), outside the puncture distance (0.9)
    EXPECT_GE(contacts, 8);
    EXPECT_EQ(scene.tube->holes(), 0);
    EXPECT_EQ(Explosions(), 0);
    EXPECT_TRUE(buoy->sceneObject()->activeSelf());
}

TEST_F(ItemContact, AnObstacleWithinThePunctureDistancePuncturesOnceAndExplodes) {
    Game::TrackItem* buoy = Place(buoyTemplate);
    StepAt(buoy, 1.2f, 3);
    StepAt(buoy, 0.5f, 10);
    EXPECT_EQ(scene.tube->holes(), 1);
    EXPECT_EQ(Explosions(), 1);
    EXPECT_FALSE(buoy->sceneObject()->activeSelf());
    EXPECT_EQ(scene.Plays(scene.damageClip.get()), 1);

    // Given back and laid again, it punctures afresh, once.
    Game::TrackItem::Deactivate(buoy);
    Game::TrackItem* again = Place(buoyTemplate);
    EXPECT_EQ(again, buoy);
    StepAt(again, 1.2f, 3);
    StepAt(again, 0.3f, 10);
    EXPECT_EQ(scene.tube->holes(), 2);
}

TEST_F(ItemContact, APickupHealsOnceAndOtherCollidersAreIgnored) {
    collision->Damage(collision->transform()->position(), Engine::Vectors::up, 0.0f, 0.0f);
    collision->Damage(collision->transform()->position(), Engine::Vectors::up, 0.0f, 0.0f);
    collision->Damage(collision->transform()->position(), Engine::Vectors::up, 0.0f, 0.0f);
    ASSERT_EQ(scene.tube->holes(), 3);

    // A collider without the tube's component passes through without effect.
    Engine::SceneObject* stranger = Engine::SceneObject::Create("Stranger");
    stranger->AddComponent<Engine::SphereCollider>()->SetLocalRadius(1.0f);
    Game::TrackItem* pickup = Place(pickupTemplate);
    pickup->transform()->SetPosition(Vector3(100.0f, 100.0f, 100.0f));
    stranger->transform()->SetPosition(pickup->transform()->position());
    scene.Step(3);
    EXPECT_TRUE(pickup->sceneObject()->activeSelf());

    StepAt(pickup, 0.5f, 5);
    EXPECT_EQ(scene.tube->holes(), 1); // patches 2
    EXPECT_EQ(scene.healed, 1);
    EXPECT_FALSE(pickup->sceneObject()->activeSelf());
}

// The play statistics' tally on the tube: every puncture, every pickup collected, and the
// obstacles laid, each in the 100 m band of its game distance (pickups are no obstacles).
TEST_F(ItemContact, ARunTallyCountsPuncturesPickupsAndTheObstaclesLaidByBand) {
    auto* tally = scene.tube->sceneObject()->AddComponent<Game::RunTally>();
    Game::TrackItem* near = Place(buoyTemplate, 10.0f);
    Place(buoyTemplate, 250.0f)->transform()->SetPosition(Vector3(100.0f, 100.0f, 100.0f));
    scene.Step();
    StepAt(near, 0.5f, 5);
    Game::TrackItem* pickup = Place(pickupTemplate, 40.0f);
    StepAt(pickup, 0.5f, 5);
    // The last band holds everything from its start on, however far the run goes.
    for (float far : {19950.0f, 20000.0f, 1e6f}) {
        Place(buoyTemplate, far)->transform()->SetPosition(Vector3(100.0f, 100.0f, 100.0f));
    }
    scene.Step();

    EXPECT_EQ(tally->holesTaken(), 1);
    EXPECT_EQ(tally->pickupsCollected(), 1);
    EXPECT_EQ(tally->obstaclesLaid(), 5);
    const auto bands = tally->obstaclesPerBand();
    EXPECT_EQ(bands[0], 1);
    EXPECT_EQ(bands[1], 0);
    EXPECT_EQ(bands[2], 1);
    EXPECT_EQ(bands[Game::RunTally::bandCount - 1], 3);
}

TEST(ObstacleList, KeepsAnnouncementOrderInItsRing) {
    Engine::Application app;
    Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
    auto* buoy = Engine::Resources::Load<Game::TrackItem>("templates/items/Buoy");
    std::vector<Game::TrackObstacle*> obstacles;
    for (float distance : {10.0f, 20.0f, 15.0f, 30.0f, 40.0f, 50.0f}) {
        auto* obstacle = static_cast<Game::TrackObstacle*>(Game::TrackItem::Activate(buoy));
        obstacle->gameDistance = distance;
        obstacles.push_back(obstacle);
    }

    Game::ObstacleList list(4);
    for (int i = 0; i < 4; ++i) {
        list.AddObstacle(obstacles[static_cast<std::size_t>(i)]);
    }
    // Removal stops at the first obstacle beyond the cutoff: only the one at 10 goes.
    EXPECT_EQ(list.RemoveObstacles(17.0f), 1);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list[0], obstacles[1]);
    EXPECT_EQ(list.RemoveObstacles(20.0f), 2); // 20 and 15
    // Start 3, count 1: the next one goes into slot 0.
    list.AddObstacle(obstacles[4]);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.Slot(0), 3);
    EXPECT_EQ(list.Slot(1), 0);
    EXPECT_EQ(list[1], obstacles[4]);

    // A copy shares the storage; a full list gives up its oldest for the newest.
    const Game::ObstacleList copy = list;
    list.AddObstacle(obstacles[5]);
    EXPECT_EQ(copy.count, 2);
    EXPECT_EQ(copy[0], obstacles[3]);
    EXPECT_EQ(copy[1], obstacles[4]);
    list.AddObstacle(obstacles[0]);
    list.AddObstacle(obstacles[1]);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list[0], obstacles[4]);
    list.AddObstacle(obstacles[2]);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list[0], obstacles[5]);
    EXPECT_EQ(list[3], obstacles[2]);
}

} // namespace
