/*
 * Turns a joint so that its up axis points at a target and a chosen side faces an optional roll
 * target, within limits and with lag. UpdateConstraint applies one aiming rule twice in the
 * parent's current frame, to the pose the last step left and to the real targets, and then
 * shortens the angle between the two results. OnCreate has to come first, as it takes the rest
 * rotation and the limits, and SnapPreviousPositionAndRotation has to seed the pose the first step
 * starts from.
 */
#include "game/rider/PlayerCharacterRagdollLookAt.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "game/rider/PlayerCharacterRagdollTarget.h"
#include "utilities/Movement.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterRagdollLookAt, "PlayerCharacterRagdollLookAt");
ENGINE_ENUM_NAMES(Game::RollTargetAxis, {{"NegativeX", Game::RollTargetAxis::NegativeX},
                                         {"PositiveX", Game::RollTargetAxis::PositiveX},
                                         {"NegativeZ", Game::RollTargetAxis::NegativeZ},
                                         {"PositiveZ", Game::RollTargetAxis::PositiveZ}});

namespace Game {

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector3;
namespace Mat = Engine::Mat;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

namespace {

constexpr float degreesToRadians = 0.017453292f;
// A target at or below the rest x-z plane is aimed at as if it lay this far above it.
constexpr float minimumHeight = 0.0001f;

Vector3 RollAxis(RollTargetAxis axis) {
    switch (axis) {
    case RollTargetAxis::NegativeX:
        return Vector3(-1.0f, 0.0f, 0.0f);
    case RollTargetAxis::PositiveX:
        return Vector3(1.0f, 0.0f, 0.0f);
    case RollTargetAxis::NegativeZ:
        return Vector3(0.0f, 0.0f, -1.0f);
    case RollTargetAxis::PositiveZ:
        break;
    }
    return Vector3(0.0f, 0.0f, 1.0f);
}

} // namespace

void PlayerCharacterRagdollLookAt::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_target", _target);
    visitor("_rollTarget", _rollTarget);
    visitor("_rollTargetAxis", _rollTargetAxis);
    visitor("_xRotationRange", _xRotationRange);
    visitor("_yRotationRange", _yRotationRange);
    visitor("_zRotationRange", _zRotationRange);
    visitor("_rotationalAcceleration", _rotationalAcceleration);
    visitor("_maxRotationalVelocity", _maxRotationalVelocity);
}

void PlayerCharacterRagdollLookAt::OnCreate() {
    _transform = transform();
    // Taken before a step turns the joint: the limits and the rest frame are measured from this
    // rotation.
    _initialRotation = _transform->localRotation();
    // Once here, so that a step's limits are two products and a clamp per axis.
    _xTanRange = GetTanRange(_xRotationRange);
    _yTanRange = GetTanRange(_yRotationRange);
    _zTanRange = GetTanRange(_zRotationRange);
}

// Turns limits in degrees into slopes: -45 to 45 becomes about -1 to 1, so at height y an offset
// may reach y either way. The angles must lie strictly between -90 and 90, where the tangent rises
// steadily and min stays below max.
Utilities::FloatRange PlayerCharacterRagdollLookAt::GetTanRange(const Utilities::FloatRange& angleRange) {
    return Utilities::FloatRange(Engine::Scalar::Tan(angleRange.min * degreesToRadians),
                                 Engine::Scalar::Tan(angleRange.max * degreesToRadians));
}

void PlayerCharacterRagdollLookAt::SnapPreviousPositionAndRotation(const Matrix4& space) {
    const Matrix4 fromWorld = Mat::Inverse(space);
    // Remembered for FollowWorldShift, which must move a place kept in world space and leave one
    // kept in another space alone.
    _previousInWorld = space == Mat::Identity();
    _previousPosition = Mat::MultiplyPoint3x4(fromWorld, _transform->position());
    _previousRotation = Mat::ExtractRotation(fromWorld) * _transform->rotation();
}

// Gives the joint's forward in its parent's axes, turned about the rest up axis so that the chosen
// roll axis faces the roll target. Without a roll target it is the rest forward.
Vector3 PlayerCharacterRagdollLookAt::GetRollDirection(const Matrix4& parentMatrix,
                                                       const Vector3& rollTargetPosition) const {
    if (_rollTarget == nullptr) {
        return _initialRotation * Engine::Vectors::forward;
    }
    // The matrix passed in takes world points to the joint's rest frame, so r is measured from the
    // joint along its rest axes.
    const Vector3 r = Mat::MultiplyPoint3x4(parentMatrix, rollTargetPosition);
    float forward = 0.0f;
    float side = 0.0f;
    switch (_rollTargetAxis) {
    // A target at (-1, 0, 1) gives forward 1 and side 1, a turn of 45 degrees that carries the
    // joint's -x onto it.
    case RollTargetAxis::NegativeX:
        forward = -r.x;
        side = r.z;
        break;
    // The side of +x is -z: a roll target round towards +z turns the forward away from it.
    case RollTargetAxis::PositiveX:
        forward = r.x;
        side = -r.z;
        break;
    case RollTargetAxis::NegativeZ:
        forward = -r.z;
        side = -r.x;
        break;
    case RollTargetAxis::PositiveZ:
        forward = r.z;
        side = r.x;
        break;
    }
    // A target behind the axis ends at the limit on its side: with limits of 45 degrees either
    // way, forward -1 and side 2 give f = s = 0.0001, a 45 degree turn.
    const float f = std::max(forward, minimumHeight);
    const float s = Engine::Scalar::Clamp(side, f * _yTanRange.min, f * _yTanRange.max);
    return _initialRotation * Vec::Normalize(Vector3(s, 0.0f, f));
}

// Finds the local rotation that aims the joint's up at the target: the direction is limited in the
// rest frame and then taken into the parent's axes by the rest rotation.
Quaternion PlayerCharacterRagdollLookAt::GetTargetRotation(const Matrix4& parentMatrix,
                                                           const Vector3& targetPosition,
                                                           const Vector3& rollTargetPosition) const {
    const Vector3 v = Mat::MultiplyPoint3x4(parentMatrix, targetPosition);
    const float y = std::max(v.y, minimumHeight);
    // Turning about x tips the up axis along z, so the x limits bound z and the z limits bound x.
    // With x limits of 45 degrees either way, a target at (0, 1, 3) is aimed at as (0, 1, 1).
    const float z = Engine::Scalar::Clamp(v.z, y * _xTanRange.min, y * _xTanRange.max);
    const float x = Engine::Scalar::Clamp(v.x, y * _zTanRange.min, y * _zTanRange.max);
    const Vector3 up = _initialRotation * Vec::Normalize(Vector3(x, y, z));
    const Vector3 roll = GetRollDirection(parentMatrix, rollTargetPosition);
    // This is the part of roll at right angles to up: the aim of up stays exact, and roll decides
    // just the turn about it.
    const Vector3 forward = Vec::Cross(up, Vec::Cross(roll, up));
    return Quat::LookRotation(forward, up);
}

// Uses the rest rotation, not the joint's current one, so the frame does not turn with the joint
// and the limits stay fixed to the parent.
Matrix4 PlayerCharacterRagdollLookAt::RestFrameFromWorld() const {
    // The rest frame has no scale: its inverse is the inverse rotation about the negated place.
    const Quaternion inverseRotation = Quat::Inverse(_initialRotation);
    const Matrix4 fromRestFrame =
        Mat::TRS(inverseRotation * -_transform->localPosition(), inverseRotation, Engine::Vectors::one);
    const Engine::Transform* parent = _transform->parent();
    return parent != nullptr ? fromRestFrame * parent->worldToLocalMatrix() : fromRestFrame;
}

namespace {

bool IsIdentity(const Matrix4& m) {
    return m == Mat::Identity();
}

} // namespace

void PlayerCharacterRagdollLookAt::UpdateConstraint(const Matrix4& space) {
    if (_target == nullptr) {
        return;
    }
    const Matrix4 toRestFrame = RestFrameFromWorld();
    const Vector3 rollAxis = RollAxis(_rollTargetAxis);

    // Last step's pose, back in world space and aimed through the same rule in the current parent
    // frame: whatever the parent did since shows up as lag.
    // The rider passes the identity every step: the previous pose is then plain world space.
    const bool worldSpace = IsIdentity(space);
    const Vector3 previousPosition =
        worldSpace ? _previousPosition : Mat::MultiplyPoint3x4(space, _previousPosition);
    const Quaternion previousRotation =
        worldSpace ? _previousRotation : Mat::ExtractRotation(space) * _previousRotation;
    // Two points one unit from the old place, along its up and its roll axis, are aimed at like
    // targets. The old pose thus passes through the same limits as the aim, and the two rotations
    // can be compared.
    const Quaternion from =
        GetTargetRotation(toRestFrame, previousPosition + previousRotation * Engine::Vectors::up,
                          previousPosition + previousRotation * rollAxis);
    // The zero has no effect: without a roll target GetRollDirection returns before reading the
    // position.
    const Vector3 rollTarget = _rollTarget != nullptr ? _rollTarget->position : Engine::Vectors::zero;
    const Quaternion aim = GetTargetRotation(toRestFrame, _target->position, rollTarget);

    // The turn is reduced to one number, the angle left. If 40 degrees shrink to 30, the rotation
    // set below starts at the aim and goes 30 degrees back towards from. _rotationalVelocity is
    // kept between steps, so a turn goes on at the speed it had.
    float angle = Quat::Angle(from, aim);
    float budget = Engine::Time::deltaTime();
    const bool arrived = Utilities::Movement::MoveToPosition(
        0.0f, 0.0f, _rotationalAcceleration, _maxRotationalVelocity, angle, _rotationalVelocity, budget);
    // Either way the joint ends the remaining angle short of the aim, on the side it came from.
    _transform->SetLocalRotation(arrived ? aim : Quat::RotateTowards(aim, from, angle));

    // Stored after the joint has turned, so the next step measures from where it ended. This
    // branch gives what the snap would give for the identity, without inverting a matrix.
    if (worldSpace) {
        _previousInWorld = true;
        _previousPosition = _transform->position();
        _previousRotation = _transform->rotation();
    } else {
        SnapPreviousPositionAndRotation(space);
    }
}

// A world place left unshifted would look like a sudden move of the joint and show up as lag in
// the next step. The stored rotation stays, as a shift does not turn anything.
void PlayerCharacterRagdollLookAt::FollowWorldShift(const Engine::Vector3& shift) {
    if (_previousInWorld) {
        _previousPosition -= shift;
    }
}

} // namespace Game
