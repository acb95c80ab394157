/*
 * Forwards the public physics calls to the internal physics world and keeps no state here. The
 * overlap queries first turn their arguments into a world-space ColliderShape, so one Overlap
 * routine serves both capsules and spheres. The pointer form of OverlapCapsule goes through the
 * span form.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

int Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask,
                                    TriggerColliders triggers) {
    return Internal::PhysicsWorld::Overlap(ColliderShape::Capsule(point0, point1, radius), results, layerMask,
                                           triggers);
}

int Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                    Collider** results, int capacity, int layerMask,
                                    TriggerColliders triggers) {
    // This must come before the cast below: a capacity of -1 would become the largest std::size_t,
    // and the span would claim far more room than the array has. Returning 0 tells the caller that
    // nothing was written.
    if (results == nullptr || capacity <= 0) {
        return 0;
    }
    return OverlapCapsule(point0, point1, radius,
                                  std::span<Collider*>(results, static_cast<std::size_t>(capacity)),
                                  layerMask, triggers);
}

// Position and radius are in world space; no object's scale is applied to them.
int Physics::OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, TriggerColliders triggers) {
    return Internal::PhysicsWorld::Overlap(ColliderShape::Sphere(position, radius), results, layerMask,
                                           triggers);
}

void Physics::SetLayersMeet(int a, int b, bool meet) {
    Internal::PhysicsWorld::SetLayersMeet(a, b, meet);
}

bool Physics::LayersMeet(int a, int b) {
    return Internal::PhysicsWorld::LayersMeet(a, b);
}

void Physics::SetAllLayersMeet() {
    Internal::PhysicsWorld::SetAllLayersMeet();
}

void Physics::DeliverTriggerContacts() {
    Internal::PhysicsWorld::DeliverTriggerContacts();
}

int Physics::colliderCount() {
    return Internal::PhysicsWorld::colliderCount();
}

int Physics::triggerPairCount() {
    return Internal::PhysicsWorld::pairCount();
}

} // namespace Engine
