// The physics world against a brute-force reading of the same scene: every pair of colliders
// tested exactly, every frame.
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Intersection.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <set>
#include <utility>
#include <vector>

namespace {

using Engine::Collider;
using Engine::SceneObject;
using Engine::Physics;
using Engine::Vector3;
using PairSet = std::set<std::pair<int, int>>;

// Restores the default layer meetings when a test ends.
struct LayerMeetingsGuard {
    ~LayerMeetingsGuard() { Physics::SetAllLayersMeet(); }
};

// Records the begin, stay and end calls its object receives in the current step.
class ContactRecorder : public Engine::Script {
public:
    int id = 0;
    static inline std::vector<std::pair<int, int>> begins;
    static inline std::vector<std::pair<int, int>> stays;
    static inline std::vector<std::pair<int, int>> ends;

protected:
    void OnOverlapBegin(Collider& other) override { begins.push_back({id, IdOf(other)}); }
    void OnOverlapStay(Collider& other) override {
        // A stay never comes before the pair's begin.
        stays.push_back({id, IdOf(other)});
    }
    void OnOverlapEnd(Collider& other) override { ends.push_back({id, IdOf(other)}); }

private:
    static int IdOf(Collider& other) { return other.sceneObject()->GetComponent<ContactRecorder>()->id; }
};

std::pair<int, int> Ordered(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

// The calls of one step as pairs, each pair checked to have come from both of its objects.
PairSet BothWays(const std::vector<std::pair<int, int>>& calls) {
    std::multiset<std::pair<int, int>> directed(calls.begin(), calls.end());
    PairSet pairs;
    for (const auto& [self, other] : calls) {
        EXPECT_EQ(directed.count({self, other}), 1u) << self << " heard about " << other << " twice";
        EXPECT_EQ(directed.count({other, self}), 1u) << "only " << self << " heard about " << other;
        pairs.insert(Ordered(self, other));
    }
    return pairs;
}

struct Body {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    bool moves = false;
    bool active = true;
    // Activated since the last step: joining counts as a move.
    bool joining = false;
};

Body MakeBody(int id, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Body body;
    body.object = SceneObject::Create("Body");
    body.object->transform()->SetPosition({unit(random) * 30.0f, unit(random) * 4.0f, unit(random) * 30.0f});
    body.object->transform()->SetRotation(Engine::Quat::Euler(unit(random) * 90.0f, unit(random) * 90.0f, 0.0f));
    switch (id % 3) {
    case 0: {
        auto* sphere = body.object->AddComponent<Engine::SphereCollider>();
        sphere->SetLocalRadius(0.4f + unit(random));
        body.collider = sphere;
        break;
    }
    case 1: {
        auto* capsule = body.object->AddComponent<Engine::CapsuleCollider>();
        capsule->SetLocalRadius(0.3f + unit(random) * 0.5f);
        capsule->SetHeight(1.0f + unit(random) * 3.0f);
        capsule->SetDirection(id % 2 == 0 ? 0 : 2);
        body.collider = capsule;
        break;
    }
    default: {
        auto* box = body.object->AddComponent<Engine::BoxCollider>();
        box->SetSize({0.5f + unit(random) * 3.0f, 0.5f + unit(random), 0.5f + unit(random) * 3.0f});
        body.collider = box;
        break;
    }
    }
    body.collider->SetIsTrigger(unit(random) < 0.5f);
    body.object->SetLayer(id % 4);
    body.object->AddComponent<ContactRecorder>()->id = id;
    body.moves = id % 3 != 2;
    return body;
}

// Which pairs overlap now, as the world should see them: at least one trigger, layers that
// meet, and at least one side moving or just joined, or a pair that lasts while both rest.
PairSet Expected(const std::vector<Body>& bodies, const PairSet& previous) {
    PairSet expected;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            const Body& a = bodies[i];
            const Body& b = bodies[j];
            const bool aMoves = a.moves || a.joining;
            const bool bMoves = b.moves || b.joining;
            const bool lasting = previous.count({static_cast<int>(i), static_cast<int>(j)}) != 0;
            if (!a.active || !b.active || (!aMoves && !bMoves && !lasting) ||
                (!a.collider->isTrigger() && !b.collider->isTrigger()) ||
                !Physics::LayersMeet(a.object->layer(), b.object->layer())) {
                continue;
            }
            if (Engine::Intersection::Overlap(a.collider->worldShape(), b.collider->worldShape())) {
                expected.insert({static_cast<int>(i), static_cast<int>(j)});
            }
        }
    }
    return expected;
}

TEST(BroadPhase, TriggerContactsMatchAnExactTestOfEveryPairAsThingsMoveJoinAndLeave) {
    LayerMeetingsGuard guard;
    Engine::Application app;
    std::mt19937 random(21);
    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    std::uniform_int_distribution<int> pick(0, 179);
    Physics::SetLayersMeet(1, 1, false);
    Physics::SetLayersMeet(1, 2, false);

    std::vector<Body> bodies;
    for (int i = 0; i < 180; ++i) {
        bodies.push_back(MakeBody(i, random));
        bodies.back().joining = true;
    }
    // Everything joins in the first step, so every overlap is found, resting or not.
    PairSet previous = Expected(bodies, {});
    ContactRecorder::stays.clear();
    app.Step();
    ASSERT_EQ(BothWays(ContactRecorder::stays), previous);

    int begun = 0;
    int ended = 0;
    int lasting = 0;
    // Pairs that only the joining side can find: its partner never moves.
    int joinedOntoResting = 0;
    for (int frame = 0; frame < 120; ++frame) {
        ContactRecorder::begins.clear();
        ContactRecorder::stays.clear();
        ContactRecorder::ends.clear();
        std::set<int> churned;
        for (Body& body : bodies) {
            body.joining = false;
            if (body.moves && body.active) {
                Engine::Transform* t = body.object->transform();
                t->SetPosition(t->position() + Vector3(step(random), step(random) * 0.25f, step(random)));
            }
        }
        // Two objects leave or come back each frame.
        for (int k = 0; k < 2; ++k) {
            Body& body = bodies[static_cast<std::size_t>(pick(random))];
            body.active = !body.active;
            body.joining = body.active;
            body.object->SetActive(body.active);
            churned.insert(static_cast<int>(&body - bodies.data()));
        }
        const PairSet expected = Expected(bodies, previous);
        for (const auto& [i, j] : expected) {
            const Body& a = bodies[static_cast<std::size_t>(i)];
            const Body& b = bodies[static_cast<std::size_t>(j)];
            joinedOntoResting += (a.joining && !b.moves) || (b.joining && !a.moves) ? 1 : 0;
        }
        app.Step();

        const PairSet stays = BothWays(ContactRecorder::stays);
        ASSERT_EQ(stays, expected) << "frame " << frame;
        EXPECT_EQ(Physics::triggerPairCount(), static_cast<int>(expected.size()));

        // New pairs begin (and a pair whose object left and came back begins again); pairs that
        // stopped overlapping end, unless one side left (which ends them silently).
        const auto touchesChurn = [&](const std::pair<int, int>& pair) {
            return churned.count(pair.first) != 0 || churned.count(pair.second) != 0;
        };
        PairSet expectedBegins;
        for (const auto& pair : expected) {
            if (previous.count(pair) == 0 || touchesChurn(pair)) {
                expectedBegins.insert(pair);
            }
        }
        PairSet expectedEnds;
        for (const auto& pair : previous) {
            if (expected.count(pair) == 0 && !touchesChurn(pair)) {
                expectedEnds.insert(pair);
            }
        }
        EXPECT_EQ(BothWays(ContactRecorder::begins), expectedBegins) << "frame " << frame;
        EXPECT_EQ(BothWays(ContactRecorder::ends), expectedEnds) << "frame " << frame;
        begun += static_cast<int>(expectedBegins.size());
        ended += static_cast<int>(expectedEnds.size());
        lasting += static_cast<int>(expected.size() - expectedBegins.size());
        previous = expected;
    }
    // The run went through every kind of event many times.
    EXPECT_GT(begun, 100);
    EXPECT_GT(ended, 100);
    EXPECT_GT(lasting, 300);
    EXPECT_GT(joinedOntoResting, 5);
}

TEST(BroadPhase, QueriesFindWhatAnExactTestFindsWhereverThingsStandNow) {
    Engine::Application app;
    std::mt19937 random(4);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Body> bodies;
    for (int i = 0; i < 180; ++i) {
        bodies.push_back(MakeBody(i, random));
    }
    app.Step();

    std::vector<Collider*> buffer(200);
    int hits = 0;
    for (int round = 0; round < 60; ++round) {
        // Shapes moved since the last step are read where they are now.
        for (Body& body : bodies) {
            if (body.moves) {
                body.object->transform()->SetPosition(body.object->transform()->position() +
                                                      Vector3(unit(random) * 3.0f - 1.5f, 0.0f, unit(random) * 3.0f - 1.5f));
            }
        }
        if (round % 3 == 0) {
            app.Step();
        }
        const Vector3 from(unit(random) * 30.0f, unit(random) * 4.0f, unit(random) * 30.0f);
        const Vector3 to = from + Vector3(unit(random) * 6.0f - 3.0f, 0.0f, unit(random) * 6.0f - 3.0f);
        const float radius = 0.2f + unit(random) * 2.0f;
        const int mask = round % 4 == 0 ? Physics::AllLayers : (1 << (round % 4)) | 1;
        const auto triggers =
            round % 2 == 0 ? Engine::TriggerColliders::Included : Engine::TriggerColliders::Ignored;
        const Engine::ColliderShape query = round % 5 == 0 ? Engine::ColliderShape::Sphere(from, radius)
                                                           : Engine::ColliderShape::Capsule(from, to, radius);

        const auto run = [&](std::span<Collider*> results) {
            return round % 5 == 0 ? Physics::OverlapSphere(from, radius, results, mask, triggers)
                                  : Physics::OverlapCapsule(from, to, radius, results, mask, triggers);
        };
        const int count = run(buffer);
        // The exact answer, read after the query: the query itself brings the shapes up to date.
        std::set<Collider*> expected;
        for (const Body& body : bodies) {
            if ((mask & (1 << body.object->layer())) == 0 ||
                (body.collider->isTrigger() && triggers == Engine::TriggerColliders::Ignored)) {
                continue;
            }
            if (Engine::Intersection::Overlap(query, body.collider->worldShape())) {
                expected.insert(body.collider);
            }
        }
        ASSERT_EQ(std::set<Collider*>(buffer.begin(), buffer.begin() + count), expected) << "round " << round;
        hits += count;

        // A small buffer is filled up to its length with hits of the full answer.
        std::array<Collider*, 2> small{};
        const int capped = run(small);
        ASSERT_EQ(capped, std::min<int>(2, static_cast<int>(expected.size())));
        for (int i = 0; i < capped; ++i) {
            EXPECT_EQ(expected.count(small[static_cast<std::size_t>(i)]), 1u);
        }
    }
    EXPECT_GT(hits, 60);
}

} // namespace
