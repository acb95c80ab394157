#include "game/tube/OffTrackState.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/track/HeadingFrame.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/WaterTrack.h"
#include "utilities/Movement.h"

#include <span>

namespace Game {

namespace {

// At the start of the game, before any track was touched, a tube this far below its starting
// height is lost.
constexpr float startKillDepth = 10.0f;
// Leaving a piece over its start or side, the flight drifts this many times the sideways speed.
constexpr float driftPerSidewaysSpeed = 10.0f;

} // namespace

void OffTrackState::Fields(Engine::FieldVisitor& visitor) {
    visitor("_horizontalAcceleration", _horizontalAcceleration);
    visitor("_maximumHorizontalVelocity", _maximumHorizontalVelocity);
    visitor("_gravity", _gravity);
    visitor("_timeBeforeCollisionCheck", _timeBeforeCollisionCheck);
}

void OffTrackState::Enter(State* previousState) {
    (void)previousState;
    const Engine::Vector3 position = tube->position();
    const WaterTrackGetInfoResult trackResult = tube->trackResult();
    const TrackInfo& trackInfo = tube->trackInfo();

    _lastPosition = position;
    _rotation = HeadingFrame(trackInfo);

    _cameFromTrack = trackResult.type != WaterTrackGetInfoResultType::None;
    _enterTime = Engine::Time::time();
    _enterTotalDistance = tube->totalDistanceTraveled();
    _enterLinearVelocity =
        tube->movementStats().GetTargetVelocity(trackInfo.trackPosition.y, tube->totalDistanceTraveled());

    _killHeight = _cameFromTrack ? trackResult.track->GetKillHeight(trackResult, trackInfo)
                                 : position.y - startKillDepth;

    if (trackResult.type == WaterTrackGetInfoResultType::OffFront) {
        // Off the end of a section: drift back to the centre line, and the checkpoint.
        _offset = -trackInfo.trackPosition.x;
        tube->HitCheckpoint();
    } else {
        _offset = (Engine::Quat::Inverse(_rotation) * tube->velocity()).x * driftPerSidewaysSpeed;
    }

    // Off the track; the point where the tube left it stays.
    tube->SetTrackPoint(WaterTrackGetInfoResult::defaultResult, trackInfo);
}

State* OffTrackState::Update() {
    if (!tube->UpdatePressure()) {
        return &tube->deathState();
    }

    const float now = Engine::Time::time();
    // The score keeps counting at the launch speed during the flight.
    tube->SetTotalDistanceTraveled(_enterTotalDistance + (now - _enterTime) * _enterLinearVelocity);

    Engine::Vector3 position = tube->position();
    if (position.y < _killHeight && tube->velocity().y < 0.0f) {
        return &tube->deathState();
    }

    // No steering in the air.
    tube->input = 0.0f;

    const float t = Engine::Time::deltaTime();
    Engine::Vector3 v = Engine::Quat::Inverse(_rotation) * tube->velocity();
    float moved = 0.0f;
    float budget = t;
    Utilities::Movement::MoveToPosition(_offset, 0.0f, _horizontalAcceleration, _maximumHorizontalVelocity,
                                        moved, v.x, budget);
    _offset -= moved;

    const Engine::Vector3 h = _rotation * Engine::Vector3(moved, 0.0f, v.z * t);
    const Engine::Vector3 w = _rotation * v;
    position += Engine::Vector3(h.x, w.y * t + _gravity * 0.5f * t * t, h.z);
    tube->SetPosition(position);
    tube->SetVelocity(Engine::Vector3(w.x, w.y + _gravity * t, w.z));

    if ((!_cameFromTrack || now - _enterTime > _timeBeforeCollisionCheck) && FindTrack()) {
        return _cameFromTrack ? static_cast<State*>(&tube->onTrackState()) : &tube->idleState();
    }

    _lastPosition = tube->position();
    return this;
}

bool OffTrackState::FindTrack() {
    const std::span<Engine::Collider*> hits = PlayerCharacterTube::overlapResults();
    const float radius = tube->radius();
    const Engine::Vector3 position = tube->position();
    const int count = Engine::Physics::OverlapCapsule(_lastPosition, position, radius, hits);

    const Engine::Vector3 movement = position - _lastPosition;
    const Engine::Ray ray(_lastPosition, Engine::Vec::Normalize(movement));
    const float length = Engine::Vec::Magnitude(movement);
    for (int i = 0; i < count; ++i) {
        WaterTrack* track = hits[static_cast<std::size_t>(i)]->GetComponent<WaterTrack>();
        if (track == nullptr) {
            continue;
        }
        TrackInfo info;
        if (track->CheckCollision(ray, length, radius, info)) {
            tube->PlaceAbove(info);
            tube->SetTrackPoint(WaterTrackGetInfoResult{track, WaterTrackGetInfoResultType::None}, info);
            return true;
        }
    }
    return false;
}

void OffTrackState::Exit(State* nextState) {
    // The heading frame is applied to the world-axis velocity once more on the way out; the
    // on-track Enter then takes the result into track axes.
    const Engine::Vector3 turned = _rotation * tube->velocity();
    if (nextState != &tube->deathState()) {
        tube->SetVelocity(turned);
        tube->PlayLandSound();
    } else {
        tube->SetVelocity(Engine::Vector3(turned.x, tube->velocity().y, turned.z));
    }
}

void OffTrackState::FollowWorldShift(const Engine::Vector3& shift) {
    _lastPosition -= shift;
    _killHeight -= shift.y;
}

} // namespace Game
