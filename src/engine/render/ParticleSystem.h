#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/core/RandomStream.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <span>
#include <vector>

namespace Engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Cone = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// One live particle. Positions and velocities are in the system's simulation space: the
// object's local frame (Local) or the world (World).
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 1.0f;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
};

// Where new particles start and which way they fly, in the object's local frame.
//   Sphere: anywhere inside a sphere of `radius`, flying outwards from its centre.
//   Cone: on a disc of `radius` across the local z axis, flying along +z and spreading up to
//   `angle` degrees from it towards the disc's rim.
struct ParticleSystemShape {
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;

    void Fields(FieldVisitor& visitor);
};

// A particle emitter simulated on the CPU. Particles live in a buffer of `maxParticles` made
// when the component is created (and again only when `maxParticles` changes), so playing,
// emitting and simulating allocate nothing.
//
// Playback: Play() starts from the beginning (or does nothing while playing). While playing,
// the system emits `emissionRate` particles per second; a looping one keeps doing so, one that
// does not loop stops emitting once `duration` seconds have passed and stops playing when its
// last particle has died. Stop() ends playing and emitting at once; the particles already
// emitted live out their lifetimes unless the stop clears them. Emit(count) adds particles
// whether playing or not. Live particles move every frame (after the updates, so the emitter
// has moved for the frame) under gravity times `gravityModifier`, and die when their
// remaining lifetime runs out; emission draws from the shared Engine::Random generator, so a
// seeded run repeats itself.
//
// With `playWhenEnabled` the system plays each time it is enabled; disabling it (or its object)
// stops it and clears its particles.
class ParticleSystem : public Component {
public:
    // The "main" module.
    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool looping() const { return _looping; }
    void SetLooping(bool value) { _looping = value; }
    bool playWhenEnabled() const { return _playWhenEnabled; }
    void SetPlayWhenEnabled(bool value) { _playWhenEnabled = value; }
    float startLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    float startSpeed() const { return _startSpeed; }
    void SetStartSpeed(float value) { _startSpeed = value; }
    float startSize() const { return _startSize; }
    void SetStartSize(float value) { _startSize = value; }
    Color startColor() const { return _startColor; }
    void SetStartColor(const Color& value) { _startColor = value; }
    float gravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float value) { _gravityModifier = value; }
    ParticleSystemSimulationSpace simulationSpace() const { return _simulationSpace; }
    // Particles alive at the change keep their coordinates as they are.
    void SetSimulationSpace(ParticleSystemSimulationSpace value) { _simulationSpace = value; }
    int maxParticles() const { return _maxParticles; }
    // Reallocates the buffer; particles beyond the new capacity are dropped.
    void SetMaxParticles(int value);
    // Particles per second while playing.
    float emissionRate() const { return _emissionRate; }
    void SetEmissionRate(float value) { _emissionRate = value; }
    const ParticleSystemShape& shape() const { return _shape; }
    void SetShape(const ParticleSystemShape& value) { _shape = value; }

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear();
    // Emits `count` particles now (as many as fit).
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || _count > 0; }
    // Seconds into the current cycle of `duration`.
    float time() const { return _time; }

    int particleCount() const { return _count; }
    std::span<const Particle> particles() const {
        return {_particles.data(), static_cast<std::size_t>(_count)};
    }

    // Advances the particles by `deltaTime` seconds (the engine does it once per frame).
    void Simulate(float deltaTime);

    // Every particle system on an active object, in no particular order (what the render
    // backend draws).
    static std::span<ParticleSystem* const> enabledSystems() { return Enabled().members(); }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override;

private:
    static EnabledList<ParticleSystem>& Enabled();
    void EmitOne();
    void FollowWorldShift(const Vector3& shift);

    // Where particles start is the system's own draw: how many a run's hits and splashes emit
    // depends on how it is played, and must not move the shared generator the chute is laid from.
    RandomStream _random;
    int _enabledSlot = -1;
    float _duration = 5.0f;
    bool _looping = true;
    bool _playWhenEnabled = true;
    float _startLifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    Color _startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _gravityModifier = 0.0f;
    ParticleSystemSimulationSpace _simulationSpace = ParticleSystemSimulationSpace::Local;
    int _maxParticles = 1000;
    float _emissionRate = 10.0f;
    ParticleSystemShape _shape;

    std::vector<Particle> _particles;
    int _count = 0;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    // Fraction of a particle owed by the emission rate, carried between frames.
    float _emissionOwed = 0.0f;
};

} // namespace Engine
