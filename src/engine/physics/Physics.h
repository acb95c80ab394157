#pragma once

#include "engine/math/Vector.h"

#include <span>

namespace Engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Physics queries and the world's settings.
//
// Trigger contacts: every frame, in the physics phase (before any per-frame update), the
// engine finds the overlapping pairs of colliders on different objects of which at least one
// is a trigger, and calls, on every created component of both objects (see
// GameObject::SendTriggerEnter), with the other collider:
//   OnOverlapBegin(other) on the first frame of an overlap,
//   OnOverlapStay(other) on every later frame while it lasts (not on the first),
//   OnOverlapEnd(other) on the first frame the two no longer overlap.
// Pairs are delivered in a fixed order (by the colliders' instance ids), the object of the
// collider with the lower id first. A collider that stops taking part (disabled, its object
// deactivated or destroyed) ends its pairs at once and silently: no exit call, and no further
// call about it in the current frame, even from a callback of the same pair. Overlapping again
// later is a new enter.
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
    // QueryTriggerInteraction::Collide (the default, as in most engines). Writes at most
    // results.size() colliders and returns how many it wrote; allocates nothing. Shapes are
    // read as their objects stand at the moment of the query.
    static int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, int layerMask = DefaultQueryLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                      Collider** results, int capacity, int layerMask = DefaultQueryLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = DefaultQueryLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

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
