#pragma once

#include "engine/math/Vector.h"
#include "game/tube/PlayerCharacterMovementStats.h"
#include "game/tube/State.h"
#include "utilities/FloatRange.h"

namespace Game {

struct TrackInfo;

// Slides the tube along a chain of track pieces in track coordinates: steering towards a lateral
// target the player moves by dragging, walls acting as undamped springs, and a forward speed
// that chases the target speed of the movement statistics at a slope-dependent acceleration.
class OnTrackState final : public State {
public:
    const PlayerCharacterMovementStats& movementStats() const { return _movementStats; }
    // Lateral distance the steering still has to cover: the tube heads for its lateral position
    // plus this.
    float remainingSteering() const { return _offset; }

    void Enter(State* previousState) override;
    void Exit(State* nextState) override;
    State* Update() override;

    // One frame of motion from the previous frame's point: returns (lateral change, forward
    // change) and updates velocity (track axes).
    Engine::Vector2 Move(const TrackInfo& trackInfo, float input, Engine::Vector3& velocity);
    // Forward change of one frame; updates the forward speed and the run distance.
    float GetForwardMove(const TrackInfo& trackInfo, float& velocity);
    // The wall as a spring: `distance` is the penetration into it; returns the change of
    // penetration over deltaTime and updates velocity.
    float GetSpringPositionChange(float distance, float deltaTime, float& velocity) const;

    void Fields(Engine::FieldVisitor& visitor) override;

private:
    float _horizontalAcceleration = 0.0f;
    float _maximumHorizontalVelocity = 0.0f;
    // Forward acceleration from straight uphill (min) to straight downhill (max).
    Utilities::FloatRange _accelerationRange;
    PlayerCharacterMovementStats _movementStats;
    // Their difference sets how stiff the walls are.
    float _outerRadius = 0.0f;
    float _innerRadius = 0.0f;

    float _bounceSpringFrequency = 0.0f;
    // Lateral distance the steering still has to cover.
    float _offset = 0.0f;
};

} // namespace Game
