/*
 * Works out a target pose from the tube's current state in UpdateOnTrack or UpdateOffTrack, then
 * writes it to the transform in UpdateCamera with a fading offset on top. That offset is taken
 * when the framing changes and is what hides the jump between the two. OnCreate has to come before
 * OnEnable, which places the camera through the transform cached there. A damage event only stores
 * an end time, which the on-track framing turns into shake.
 */
#include "game/tube/PlayerCharacterTubeCamera.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/NoiseProfile.h"
#include "game/UpdateOrders.h"
#include "game/settings/GameSettings.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/TrackPointRotation.h"
#include "game/track/WaterTrack.h"

#include <algorithm>
#include <cmath>

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterTubeCamera, "PlayerCharacterTubeCamera");

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;
namespace Vectors = Engine::Vectors;

namespace {

// Slower tubes are framed as if they moved this fast, so the camera keeps its distance and
// still looks ahead when the tube crawls.
constexpr float minimumFramingSpeed = 5.0f;

} // namespace

// Covers the references and tuning; the blend offsets and timers are run-time state and stay out.
void PlayerCharacterTubeCamera::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_noiseSettings", _noiseSettings);
    visitor("_followDistanceVelocityRange", _followDistanceVelocityRange);
    visitor("_followDistanceRange", _followDistanceRange);
    visitor("_horizontalFollowDistanceVelocityRange", _horizontalFollowDistanceVelocityRange);
    visitor("_maxHorizontalFollowDistance", _maxHorizontalFollowDistance);
    visitor("_maxHorizontalRotation", _maxHorizontalRotation);
    visitor("_radius", _radius);
    visitor("_verticalOffset", _verticalOffset);
    visitor("_lookVerticalOffset", _lookVerticalOffset);
    visitor("_lookAheadTime", _lookAheadTime);
    visitor("_lookAheadInterpolation", _lookAheadInterpolation);
    visitor("_shakePositionFactor", _shakePositionFactor);
    visitor("_fovRange", _fovRange);
    visitor("_stateInterpolationTime", _stateInterpolationTime);
    visitor("_damageShakeDuration", _damageShakeDuration);
    visitor("_damageShakeFactor", _damageShakeFactor);
    visitor("_reducedShakeScale", _reducedShakeScale);
}

void PlayerCharacterTubeCamera::OnCreate() {
    // A camera placed from a template cannot name the scene's tube: it follows the one there is.
    if (_tube == nullptr) {
        _tube = Engine::FindInScene<PlayerCharacterTube>();
    }
    _transform = transform();
    _camera = GetComponent<Engine::Camera>();
    _positionOffset = Vectors::zero;
    _rotationOffset = Quat::Identity();
}

void PlayerCharacterTubeCamera::OnEnable() {
    if (_tube == nullptr) {
        return;
    }
    // Linked as the listeners are added, so that OnDisable can take both off again through the
    // link.
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&PlayerCharacterTubeCamera::UpdateCamera>(this, TubeListenerOrders::camera);
    _tube->AddDamageListener<&PlayerCharacterTubeCamera::OnTubeDamaged>(this, TubeDamageOrders::camera);

    // The first time only: put the camera straight onto the tube's framing.
    if (!_placed) {
        _placed = true;
        // _onTrack is left alone here, so a tube that starts on a track begins a blend at the
        // first update. Its offsets are measured from this pose, so they hold just the change
        // since.
        const UpdateResult pose = _tube->onTrack() ? UpdateOnTrack() : UpdateOffTrack();
        _transform->SetPositionAndRotation(pose.position, pose.rotation);
    }
}

void PlayerCharacterTubeCamera::OnDisable() {
    _tubeLink.Stop(*this);
}

void PlayerCharacterTubeCamera::OnTubeDamaged(const Vector3&, const Vector3&, float, float) {
    // Stores when the shake ends, so a second hit restarts the time instead of adding to it. The
    // clock also runs in flight, where no shake is applied.
    _tubeDamagedTime = Engine::Time::time() + _damageShakeDuration;
}

void PlayerCharacterTubeCamera::UpdateCamera() {
    if (_tube == nullptr || _tube->dead()) {
        return;
    }
    const bool onTrack = _tube->onTrack();
    const UpdateResult pose = onTrack ? UpdateOnTrack() : UpdateOffTrack();
    const float now = Engine::Time::time();

    // The offsets come from where the camera is now, even halfway through an earlier blend, so a
    // quick landing causes no jump. The rotation offset is relative to the new pose and must be
    // multiplied on its right, as below.
    if (onTrack != _onTrack) {
        _onTrack = onTrack;
        _positionOffset = _transform->position() - pose.position;
        _rotationOffset = Quat::Inverse(pose.rotation) * _transform->rotation();
        _targetTransitionTime = now + _stateInterpolationTime;
    }

    // Falls from 1 to 0 over the blend, quadratically. Without a blend time the camera cuts.
    float k = 0.0f;
    if (_stateInterpolationTime > 0.0f) {
        // With a blend time of 0.5 s and 0.25 s left, remaining is 0.5 and k is 0.25. In the frame
        // of the change k is 1, which gives back the camera's old pose.
        const float remaining = std::max(_targetTransitionTime - now, 0.0f) / _stateInterpolationTime;
        k = remaining * remaining;
    }
    _transform->SetPositionAndRotation(pose.position + _positionOffset * k,
                                       pose.rotation * Quat::Slerp(Quat::Identity(), _rotationOffset, k));
}

PlayerCharacterTubeCamera::UpdateResult PlayerCharacterTubeCamera::UpdateOnTrack() {
    WaterTrack* track = _tube->trackResult().track;
    if (track == nullptr) {
        return UpdateOffTrack();
    }
    const TrackInfo& tubePoint = _tube->trackInfo();
    const Vector3 velocity = _tube->velocity();
    const float lateralSpeed = velocity.x;
    const float forwardSpeed = std::max(velocity.z, minimumFramingSpeed);

    // Against the direction the tube slides, -1 to 1.
    const float lean = -(_horizontalFollowDistanceVelocityRange.InverseLerp(std::abs(lateralSpeed)) *
                         Engine::Scalar::Sign(lateralSpeed));
    // A speed halfway through the velocity range gives the middle of the distance range: -4 to -8
    // gives -6.
    const float follow = _followDistanceRange.Lerp(_followDistanceVelocityRange.InverseLerp(forwardSpeed));

    TrackInfo cameraPoint;
    // Track positions are x across and y along. With the tube at (1, 100), a maximum slide of 2, a
    // lean of -0.5 and a follow of -6, the camera's point is (0, 94).
    track->GetTrackInfo(tubePoint.trackPosition + Vector2(_maxHorizontalFollowDistance * lean, follow),
                        _radius, cameraPoint, true, Engine::Space::World);
    TrackInfo lookAhead;
    // Moves along the track only, keeping the tube's x: 20 m/s with a look-ahead time of 0.5 s
    // looks 10 further on, and a tube at 2 m/s counts as 5 and looks 2.5 further.
    track->GetTrackInfo(
        Vector2(tubePoint.trackPosition.x, tubePoint.trackPosition.y + forwardSpeed * _lookAheadTime), 0.0f,
        lookAhead, false, Engine::Space::World);

    // 0 on level or rising track, 1 pointing straight down.
    const float steep = std::max(Vec::Dot(lookAhead.rotation * Vectors::forward, Vectors::down), 0.0f);
    const float now = Engine::Time::time();
    // The stronger cause wins; they are not added. A steepness of 0.3 against 0.25 s left at a
    // factor of 2 gives 0.5. Once the damage time has passed its term is negative, and steep,
    // never below 0, takes over.
    const float shake = std::max(steep, (_tubeDamagedTime - now) * _damageShakeFactor) *
                        (GameSettings::reducedCameraShake() ? _reducedShakeScale : 1.0f);

    // These defaults make both shake terms below neutral when there is no noise profile.
    Vector3 noisePosition = Vectors::zero;
    Quaternion noiseRotation = Quat::Identity();
    if (_noiseSettings != nullptr) {
        _noiseSettings->GetSignal(now, noisePosition, noiseRotation);
    }

    // The height offset is turned by the blended track rotation, so it follows the track's tilt
    // instead of world up.
    const Vector3 lookPoint = Vec::Lerp(tubePoint.position, lookAhead.position, _lookAheadInterpolation) +
                              Quat::Slerp(tubePoint.rotation, lookAhead.rotation, _lookAheadInterpolation) *
                                  Vector3(0.0f, _lookVerticalOffset, 0.0f);

    if (_camera != nullptr) {
        // Set directly from the steepness and not part of the pose blend: a range of 60 to 80 at
        // 0.5 gives 70.
        _camera->SetFieldOfView(_fovRange.Lerp(steep));
    }

    UpdateResult result;
    result.position = cameraPoint.position + cameraPoint.rotation * Vector3(0.0f, _verticalOffset, 0.0f) +
                      noisePosition * _shakePositionFactor * shake;
    // Needs the finished position, shake included, so that the view still aims at the look point.
    // Roll and noise are multiplied on the right to turn about the camera's own axes; before the
    // look rotation they would turn it about the world's.
    result.rotation = Quat::LookRotation(lookPoint - result.position, cameraPoint.rotation * Vectors::up) *
                      Quat::AngleAxis(_maxHorizontalRotation * lean, Vectors::forward) *
                      Quat::Lerp(Quat::Identity(), noiseRotation, shake);
    return result;
}

PlayerCharacterTubeCamera::UpdateResult PlayerCharacterTubeCamera::UpdateOffTrack() const {
    const Quaternion trackRotation = TrackPointRotation(_tube->trackInfo());
    const Vector3 velocity = _tube->velocity();

    // The flight velocity without its sideways part relative to the track it left.
    const Vector3 local = Quat::Inverse(trackRotation) * velocity;
    const Vector3 flight = trackRotation * Vector3(0.0f, local.y, local.z);

    UpdateResult result;
    // With a factor of 0 the displacement below would be a zero vector, which gives no direction
    // to look in.
    if (Engine::Scalar::Approximately(_lookAheadInterpolation, 0.0f)) {
        result.rotation = trackRotation;
    } else {
        const float t = _lookAheadTime;
        const float gravity = _tube->gravity();
        // Distance under constant acceleration, v*t + g*t*t/2: rising at 4 with gravity -10 for 1
        // s gives 4 - 5 = -1, so the view already tips down. The minimum on z keeps some forward
        // direction when the tube hardly moves.
        const Vector3 displacement(flight.x * t, flight.y * t + t * (t * (gravity * 0.5f)),
                                   std::max(flight.z, minimumFramingSpeed) * t);
        result.rotation = Quat::LookRotation(displacement * _lookAheadInterpolation, Vectors::up);
    }
    const float follow = _followDistanceRange.Lerp(_followDistanceVelocityRange.InverseLerp(velocity.z));
    // Offset along the view's own axes from the tube itself, not from a track point, so the camera
    // rises as the view tips down.
    result.position =
        _tube->transform()->position() + result.rotation * Vector3(0.0f, _verticalOffset, follow);
    return result;
}

} // namespace Game
