/*
 * Checks capsule overlap queries against small hand-placed scenes whose answers follow from plain
 * distances. Each test creates the application first, then the colliders, and queries at once
 * without running a step, so the results have to come from the objects as they stand. One test
 * covers reach and buffer limits, the other which colliders a layer mask and the trigger option
 * let through.
 */
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using Engine::Collider;
using Engine::SceneObject;
using Engine::Physics;
using Engine::Vector3;

Engine::SphereCollider* SphereAt(const Vector3& position, float radius = 0.5f) {
    SceneObject* object = SceneObject::Create("Sphere");
    object->transform()->SetPosition(position);
    auto* sphere = object->AddComponent<Engine::SphereCollider>();
    sphere->SetLocalRadius(radius);
    return sphere;
}

TEST(OverlapCapsule, ReportsWhatTheCapsuleTouchesUpToTheBufferSize) {
    Engine::Application app;
    // Ten spheres along x within reach of the capsule, one just beyond its end cap.
    for (int i = 0; i < 10; ++i) {
        // Sphere and capsule radii add up to 1.0, so a centre 0.9 above the axis is within reach.
        SphereAt({static_cast<float>(i), 0.9f, 0.0f});
    }
    // This centre is 1.01 from the capsule's end at x = 9.5, just over the combined 1.0.
    SphereAt({9.5f + 1.01f, 0.0f, 0.0f});
    const Vector3 from(0.0f, 0.0f, 0.0f);
    const Vector3 to(9.5f, 0.0f, 0.0f);

    std::array<Collider*, 20> wide{};
    EXPECT_EQ(Physics::OverlapCapsule(from, to, 0.5f, wide), 10);

    std::array<Collider*, 4> narrow{};
    ASSERT_EQ(Physics::OverlapCapsule(from, to, 0.5f, narrow.data(), 4), 4);
    for (Collider* hit : narrow) {
        ASSERT_NE(hit, nullptr);
        // The first call found ten hits, so only the first ten slots of wide are searched; the
        // rest hold no result.
        EXPECT_NE(std::find(wide.begin(), wide.begin() + 10, hit), wide.begin() + 10);
    }
    std::sort(narrow.begin(), narrow.end());
    // Sorting puts equal pointers side by side, so this fails if one collider filled two slots.
    EXPECT_EQ(std::adjacent_find(narrow.begin(), narrow.end()), narrow.end());
    EXPECT_EQ(Physics::OverlapCapsule(from, to, 0.5f, narrow.data(), 0), 0);

    // A capsule of zero length is a sphere.
    EXPECT_EQ(Physics::OverlapCapsule({3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, 0.45f, wide), 1);
}

TEST(OverlapCapsule, LeavesOutTheIgnoreRaycastLayerAndOptionallyTriggers) {
    Engine::Application app;
    Engine::SphereCollider* plain = SphereAt({0.0f, 0.0f, 0.0f});
    Engine::SphereCollider* trigger = SphereAt({0.0f, 0.0f, 0.0f});
    trigger->SetIsTrigger(true);
    Engine::SphereCollider* hidden = SphereAt({0.0f, 0.0f, 0.0f});
    hidden->sceneObject()->SetLayer(Physics::HiddenFromQueriesLayer);
    Engine::SphereCollider* inactive = SphereAt({0.0f, 0.0f, 0.0f});
    inactive->sceneObject()->SetActive(false);
    auto* box = SceneObject::Create("Box")->AddComponent<Engine::BoxCollider>();
    box->SetEnabled(false);

    std::array<Collider*, 8> hits{};
    const auto query = [&](int mask, Engine::TriggerColliders triggers) {
        const int count = Physics::OverlapCapsule({0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.1f, hits,
                                                          mask, triggers);
        // The buffer is shared by all calls, so only the first count entries belong to this one.
        return std::vector<Collider*>(hits.begin(), hits.begin() + count);
    };
    using Hits = std::vector<Collider*>;
    EXPECT_EQ(query(Physics::DefaultQueryLayers, Engine::TriggerColliders::Included),
              (Hits{plain, trigger}));
    EXPECT_EQ(query(Physics::DefaultQueryLayers, Engine::TriggerColliders::Ignored), (Hits{plain}));
    EXPECT_EQ(query(Physics::AllLayers, Engine::TriggerColliders::Ignored), (Hits{plain, hidden}));

    // Shapes are read as the objects stand now, not as they stood at the last physics step.
    plain->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(query(Physics::DefaultQueryLayers, Engine::TriggerColliders::Ignored), Hits{});
}

} // namespace
