/*
 * Checks that a collision component finds the tube among its object's ancestors and forwards
 * damage, healing and contacts to it, and that the same calls do nothing when no ancestor has one.
 * Results are read back from the tube and the fixture's counters.
 */
#include "game/tube/TubeFixture.h"

#include "game/tube/PlayerCharacterTubeCollision.h"
#include "game/tube/PlayerCharacterTubeContact.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;

TEST(PlayerCharacterTubeCollision, ReachesTheTubeAboveItsObject) {
    Testing::TubeScene scene;
    scene.Step();
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", scene.tube->transform());
    // Two levels below the tube, so the lookup must climb past an object without one.
    Engine::SceneObject* collider = Engine::SceneObject::Create("Collider", body->transform());
    auto* collision = collider->AddComponent<Game::PlayerCharacterTubeCollision>();

    EXPECT_EQ(collision->tube(), scene.tube);
    EXPECT_EQ(collision->radius(), Testing::TubeTuning::radius);

    collision->Damage(Vector3(0.0f, 0.5f, 3.0f), Engine::Vectors::up, 1.0f, 2.0f);
    EXPECT_EQ(scene.tube->holes(), 1);
    EXPECT_EQ(scene.Plays(scene.damageClip.get()), 1);

    // Negative arguments still clear the hole. The heal is counted because the tube had one; an
    // intact tube only plays the sound.
    collision->Heal(-1, -1.0f);
    EXPECT_EQ(scene.tube->holes(), 0);
    EXPECT_EQ(scene.healed, 1);

    const Game::PlayerCharacterTubeContact contact{Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 0.0f, 4.0f),
                                                   0.3f};
    collision->AddContact(contact);
    // Read before the next step, which empties the list.
    ASSERT_EQ(scene.tube->contacts().size(), 1u);
    EXPECT_EQ(scene.tube->contacts()[0].normal, contact.normal);
    EXPECT_EQ(scene.tube->contacts()[0].position, contact.position);
    EXPECT_EQ(scene.tube->contacts()[0].radius, contact.radius);
}

TEST(PlayerCharacterTubeCollision, WithoutATubeAboveItDoesNothing) {
    Testing::TubeScene scene;
    auto* collision = Engine::SceneObject::Create("Loose")->AddComponent<Game::PlayerCharacterTubeCollision>();

    EXPECT_EQ(collision->tube(), nullptr);
    EXPECT_EQ(collision->radius(), 0.0f);
    collision->Damage(Vector3(0.0f), Engine::Vectors::up, 1.0f, 1.0f);
    collision->Heal(1, 0.5f);
    collision->AddContact(Game::PlayerCharacterTubeContact::none);
    EXPECT_EQ(scene.tube->holes(), 0);
    EXPECT_TRUE(scene.tube->contacts().empty());
    // Heal sounds even on an intact tube, so silence shows the call never arrived.
    EXPECT_EQ(scene.Plays(scene.damageClip.get()) + scene.Plays(scene.healClip.get()), 0);
}

} // namespace
