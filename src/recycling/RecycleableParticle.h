#pragma once

#include "recycling/Managed/RecycleableComponent.h"

#include "engine/core/Routine.h"

namespace Engine {
class ParticleSystem;
}

namespace Recycling {

// A pooled one-shot particle effect: each activation plays the particle system on its object
// from the start, and after the system's main duration the effect stops and goes back to its
// pool by itself.
//   RecycleableParticle::Activate(explosionTemplate)->transform()->SetPosition(hitPoint);
class RecycleableParticle : public Managed::RecycleableComponent<RecycleableParticle> {
protected:
    void OnCreate() override;
    void OnActivate() override;

private:
    Engine::Routine ReturnAfterDuration();

    Engine::ParticleSystem* _particleSystem = nullptr;
    // Built once: every activation waits on the same duration.
    Engine::Delay _wait{0.0f};
};

} // namespace Recycling
