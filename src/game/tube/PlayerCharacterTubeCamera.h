#pragma once

#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/tube/TubeListenerLink.h"
#include "utilities/FloatRange.h"

namespace Engine {
class Camera;
class NoiseProfile;
class Transform;
} // namespace Engine

namespace Game {

class PlayerCharacterTube;

// The follow camera. It runs inside the tube's step as its update listener (order 4), after the
// body simulation has moved the tube for the frame. On a track it rides its own point of the
// track a little behind the tube, slides and leans against the steering, looks at a point
// between the tube and further down the track, and widens its field of view and shakes on steep
// downhill track and after a puncture. In flight it hangs behind and above the tube, looking
// along the predicted flight. A change between the two framings is blended over
// _stateInterpolationTime from wherever the camera was. Once the tube is dead the camera stays
// where it last was. A camera not given a tube follows the one in the scene. The player's reduced
// camera shake setting scales the shake (both kinds) by _reducedShakeScale.
class PlayerCharacterTubeCamera : public Engine::Script {
public:
    // A camera pose.
    struct UpdateResult {
        Engine::Vector3 position{0.0f};
        Engine::Quaternion rotation = Engine::Quat::Identity();
    };

    // The per-frame step the tube calls.
    void UpdateCamera();
    // Starts the puncture shake; the arguments are not used.
    void OnTubeDamaged(const Engine::Vector3& position, const Engine::Vector3& direction, float verticalForce,
                       float angularForce);

    // The framing on the tube's track; also sets the camera's field of view for the steepness.
    UpdateResult UpdateOnTrack();
    // The framing in flight; leaves the field of view alone.
    UpdateResult UpdateOffTrack() const;

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Tuning.
    PlayerCharacterTube* _tube = nullptr;
    Engine::NoiseProfile* _noiseSettings = nullptr;
    // Forward speeds (m/s) that map onto _followDistanceRange.
    Utilities::FloatRange _followDistanceVelocityRange;
    // Offset from the tube along the track (on track) or the view axis (in flight); negative is
    // behind.
    Utilities::FloatRange _followDistanceRange;
    // Lateral speeds (m/s) over which the sideways slide and lean build up.
    Utilities::FloatRange _horizontalFollowDistanceVelocityRange;
    float _maxHorizontalFollowDistance = 0.0f;
    // Degrees of roll at full lean.
    float _maxHorizontalRotation = 0.0f;
    // The camera's track point stays this far inside walls.
    float _radius = 0.0f;
    float _verticalOffset = 0.0f;
    float _lookVerticalOffset = 0.0f;
    float _lookAheadTime = 0.0f;
    // 0 looks at the tube's track point, 1 at the look-ahead point.
    float _lookAheadInterpolation = 0.0f;
    float _shakePositionFactor = 0.0f;
    // Field of view (degrees) from level track (min) to straight down (max).
    Utilities::FloatRange _fovRange;
    float _stateInterpolationTime = 0.0f;
    float _damageShakeDuration = 0.0f;
    // Shake per second of puncture shake left.
    float _damageShakeFactor = 0.0f;
    // What the shake is scaled by when the player asks for reduced camera shake.
    float _reducedShakeScale = 1.0f;

    // Run time.
    Engine::Transform* _transform = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::Vector3 _positionOffset{0.0f};
    Engine::Quaternion _rotationOffset = Engine::Quat::Identity();
    // The framing the camera last used: in flight until the first update sees the tube on a track.
    bool _onTrack = false;
    float _targetTransitionTime = 0.0f;
    float _tubeDamagedTime = 0.0f;
    // Whether the first enable has put the camera onto the tube's framing.
    bool _placed = false;
    TubeListenerLink _tubeLink;
};

} // namespace Game
