/*
 * Drives one frame of a run in a fixed order: the current state's step and a possible change of
 * state, the update listeners, the bounce sound, then the emptying of the contact list. The states
 * move the tube through setters here, which store the track point, velocity and distance or write
 * the transform, and the listeners then see the finished step. Damage and Heal change the hole
 * count and pressure; UpdatePressure turns the holes into a drain when a state calls it.
 */
#include "game/tube/PlayerCharacterTube.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/math/Scalar.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/UpdateOrders.h"
#include "game/sound/AudioManager.h"

#include <algorithm>
#include <utility>

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterTube, "PlayerCharacterTube", UpdateOrders::tube);

namespace {

constexpr float flashSeconds = 0.3f;
constexpr int healParticleCount = 50;
// Room for the body parts, camera and rider, so that they register without growing the lists.
constexpr std::size_t listenerCapacity = 16;

} // namespace

void PlayerCharacterTube::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_radius", _radius);
    visitor("_idleState", _idleState);
    visitor("_onTrackState", _onTrackState);
    visitor("_offTrackState", _offTrackState);
    visitor("_deathState", _deathState);
    visitor("_secondsToDeflateRange", _secondsToDeflateRange);
    visitor("_secondsToDeflateHolesRange", _secondsToDeflateHolesRange);
    visitor("_tubeRenderer", _tubeRenderer);
    visitor("_healParticle", _healParticle);
    visitor("_landClip", _landClip);
    visitor("_bounceClip", _bounceClip);
    visitor("_damageClip", _damageClip);
    visitor("_healClip", _healClip);
}

void PlayerCharacterTube::OnCreate() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::WorldOrigin::onShifted.Subscribe<&PlayerCharacterTube::FollowWorldShift>(this);

    _transform = transform();
    // The states work on the tube through this pointer, so it is set before the first Enter below.
    _idleState.tube = this;
    _onTrackState.tube = this;
    _offTrackState.tube = this;
    _deathState.tube = this;

    // The tube starts above the first piece and falls onto it.
    _state = &_offTrackState;
    // Called by hand, with no previous state, because Update calls Enter only when the state
    // changes.
    _offTrackState.Enter(nullptr);

    // AddContact stops at this same count and clearing a vector keeps its capacity, so the list
    // doesn't allocate again.
    _contacts.reserve(contactCapacity);
    _updateListeners.Reserve(listenerCapacity);
    _damageListeners.Reserve(listenerCapacity);
    _colorPropertyId = Engine::Shader::PropertyId("_Color");

    _normalizedPressure = 1.0f;
    _startTime = Engine::Time::time();
}

void PlayerCharacterTube::OnDestroy() {
    Engine::WorldOrigin::onShifted.Unsubscribe<&PlayerCharacterTube::FollowWorldShift>(this);
}

void PlayerCharacterTube::FollowWorldShift(const Engine::Vector3& shift) {
    // The transform moved with the world; the track point and what the states keep did not.
    _trackInfo.position -= shift;
    // Contacts can already be waiting here for the next Update, since physics steps add them too.
    // Their normals are directions and need no shift.
    for (PlayerCharacterTubeContact& contact : _contacts) {
        contact.position -= shift;
    }
    _offTrackState.FollowWorldShift(shift);
}

void PlayerCharacterTube::Update() {
    State* next = _state->Update();
    if (next != _state) {
        State* previous = _state;
        // Exit comes first because leaving the track can turn the velocity from track axes into
        // world axes, which has to be done before the next state takes over. dead() is already
        // true when the death state's Enter runs. The new state's own Update waits for the next
        // frame.
        previous->Exit(next);
        _state = next;
        next->Enter(previous);
    }

    _updateListeners.Call();

    // Once per rise in the number of contacts, so a continuous scrape sounds only when it begins.
    // It sounds from where the newest contact is (a wall on the left, from the left).
    if (static_cast<int>(_contacts.size()) > _previousContactCount) {
        // Last frame's count is also the index of the first contact beyond it: going from 1
        // contact to 3 plays one sound, at index 1. The test above keeps that index in range.
        AudioManager::PlayAt(_bounceClip, 1.0f, _contacts[static_cast<std::size_t>(_previousContactCount)].position);
    }
    _previousContactCount = static_cast<int>(_contacts.size());
    _contacts.clear();
}

void PlayerCharacterTube::AddContact(const PlayerCharacterTubeContact& contact) {
    // A full list would grow mid-run; the first contacts of a frame are the ones its readers use.
    if (_contacts.size() >= contactCapacity) {
        ++_droppedContactCount;
        return;
    }
    _contacts.push_back(contact);
}

void PlayerCharacterTube::AddUpdateListener(Engine::Component& owner, UpdateCallback callback, int order) {
    _updateListeners.Add(owner, std::move(callback), order);
}

void PlayerCharacterTube::AddDamageListener(Engine::Component& owner, DamageCallback callback, int order) {
    _damageListeners.Add(owner, std::move(callback), order);
}

void PlayerCharacterTube::RemoveListeners(const Engine::Component& owner) {
    _updateListeners.Remove(owner);
    _damageListeners.Remove(owner);
}

Engine::Vector3 PlayerCharacterTube::position() const {
    return _transform->position();
}

void PlayerCharacterTube::SetPosition(const Engine::Vector3& position) {
    _transform->SetPosition(position);
}

// OnTrackState calls this before it returns another state, because its Exit reads the stored
// result type and track position. Both arguments are stored by value, so callers may pass locals.
void PlayerCharacterTube::SetTrackPoint(const WaterTrackGetInfoResult& result, const TrackInfo& info) {
    _trackResult = result;
    _trackInfo = info;
}

void PlayerCharacterTube::PlaceAbove(const TrackInfo& info) {
    _transform->SetPosition(info.position + info.rotation * Engine::Vector3(0.0f, _radius, 0.0f));
}

void PlayerCharacterTube::StartRunClock() {
    _startTime = Engine::Time::time();
}

float PlayerCharacterTube::runTime() const {
    return Engine::Time::time() - _startTime;
}

void PlayerCharacterTube::PlayLandSound() const {
    AudioManager::Play(_landClip, 1.0f);
}

// Each call takes off a whole deltaTime of drain, so a second call in the same frame would empty
// the tube twice as fast.
bool PlayerCharacterTube::UpdatePressure() {
    if (_holes > 0) {
        const float t = _secondsToDeflateHolesRange.InverseLerp(static_cast<float>(_holes));
        // More holes mean fewer seconds, hence 1 - t. With hole counts 1 to 5 mapped onto 10 to 60
        // seconds, 3 holes give t = 0.5 and 35 seconds from full to empty. The seconds are divided
        // by below, so the range has to stay above zero.
        const float seconds = _secondsToDeflateRange.Lerp(1.0f - t);
        _normalizedPressure -= (1.0f / seconds) * Engine::Time::deltaTime();
    }
    return _normalizedPressure > 0.0f;
}

void PlayerCharacterTube::Damage(const Engine::Vector3& position, const Engine::Vector3& direction,
                                 float verticalForce, float angularForce) {
    // Counted before the listeners run, so that holes() includes the new puncture when they read
    // it. The pressure isn't touched here; it falls in later UpdatePressure calls.
    ++_holes;
    _damageListeners.Call(position, direction, verticalForce, angularForce);
    AudioManager::PlayAt(_damageClip, 1.0f, position);
    StartFlash(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void PlayerCharacterTube::Heal(int holePatchAmount, float normalizedPressureAmount) {
    AudioManager::Play(_healClip, 1.0f);
    // An intact, full tube gets the sound but no particles, flash or onHealed. HitCheckpoint still
    // moves to the next segment in that case.
    if (_holes == 0 && Engine::Scalar::Approximately(_normalizedPressure, 1.0f)) {
        return;
    }

    // With 3 holes, patching 2 leaves 1 and patching 5 leaves 0. Adding 0.5 to a pressure of 0.8
    // stops at 1.
    _holes = holePatchAmount < 0 ? 0 : std::max(_holes - holePatchAmount, 0);
    _normalizedPressure = normalizedPressureAmount < 0.0f
                              ? 1.0f
                              : std::min(_normalizedPressure + normalizedPressureAmount, 1.0f);
    if (_healParticle != nullptr) {
        _healParticle->Emit(healParticleCount);
    }
    StartFlash(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    onHealed.Raise();
}

void PlayerCharacterTube::HitCheckpoint() {
    Heal(-1, -1.0f);
    // An onHealed raised by the heal above still saw the old index; onHitCheckpoint listeners read
    // the new one.
    ++_segmentIndex;
    onHitCheckpoint.Raise();
}

void PlayerCharacterTube::StartFlash(const Engine::Color& color) {
    // A flash replaces a running one, so only the last one puts the colour back.
    StopRoutine(_flashRoutine);
    _flashRoutine = StartRoutine(FlashColor(color));
}

// The colour is taken by value because a coroutine keeps its own copy, whereas a reference to the
// caller's temporary could dangle once the body is suspended.
Engine::Routine PlayerCharacterTube::FlashColor(Engine::Color color) {
    if (_tubeRenderer == nullptr) {
        co_return;
    }
    _tubeRenderer->GetPropertyBlock(_rendererPropertyBlock, 0);
    _rendererPropertyBlock.SetColor(_colorPropertyId, color);
    _tubeRenderer->SetPropertyBlock(_rendererPropertyBlock, 0);

    co_await Engine::Delay(flashSeconds);

    // The material's resting colour is green with zero alpha.
    _rendererPropertyBlock.SetColor(_colorPropertyId, Engine::Color(0.0f, 1.0f, 0.0f, 0.0f));
    _tubeRenderer->SetPropertyBlock(_rendererPropertyBlock, 0);
}

} // namespace Game
