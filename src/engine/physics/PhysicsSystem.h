#pragma once

#include "engine/core/EngineSystem.h"

namespace Engine {

// The physics phase of a frame: delivers the trigger contacts between the colliders as they
// stand. One of the application's standard systems.
class PhysicsSystem final : public EngineSystem {
public:
    static PhysicsSystem& instance();

    void Step(FramePhase phase) override;

private:
    PhysicsSystem() = default;
};

} // namespace Engine
