#pragma once

#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/tube/TubeListenerLink.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

class PlayerCharacterTube;
struct TrackInfo;

// Makes the tube's body float: it bobs and tilts on the waves under a fan of sample points, jolts
// and tilts when the tube is hit, spins when it scrapes a wall or an obstacle or is steered, and
// tumbles slowly in the air. It sets only the local pose of its own object (the tube's body);
// the tube moves along the track by itself. It runs first among the tube's listeners, so the
// mesh, holes, wakes and rider all see the pose of this frame.
//
// Wave heights are read from the water surface's full sample set; they belong to the points
// registered the frame before, which the float accepts as lag.
class TubeBouyancy : public Engine::Script {
public:
    void UpdateBouyancy();
    void OnTubeDamaged(const Engine::Vector3& position, const Engine::Vector3& direction, float verticalForce,
                       float angularForce);

    // The float's state, for the tube's other parts and for tests.
    const Engine::Quaternion& rotation() const { return _rotation; }
    const Engine::Quaternion& spinRotation() const { return _spinRotation; }
    float verticalPosition() const { return _verticalPosition; }
    float verticalVelocity() const { return _verticalVelocity; }
    const Engine::Vector3& angularVelocity() const { return _angularVelocity; }
    bool grounded() const { return _grounded; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnAttachToTrack();
    void OnDetachFromTrack();
    void UpdateOnTrack(const TrackInfo& trackInfo, float deltaTime);
    void UpdateAirborn();
    Engine::Vector3 AcceleratePoint(const Engine::Vector3& point, float waterHeight, float deltaTime) const;
    // The tilt rates (x and z, degrees per second) a rotation stands for; never any spin.
    static Engine::Vector3 GetAngularVelocityAdjustment(const Engine::Quaternion& rotation);
    float UpdateSpinVelocity(float spinVelocity) const;
    static float DragSpinVelocity(float spinVelocity, float drag);

    // Tuning.
    float _radius = 0.5f;
    int _axes = 4;
    int _substeps = 2;
    float _gravity = 9.81f;
    float _restingHeight = 0.3f;
    float _drag = 1.0f;
    float _angularDrag = 0.01f;
    float _heightOffset = 0.0f;
    float _waveAdjustmentPercentage = 0.1f;
    float _xVelocityToSpinRatio = 10.0f;
    float _minimumObstacleSpinRadius = 0.2f;
    float _trackSpinDrag = 0.01f;
    float _airSpinDrag = 0.005f;

    // Run state.
    Engine::Transform* _transform = nullptr;
    PlayerCharacterTube* _tube = nullptr;
    TubeListenerLink _tubeLink;
    std::vector<Engine::Quaternion> _axisRotations;
    std::vector<Engine::Vector3> _samplePoints;
    Engine::Quaternion _rotation = Engine::Quat::Identity();
    Engine::Quaternion _spinRotation = Engine::Quat::Identity();
    float _verticalPosition = 0.0f;
    Engine::Vector3 _angularVelocity{0.0f};
    Engine::Vector3 _rotationAxis{1.0f, 0.0f, 0.0f};
    float _verticalVelocity = 0.0f;
    float _accelerationFactor = 0.0f;
    bool _grounded = false;
    int _guid = 0;
};

} // namespace Game
