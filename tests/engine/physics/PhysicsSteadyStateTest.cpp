/*
 * Runs two busy scenes until their storage has grown, then requires that a further stretch of the
 * same frames makes no heap allocation. Scripts move the objects in Update, and the physics step
 * answers with overlap calls that add to plain counters. Each test notes those counters after the
 * warm-up and compares them at the end, since a zero allocation count would mean little if nothing
 * had touched. Objects and script pointers have to be in place before the first frame runs.
 */
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Circles through the scene, counting its trigger calls.
class Orbiter : public Engine::Script {
public:
    float phase = 0.0f;
    int enters = 0;
    int stays = 0;
    int exits = 0;

protected:
    // The position is computed afresh from the clock, not added up, so it can't drift. The 0.7
    // factor gives z a slower rhythm than x, so the path weaves through a square reaching 6 units
    // each way and keeps crossing the walls and posts.
    void Update() override {
        const float t = Engine::Time::time() + phase;
        transform()->SetPosition({std::cos(t) * 6.0f, 0.0f, std::sin(t * 0.7f) * 6.0f});
    }
    void OnOverlapBegin(Engine::Collider&) override { ++enters; }
    void OnOverlapStay(Engine::Collider&) override { ++stays; }
    void OnOverlapEnd(Engine::Collider&) override { ++exits; }
};

// Sweeps a capsule each frame into a fixed buffer, as a falling body looking for ground does.
class Sweeper : public Engine::Script {
public:
    int hits = 0;

protected:
    void Update() override {
        const Engine::Vector3 from = transform()->position();
        hits += Engine::Physics::OverlapCapsule(from, from + Engine::Vector3(0.0f, 0.0f, 8.0f), 1.0f,
                                                        _results);
    }

private:
    // Kept as a member with a fixed size, so the sweep needs no storage of its own; a frame adds
    // at most 20 hits.
    std::array<Engine::Collider*, 20> _results{};
};

TEST(PhysicsSteadyState, TriggersQueriesAndParticlesAllocateNothingOnceWarm) {
    Engine::Application app;
    std::vector<Orbiter*> orbiters;
    for (int i = 0; i < 60; ++i) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Orbiter");
        auto* sphere = object->AddComponent<Engine::SphereCollider>();
        // A pair needs at least one trigger to be reported, so two odd orbiters, or an odd one and
        // a wall, pass without calls.
        sphere->SetIsTrigger(i % 2 == 0);
        orbiters.push_back(object->AddComponent<Orbiter>());
        // The offsets run from 0 to 59 * 0.37 = 21.83, which spreads the orbiters along the path
        // instead of stacking them.
        orbiters.back()->phase = static_cast<float>(i) * 0.37f;
    }
    for (int i = 0; i < 10; ++i) {
        Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
        wall->transform()->SetPosition({static_cast<float>(i) - 5.0f, 0.0f, 0.0f});
        wall->transform()->SetRotation(Engine::Quat::Euler(0.0f, static_cast<float>(i) * 20.0f, 0.0f));
        wall->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 2.0f, 3.0f});
        Engine::SceneObject* post = Engine::SceneObject::Create("Post");
        post->transform()->SetPosition({0.0f, 0.0f, static_cast<float>(i) - 5.0f});
        post->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
    }
    auto* sweeper = Engine::SceneObject::Create("Sweeper")->AddComponent<Sweeper>();
    auto* particles = Engine::SceneObject::Create("Spray")->AddComponent<Engine::ParticleSystem>();
    particles->SetEmissionRate(200.0f);
    // At 200 particles a second living half a second, about 100 are alive at a time, with bursts
    // of 40 on top.
    particles->SetStartLifetime(0.5f);
    particles->SetGravityModifier(1.0f);

    auto frame = [&](int index) {
        // Objects leave and rejoin the physics world; the spray bursts now and then.
        Engine::SceneObject* churn = orbiters[static_cast<std::size_t>(index) % orbiters.size()]->sceneObject();
        churn->SetActive(index % 2 == 0);
        if (index % 30 == 0) {
            particles->Emit(40);
        }
        app.Step();
    };
    for (int i = 0; i < 240; ++i) {
        frame(i);
    }

    struct Totals {
        int enters = 0;
        int stays = 0;
        int exits = 0;
        int hits = 0;
    };
    const auto totals = [&] {
        Totals sum;
        for (const Orbiter* orbiter : orbiters) {
            sum.enters += orbiter->enters;
            sum.stays += orbiter->stays;
            sum.exits += orbiter->exits;
        }
        sum.hits = sweeper->hits;
        return sum;
    };
    // Taken before counting starts; the checks at the end compare against these values.
    const Totals warm = totals();

    Testing::AllocationCounter counter;
    // The index carries on from 240, so the burst rhythm continues unbroken and eight bursts fall
    // inside the counted frames.
    for (int i = 240; i < 480; ++i) {
        frame(i);
    }
    EXPECT_EQ(counter.count(), 0u);

    // The counted frames did the work: contacts began, lasted and ended, the sweep hit.
    const Totals counted = totals();
    EXPECT_GT(counted.enters, warm.enters);
    // The first step of a contact gives both a begin and a stay, so more stays than begins shows
    // that contacts lasted beyond one step.
    EXPECT_GT(counted.stays - warm.stays, counted.enters - warm.enters);
    EXPECT_GT(counted.exits, warm.exits);
    EXPECT_GT(counted.hits, warm.hits);
    EXPECT_GT(particles->particleCount(), 0);
}

} // namespace

namespace {

constexpr int trackLayer = 8;
constexpr int itemLayer = 9;
constexpr int playerLayer = 10;

// An endless chute in small: the tube rides on at 30 m/s; pieces and items it has passed go back
// to their pool (inactive) and come out again ahead of it; some items float.
class Chute : public Engine::Script {
public:
    // Update reads this without a null check, so it must be set before the first frame.
    Engine::SceneObject* tube = nullptr;
    std::vector<Engine::SceneObject*> pieces;
    std::vector<Engine::SceneObject*> items;
    int recycled = 0;
    int contacts = 0;

protected:
    void Update() override {
        const Engine::Vector3 p = tube->transform()->position();
        // The sway stays within 2 units of the centre line, and the pieces reach 4 units to each
        // side, so the tube remains above the track.
        tube->transform()->SetPosition(
            {std::sin(p.z * 0.1f) * 2.0f, p.y, p.z + 30.0f * Engine::Time::deltaTime()});
        const float behind = p.z - 20.0f;
        for (Engine::SceneObject* piece : pieces) {
            const Engine::Vector3 at = piece->transform()->position();
            if (at.z < behind) {
                piece->SetActive(false);
                // 600 is the length of the whole track, 60 pieces of 10, so a piece lands right
                // after the one in front: the first goes from z = 5 to 605, next to the last at
                // 595.
                piece->transform()->SetPosition(at + Engine::Vector3(0.0f, 0.0f, 600.0f));
                piece->SetActive(true);
                ++recycled;
            }
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            Engine::Transform* t = items[i]->transform();
            Engine::Vector3 at = t->position();
            if (at.z < behind) {
                items[i]->SetActive(false);
                // Only the local copy changes here; the write at the end of the loop body moves
                // the item, still within this Update and before the tube's next contacts are
                // counted.
                at.z += 600.0f;
                items[i]->SetActive(true);
                ++recycled;
            }
            if (i % 6 == 0) {
                at.y = 0.3f + 0.05f * std::sin(Engine::Time::time() * 3.0f + static_cast<float>(i));
            }
            // Runs for every item in every frame, so items that stay put also have their position
            // written.
            t->SetPosition(at);
        }
    }
};

class TubeContacts : public Engine::Script {
public:
    // Points at the chute's tally and is followed unchecked, so it has to be set before the first
    // contact.
    int* contacts = nullptr;

protected:
    void OnOverlapStay(Engine::Collider&) override { ++*contacts; }
};

TEST(PhysicsSteadyState, PooledPiecesAndItemsAlongAnEndlessChuteAllocateNothingOnceWarm) {
    // Layer meetings are static and would carry over into later tests. Declared before the
    // application, the guard is destroyed after it, so the meetings are restored once the scene is
    // gone.
    struct Guard {
        ~Guard() { Engine::Physics::SetAllLayersMeet(); }
    } guard;
    Engine::Physics::SetLayersMeet(itemLayer, itemLayer, false);
    Engine::Physics::SetLayersMeet(itemLayer, trackLayer, false);

    Engine::Application app;
    auto* chute = Engine::SceneObject::Create("Chute")->AddComponent<Chute>();
    for (int piece = 0; piece < 60; ++piece) {
        Engine::SceneObject* box = Engine::SceneObject::Create("Piece");
        box->SetLayer(trackLayer);
        // Centres at 5, 15 and so on up to 595 make the pieces cover z from 0 to 600 without gaps.
        box->transform()->SetPosition({0.0f, -0.5f, piece * 10.0f + 5.0f});
        box->AddComponent<Engine::BoxCollider>()->SetSize({8.0f, 1.0f, 10.0f});
        chute->pieces.push_back(box);
        for (int i = 0; i < 5; ++i) {
            Engine::SceneObject* item = Engine::SceneObject::Create("Item");
            item->SetLayer(itemLayer);
            // The items' radius of 0.6 exceeds their height of 0.3 above the track's top at y = 0,
            // so they always reach into it and would make many pairs if those layers met.
            item->transform()->SetPosition(
                {static_cast<float>(i) * 1.5f - 3.0f, 0.3f, piece * 10.0f + static_cast<float>(i) * 2.0f});
            auto* sphere = item->AddComponent<Engine::SphereCollider>();
            sphere->SetLocalRadius(0.6f);
            sphere->SetIsTrigger(true);
            chute->items.push_back(item);
        }
    }
    chute->tube = Engine::SceneObject::Create("Tube");
    chute->tube->SetLayer(playerLayer);
    chute->tube->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    auto* capsule = chute->tube->AddComponent<Engine::CapsuleCollider>();
    capsule->SetDirection(0);
    chute->tube->AddComponent<TubeContacts>()->contacts = &chute->contacts;

    app.Run(600);
    const int warmContacts = chute->contacts;
    const int warmRecycled = chute->recycled;
    Testing::AllocationCounter counter;
    app.Run(600);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(chute->contacts - warmContacts, 100);
    // With frames of 1/60 s, 600 of them carry the tube 300 units, past 30 pieces and their 150
    // items, which makes 180.
    EXPECT_GE(chute->recycled - warmRecycled, 180);
    // Only the tube's pairs exist: the items touch their pieces but never meet them.
    EXPECT_LE(Engine::Physics::triggerPairCount(), 4);
}

} // namespace
