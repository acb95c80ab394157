#pragma once

#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/tube/TubeListenerLink.h"

#include <vector>

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

class PlayerCharacterRagdollLookAt;
class PlayerCharacterRagdollPose;
class PlayerCharacterRagdollTarget;
class PlayerCharacterTube;

// The rider sitting in the tube, posed without physics. Its skeleton stands in the inflated pose
// for the whole game; what moves are target points, which slide between where the inflated and
// deflated poses put them as the pressure falls and jump to the airborne pose's places while the
// tube flies, and the look-at constraints on chosen joints that aim at them with lag. The root
// (hip) joint is carried from step to step in track space and falls under its own gravity between
// a floor that sinks with the pressure and a ceiling above it, so the body bounces against the
// tube's bobbing. The neck turns the eyes towards a point ahead on the track or the flight.
//
// Axes: the rider object's +z is the rider's up and it faces its -x; the root moves along its
// local z; the eyes look along their +z. It runs last among the tube's listeners, so it sees the
// tube moved, bobbed and deformed for the frame.
class PlayerCharacterRagdoll : public Engine::Script {
public:
    // The tube's listener: one step of the rider.
    void UpdateRagdoll();

    Engine::Transform* root() const { return _root; }
    float rootVelocity() const { return _rootVelocity; }
    // The root's local z below which it rests: the floor, lower as the pressure falls.
    float RootFloor() const;
    float maxRootDistance() const { return _maxRootDistance; }
    const std::vector<PlayerCharacterRagdollLookAt*>& lookAtConstraints() const { return _lookAtConstraints; }
    const std::vector<PlayerCharacterRagdollTarget*>& targets() const { return _targets; }
    PlayerCharacterRagdollPose* inflatedPose() const { return _inflatedPose; }
    PlayerCharacterRagdollPose* deflatedPose() const { return _deflatedPose; }
    PlayerCharacterRagdollPose* airbornPose() const { return _airbornPose; }

    // Every transform from `top` down, depth first in the hierarchy's order, `top` first.
    static void CollectHierarchy(Engine::Transform& top, std::vector<Engine::Transform*>& out);

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Stands the skeleton in each pose to note its target places, then leaves it inflated.
    void CachePoses();
    void FollowWorldShift(const Engine::Vector3& shift);
    void UpdateTargets();
    void UpdateRoot();
    void UpdateHead();

    // Tuning.
    PlayerCharacterRagdollPose* _inflatedPose = nullptr;
    PlayerCharacterRagdollPose* _deflatedPose = nullptr;
    PlayerCharacterRagdollPose* _airbornPose = nullptr;
    Engine::Transform* _eyes = nullptr;
    Engine::Transform* _neck = nullptr;
    // Seconds ahead, and how far towards that point (0 to 1) the gaze goes.
    float _lookAheadTime = 0.0f;
    float _lookAheadInterpolation = 0.0f;
    // Height of the gaze point above the track, along the track's up.
    float _lookVerticalOffset = 0.0f;
    Engine::Transform* _root = nullptr;
    // How far above the floor the root may rise.
    float _maxRootDistance = 0.0f;
    // Along the root's local z, signed (negative pulls it down onto the floor).
    float _rootGravity = 0.0f;
    // How far the floor moves from full to zero pressure, signed along the root's local z.
    float _maxRootSinkDistance = 0.0f;

    // Run time.
    Engine::Transform* _transform = nullptr;
    PlayerCharacterTube* _tube = nullptr;
    std::vector<PlayerCharacterRagdollLookAt*> _lookAtConstraints;
    std::vector<PlayerCharacterRagdollTarget*> _targets;
    float _rootFloorPosition = 0.0f;
    float _rootVelocity = 0.0f;
    // In track space on the track, in world space off it.
    Engine::Vector3 _previousRootPosition{0.0f};
    Engine::Transform* _neckParent = nullptr;
    Engine::Quaternion _neckRotationOffset = Engine::Quat::Identity();
    bool _onTrack = false;
    bool _posesCached = false;
    TubeListenerLink _tubeLink;
};

} // namespace Game
