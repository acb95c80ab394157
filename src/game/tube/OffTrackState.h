#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/tube/State.h"

namespace Game {

// Flies the tube ballistically after it leaves a piece (and before it first lands), drifts it
// sideways towards a chosen offset in the heading frame fixed at take-off, sweeps its path for a
// piece to land on, and loses it below the kill height.
class OffTrackState final : public State {
public:
    float gravity() const { return _gravity; }

    void Enter(State* previousState) override;
    void Exit(State* nextState) override;
    State* Update() override;

    // Sweeps from the previous position to the current one; on a hit places the tube on the
    // piece and returns true.
    bool FindTrack();
    // The world moved by -shift: the sweep's start and the kill height go with it.
    void FollowWorldShift(const Engine::Vector3& shift);

    void Fields(Engine::FieldVisitor& visitor) override;

private:
    float _horizontalAcceleration = 0.0f;
    float _maximumHorizontalVelocity = 0.0f;
    // Along world up; negative pulls down.
    float _gravity = -9.81f;
    // After leaving a track, the tube may not land again before this many seconds.
    float _timeBeforeCollisionCheck = 0.0f;

    Engine::Vector3 _lastPosition{0.0f, 0.0f, 0.0f};
    Engine::Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _offset = 0.0f;
    float _killHeight = 0.0f;
    bool _cameFromTrack = false;
    float _enterTime = 0.0f;
    float _enterTotalDistance = 0.0f;
    float _enterLinearVelocity = 0.0f;
};

} // namespace Game
