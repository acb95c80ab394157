#include "game/OffTrackState.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/AudioManager.h"
#include "game/HeadingFrame.h"
#include "game/PlayerCharacterTube.h"
#include "game/WaterTrack.h"
#include "utilities/Movement.h"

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
    const Engine::Vector3 position = tube->_transform->position();
    const WaterTrackGetInfoResult& trackResult = tube->_trackResult;
    const TrackInfo& trackInfo = tube->_trackInfo;

    _lastPosition = position;
    _rotation = HeadingFrame(trackInfo);

    _cameFromTrack = trackResult.type != WaterTrackGetInfoResultType::None;
    _enterTime = Engine::Time::time();
    _enterTotalDistance = tube->_totalDistanceTraveled;
    _enterLinearVelocity =
        tube->movementStats().GetTargetVelocity(trackInfo.trackPosition.y, tube->_totalDistanceTraveled);

    _killHeight = _cameFromTrack ? trackResult.track->GetKillHeight(trackResult, trackInfo)
                                 : position.y - startKillDepth;

    if (trackResult.type == WaterTrackGetInfoResultType::OffFront) {
        // Off the end of a section: drift back to the centre line, and the checkpoint.
        _offset = -trackInfo.trackPosition.x;
        tube->HitCheckpoint();
    } else {
        _offset = (Engine::Quat::Inverse(_rotation) * tube->_velocity).x * driftPerSidewaysSpeed;
    }

    tube->_trackResult = WaterTrackGetInfoResult::defaultResult;
}

State* OffTrackState::Update() {
    if (!tube->UpdatePressure()) {
        return &tube->_deathState;
    }

    const float now = Engine::Time::time();
    // The score keeps counting at the launch speed during the flight.
    tube->_totalDistanceTraveled = _enterTotalDistance + (now - _enterTime) * _enterLinearVelocity;

    Engine::Vector3 position = tube->_transform->position();
    if (position.y < _killHeight && tube->_velocity.y < 0.0f) {
        return &tube->_deathState;
    }

    // No steering in the air.
    tube->input = 0.0f;

    const float t = Engine::Time::deltaTime();
    Engine::Vector3 v = Engine::Quat::Inverse(_rotation) * tube->_velocity;
    float moved = 0.0f;
    float budget = t;
    Utilities::Movement::MoveToPosition(_offset, 0.0f, _horizontalAcceleration, _maximumHorizontalVelocity,
                                        moved, v.x, budget);
    _offset -= moved;

    const Engine::Vector3 h = _rotation * Engine::Vector3(moved, 0.0f, v.z * t);
    const Engine::Vector3 w = _rotation * v;
    position += Engine::Vector3(h.x, w.y * t + _gravity * 0.5f * t * t, h.z);
    tube->_transform->SetPosition(position);
    tube->_velocity = Engine::Vector3(w.x, w.y + _gravity * t, w.z);

    if ((!_cameFromTrack || now - _enterTime > _timeBeforeCollisionCheck) && FindTrack()) {
        return _cameFromTrack ? static_cast<State*>(&tube->_onTrackState) : &tube->_idleState;
    }

    _lastPosition = tube->_transform->position();
    return this;
}

bool OffTrackState::FindTrack() {
    auto& hits = PlayerCharacterTube::_overlapResults;
    const float radius = tube->_radius;
    const Engine::Vector3 position = tube->_transform->position();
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
            tube->_transform->SetPosition(info.position +
                                          info.rotation * Engine::Vector3(0.0f, radius, 0.0f));
            tube->_trackResult = WaterTrackGetInfoResult{track, WaterTrackGetInfoResultType::None};
            tube->_trackInfo = info;
            return true;
        }
    }
    return false;
}

void OffTrackState::Exit(State* nextState) {
    // The heading frame is applied to the world-axis velocity once more on the way out; the
    // on-track Enter then takes the result into track axes.
    const Engine::Vector3 turned = _rotation * tube->_velocity;
    if (nextState != &tube->_deathState) {
        tube->_velocity = turned;
        AudioManager::Play(tube->_landClip, 1.0f);
    } else {
        tube->_velocity.x = turned.x;
        tube->_velocity.z = turned.z;
    }
}

} // namespace Game
