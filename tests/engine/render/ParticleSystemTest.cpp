/*
 * Runs particle systems through emission, ageing, stopping, deactivation and cloning, and checks
 * counts, positions and velocities. Each test creates an application before its systems, and time
 * passes only through Step and Run. Where results depend on time the frame is fixed at 0.1 s, so
 * ten steps make one second. Emit adds particles at once without playing, while Play emits over
 * the following steps.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/content/Clone.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::ParticleSystem;
using Engine::Vector3;

// A system that does not play by itself, with long-lived particles and a fixed frame of 0.1 s.
ParticleSystem* MakeSystem(bool playWhenEnabled = false) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Particles");
    // The object stays inactive while the system is set up, so the system is first enabled by
    // SetActive(true) below and by then has the playWhenEnabled passed in. On an active object it
    // would be enabled before that setting arrives.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetPlayWhenEnabled(playWhenEnabled);
    system->SetStartLifetime(100.0f);
    system->SetMaxParticles(50);
    object->SetActive(true);
    return system;
}

TEST(ParticleSystem, EmitAddsParticlesUpToTheCapacityWithTheStartValues) {
    Engine::Application app;
    ParticleSystem* system = MakeSystem();
    system->SetStartSize(0.3f);
    system->SetStartColor({1.0f, 0.5f, 0.25f, 1.0f});
    system->SetStartSpeed(2.0f);
    system->Emit(5);
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_FALSE(system->isPlaying());
    for (const Engine::Particle& particle : system->particles()) {
        EXPECT_FLOAT_EQ(particle.size, 0.3f);
        EXPECT_EQ(particle.color, Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
        EXPECT_NEAR(Engine::Vec::Magnitude(particle.velocity), 2.0f, 1e-5f);
    }
    // Five particles are alive, so only 45 of these 100 fit under the limit of 50; the rest are
    // dropped.
    system->Emit(100);
    EXPECT_EQ(system->particleCount(), 50);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, ParticlesDieWhenTheirLifetimeRunsOutAndFallUnderGravity) {
    Engine::Application app({.frameTime = 0.1, .seed = 1});
    ParticleSystem* system = MakeSystem();
    // The lifetime ends between two frames: after four steps 0.05 s remain, and the fifth step
    // uses them up. A multiple of 0.1 s would leave the frame of death to rounding.
    system->SetStartLifetime(0.45f);
    // Without a start speed, the velocity checked below comes from gravity alone: four steps of
    // 0.1 s at twice the world's gravity.
    system->SetStartSpeed(0.0f);
    system->SetGravityModifier(2.0f);
    system->Emit(3);
    app.Run(4);
    ASSERT_EQ(system->particleCount(), 3);
    const Engine::Particle& particle = system->particles()[0];
    EXPECT_NEAR(particle.remainingLifetime, 0.05f, 1e-5f);
    EXPECT_NEAR(particle.velocity.y, Engine::Physics::gravity().y * 2.0f * 0.4f, 1e-4f);
    app.Step();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, ANonLoopingSystemEmitsForItsDurationAndPlaysUntilItsLastParticleDies) {
    struct Case {
        bool looping;
        // Alive after 2 s: those born in the last 1.5 s (of the first second only, without
        // looping).
        int aliveAfterTwoSeconds;
    };
    // At 10 particles a second and a lifetime of 1.5 s, those alive at 2 s were born after 0.5 s.
    // Emission that ends at 1 s leaves 0.5 s worth of them, 5; emission that goes on leaves 1.5 s
    // worth, 15.
    for (const Case c : {Case{false, 5}, Case{true, 15}}) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        Engine::Application app({.frameTime = 0.1, .seed = 1});
        ParticleSystem* system = MakeSystem();
        system->SetLooping(c.looping);
        system->SetDuration(1.0f);
        system->SetEmissionRate(10.0f);
        system->SetStartLifetime(1.5f);
        system->Play();
        EXPECT_TRUE(system->isPlaying());
        app.Run(10);
        // Rounding of 0.1 s steps may leave the tenth particle a frame late.
        EXPECT_NEAR(system->particleCount(), 10, 1);
        app.Run(10);
        EXPECT_NEAR(system->particleCount(), c.aliveAfterTwoSeconds, 1);
        // Emitting and playing part ways here: the system that does not loop stopped emitting at 1
        // s but still plays, because particles are alive.
        EXPECT_EQ(system->isEmitting(), c.looping);
        EXPECT_TRUE(system->isPlaying());
        EXPECT_FLOAT_EQ(system->duration(), 1.0f);
        // By 3 s the last particle of the system that does not loop, born at about 1 s, has passed
        // its 1.5 s, so that system has stopped playing by itself.
        app.Run(10);
        EXPECT_EQ(system->isPlaying(), c.looping);
        EXPECT_EQ(system->particleCount() > 0, c.looping);
    }
}

TEST(ParticleSystem, StopEndsPlayingAtOnceAndLetsTheParticlesLiveOutUnlessCleared) {
    Engine::Application app({.frameTime = 0.1, .seed = 1});
    ParticleSystem* system = MakeSystem();
    system->SetEmissionRate(20.0f);
    system->SetStartLifetime(0.5f);
    system->Play();
    app.Run(3);
    const int emitted = system->particleCount();
    EXPECT_GT(emitted, 0);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), emitted);
    // Only 0.2 s after the stop the youngest particles are still within their 0.5 s. Older ones
    // may have died, so the count is bounded rather than exact.
    app.Run(2);
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_LE(system->particleCount(), emitted);
    // This makes 0.7 s since the stop, longer than any particle lives.
    app.Run(5);
    EXPECT_EQ(system->particleCount(), 0);

    // Play after a stop starts over; a clearing stop empties the buffer.
    system->Play();
    EXPECT_FLOAT_EQ(system->time(), 0.0f);
    app.Run(3);
    system->Stop(Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);

    // Deactivation stops and clears; reactivation plays again with playWhenEnabled.
    system->SetPlayWhenEnabled(true);
    system->Play();
    app.Run(3);
    system->sceneObject()->SetActive(false);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    system->sceneObject()->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
}

TEST(ParticleSystem, ShapesAndSpacesPlaceParticlesWhereTheyBelong) {
    Engine::Application app({.frameTime = 0.1, .seed = 1});
    ParticleSystem* cone = MakeSystem();
    cone->SetShape({Engine::ParticleSystemShapeType::Cone, 30.0f, 0.5f});
    cone->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    cone->transform()->SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    cone->SetSimulationSpace(Engine::ParticleSystemSimulationSpace::World);
    // No step runs between Emit and the checks, so positions and velocities are those at birth.
    cone->Emit(50);
    for (const Engine::Particle& particle : cone->particles()) {
        // World space: the cone's axis is the object's forward, world +x.
        EXPECT_NEAR(particle.position.x, 5.0f, 1e-5f);
        // Together with the x check this puts the births on a flat disc of radius 0.5 around the
        // object, square to the cone's axis.
        EXPECT_LE(Engine::Vec::Distance(particle.position, {5.0f, 0.0f, 0.0f}), 0.5f + 1e-5f);
        EXPECT_LE(Engine::Vec::Angle(particle.velocity, Engine::Vectors::right), 30.0f + 1e-3f);
    }
    ParticleSystem* sphere = MakeSystem();
    sphere->SetShape({Engine::ParticleSystemShapeType::Sphere, 0.0f, 2.0f});
    // The object stands 10 units up, so positions given in world space would fail the radius check
    // of 2 below.
    sphere->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    sphere->Emit(50);
    for (const Engine::Particle& particle : sphere->particles()) {
        // Local space: inside the sphere around the object, flying outwards.
        EXPECT_LE(Engine::Vec::Magnitude(particle.position), 2.0f + 1e-5f);
        // A positive dot product means that the velocity points away from the centre, whatever the
        // particle's position.
        EXPECT_GT(Engine::Vec::Dot(particle.position, particle.velocity), 0.0f);
    }

    // Gravity pulls world-down in either space: in local space that is along the object's own
    // axes, here local -x for an object rolled a quarter turn.
    ParticleSystem* local = MakeSystem();
    // The quarter turn about z points local x along world up, so world down becomes local -x. One
    // step of 0.1 s then gives an x velocity of gravity's y times 0.1, and none along local y.
    local->transform()->SetRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    local->SetStartSpeed(0.0f);
    local->SetGravityModifier(1.0f);
    local->Emit(1);
    app.Step();
    const Vector3 pulled = local->particles()[0].velocity;
    EXPECT_NEAR(pulled.x, Engine::Physics::gravity().y * 0.1f, 1e-4f);
    EXPECT_NEAR(pulled.y, 0.0f, 1e-4f);
}

TEST(ParticleSystem, EmissionRepeatsWithTheSameSeed) {
    auto run = [] {
        Engine::Application app({.frameTime = 0.1, .seed = 42});
        ParticleSystem* system = MakeSystem();
        system->SetShape({Engine::ParticleSystemShapeType::Sphere, 0.0f, 1.0f});
        // Seeding again just before Play gives both runs the same random sequence from here,
        // whatever the set-up may have drawn.
        Engine::Random::Seed(42);
        system->Play();
        app.Run(10);
        // The particles are copied out because the application is destroyed when the lambda
        // returns, and the system's own buffer must not be used after that.
        return std::vector<Engine::Particle>(system->particles().begin(), system->particles().end());
    };
    const std::vector<Engine::Particle> first = run();
    const std::vector<Engine::Particle> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Two empty runs would match trivially, so the comparison counts only if something was
    // emitted.
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The comparison is exact, with no tolerance: the same seed and the same steps must give
        // identical floats.
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].velocity, second[i].velocity);
    }
}

TEST(ParticleSystem, AClonePlaysWithTheTemplatesSettings) {
    Engine::Application app({.frameTime = 0.1, .seed = 1});
    ParticleSystem* original = MakeSystem();
    original->SetDuration(2.5f);
    original->SetLooping(false);
    original->SetMaxParticles(7);
    original->SetShape({Engine::ParticleSystemShapeType::Sphere, 0.0f, 3.0f});
    original->SetPlayWhenEnabled(true);
    // The original is active, so its clone is enabled as it is made. It must already have the
    // copied playWhenEnabled by then, because nothing here calls Play on it.
    auto* clone = Engine::Clone(original);
    EXPECT_TRUE(clone->isPlaying());
    EXPECT_FLOAT_EQ(clone->duration(), 2.5f);
    EXPECT_FALSE(clone->looping());
    EXPECT_EQ(clone->shape().shapeType, Engine::ParticleSystemShapeType::Sphere);
    clone->Emit(10);
    // The copied limit of 7 cuts the 10 requested particles short.
    EXPECT_EQ(clone->particleCount(), 7);
}

} // namespace
