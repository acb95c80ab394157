#pragma once

#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <span>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

class PlayerCharacterRagdollTarget;

// One joint's local rotation in a pose.
struct JointPose {
    Engine::Transform* transform = nullptr;
    Engine::Quaternion rotation = Engine::Quat::Identity();

    void Fields(Engine::FieldVisitor& visitor);
};

// How far a pose turns one joint from its rest rotation, as the pose's author writes it: Euler
// degrees (z, then x, then y) about the joint's own axes.
struct JointRotation {
    Engine::Transform* transform = nullptr;
    Engine::Vector3 eulerAngles{0.0f};

    void Fields(Engine::FieldVisitor& visitor);
};

// One authored pose of the rider: a local rotation for every joint of its skeleton. The game
// never stands the rider in a pose for long; it stands it in each pose once, when the rider is
// first enabled, to note where the targets are, and then moves only the targets between poses.
//
// The pose is authored as the joints it turns away from the skeleton's rest rotations
// (_jointRotations); baking captures the whole skeleton's rotations with those applied into
// _jointPoses, which is what the game reads. The skeleton is every transform under the rider's
// root joint, the root included.
class PlayerCharacterRagdollPose : public Engine::Script {
public:
    // Sets the local rotation of each of `joints` that the pose has; the others are left alone.
    void ConfigureJoints(std::span<Engine::Transform* const> joints) const;
    // Stands the skeleton in this pose and notes where each target is, in `parent`'s local space.
    void CacheTargetPositions(std::span<Engine::Transform* const> joints,
                              std::span<PlayerCharacterRagdollTarget* const> targets,
                              const Engine::Transform& parent);
    // Where the pose puts `target`, relative to `parent` as it stands now (world space).
    Engine::Vector3 GetTargetPosition(const PlayerCharacterRagdollTarget& target,
                                      const Engine::Transform& parent) const;

    const std::vector<JointPose>& jointPoses() const { return _jointPoses; }
    // Rewrites _jointPoses from the skeleton's current rotations and the authored ones (the bake).
    void CaptureJointPoses();

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnAfterLoad() override;
    void OnBeforeSave() override;

private:
    // Authoring.
    std::vector<JointRotation> _jointRotations;
    // Baked.
    std::vector<JointPose> _jointPoses;

    // From _jointPoses once loaded: the joints this pose turns, with their rotations.
    std::vector<std::pair<Engine::Transform*, Engine::Quaternion>> _rotations;
    // Target guid and its place in the reference transform's local space.
    std::vector<std::pair<int, Engine::Vector3>> _localTargetPositions;
};

} // namespace Game
