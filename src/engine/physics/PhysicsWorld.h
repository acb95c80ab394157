#pragma once

// Engine-internal: the colliders taking part in physics and the trigger pairs between frames.
// Game code uses Physics.h.

#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Collider;

namespace Internal {

class PhysicsWorld {
public:
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);

    // Finds the frame's trigger pairs (sort and sweep along the axis of widest spread) and delivers enter,
    // stay and exit.
    static void DeliverTriggerContacts();

    static int Overlap(const ColliderShape& query, std::span<Collider*> results, int layerMask,
                       QueryTriggerInteraction triggers);

    static int colliderCount();
    static int pairCount();

    struct Pair {
        std::uint64_t key;
        // Cleared when the collider stops taking part (during delivery, too).
        Collider* a;
        Collider* b;
        // Already overlapping in the previous frame: a stay rather than an enter.
        bool staying;
    };

private:
    static std::uint64_t KeyOf(const Collider& a, const Collider& b);
    static void FindPairs();
    static void SortSweepOrder();
    static void Deliver();
    static void Forget(std::vector<Pair>& pairs, const Collider& collider);
};

} // namespace Internal
} // namespace Engine
