/*
 * Emits, moves and retires particles in a pool whose first _count entries are the live ones. Each
 * AfterUpdate runs Simulate, which first ages and moves the live particles and then emits the new
 * ones, so a new particle stays where it was born until the next step. Play and Stop control
 * emission, while particles that are already live move on regardless of _playing. OnCreate seeds
 * the random source and sizes the pool.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Engine::ParticleSystem, "ParticleSystem");

namespace Engine {

void ParticleSystemShape::Fields(FieldVisitor& visitor) {
    visitor("shapeType", shapeType);
    visitor("angle", angle);
    visitor("radius", radius);
}

void ParticleSystem::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor("duration", _duration);
    visitor("looping", _looping);
    visitor("playWhenEnabled", _playWhenEnabled);
    visitor("startLifetime", _startLifetime);
    visitor("startSpeed", _startSpeed);
    visitor("startSize", _startSize);
    visitor("startColor", _startColor);
    visitor("gravityModifier", _gravityModifier);
    visitor("simulationSpace", _simulationSpace);
    visitor("maxParticles", _maxParticles);
    visitor("emissionRate", _emissionRate);
    visitor("shape", _shape);
}

void ParticleSystem::SetMaxParticles(int value) {
    // A negative limit becomes 0. Lowering the limit drops the live particles at the end: with 10
    // live and a limit of 4, the first 4 stay.
    _maxParticles = std::max(0, value);
    _particles.resize(static_cast<std::size_t>(_maxParticles));
    _count = std::min(_count, _maxParticles);
}

void ParticleSystem::OnCreate() {
    // The same start for the same program seed and object, so a seeded run emits alike.
    std::uint32_t seed = Application::current() != nullptr ? Application::current()->seed() : 0u;
    for (const char c : sceneObject()->name) {
        // The cast gives bytes above 127 the same value whether char is signed or not; the
        // unsigned product simply wraps.
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    _random.Seed(seed);
    // Fields exposes _maxParticles without resizing the pool, so the setter is called with the
    // current value to make them match.
    SetMaxParticles(_maxParticles);
}

EnabledList<ParticleSystem>& ParticleSystem::Enabled() {
    static EnabledList<ParticleSystem> systems;
    return systems;
}

void ParticleSystem::OnEnable() {
    Enabled().Add(this, _enabledSlot);
    WorldOrigin::onShifted.Subscribe<&ParticleSystem::FollowWorldShift>(this);
    if (_playWhenEnabled) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Enabled().Remove(_enabledSlot);
    WorldOrigin::onShifted.Unsubscribe<&ParticleSystem::FollowWorldShift>(this);
    // Once unsubscribed, world-space particles would miss origin shifts, so none are kept.
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::FollowWorldShift(const Vector3& shift) {
    // Local particles move with the object; world ones are the system's own to move.
    if (_simulationSpace != ParticleSystemSimulationSpace::World) {
        return;
    }
    for (int i = 0; i < _count; ++i) {
        // Velocities stay as they are, since a shift moves only the origin.
        _particles[static_cast<std::size_t>(i)].position -= shift;
    }
}

void ParticleSystem::AfterUpdate() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // A system that has finished emitting still counts as playing until its last particle dies, so
    // Play does nothing before then.
    if (_playing) {
        return;
    }
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emissionOwed = 0.0f;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    _playing = false;
    _emitting = false;
    _time = 0.0f;
    _emissionOwed = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    // The pool keeps its size; EmitOne overwrites the old entries.
    _count = 0;
}

void ParticleSystem::Emit(int count) {
    // EmitOne indexes the pool without a check, so the pool must first match a limit that was
    // changed through Fields.
    if (static_cast<int>(_particles.size()) != _maxParticles) {
        SetMaxParticles(_maxParticles);
    }
    // Particles beyond the limit are dropped, not owed to a later frame.
    for (int i = 0; i < count && _count < _maxParticles; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    Vector3 position(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (_shape.shapeType == ParticleSystemShapeType::Sphere) {
        // An even z and an even turn about it spread directions evenly over the sphere.
        const float z = _random.Range(-1.0f, 1.0f);
        const float turn = _random.Range(0.0f, 2.0f * Scalar::PI);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const auto [sine, cosine] = Scalar::SinCos(turn);
        direction = Vector3(ring * cosine, ring * sine, z);
        // The cube root spreads positions evenly through the volume: 0.125 gives half the radius,
        // and that inner ball holds an eighth of the volume.
        position = direction * (_shape.radius * std::cbrt(_random.value()));
    } else {
        const float turn = _random.Range(0.0f, 2.0f * Scalar::PI);
        // The square root does the same for the area of a disc: 0.25 gives half the radius, which
        // encloses a quarter of the disc.
        const float reach = std::sqrt(_random.value());
        const auto [turnSine, turnCosine] = Scalar::SinCos(turn);
        const float x = reach * turnCosine;
        const float y = reach * turnSine;
        const auto [spreadSine, spreadCosine] = Scalar::SinCos(std::clamp(_shape.angle, 0.0f, 90.0f) * Scalar::Deg2Rad);
        position = Vector3(x * _shape.radius, y * _shape.radius, 0.0f);
        // The lean grows with the distance from the centre: at 45 degrees a particle on the rim
        // leaves at 45, one halfway out at about 27, and one at the centre straight along +z.
        direction = Vec::Normalize(Vector3(x * spreadSine, y * spreadSine, spreadCosine));
    }

    Particle& particle = _particles[static_cast<std::size_t>(_count++)];
    if (_simulationSpace == ParticleSystemSimulationSpace::World) {
        // The object's pose is applied once, at birth, so its later movement does not drag the
        // particle along.
        const Transform& frame = *transform();
        particle.position = frame.TransformPoint(position);
        particle.velocity = frame.TransformDirection(direction) * _startSpeed;
    } else {
        particle.position = position;
        particle.velocity = direction * _startSpeed;
    }
    particle.color = _startColor;
    particle.size = _startSize;
    particle.remainingLifetime = _startLifetime;
    particle.startLifetime = _startLifetime;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (_count > 0) {
        Vector3 gravity = Physics::gravity() * _gravityModifier;
        if (_simulationSpace == ParticleSystemSimulationSpace::Local) {
            // Local velocities are in the object's space, so gravity is turned into it to keep
            // pulling the same way in the world when the object rotates.
            gravity = transform()->InverseTransformDirection(gravity);
        }
        const Vector3 pull = gravity * deltaTime;
        // Survivors move down over the dead and keep their order: if the second of three dies, the
        // third moves to slot 1 and _count becomes 2.
        int kept = 0;
        for (int i = 0; i < _count; ++i) {
            // Updated in place: copying each particle out and back stalls on store forwarding.
            Particle& particle = _particles[static_cast<std::size_t>(i)];
            particle.remainingLifetime -= deltaTime;
            if (particle.remainingLifetime <= 0.0f) {
                continue;
            }
            particle.velocity += pull;
            particle.position += particle.velocity * deltaTime;
            if (kept != i) {
                _particles[static_cast<std::size_t>(kept)] = particle;
            }
            ++kept;
        }
        _count = kept;
    }

    if (!_playing) {
        return;
    }
    if (_emitting) {
        // A system that does not loop emits only for the part of the frame before its end.
        const float emitting = _looping ? deltaTime : std::clamp(_duration - _time, 0.0f, deltaTime);
        _emissionOwed += std::max(0.0f, _emissionRate) * emitting;
        // Only whole particles are emitted and the fraction is carried over: 10 per second over
        // 0.25 s owes 2.5, so 2 come now and 3 after the next such step.
        const float whole = std::floor(_emissionOwed);
        _emissionOwed -= whole;
        Emit(static_cast<int>(whole));

        _time += deltaTime;
        if (_looping) {
            // The remainder keeps the overshoot, so 5.25 in a 5 second loop becomes 0.25; a
            // duration of 0 must not reach fmod, which would return NaN.
            _time = _duration > 0.0f ? std::fmod(_time, _duration) : 0.0f;
        } else if (_time >= _duration) {
            _time = std::max(0.0f, _duration);
            _emitting = false;
        }
    }
    // Playing ends only when emission is over and the last particle is gone, which lets Play start
    // the system again.
    if (!_emitting && _count == 0) {
        _playing = false;
    }
}

} // namespace Engine
