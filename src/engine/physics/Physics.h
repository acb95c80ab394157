#pragma once

#include "engine/math/Vector.h"

#include <span>

namespace Engine {

class Collider;

// Whether a query reports trigger colliders.
enum class TriggerColliders { Ignored, Included };

// Physics queries, trigger contacts and the layers that decide which colliders meet.
//
// Trigger contacts. Every frame, in the physics phase (before any per-frame update), the engine
// finds the overlapping pairs of colliders on different objects of which at least one is a
// trigger and whose layers meet, and calls on every created component of both objects (see
// SceneObject::SendOverlapBegin), with the other collider:
//   OnOverlapBegin(other) on the first step of an overlap, to both objects, and then
//   OnOverlapStay(other) on every step of the overlap, the first included, to both objects;
//   OnOverlapEnd(other) on the first step the two no longer overlap.
// So a contact is reported by a stay call on every step while it lasts, and the begin call
// always comes first. Pairs are delivered in a fixed order (by the colliders' instance ids),
// all ends before the begins and stays, the object of the collider with the lower id first. A
// collider that stops taking part (disabled, its object deactivated or destroyed) ends its
// pairs at once and silently: no end call, and no further call about it in the current step,
// even from a callback of the same pair. Overlapping again later is a new begin.
//
// Contacts are found by movement. A collider moves when its world shape changes between two
// steps (its object, or an ancestor, was moved, turned or scaled, or its shape was edited), and
// in the step it joins (enabled, or its object activated), wherever it was placed. In each step
// every collider that moved is tested against the colliders it may meet, and its pairs are
// tested again; two colliders that both rest are never tested against each other. A pair found
// while one side moved lasts, with a stay on every step, while both rest. The cost of a step
// follows the colliders that move or join, not the colliders that exist.
//
// Layers. Every object has a layer (SceneObject::layer, 0-31, 0 by default; "layer" in a content
// file). Two colliders pair only if their layers meet; by default every layer meets every layer,
// itself included. A game names its layers once, in its own code, gives each template its layer in
// content, and says at start-up which layers do not meet, e.g. items that only the player's
// collider may touch:
//   Physics::SetLayersMeet(itemLayer, itemLayer, false);
//   Physics::SetLayersMeet(itemLayer, trackLayer, false);
// Changing the meetings, an object's layer or a collider's trigger flag tests that collider's
// pairs again in the next step (ending those that may no longer pair, with an end call). Queries
// take their own layer mask and ignore the meetings.
class Physics {
public:
    // The layer that default queries leave out.
    static constexpr int HiddenFromQueriesLayer = 2;
    static constexpr int DefaultQueryLayers = ~(1 << HiddenFromQueriesLayer);
    static constexpr int AllLayers = ~0;

    static Vector3 gravity() { return _gravity; }
    static void SetGravity(const Vector3& value) { _gravity = value; }

    // Every collider whose shape overlaps (or touches) the capsule around segment
    // point0-point1 with `radius`, on a layer of `layerMask`; triggers only with
    // TriggerColliders::Included (the default). Writes at most results.size() colliders, in
    // no particular order, and returns how many it wrote; allocates nothing. Shapes are read as
    // their objects stand at the moment of the query; only colliders near the capsule are
    // looked at.
    static int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, int layerMask = DefaultQueryLayers,
                                      TriggerColliders triggers = TriggerColliders::Included);
    static int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                      Collider** results, int capacity, int layerMask = DefaultQueryLayers,
                                      TriggerColliders triggers = TriggerColliders::Included);
    static int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = DefaultQueryLayers,
                                     TriggerColliders triggers = TriggerColliders::Included);

    // Whether colliders on layers a and b pair (symmetric).
    static void SetLayersMeet(int a, int b, bool meet);
    static bool LayersMeet(int a, int b);
    // Back to the default: every layer meets every layer.
    static void SetAllLayersMeet();

    // Delivers the frame's trigger contacts. The physics system does it in the physics phase
    // of every application; call it directly only outside an application loop.
    static void DeliverTriggerContacts();

    // Colliders taking part now, and trigger pairs overlapping since the last delivery.
    static int colliderCount();
    static int triggerPairCount();

private:
    static inline Vector3 _gravity{0.0f, -9.81f, 0.0f};
};

} // namespace Engine
