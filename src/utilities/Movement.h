#pragma once

namespace Utilities {

// Acceleration-limited one-dimensional motion, solved analytically in phases (speed up, cruise,
// brake) rather than by small integration steps. Stateless: every operation is a pure function of
// its arguments, the reference ones being read and written.
class Movement {
public:
    // One phase of motion.
    struct MoveInstructions {
        float maxTime = 0.0f;      // how long the phase may last, seconds
        float acceleration = 0.0f; // constant during the phase; 0 cruises
        bool finalPoint = false;   // the phase ends on the target position at the target velocity
    };

    // Moves position towards targetPosition so that it arrives with targetVelocity, spending at
    // most deltaTime. True when the target was reached; position and velocity are then exactly the
    // target's and the unspent budget is left in deltaTime (0 otherwise). Bounded to a fixed
    // number of phases per call, so the cost does not grow with the budget.
    static bool MoveToPosition(float targetPosition, float targetVelocity, float acceleration,
                               float maxVelocity, float& position, float& velocity, float& deltaTime);
    // Constant signed velocity. True, with the unspent budget left in deltaTime, when the target is
    // reached within it.
    static bool MoveToPosition(float targetPosition, float velocity, float& position, float& deltaTime);

    // Advances under constant acceleration; the position follows the unclamped motion, only the
    // stored velocity is clamped to +-maxVelocity.
    static void UpdatePositionAndVelocity(float time, float acceleration, float maxVelocity, float& position,
                                          float& velocity);

    // The next phase towards a target `distance` ahead (negative: behind).
    static MoveInstructions GetMoveInstructions(float distance, float velocity, float targetVelocity,
                                                float acceleration, float maxVelocity);
    // For a non-negative distance and a target velocity above the current one.
    static MoveInstructions GetAccelerationMoveInstructions(float distance, float velocity,
                                                            float targetVelocity, float acceleration,
                                                            float maxVelocity);
    // For a non-negative distance and a target velocity at or below the current one.
    static MoveInstructions GetDecelerationMoveInstructions(float distance, float velocity,
                                                            float targetVelocity, float acceleration,
                                                            float maxVelocity);

    static float TimeToVelocity(float velocity, float targetVelocity, float acceleration);
    static float DistanceToVelocity(float velocity, float targetVelocity, float acceleration);
    static float DistanceToTime(float velocity, float acceleration, float time);
    static float TimeToDistance(float velocity, float distance, float acceleration);

private:
    // Distance tolerance.
    static constexpr float _epsilon = 0.001f;
    static constexpr int _maxPhases = 10;
};

} // namespace Utilities
