#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

// Drifts along z and sways sideways: a typical small per-frame step that also keeps every
// collider on the move, so each frame's physics re-reads every shape.
class Drifter : public Engine::Script {
public:
    float phase = 0.0f;

protected:
    void Update() override {
        Engine::Transform* t = transform();
        const Engine::Vector3 p = t->localPosition();
        t->SetLocalPosition(
            {std::sin(Engine::Time::time() + phase) * 4.0f, p.y, p.z + Engine::Time::deltaTime()});
    }
    void OnOverlapStay(Engine::Collider&) override { ++_contacts; }

private:
    int _contacts = 0;
};

// A stretch of track: box walls and sphere/capsule triggers scattered over 200 m, the way items
// lie along a chute, among 1,000 updating components.
void BuildScene(int updating, int triggers) {
    Engine::Random::Seed(3);
    for (int i = 0; i < updating; ++i) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Drifter");
        object->transform()->SetPosition(
            {Engine::Random::Range(-4.0f, 4.0f), 0.0f, Engine::Random::Range(0.0f, 200.0f)});
        auto* drifter = object->AddComponent<Drifter>();
        drifter->phase = Engine::Random::Range(0.0f, 6.0f);
        if (i < triggers) {
            if (i % 4 == 0) {
                object->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
            } else {
                object->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
            }
        }
    }
    for (int i = 0; i < 40; ++i) {
        Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
        wall->transform()->SetPosition({0.0f, -1.0f, static_cast<float>(i) * 5.0f});
        wall->transform()->SetRotation(Engine::Quat::Euler(0.0f, 0.0f, 10.0f));
        wall->AddComponent<Engine::BoxCollider>()->SetSize({10.0f, 0.5f, 5.0f});
    }
}

void BM_FrameOfThousandComponentsAndTwoHundredTriggers(benchmark::State& state) {
    Engine::Application app;
    BuildScene(1000, 200);
    app.Run(10);
    for (auto _ : state) {
        app.Step();
    }
    state.counters["pairs"] = Engine::Physics::triggerPairCount();
}
BENCHMARK(BM_FrameOfThousandComponentsAndTwoHundredTriggers);

// The trigger step alone: refreshing 240 moving shapes, the sweep and the deliveries.
void BM_TriggerContactsOfTwoHundredTriggers(benchmark::State& state) {
    Engine::Application app;
    BuildScene(200, 200);
    app.Run(10);
    for (auto _ : state) {
        Engine::Physics::DeliverTriggerContacts();
    }
    state.counters["pairs"] = Engine::Physics::triggerPairCount();
}
BENCHMARK(BM_TriggerContactsOfTwoHundredTriggers);

// Landing sweeps (a capsule into a 20-entry buffer) stepping down a stretch of `length` metres.
void LandingSweeps(benchmark::State& state, float length) {
    std::array<Engine::Collider*, 20> results{};
    float z = 0.0f;
    int hits = 0;
    for (auto _ : state) {
        z = z > length - 10.0f ? 0.0f : z + 0.37f;
        hits += Engine::Physics::OverlapCapsule({0.0f, 0.0f, z}, {0.0f, -0.5f, z + 1.0f}, 0.5f, results);
    }
    benchmark::DoNotOptimize(hits);
}

// One landing sweep across the same scene (240 colliders).
void BM_OverlapCapsuleNonAlloc(benchmark::State& state) {
    Engine::Application app;
    BuildScene(200, 200);
    app.Run(10);
    LandingSweeps(state, 200.0f);
}
BENCHMARK(BM_OverlapCapsuleNonAlloc);

// The same sweep among `range` sphere triggers along 1 km: the query looks only near the capsule.
void BM_OverlapCapsuleAmongColliders(benchmark::State& state) {
    Engine::Application app;
    Engine::Random::Seed(5);
    for (int i = 0; i < state.range(0); ++i) {
        Engine::SceneObject* item = Engine::SceneObject::Create("Item");
        item->transform()->SetPosition(
            {Engine::Random::Range(-4.0f, 4.0f), 0.0f, Engine::Random::Range(0.0f, 1000.0f)});
        item->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    }
    app.Run(2);
    LandingSweeps(state, 1000.0f);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OverlapCapsuleAmongColliders)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->Arg(12800)->Complexity();

} // namespace

namespace {

// One frame's simulation of a full spray of 1,000 particles (emission keeps it topped up).
void BM_ParticleSystemThousandParticles(benchmark::State& state) {
    Engine::Application app;
    auto* spray = Engine::SceneObject::Create("Spray")->AddComponent<Engine::ParticleSystem>();
    spray->SetMaxParticles(1000);
    spray->SetStartLifetime(2.0f);
    spray->SetEmissionRate(600.0f);
    spray->SetGravityModifier(1.0f);
    spray->Emit(1000);
    for (auto _ : state) {
        spray->Simulate(1.0f / 60.0f);
        spray->Emit(1000);
    }
    state.counters["particles"] = spray->particleCount();
}
BENCHMARK(BM_ParticleSystemThousandParticles);

} // namespace
