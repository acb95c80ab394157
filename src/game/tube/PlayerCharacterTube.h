#pragma once

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/tube/DeadState.h"
#include "game/tube/DeathCause.h"
#include "game/tube/IdleState.h"
#include "game/tube/OffTrackState.h"
#include "game/tube/OnTrackState.h"
#include "game/tube/OrderedListenerList.h"
#include "game/tube/PlayerCharacterMovementStats.h"
#include "game/tube/PlayerCharacterTubeContact.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrackGetInfoResult.h"
#include "utilities/FloatRange.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace Engine {
class AudioClip;
class Collider;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

// The player's tube and the spine of a run: a state machine (idle, on track, off track, dead),
// the tube's pressure and holes, its place on the water track, and the events that start and end
// a run. The tube's body parts (buoyancy, mesh, holes, wakes, camera, rider) run no step of their
// own: they register ordered update listeners that the tube calls right after its state step,
// so all of them see the same, freshly moved tube. Obstacles and pickups act on it only through
// Damage and Heal.
//
// Everyone reads the tube through its properties (its place on the track, velocity, pressure,
// contacts). Its states also move it, through the few writing calls grouped below; nothing else
// writes them.
class PlayerCharacterTube : public Engine::Script {
public:
    using UpdateListeners = OrderedListenerList<>;
    using DamageListeners =
        OrderedListenerList<const Engine::Vector3& /*position*/, const Engine::Vector3& /*direction*/,
                            float /*verticalForce*/, float /*angularForce*/>;
    using UpdateListener = UpdateListeners::Listener;
    using DamageListener = DamageListeners::Listener;
    using UpdateCallback = UpdateListeners::Callback;
    using DamageCallback = DamageListeners::Callback;

    // Contacts gathered in one frame beyond this many are dropped (and counted).
    static constexpr std::size_t contactCapacity = 32;
    // The number of colliders the landing sweep can report.
    static constexpr std::size_t overlapCapacity = 20;

    // The first press leaves the idle state.
    static inline Engine::Event<> onStartGame;
    // Raised once per run, right after onDeath: the score in whole metres and the run's seconds.
    static inline Engine::Event<int, float> onFinishGame;

    Engine::Event<> onDeath;
    Engine::Event<> onHealed;
    Engine::Event<> onHitCheckpoint;

    // Lateral steering in metres accumulated since the last on-track step, which consumes it.
    float input = 0.0f;
    // Set by the touch control on the first press; never set back.
    bool startInput = false;

    const WaterTrackGetInfoResult& trackResult() const { return _trackResult; }
    const TrackInfo& trackInfo() const { return _trackInfo; }
    // On a track in track axes (lateral, 0, forward); in the air in world axes.
    Engine::Vector3 velocity() const { return _velocity; }
    int holes() const { return _holes; }
    float normalizedPressure() const { return _normalizedPressure; }
    float totalDistanceTraveled() const { return _totalDistanceTraveled; }
    int segmentIndex() const { return _segmentIndex; }
    const std::vector<PlayerCharacterTubeContact>& contacts() const { return _contacts; }
    // Contacts dropped because a frame brought more than contactCapacity, since creation.
    int droppedContactCount() const { return _droppedContactCount; }
    float radius() const { return _radius; }
    bool onTrack() const { return _trackResult.track != nullptr; }
    PlayerCharacterMovementStats movementStats() const { return _onTrackState.movementStats(); }
    float gravity() const { return _offTrackState.gravity(); }
    bool dead() const { return _state == &_deathState; }
    // Why the run ended; None while the tube lives.
    DeathCause deathCause() const { return _deathCause; }
    // The centre of the tube in the world.
    Engine::Vector3 position() const;

    // Obstacles add one on every physics step they overlap the tube, and walls one on every frame
    // the tube is in them. The list holds contactCapacity; the excess of a frame is dropped.
    void AddContact(const PlayerCharacterTubeContact& contact);

    // Ordered listeners, each belonging to a component: called in ascending order, equal orders in
    // registration order; the orders of the game's listeners are in game/UpdateOrders.h. A
    // component adds its listeners when enabled and removes them when disabled or destroyed; one
    // that is no longer running is skipped and taken off anyway.
    //   tube->AddUpdateListener<&TubeHoles::UpdateHoles>(this, TubeListenerOrders::holes);
    //   tube->RemoveListeners(*this);
    template <auto Method, class T> void AddUpdateListener(T* owner, int order) {
        AddUpdateListener(
            *owner, [owner] { (owner->*Method)(); }, order);
    }
    template <auto Method, class T> void AddDamageListener(T* owner, int order) {
        AddDamageListener(
            *owner,
            [owner](const Engine::Vector3& position, const Engine::Vector3& direction, float verticalForce,
                    float angularForce) {
                (owner->*Method)(position, direction, verticalForce, angularForce);
            },
            order);
    }
    void AddUpdateListener(Engine::Component& owner, UpdateCallback callback, int order);
    void AddDamageListener(Engine::Component& owner, DamageCallback callback, int order);
    // Takes every update and damage listener of owner off the tube.
    void RemoveListeners(const Engine::Component& owner);
    const UpdateListeners& updateListeners() const { return _updateListeners; }
    const DamageListeners& damageListeners() const { return _damageListeners; }

    // A puncture at a world position; direction is the impulse's world direction, and the two
    // forces go on unchanged to the damage listeners.
    void Damage(const Engine::Vector3& position, const Engine::Vector3& direction, float verticalForce,
                float angularForce);
    // A negative holePatchAmount patches every hole; a negative pressure amount fills the tube.
    void Heal(int holePatchAmount, float normalizedPressureAmount);

    void Fields(Engine::FieldVisitor& visitor) override;

    // The states and what they change as they move the tube.
    IdleState& idleState() { return _idleState; }
    OnTrackState& onTrackState() { return _onTrackState; }
    OffTrackState& offTrackState() { return _offTrackState; }
    DeadState& deathState() { return _deathState; }
    void SetTrackPoint(const WaterTrackGetInfoResult& result, const TrackInfo& info);
    void SetVelocity(const Engine::Vector3& velocity) { _velocity = velocity; }
    void SetTotalDistanceTraveled(float distance) { _totalDistanceTraveled = distance; }
    void SetPosition(const Engine::Vector3& position);
    // Puts the tube's centre its radius above a track surface point, along the track's up.
    void PlaceAbove(const TrackInfo& info);
    // Drains the pressure by the holes over one frame; false when none is left.
    bool UpdatePressure();
    // Leaving a section over its end: full heal, the next segment, and the event.
    void HitCheckpoint();
    void SetDeathCause(DeathCause cause) { _deathCause = cause; }
    // The run's time counts from now.
    void StartRunClock();
    // Seconds of game time since the run started.
    float runTime() const;
    void PlayLandSound() const;
    // The landing sweep's result buffer, shared by every tube so that the sweep allocates nothing.
    static std::span<Engine::Collider*> overlapResults() { return _overlapResults; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Routine FlashColor(Engine::Color color);
    void FollowWorldShift(const Engine::Vector3& shift);
    void StartFlash(const Engine::Color& color);

    // Tuning.
    float _radius = 0.0f;
    IdleState _idleState;
    OnTrackState _onTrackState;
    OffTrackState _offTrackState;
    DeadState _deathState;
    // Seconds from full to empty: min with many holes, max with few.
    Utilities::FloatRange _secondsToDeflateRange;
    // The hole counts that map onto the ends of _secondsToDeflateRange.
    Utilities::FloatRange _secondsToDeflateHolesRange;
    Engine::MeshRenderer* _tubeRenderer = nullptr;
    Engine::ParticleSystem* _healParticle = nullptr;
    Engine::AudioClip* _landClip = nullptr;
    Engine::AudioClip* _bounceClip = nullptr;
    Engine::AudioClip* _damageClip = nullptr;
    Engine::AudioClip* _healClip = nullptr;

    // Run state.
    WaterTrackGetInfoResult _trackResult = WaterTrackGetInfoResult::defaultResult;
    TrackInfo _trackInfo;
    Engine::Vector3 _velocity{0.0f, 0.0f, 0.0f};
    int _holes = 0;
    float _normalizedPressure = 1.0f;
    DeathCause _deathCause = DeathCause::None;
    float _totalDistanceTraveled = 0.0f;
    int _segmentIndex = 0;
    std::vector<PlayerCharacterTubeContact> _contacts;
    int _droppedContactCount = 0;

    Engine::Transform* _transform = nullptr;
    UpdateListeners _updateListeners;
    DamageListeners _damageListeners;
    Engine::MaterialPropertyBlock _rendererPropertyBlock;
    int _colorPropertyId = 0;
    Engine::RoutineHandle _flashRoutine;
    float _startTime = 0.0f;
    int _previousContactCount = 0;
    State* _state = nullptr;

    static inline std::array<Engine::Collider*, overlapCapacity> _overlapResults{};
};

} // namespace Game
