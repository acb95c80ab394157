// How the trigger step and the removal of a collider grow with the number of colliders (the
// landing sweep's growth is in PhysicsBench.cpp). Each benchmark runs over a range of sizes and reports the fitted growth.
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Rides down +z at a tube's speed, wrapping back to the start at the end of the stretch.
class Rider : public Engine::Script {
public:
    float length = 1000.0f;
    int contacts = 0;

protected:
    void Update() override {
        Vector3 p = transform()->position();
        p.z += 30.0f * Engine::Time::deltaTime();
        if (p.z > length) {
            p.z = 0.0f;
        }
        p.x = 2.0f * std::sin(p.z * 0.05f);
        transform()->SetPosition(p);
    }
    void OnOverlapStay(Engine::Collider&) override { ++contacts; }
};

// The tube: a capsule lying across the chute, 1 m thick.
Rider* MakeRider(float length) {
    SceneObject* object = SceneObject::Create("Rider");
    auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
    capsule->SetLocalRadius(0.5f);
    capsule->SetHeight(2.0f);
    capsule->SetDirection(0);
    auto* rider = object->AddComponent<Rider>();
    rider->length = length;
    return rider;
}

SceneObject* Item(const Vector3& position, float radius) {
    SceneObject* object = SceneObject::Create("Item");
    object->transform()->SetPosition(position);
    auto* sphere = object->AddComponent<Engine::SphereCollider>();
    sphere->SetLocalRadius(radius);
    sphere->SetIsTrigger(true);
    return object;
}

// Times whole frames of the scene built, once the rider is under way.
void RideFrames(benchmark::State& state, Engine::Application& app, const Rider* rider) {
    app.Run(5);
    for (auto _ : state) {
        app.Step();
    }
    state.SetComplexityN(state.range(0));
    state.counters["pairs"] = Engine::Physics::triggerPairCount();
    state.counters["contacts"] = rider->contacts;
}

// Sphere triggers scattered along 1 km of chute, one capsule riding through them.
void BM_TriggerLineOfSpheresWithOneRider(benchmark::State& state) {
    Engine::Application app;
    Engine::Random::Seed(5);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Item({Engine::Random::Range(-4.0f, 4.0f), 0.0f, Engine::Random::Range(0.0f, 1000.0f)}, 0.5f);
    }
    RideFrames(state, app, MakeRider(1000.0f));
}
BENCHMARK(BM_TriggerLineOfSpheresWithOneRider)
    ->Arg(800)->Arg(1600)->Arg(3200)->Arg(6400)->Arg(12800)->Complexity();

// The same spheres heaped into one small cluster (each overlaps most of the others), with the
// rider passing through it.
void BM_TriggerClusterOfSpheresWithOneRider(benchmark::State& state) {
    Engine::Application app;
    Engine::Random::Seed(5);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Item({Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
              Engine::Random::Range(10.0f, 12.0f)},
             0.75f);
    }
    RideFrames(state, app, MakeRider(30.0f));
}
BENCHMARK(BM_TriggerClusterOfSpheresWithOneRider)
    ->Arg(400)->Arg(800)->Arg(1600)->Arg(3200)->Arg(6400)->Complexity();

// The live set of a run: 60 track pieces (solid boxes, 10 m each), items on them (sphere
// triggers, five per piece by default) and the tube riding down them.
void BuildLiveSet(int itemsPerPiece) {
    Engine::Random::Seed(9);
    for (int piece = 0; piece < 60; ++piece) {
        SceneObject* box = SceneObject::Create("Piece");
        box->transform()->SetPosition({0.0f, -0.5f, piece * 10.0f + 5.0f});
        box->AddComponent<Engine::BoxCollider>()->SetSize({8.0f, 3.0f, 10.0f});
        for (int i = 0; i < itemsPerPiece; ++i) {
            Item({Engine::Random::Range(-3.0f, 3.0f), 0.3f, piece * 10.0f + Engine::Random::Range(0.0f, 10.0f)},
                 0.6f);
        }
    }
}

// Layers of the chute: items meet neither items nor the pieces they lie on.
constexpr int trackLayer = 8;
constexpr int itemLayer = 9;

// Bobs its object on the waves every frame, as the obstacle effects float obstacles.
class Bobber : public Engine::Script {
public:
    float phase = 0.0f;

protected:
    void Update() override {
        Vector3 p = transform()->position();
        p.y = 0.3f + 0.05f * std::sin(Engine::Time::time() * 3.0f + phase);
        transform()->SetPosition(p);
    }
};

// The live set with 50 of its items floating, with all layers meeting (0) or the chute's
// meetings (1): then a floating item looks only at the tube's layer.
void BM_TriggerGameLikeLiveSetFloating(benchmark::State& state) {
    const bool chuteLayers = state.range(0) != 0;
    if (chuteLayers) {
        Engine::Physics::SetLayersMeet(itemLayer, itemLayer, false);
        Engine::Physics::SetLayersMeet(itemLayer, trackLayer, false);
    }
    {
        Engine::Application app;
        BuildLiveSet(5);
        std::vector<Engine::SphereCollider*> items;
        Engine::FindAllInScene(items);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i]->sceneObject()->SetLayer(itemLayer);
            if (i % 6 == 0) {
                items[i]->sceneObject()->AddComponent<Bobber>()->phase = static_cast<float>(i);
            }
        }
        std::vector<Engine::BoxCollider*> pieces;
        Engine::FindAllInScene(pieces);
        for (Engine::BoxCollider* piece : pieces) {
            piece->sceneObject()->SetLayer(trackLayer);
        }
        RideFrames(state, app, MakeRider(600.0f));
    }
    Engine::Physics::SetAllLayersMeet();
}
BENCHMARK(BM_TriggerGameLikeLiveSetFloating)->Arg(0)->Arg(1);

void BM_TriggerGameLikeLiveSet(benchmark::State& state) {
    Engine::Application app;
    BuildLiveSet(static_cast<int>(state.range(0)));
    RideFrames(state, app, MakeRider(600.0f));
}
BENCHMARK(BM_TriggerGameLikeLiveSet)->Arg(0)->Arg(5);

// A pooled item with a trigger leaving and rejoining the world among `range` others.
void BM_DeactivateAndReactivateTriggerInPool(benchmark::State& state) {
    Engine::Application app;
    Engine::Random::Seed(5);
    const int count = static_cast<int>(state.range(0));
    std::vector<SceneObject*> pool;
    for (int i = 0; i < count; ++i) {
        pool.push_back(
            Item({Engine::Random::Range(-4.0f, 4.0f), 0.0f, Engine::Random::Range(0.0f, 1000.0f)}, 0.5f));
    }
    app.Run(2);
    std::size_t next = 0;
    for (auto _ : state) {
        SceneObject* item = pool[next];
        next = (next + 1) % pool.size();
        item->SetActive(false);
        item->SetActive(true);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeactivateAndReactivateTriggerInPool)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

} // namespace
