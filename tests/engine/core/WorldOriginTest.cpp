/*
 * Moves the world's origin and checks that what lives in world space follows while the total shift
 * is remembered. The first test sets up a parent and child, a collider, a user-interface panel and
 * one particle, shifts once, and compares each with its earlier place. The second shows that
 * loading a scene clears the remembered shift.
 */
#include "engine/core/WorldOrigin.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Engine::Vector3;
using Engine::WorldOrigin;

TEST(WorldOrigin, AShiftMovesTheWorldByWholeMetresExactlyWithItsCollidersAndWorldParticles) {
    Engine::Application app({.frameTime = 0.1, .seed = 1});
    Engine::SceneObject* far = Engine::SceneObject::Create("Far");
    // These fractions are quarters, halves and eighths, which single precision holds exactly at
    // this size. Taking away whole metres therefore leaves no rounding error, and the checks below
    // can ask for equality.
    far->transform()->SetPosition({5000.25f, -300.5f, 12345.125f});
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", far->transform());
    child->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto* collider = far->AddComponent<Engine::SphereCollider>();
    collider->SetLocalRadius(0.5f);
    auto* panel = Engine::SceneObject::Create("Panel")->AddComponent<Engine::RectTransform>();
    panel->SetAnchoredPosition({40.0f, 30.0f});
    const Vector3 panelBefore = panel->position();

    Engine::SceneObject* sparks = Engine::SceneObject::Create("Sparks");
    // Switched off while the system is set up, so its first enabling already sees that it must not
    // play by itself.
    sparks->SetActive(false);
    auto* world = sparks->AddComponent<Engine::ParticleSystem>();
    world->SetPlayWhenEnabled(false);
    // Without speed the particle stays where it was emitted, so a later change of position comes
    // from the shift.
    world->SetStartSpeed(0.0f);
    world->SetSimulationSpace(Engine::ParticleSystemSimulationSpace::World);
    sparks->SetActive(true);
    sparks->transform()->SetPosition({4000.0f, 0.0f, 0.0f});
    world->Emit(1);
    app.Step();
    const Vector3 sparkBefore = world->particles()[0].position;

    std::vector<Vector3> told;
    // The handler refers to a local vector while the event is static, so it must be unsubscribed
    // before the test ends.
    const auto id = WorldOrigin::onShifted.Subscribe([&](const Vector3& shift) { told.push_back(shift); });
    // Each component to the nearest metre, halves away from zero.
    const Vector3 made = WorldOrigin::Shift({5000.4f, -300.6f, 12344.5f});
    WorldOrigin::onShifted.Unsubscribe(id);

    // 5000.4 goes down to 5000 and -300.6 to -301. The half in 12344.5 goes up to 12345, where
    // rounding to even would give 12344.
    EXPECT_EQ(made, Vector3(5000.0f, -301.0f, 12345.0f));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], made);
    // Exact: the same world, nearer the origin.
    EXPECT_EQ(far->transform()->position(), Vector3(0.25f, 0.5f, 0.125f));
    EXPECT_EQ(child->transform()->position(), Vector3(1.25f, 2.5f, 3.125f));
    // The panel is laid out on the screen, so the shift must leave it in place.
    EXPECT_EQ(panel->position(), panelBefore);
    EXPECT_EQ(world->particles()[0].position, sparkBefore - made);
    EXPECT_EQ(WorldOrigin::offset().x, 5000.0);
    EXPECT_EQ(WorldOrigin::offset().y, -301.0);
    EXPECT_EQ(WorldOrigin::offset().z, 12345.0);
    // Adds the offset back: 0.125 + 12345 is 12345.125, the z the object was first given.
    const Engine::WorldOffset start = WorldOrigin::ToStartFrame(far->transform()->position());
    EXPECT_EQ(start.z, 12345.125);
    EXPECT_EQ(WorldOrigin::FromStartFrame(start), far->transform()->position());

    std::array<Engine::Collider*, 4> hits{};
    // No frame has run since the shift, so the collider must already be found at its new place and
    // no longer at the old one.
    EXPECT_EQ(Engine::Physics::OverlapSphere({0.25f, 0.5f, 0.125f}, 0.1f, hits), 1);
    EXPECT_EQ(Engine::Physics::OverlapSphere({5000.25f, -300.5f, 12345.125f}, 0.1f, hits), 0);

    // Nothing to move: nothing told.
    EXPECT_EQ(WorldOrigin::Shift({0.4f, -0.4f, 0.0f}), Vector3(0.0f));
    EXPECT_EQ(WorldOrigin::offset().x, 5000.0);
}

TEST(WorldOrigin, ANewSceneStartsAtTheOrigin) {
    Testing::CodeScene level("ShiftedLevel", [](Engine::Scene& scene) { scene.CreateSceneObject("Ground"); });
    Engine::Application app;
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("ShiftedLevel"));
    WorldOrigin::Shift({6000.0f, 0.0f, 0.0f});
    // Makes sure there is an offset to clear; otherwise the zero expected after the second load
    // would prove nothing.
    ASSERT_EQ(WorldOrigin::offset().x, 6000.0);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("ShiftedLevel"));
    EXPECT_EQ(WorldOrigin::offset().x, 0.0);
    Engine::SceneManager::Shutdown();
}

} // namespace
