/*
 * Poses the rider once per tube update: UpdateRagdoll moves the target points and the root, runs
 * the look-at constraints and then turns the neck. OnCreate gathers the parts; the first OnEnable
 * with a tube caches the poses and seeds the state carried between steps, and later ones just
 * listen again. The root's last place is kept in one of two spaces, with _onTrack telling which,
 * so a take-off, a landing or a shift of the world's origin may have to convert it.
 */
#include "game/rider/PlayerCharacterRagdoll.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/math/Matrix.h"
#include "game/UpdateOrders.h"
#include "game/rider/PlayerCharacterRagdollLookAt.h"
#include "game/rider/PlayerCharacterRagdollPose.h"
#include "game/rider/PlayerCharacterRagdollTarget.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/TrackPointRotation.h"
#include "game/track/WaterTrack.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterRagdoll, "PlayerCharacterRagdoll");

namespace Game {

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
namespace Mat = Engine::Mat;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

namespace {

// The neck turns at most this fast towards the gaze.
constexpr float neckDegreesPerSecond = 720.0f;
// The gaze stays in front of the rider (its -x) and not below its seat (its z).
constexpr float gazeMaxLocalX = -0.02f;
constexpr float gazeMinLocalZ = 0.0f;

// Takes points from the axes of a track point to the world. The scale is one, so lengths are the
// same on both sides.
Matrix4 TrackSpace(const TrackInfo& info) {
    return Mat::TRS(info.position, TrackPointRotation(info), Engine::Vectors::one);
}

} // namespace

void PlayerCharacterRagdoll::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_inflatedPose", _inflatedPose);
    visitor("_deflatedPose", _deflatedPose);
    visitor("_airbornPose", _airbornPose);
    visitor("_eyes", _eyes);
    visitor("_neck", _neck);
    visitor("_lookAheadTime", _lookAheadTime);
    visitor("_lookAheadInterpolation", _lookAheadInterpolation);
    visitor("_lookVerticalOffset", _lookVerticalOffset);
    visitor("_root", _root);
    visitor("_maxRootDistance", _maxRootDistance);
    visitor("_rootGravity", _rootGravity);
    visitor("_maxRootSinkDistance", _maxRootSinkDistance);
}

void PlayerCharacterRagdoll::CollectHierarchy(Engine::Transform& top, std::vector<Engine::Transform*>& out) {
    out.push_back(&top);
    for (int i = 0; i < top.childCount(); ++i) {
        CollectHierarchy(*top.GetChild(i), out);
    }
}

void PlayerCharacterRagdoll::OnCreate() {
    _transform = transform();
    if (_neck != nullptr && _eyes != nullptr) {
        _neckParent = _neck->parent();
        // Noted so that eyes * offset = neck, in world rotations. UpdateHead uses it to turn a
        // wanted eye rotation into a neck rotation.
        _neckRotationOffset = Quat::Inverse(_eyes->rotation()) * _neck->rotation();
    }
    _tube = GetComponentInParent<PlayerCharacterTube>();
    GetComponentsInChildren(_lookAtConstraints);
    GetComponentsInChildren(_targets);
    Engine::WorldOrigin::onShifted.Subscribe<&PlayerCharacterRagdoll::FollowWorldShift>(this);
}

void PlayerCharacterRagdoll::OnDestroy() {
    Engine::WorldOrigin::onShifted.Unsubscribe<&PlayerCharacterRagdoll::FollowWorldShift>(this);
}

void PlayerCharacterRagdoll::FollowWorldShift(const Engine::Vector3& shift) {
    // What was kept relative to the track moved with it; what was kept in the world did not.
    if (!_onTrack) {
        _previousRootPosition -= shift;
    }
    for (PlayerCharacterRagdollLookAt* constraint : _lookAtConstraints) {
        constraint->FollowWorldShift(shift);
    }
}

void PlayerCharacterRagdoll::OnEnable() {
    if (_tube == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&PlayerCharacterRagdoll::UpdateRagdoll>(
        this, TubeListenerOrders::rider);
    // What follows is done once: seeding again would take the floor from wherever the last step
    // left the root, not from its starting height.
    if (_posesCached) {
        return;
    }
    _posesCached = true;
    // Comes before the seeding, because it can change the pose of the joints and the root that are
    // read below.
    CachePoses();

    // Seeded in the frame every update reads them in (world space, the identity): a pose stored
    // in the rider's own frame would be read back a quarter turn off at the first step.
    for (PlayerCharacterRagdollLookAt* constraint : _lookAtConstraints) {
        constraint->SnapPreviousPositionAndRotation(Mat::Identity());
    }
    // Set together with the stored place, since it names the space that place is in.
    _onTrack = _tube->onTrack();
    if (_root != nullptr) {
        const Vector3 rootPosition = _root->position();
        _previousRootPosition =
            _onTrack ? Mat::MultiplyPoint3x4(Mat::Inverse(TrackSpace(_tube->trackInfo())), rootPosition)
                     : rootPosition;
        _rootFloorPosition = _root->localPosition().z;
    }
}

void PlayerCharacterRagdoll::OnDisable() {
    _tubeLink.Stop(*this);
}

void PlayerCharacterRagdoll::CachePoses() {
    if (_inflatedPose == nullptr || _deflatedPose == nullptr || _airbornPose == nullptr || _root == nullptr) {
        return;
    }
    std::vector<Engine::Transform*> joints;
    CollectHierarchy(*_transform, joints);
    // The airborne places follow the root joint; the others the rider. Inflated last: the
    // skeleton keeps that pose.
    _deflatedPose->CacheTargetPositions(joints, _targets, *_transform);
    _airbornPose->CacheTargetPositions(joints, _targets, *_root);
    _inflatedPose->CacheTargetPositions(joints, _targets, *_transform);
    // Gives the targets a position before the first update moves them.
    for (PlayerCharacterRagdollTarget* target : _targets) {
        target->position = _inflatedPose->GetTargetPosition(*target, *_transform);
    }
}

float PlayerCharacterRagdoll::RootFloor() const {
    const float pressure = _tube != nullptr ? _tube->normalizedPressure() : 1.0f;
    // At pressure 0.25 and a sink distance of -0.2 the floor lies 0.75 * -0.2 = -0.15 from its
    // full-pressure height. Without a tube the pressure counts as full.
    return _rootFloorPosition + (1.0f - pressure) * _maxRootSinkDistance;
}

void PlayerCharacterRagdoll::UpdateRagdoll() {
    // Targets and root move before the constraints, which read the targets' positions and their
    // parents' current matrices. The head follows, as it reads the world rotation of the neck's
    // parent and the place of the eyes.
    UpdateTargets();
    UpdateRoot();
    const Matrix4 identity = Mat::Identity();
    for (PlayerCharacterRagdollLookAt* constraint : _lookAtConstraints) {
        constraint->UpdateConstraint(identity);
    }
    UpdateHead();
}

void PlayerCharacterRagdoll::UpdateTargets() {
    if (_inflatedPose == nullptr || _deflatedPose == nullptr || _airbornPose == nullptr || _root == nullptr) {
        return;
    }
    if (_tube->onTrack()) {
        const float pressure = _tube->normalizedPressure();
        for (PlayerCharacterRagdollTarget* target : _targets) {
            // Pressure 1 gives the inflated place, 0 the deflated one and 0.5 the point midway.
            // Both are asked for anew each step because they are taken relative to the rider,
            // which moves.
            target->position = Vec::Lerp(_deflatedPose->GetTargetPosition(*target, *_transform),
                                         _inflatedPose->GetTargetPosition(*target, *_transform), pressure);
        }
    } else {
        for (PlayerCharacterRagdollTarget* target : _targets) {
            // The reference must be the root, as CachePoses noted this pose against it; the
            // rider's transform would put the places elsewhere.
            target->position = _airbornPose->GetTargetPosition(*target, *_root);
        }
    }
}

// Steps the root's height as a falling point: it goes back to its last place in the carried space,
// that place is read as a local height, gravity acts on it, and floor and ceiling bound it. If the
// tube rises under the root, the carried height comes out lower and the floor lifts it; if the
// tube drops, the root is left hanging and falls.
void PlayerCharacterRagdoll::UpdateRoot() {
    if (_root == nullptr) {
        return;
    }
    const bool onTrack = _tube->onTrack();
    if (onTrack != _onTrack) {
        // Carry the root's place over into the other space.
        _onTrack = onTrack;
        const Matrix4 trackSpace = TrackSpace(_tube->trackInfo());
        _previousRootPosition = _onTrack
                                    ? Mat::MultiplyPoint3x4(Mat::Inverse(trackSpace), _previousRootPosition)
                                    : Mat::MultiplyPoint3x4(trackSpace, _previousRootPosition);
    }
    const Matrix4 space = _onTrack ? TrackSpace(_tube->trackInfo()) : Mat::Identity();

    // Read before the root is moved below: it holds the x and y to restore and the height the last
    // step ended at.
    const Vector3 start = _root->localPosition();
    // Where the root was at the end of the last step, relative to the track.
    _root->SetPosition(Mat::MultiplyPoint3x4(space, _previousRootPosition));
    const float carried = _root->localPosition().z;

    const float deltaTime = Engine::Time::deltaTime();
    const float floor = RootFloor();
    // At rest on the floor, a downward gravity takes z just under it; the clamp puts z back and
    // zeroes the speed, so no fall speed builds up.
    _rootVelocity += _rootGravity * deltaTime;
    float z = carried + _rootVelocity * deltaTime;
    if (z < floor) {
        z = floor;
        _rootVelocity = 0.0f;
    }
    // At the ceiling the integrated speed is replaced: a carried height of 0.13 against a start.z
    // of 0.10 in a 0.02 s step gives 1.5. A zero step gives 0 instead of a division by zero.
    if (z > floor + _maxRootDistance) {
        z = floor + _maxRootDistance;
        // The speed the tube's own motion gave the root in this step.
        _rootVelocity = deltaTime > 0.0f ? (carried - start.z) / deltaTime : 0.0f;
    }
    // Only the height carries over; the root keeps its authored place across.
    _root->SetLocalPosition(Vector3(start.x, start.y, z));
    // Taken after the clamps and in the current space, so the next step starts from the place the
    // root really has.
    _previousRootPosition = Mat::MultiplyPoint3x4(Mat::Inverse(space), _root->position());
}

// Picks a gaze point, keeps it in front of the rider and turns the neck at a limited rate so that
// the eyes aim at it.
void PlayerCharacterRagdoll::UpdateHead() {
    if (_neck == nullptr || _eyes == nullptr) {
        return;
    }
    Vector3 gaze;
    Vector3 up;
    const TrackInfo& here = _tube->trackInfo();
    WaterTrack* track = _tube->trackResult().track;
    if (_onTrack && track != nullptr) {
        TrackInfo ahead;
        // Same place across the track, further along it: at a speed of 10 and 0.5 s of look-ahead,
        // the point 5 further on.
        track->GetTrackInfo(
            Vector2(here.trackPosition.x, here.trackPosition.y + _lookAheadTime * _tube->velocity().z), 0.0f,
            ahead, false, Engine::Space::World);
        const Vector3 point = Vec::Lerp(here.position, ahead.position, _lookAheadInterpolation);
        const Quaternion rotation = Quat::Slerp(here.rotation, ahead.rotation, _lookAheadInterpolation);
        gaze = point + rotation * Vector3(0.0f, _lookVerticalOffset, 0.0f);
        // The rider's +z is its up, so forward() serves as the up of the look.
        up = _transform->forward();
    } else {
        // The flight ahead, predicted in the axes of the track point the tube left.
        const Vector3 v = Quat::Inverse(TrackPointRotation(here)) * _tube->velocity();
        const float t = _lookAheadTime;
        // Gravity acts on y alone: with v.y 2, gravity -10 and t 0.5 the height changes by 1 -
        // 1.25 = -0.25.
        const Vector3 offset(v.x * t, v.y * t + 0.5f * _tube->gravity() * t * t, v.z * t);
        gaze = _transform->position() + offset * _lookAheadInterpolation;
        up = Engine::Vectors::up;
    }

    // The limits are in the rider's own axes, so the point goes there and back. A local (0.5, 1,
    // -0.3) becomes (-0.02, 1, 0): the gaze goes to the side instead of behind.
    Vector3 local = _transform->InverseTransformPoint(gaze);
    local.x = std::min(local.x, gazeMaxLocalX);
    local.z = std::max(local.z, gazeMinLocalZ);
    gaze = _transform->TransformPoint(local);

    const Quaternion look = Quat::LookRotation(gaze - _eyes->position(), up);
    const Quaternion parentRotation = _neckParent != nullptr ? _neckParent->rotation() : Quat::Identity();
    // look is the world rotation wanted for the eyes, so look * offset is the neck's; the parent's
    // inverse makes it local.
    const Quaternion desired = Quat::Inverse(parentRotation) * look * _neckRotationOffset;
    // In a 1/60 s step the neck turns 12 degrees at most; a larger turn is spread over several
    // steps.
    _neck->SetLocalRotation(Quat::RotateTowards(_neck->localRotation(), desired,
                                                neckDegreesPerSecond * Engine::Time::deltaTime()));
}

} // namespace Game
