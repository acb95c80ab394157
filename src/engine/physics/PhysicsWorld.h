#pragma once

// Engine-internal: the colliders taking part in physics, their broad phase and the trigger pairs
// between steps. Game code uses Physics.h.

#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"

#include <span>

namespace Engine {

class Collider;
class SceneObject;

namespace Internal {

class PhysicsWorld {
public:
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    // The collider's object or shape changed: it is looked at in the next step (and query).
    static void Touch(Collider& collider);
    // The collider's trigger flag, or its object's layer, changed: it is filed again and its
    // pairs are tested again in the next step.
    static void Refile(Collider& collider);

    // Finds the step's trigger pairs and delivers begin, stay and end (see Physics.h).
    static void DeliverTriggerContacts();

    static int Overlap(const ColliderShape& query, std::span<Collider*> results, int layerMask,
                       TriggerColliders triggers);

    static void SetLayersMeet(int a, int b, bool meet);
    static bool LayersMeet(int a, int b);
    static void SetAllLayersMeet();

    static int colliderCount();
    static int pairCount();

    // The collider's world shape as last computed.
    static const ColliderShape& ShapeOf(const Collider& collider);
    // Brings the world shape up to date; true when it changed since the world last asked.
    static bool TakeShapeChange(const Collider& collider);
};

} // namespace Internal
} // namespace Engine
