#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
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
    std::array<Engine::Collider*, 20> _results{};
};

TEST(PhysicsSteadyState, TriggersQueriesAndParticlesAllocateNothingOnceWarm) {
    Engine::Application app;
    std::vector<Orbiter*> orbiters;
    for (int i = 0; i < 60; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Orbiter");
        auto* sphere = object->AddComponent<Engine::SphereCollider>();
        sphere->SetIsTrigger(i % 2 == 0);
        orbiters.push_back(object->AddComponent<Orbiter>());
        orbiters.back()->phase = static_cast<float>(i) * 0.37f;
    }
    for (int i = 0; i < 10; ++i) {
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({static_cast<float>(i) - 5.0f, 0.0f, 0.0f});
        wall->transform()->SetRotation(Engine::Quat::Euler(0.0f, static_cast<float>(i) * 20.0f, 0.0f));
        wall->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 2.0f, 3.0f});
        Engine::GameObject* post = Engine::GameObject::Create("Post");
        post->transform()->SetPosition({0.0f, 0.0f, static_cast<float>(i) - 5.0f});
        post->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
    }
    auto* sweeper = Engine::GameObject::Create("Sweeper")->AddComponent<Sweeper>();
    auto* particles = Engine::GameObject::Create("Spray")->AddComponent<Engine::ParticleSystem>();
    particles->SetEmissionRate(200.0f);
    particles->SetStartLifetime(0.5f);
    particles->SetGravityModifier(1.0f);

    auto frame = [&](int index) {
        // Objects leave and rejoin the physics world; the spray bursts now and then.
        Engine::GameObject* churn = orbiters[static_cast<std::size_t>(index) % orbiters.size()]->gameObject();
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
    const Totals warm = totals();

    Testing::AllocationCounter counter;
    for (int i = 240; i < 480; ++i) {
        frame(i);
    }
    EXPECT_EQ(counter.count(), 0u);

    // The counted frames did the work: contacts began, lasted and ended, the sweep hit.
    const Totals counted = totals();
    EXPECT_GT(counted.enters, warm.enters);
    EXPECT_GT(counted.stays - warm.stays, counted.enters - warm.enters);
    EXPECT_GT(counted.exits, warm.exits);
    EXPECT_GT(counted.hits, warm.hits);
    EXPECT_GT(particles->particleCount(), 0);
}

} // namespace
