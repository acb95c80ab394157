/*
 * Restarts the particle system on each activation, then runs a routine that waits out its duration
 * and hands the object back to its pool.
 */
#include "recycling/RecycleableParticle.h"

#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(Recycling::RecycleableParticle, "RecycleableParticle");

namespace Recycling {

void RecycleableParticle::OnCreate() {
    RecycleableComponent::OnCreate();
    _particleSystem = GetComponent<Engine::ParticleSystem>();
    // Without a particle system the wait is built with zero, and the routine still returns the
    // object.
    _wait = Engine::Delay(_particleSystem != nullptr ? _particleSystem->duration() : 0.0f);
}

void RecycleableParticle::OnActivate() {
    RecycleableComponent::OnActivate();
    if (_particleSystem != nullptr) {
        _particleSystem->Stop();
        _particleSystem->Play();
    }
    StartRoutine(ReturnAfterDuration());
}

Engine::Routine RecycleableParticle::ReturnAfterDuration() {
    co_await _wait;
    if (_particleSystem != nullptr) {
        _particleSystem->Stop();
    }
    Deactivate(this);
}

} // namespace Recycling
