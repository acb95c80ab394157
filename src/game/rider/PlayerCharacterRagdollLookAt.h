#pragma once

#include "engine/core/Script.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/rider/RollTargetAxis.h"
#include "utilities/FloatRange.h"

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

class PlayerCharacterRagdollTarget;

// A joint of the rider that turns its local +y towards a target point, within limits on the tilt
// about its rest x and z axes, and rolls about that axis so that a chosen side faces a second
// point. It does not snap: it keeps last step's orientation (held in the space the rider passes,
// plain world space in the game) and closes the angle to the aim with acceleration-limited motion,
// so the joint lags, swings and settles as the tube moves under it.
//
// The limits are tangent ratios of the target's place in the joint's rest frame (its local
// position and rest rotation under its parent): z/y within the tangents of _xRotationRange and
// x/y within those of _zRotationRange; a target at or below the rest x-z plane is taken as lying
// just above it.
class PlayerCharacterRagdollLookAt : public Engine::Script {
public:
    // Seeds last step's pose from the joint as it stands; `space` maps the stored frame to world.
    void SnapPreviousPositionAndRotation(const Engine::Matrix4& space);
    // One step of the lag towards the aim.
    void UpdateConstraint(const Engine::Matrix4& space);

    // The tangents of an angle range in degrees.
    static Utilities::FloatRange GetTanRange(const Utilities::FloatRange& angleRange);
    // The local rotation that aims the joint: parentMatrix takes world points into the rest frame.
    Engine::Quaternion GetTargetRotation(const Engine::Matrix4& parentMatrix,
                                         const Engine::Vector3& targetPosition,
                                         const Engine::Vector3& rollTargetPosition) const;
    // The direction in the parent's space that the joint's forward should lean towards.
    Engine::Vector3 GetRollDirection(const Engine::Matrix4& parentMatrix,
                                     const Engine::Vector3& rollTargetPosition) const;

    // The world moved by -shift: a last pose kept in world space goes with it.
    void FollowWorldShift(const Engine::Vector3& shift);

    PlayerCharacterRagdollTarget* target() const { return _target; }
    float rotationalVelocity() const { return _rotationalVelocity; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    // Takes world points into the joint's rest frame.
    Engine::Matrix4 RestFrameFromWorld() const;

    // Tuning.
    PlayerCharacterRagdollTarget* _target = nullptr;
    // None keeps the rest roll.
    PlayerCharacterRagdollTarget* _rollTarget = nullptr;
    RollTargetAxis _rollTargetAxis = RollTargetAxis::PositiveZ;
    // Degrees about the rest x axis (the aim's z/y), about the rest y axis (the roll), about the
    // rest z axis (the aim's x/y).
    Utilities::FloatRange _xRotationRange;
    Utilities::FloatRange _yRotationRange;
    Utilities::FloatRange _zRotationRange;
    // Degrees per second squared, and degrees per second.
    float _rotationalAcceleration = 0.0f;
    float _maxRotationalVelocity = 0.0f;

    // Run time.
    Engine::Transform* _transform = nullptr;
    Engine::Quaternion _initialRotation = Engine::Quat::Identity();
    Utilities::FloatRange _xTanRange;
    Utilities::FloatRange _yTanRange;
    Utilities::FloatRange _zTanRange;
    Engine::Vector3 _previousPosition{0.0f};
    // Whether the last pose was kept in world space (stepped with the identity) or in a parent's.
    bool _previousInWorld = true;
    Engine::Quaternion _previousRotation = Engine::Quat::Identity();
    float _rotationalVelocity = 0.0f;
};

} // namespace Game
