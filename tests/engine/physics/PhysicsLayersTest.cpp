#include "TriggerLog.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Calls = std::vector<std::string>;
using Engine::SceneObject;
using Engine::Physics;
using Engine::Vector3;
using Testing::TriggerLog;

// Restores the default layer meetings when a test ends.
struct LayerMeetingsGuard {
    ~LayerMeetingsGuard() { Physics::SetAllLayersMeet(); }
};

constexpr int trackLayer = 8;
constexpr int itemLayer = 9;
constexpr int playerLayer = 10;

// Bobs up and down a little every frame, as items floating on waves do.
class Bob : public Engine::Script {
protected:
    void Update() override {
        _up = !_up;
        transform()->SetPosition(transform()->position() + Vector3(0.0f, _up ? 0.01f : -0.01f, 0.0f));
    }

private:
    bool _up = false;
};

SceneObject* Item(const char* name, const Vector3& position) {
    SceneObject* item = SceneObject::Create(name);
    item->SetLayer(itemLayer);
    item->transform()->SetPosition(position);
    auto* sphere = item->AddComponent<Engine::SphereCollider>();
    sphere->SetLocalRadius(0.5f);
    sphere->SetIsTrigger(true);
    item->AddComponent<TriggerLog>();
    item->AddComponent<Bob>();
    return item;
}

// Items on a piece of track, floating and touching each other and the piece: with the chute's
// meetings they hear only of the player.
TEST(PhysicsLayers, ItemsThatMeetOnlyThePlayerHearOnlyOfThePlayer) {
    LayerMeetingsGuard guard;
    Physics::SetLayersMeet(itemLayer, itemLayer, false);
    Physics::SetLayersMeet(itemLayer, trackLayer, false);
    EXPECT_FALSE(Physics::LayersMeet(trackLayer, itemLayer));
    EXPECT_TRUE(Physics::LayersMeet(playerLayer, itemLayer));

    Engine::Application app;
    SceneObject* piece = SceneObject::Create("Piece");
    piece->SetLayer(trackLayer);
    piece->AddComponent<Engine::BoxCollider>()->SetSize({8.0f, 1.0f, 10.0f});
    SceneObject* first = Item("First", {0.0f, 0.6f, 0.0f});
    SceneObject* second = Item("Second", {0.9f, 0.6f, 0.3f});
    SceneObject* player = SceneObject::Create("Player");
    player->SetLayer(playerLayer);
    player->transform()->SetPosition({0.0f, 0.6f, -8.0f});
    player->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(false);
    player->AddComponent<TriggerLog>();
    app.Run(3);
    EXPECT_TRUE(first->GetComponent<TriggerLog>()->Take().empty());
    EXPECT_TRUE(second->GetComponent<TriggerLog>()->Take().empty());

    player->transform()->SetPosition({0.0f, 0.6f, -0.5f});
    app.Step();
    EXPECT_EQ(first->GetComponent<TriggerLog>()->Take(), (Calls{"Enter:Player", "Stay:Player"}));
    EXPECT_EQ(player->GetComponent<TriggerLog>()->Take(), (Calls{"Enter:First", "Stay:First"}));

    // The player put on a layer that items do not meet: the contact ends, with an end call.
    player->SetLayer(itemLayer);
    app.Step();
    EXPECT_EQ(first->GetComponent<TriggerLog>()->Take(), (Calls{"Exit:Player"}));
    player->SetLayer(playerLayer);
    player->transform()->SetPosition({0.1f, 0.6f, -0.5f});
    app.Step();
    EXPECT_EQ(first->GetComponent<TriggerLog>()->Take(), (Calls{"Enter:Player", "Stay:Player"}));
    EXPECT_TRUE(second->GetComponent<TriggerLog>()->Take().empty());

    // Queries take their own mask and see every layer it names, whatever meets.
    std::array<Engine::Collider*, 8> hits{};
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0.6f, 0.2f}, 0.2f, hits), 3);
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0.6f, 0.2f}, 0.2f, hits, 1 << trackLayer), 1);
    EXPECT_EQ(hits[0]->sceneObject(), piece);

    // Meetings changed while things overlap are applied to their pairs at the next step.
    Physics::SetLayersMeet(itemLayer, playerLayer, false);
    app.Step();
    EXPECT_EQ(first->GetComponent<TriggerLog>()->Take(), (Calls{"Exit:Player"}));
    Physics::SetAllLayersMeet();
    EXPECT_TRUE(Physics::LayersMeet(itemLayer, itemLayer));
    app.Step();
    // The floating items now meet each other and the piece.
    EXPECT_EQ(second->GetComponent<TriggerLog>()->Take(),
              (Calls{"Enter:Piece", "Stay:Piece", "Enter:First", "Stay:First"}));
}

} // namespace
