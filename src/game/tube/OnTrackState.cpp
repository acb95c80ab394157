#include "game/tube/OnTrackState.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "game/track/HeadingFrame.h"
#include "game/track/WaterTrack.h"
#include "game/tube/PlayerCharacterTube.h"
#include "utilities/Movement.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// 0 for track pointing straight up, 0.5 level, 1 straight down.
float Downhill(const TrackInfo& trackInfo) {
    const Engine::Vector3 forward = trackInfo.rotation * Engine::Vectors::forward;
    return Engine::Vec::Dot(forward, Engine::Vectors::down) * 0.5f + 0.5f;
}

} // namespace

void OnTrackState::Fields(Engine::FieldVisitor& visitor) {
    visitor("_horizontalAcceleration", _horizontalAcceleration);
    visitor("_maximumHorizontalVelocity", _maximumHorizontalVelocity);
    visitor("_accelerationRange", _accelerationRange);
    visitor("_movementStats", _movementStats);
    visitor("_outerRadius", _outerRadius);
    visitor("_innerRadius", _innerRadius);
}

void OnTrackState::Enter(State* previousState) {
    (void)previousState;
    _bounceSpringFrequency = _maximumHorizontalVelocity / (_outerRadius - _innerRadius);

    // The landing velocity in track axes, the part into the surface dropped.
    const Engine::Vector3 v = Engine::Quat::Inverse(tube->trackInfo().rotation) * tube->velocity();
    tube->SetVelocity(Engine::Vector3(v.x, 0.0f, v.z));

    // Steering starts by bringing the lateral motion to rest: the target is its braking distance.
    const float a = v.x;
    const float A = _horizontalAcceleration;
    _offset = (a * (a / A) + (a / A) * (A * -0.5f * (a / A))) * Engine::Scalar::Sign(a);
}

State* OnTrackState::Update() {
    if (!tube->UpdatePressure()) {
        return &tube->deathState();
    }

    Engine::Vector3 velocity = tube->velocity();
    const Engine::Vector2 move = Move(tube->trackInfo(), tube->input, velocity);
    tube->SetVelocity(velocity);
    tube->input = 0.0f;

    WaterTrack* track = tube->trackResult().track;
    const float radius = tube->radius();
    TrackInfo info;
    const WaterTrackGetInfoResult result = track->GetTrackInfo(tube->trackInfo().trackPosition + move, radius,
                                                               info, false, Engine::Space::World);

    switch (result.type) {
    case WaterTrackGetInfoResultType::OffLeft:
    case WaterTrackGetInfoResultType::OffRight:
        // Over an open side: the run is over.
        tube->SetTrackPoint(WaterTrackGetInfoResult{track, result.type}, info);
        return &tube->deathState();
    case WaterTrackGetInfoResultType::OffBack:
    case WaterTrackGetInfoResultType::OffFront:
        tube->SetTrackPoint(WaterTrackGetInfoResult{track, result.type}, info);
        return &tube->offTrackState();
    default:
        break;
    }

    const float lateralSpeed = velocity.x;
    if (!Engine::Scalar::Approximately(lateralSpeed, 0.0f) && info.collisionInfo.collision) {
        // In a wall: aim the steering at where the bounce will leave the tube at rest, from the
        // part of the frame spent in the wall. Both walls take the same time, mirrored.
        const float p = info.collisionInfo.penetrationDistance;
        const float A = _horizontalAcceleration;
        const float timeInWall = Engine::Time::deltaTime() - (move.x - p) / lateralSpeed;
        float side;
        if (p < 0.0f) {
            float s = -lateralSpeed;
            const float c = GetSpringPositionChange(0.0f, timeInWall, s);
            const float l = s / A;
            _offset = c - (l * (A * 0.5f * l) - l * s);
            side = -radius;
        } else {
            float vx = lateralSpeed;
            const float c = GetSpringPositionChange(0.0f, timeInWall, vx);
            const float l = vx / A;
            _offset = -c - (vx * l + l * (A * -0.5f * l));
            side = radius;
        }
        tube->AddContact(PlayerCharacterTubeContact{
            info.collisionInfo.collisionNormal,
            info.position + info.rotation * Engine::Vector3(side - p, 0.0f, 0.0f), 0.0f});
    }

    tube->SetTrackPoint(result, info);
    tube->PlaceAbove(info);
    return this;
}

Engine::Vector2 OnTrackState::Move(const TrackInfo& trackInfo, float input, Engine::Vector3& velocity) {
    const float dz = GetForwardMove(trackInfo, velocity.z);
    // The drag moves the lateral target directly, in metres.
    _offset += input;

    const float deltaTime = Engine::Time::deltaTime();
    float dx;
    if (trackInfo.collisionInfo.collision) {
        // The wall is a spring; it does not move the steering target.
        const float p = trackInfo.collisionInfo.penetrationDistance;
        if (p < 0.0f) {
            float s = -velocity.x;
            dx = -GetSpringPositionChange(-p, deltaTime, s);
            velocity.x = -s;
        } else {
            dx = GetSpringPositionChange(p, deltaTime, velocity.x);
        }
    } else {
        float moved = 0.0f;
        float budget = deltaTime;
        Utilities::Movement::MoveToPosition(_offset, 0.0f, _horizontalAcceleration,
                                            _maximumHorizontalVelocity, moved, velocity.x, budget);
        dx = moved;
        _offset -= moved;
    }
    return Engine::Vector2(dx, dz);
}

float OnTrackState::GetForwardMove(const TrackInfo& trackInfo, float& v) {
    const float A = _accelerationRange.Lerp(Downhill(trackInfo));
    const float trackDistance = trackInfo.trackPosition.y;
    const float gameDistance = tube->trackResult().track->GetGameDistance(trackDistance);
    const float target = _movementStats.GetTargetVelocity(trackInfo, trackDistance, gameDistance);
    tube->SetTotalDistanceTraveled(gameDistance);

    // The rest of the frame after the target is reached is covered at the starting speed.
    const float t = Engine::Time::deltaTime();
    float distance;
    if (target < v) {
        const float tau = std::min((v - target) / A, t);
        distance = tau * v + tau * (A * -0.5f * tau) + v * (t - tau);
        v = std::max(target, v - A * tau);
    } else {
        const float tau = std::min((target - v) / A, t);
        distance = tau * v + tau * (A * 0.5f * tau) + v * (t - tau);
        v = std::min(target, v + A * tau);
    }
    return distance;
}

float OnTrackState::GetSpringPositionChange(float distance, float deltaTime, float& velocity) const {
    const float omega = _bounceSpringFrequency;
    const float amplitude = std::sqrt(distance * distance + (velocity / omega) * (velocity / omega));
    if (amplitude <= 0.0f) {
        // At rest on the wall's surface: nothing moves.
        velocity = 0.0f;
        return 0.0f;
    }
    const float theta = Engine::Scalar::Asin(Engine::Scalar::Clamp(distance / amplitude, -1.0f, 1.0f));
    const float penetration =
        amplitude * Engine::Scalar::Sin(omega * (theta / omega + (velocity > 0.0f ? deltaTime : -deltaTime)));
    // Rounding can put |penetration| a hair above the amplitude.
    const float speed = omega * std::sqrt(std::max(amplitude * amplitude - penetration * penetration, 0.0f));
    velocity = penetration < distance ? -speed : speed;
    return penetration - distance;
}

void OnTrackState::Exit(State* nextState) {
    // Out of pressure on the track: the dead tube slides on in track axes.
    if (nextState == &tube->deathState() &&
        tube->trackResult().type == WaterTrackGetInfoResultType::OnTrack) {
        return;
    }
    // Launch: the forward speed becomes the unscaled target speed, turned into world axes with
    // the horizontal direction from the heading and the vertical part from the track's pitch.
    const TrackInfo& trackInfo = tube->trackInfo();
    const float trackDistance = trackInfo.trackPosition.y;
    const float gameDistance = tube->trackResult().track->GetGameDistance(trackDistance);
    tube->SetTotalDistanceTraveled(gameDistance);
    const Engine::Vector3 v(tube->velocity().x, 0.0f,
                            _movementStats.GetTargetVelocity(trackDistance, gameDistance));
    const Engine::Quaternion heading = HeadingFrame(trackInfo);
    const Engine::Vector3 horizontal = heading * v;
    const Engine::Vector3 pitched = trackInfo.rotation * v;
    tube->SetVelocity(Engine::Vector3(horizontal.x, pitched.y, horizontal.z));
}

} // namespace Game
