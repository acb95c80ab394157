/*
 * Runs one trigger contact step per call, through a single instance created on first use.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

PhysicsSystem& PhysicsSystem::instance() {
    static PhysicsSystem system;
    return system;
}

void PhysicsSystem::Step(FramePhase) {
    Internal::PhysicsWorld::DeliverTriggerContacts();
}

} // namespace Engine
