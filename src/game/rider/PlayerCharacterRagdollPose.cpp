/*
 * Expands a few authored joint turns into a rotation for each joint of the skeleton, and uses
 * those rotations to remember where the targets lie. Saving captures the skeleton into _jointPoses
 * and rebuilds _rotations from it, while loading does only the rebuild. Posing reads _rotations,
 * so it leaves the joints alone until one of these has run. GetTargetPosition answers from what
 * CacheTargetPositions stored, so that call has to come first.
 */
#include "game/rider/PlayerCharacterRagdollPose.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/rider/PlayerCharacterRagdoll.h"
#include "game/rider/PlayerCharacterRagdollTarget.h"

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterRagdollPose, "PlayerCharacterRagdollPose");

namespace Game {

void JointPose::Fields(Engine::FieldVisitor& visitor) {
    visitor("transform", transform);
    visitor("rotation", rotation);
}

void JointRotation::Fields(Engine::FieldVisitor& visitor) {
    visitor("transform", transform);
    visitor("eulerAngles", eulerAngles);
}

void PlayerCharacterRagdollPose::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_jointRotations", _jointRotations);
    visitor("_jointPoses", _jointPoses);
}

void PlayerCharacterRagdollPose::OnAfterLoad() {
    // Starts from empty because a capture also ends here; entries with a null transform are
    // dropped.
    _rotations.clear();
    _rotations.reserve(_jointPoses.size());
    for (const JointPose& pose : _jointPoses) {
        if (pose.transform != nullptr) {
            _rotations.emplace_back(pose.transform, pose.rotation);
        }
    }
}

void PlayerCharacterRagdollPose::OnBeforeSave() {
    CaptureJointPoses();
}

void PlayerCharacterRagdollPose::CaptureJointPoses() {
    const PlayerCharacterRagdoll* rider = GetComponentInParent<PlayerCharacterRagdoll>(true);
    // An earlier bake survives this return, as the list is cleared only further down.
    if (rider == nullptr || rider->root() == nullptr) {
        return;
    }
    std::vector<Engine::Transform*> skeleton;
    PlayerCharacterRagdoll::CollectHierarchy(*rider->root(), skeleton);

    _jointPoses.clear();
    for (Engine::Transform* joint : skeleton) {
        // The current rotation counts as rest, so the skeleton must not be standing in a pose
        // here, or that pose would be baked in and turned again.
        Engine::Quaternion rotation = joint->localRotation();
        // If a joint is listed twice the last entry wins; the turns do not add up.
        for (const JointRotation& authored : _jointRotations) {
            if (authored.transform == joint) {
                // Turned about the joint's own axes from its rest rotation.
                rotation = joint->localRotation() * Engine::Quat::Euler(authored.eulerAngles);
            }
        }
        _jointPoses.push_back(JointPose{joint, rotation});
    }
    OnAfterLoad();
}

void PlayerCharacterRagdollPose::ConfigureJoints(std::span<Engine::Transform* const> joints) const {
    for (Engine::Transform* joint : joints) {
        for (const auto& [transform, rotation] : _rotations) {
            if (transform == joint) {
                joint->SetLocalRotation(rotation);
                break;
            }
        }
    }
}

void PlayerCharacterRagdollPose::CacheTargetPositions(std::span<Engine::Transform* const> joints,
                                                      std::span<PlayerCharacterRagdollTarget* const> targets,
                                                      const Engine::Transform& parent) {
    // Pose first, then read the targets. The joints are left in this pose afterwards.
    ConfigureJoints(joints);
    _localTargetPositions.clear();
    _localTargetPositions.reserve(targets.size());
    for (const PlayerCharacterRagdollTarget* target : targets) {
        // Kept relative to the parent, so the result follows wherever the parent has moved by the
        // time of the lookup.
        _localTargetPositions.emplace_back(target->guid,
                                           parent.InverseTransformPoint(target->transform()->position()));
    }
}

Engine::Vector3 PlayerCharacterRagdollPose::GetTargetPosition(const PlayerCharacterRagdollTarget& target,
                                                              const Engine::Transform& parent) const {
    for (const auto& [guid, local] : _localTargetPositions) {
        if (guid == target.guid) {
            return parent.TransformPoint(local);
        }
    }
    // Not one of the targets this pose was cached with: it stays where it is.
    return target.position;
}

} // namespace Game
