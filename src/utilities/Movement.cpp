#include "utilities/Movement.h"

#include "engine/math/Scalar.h"
#include "utilities/Polynomials.h"

#include <algorithm>
#include <cmath>

namespace Utilities {

using Engine::Scalar::Approximately;

bool Movement::MoveToPosition(float targetPosition, float targetVelocity, float acceleration,
                              float maxVelocity, float& position, float& velocity, float& deltaTime) {
    if (deltaTime <= 0.0f) {
        deltaTime = 0.0f;
        return false;
    }
    for (int phase = 0; phase < _maxPhases; ++phase) {
        const MoveInstructions instructions = GetMoveInstructions(targetPosition - position, velocity,
                                                                  targetVelocity, acceleration, maxVelocity);
        if (deltaTime <= instructions.maxTime) {
            UpdatePositionAndVelocity(deltaTime, instructions.acceleration, maxVelocity, position, velocity);
            deltaTime = 0.0f;
            return false;
        }
        UpdatePositionAndVelocity(instructions.maxTime, instructions.acceleration, maxVelocity, position,
                                  velocity);
        deltaTime -= instructions.maxTime;
        if (instructions.finalPoint) {
            // Snapped exactly, so that callers can test for arrival and chain another motion with
            // the rest of the budget.
            position = targetPosition;
            velocity = targetVelocity;
            return true;
        }
        if (deltaTime <= 0.0f) {
            deltaTime = 0.0f;
            return false;
        }
    }
    deltaTime = 0.0f;
    return false;
}

bool Movement::MoveToPosition(float targetPosition, float velocity, float& position, float& deltaTime) {
    const float needed = (targetPosition - position) / velocity;
    // A negative time means the mover is heading away from the target (or, at zero velocity,
    // cannot reach it): it never arrives, and the budget must not grow.
    if (needed >= 0.0f && deltaTime > needed) {
        position = targetPosition;
        deltaTime -= needed;
        return true;
    }
    position += deltaTime * velocity;
    deltaTime = 0.0f;
    return false;
}

void Movement::UpdatePositionAndVelocity(float time, float acceleration, float maxVelocity, float& position,
                                         float& velocity) {
    position += (acceleration * 0.5f * time * time) + velocity * time;
    velocity = Engine::Scalar::Clamp(time * acceleration + velocity, -maxVelocity, maxVelocity);
}

Movement::MoveInstructions Movement::GetMoveInstructions(float distance, float velocity, float targetVelocity,
                                                         float acceleration, float maxVelocity) {
    // Solve for a target ahead only; a target behind is the same problem mirrored.
    const bool mirrored = distance < 0.0f;
    if (mirrored) {
        distance = -distance;
        velocity = -velocity;
        targetVelocity = -targetVelocity;
    }
    MoveInstructions instructions =
        targetVelocity > velocity && !Approximately(targetVelocity, velocity)
            ? GetAccelerationMoveInstructions(distance, velocity, targetVelocity, acceleration, maxVelocity)
            : GetDecelerationMoveInstructions(distance, velocity, targetVelocity, acceleration, maxVelocity);
    if (mirrored) {
        instructions.acceleration = -instructions.acceleration;
    }
    return instructions;
}

Movement::MoveInstructions Movement::GetAccelerationMoveInstructions(float distance, float velocity,
                                                                     float targetVelocity, float acceleration,
                                                                     float maxVelocity) {
    const float t = (targetVelocity - velocity) / acceleration;
    const float covered = t * velocity + t * (acceleration * 0.5f * t);
    const float remaining = distance - covered;
    if (remaining > 0.0f || std::fabs(remaining) < _epsilon) {
        // Speeding up to the target velocity still leaves room (or lands on the target).
        return {t, acceleration, std::fabs(remaining) < _epsilon};
    }
    if (velocity > 0.0f) {
        // The target is reached while still speeding up; the mover snaps to the target velocity.
        return {Polynomials::SolveQuadratic(acceleration * 0.5f, velocity, -distance), acceleration, true};
    }
    // Standing or moving away, too close to reach the target velocity in time: back off far
    // enough to have the room to speed up from rest.
    const float timeFromRest = targetVelocity / acceleration;
    const float distanceFromRest = timeFromRest * 0.0f + timeFromRest * (acceleration * 0.5f * timeFromRest);
    MoveInstructions instructions = GetDecelerationMoveInstructions(distanceFromRest - distance, -velocity,
                                                                    0.0f, acceleration, maxVelocity);
    instructions.acceleration = -instructions.acceleration;
    instructions.finalPoint = false;
    return instructions;
}

Movement::MoveInstructions Movement::GetDecelerationMoveInstructions(float distance, float velocity,
                                                                     float targetVelocity, float acceleration,
                                                                     float maxVelocity) {
    const float t = (targetVelocity - velocity) / -acceleration;
    const float covered = t * velocity + t * (acceleration * -0.5f * t);
    const float remaining = distance - covered;
    if (std::fabs(remaining) < _epsilon) {
        // Braking now lands exactly on the target.
        return {t, -acceleration, true};
    }
    if (remaining < 0.0f) {
        // Braking now would overshoot.
        if (targetVelocity > 0.0f) {
            return {Polynomials::SolveQuadratic(acceleration * -0.5f, velocity, -distance), -acceleration,
                    true};
        }
        // Brake to a standstill; a later phase comes back.
        return {(0.0f - velocity) / -acceleration, -acceleration, false};
    }
    // Spare distance: speed up over half of it (capped at the top speed), or cruise at top speed.
    const float peak = std::min(
        Polynomials::SolveQuadratic(acceleration * 0.5f, velocity, remaining * -0.5f) * acceleration +
            velocity,
        maxVelocity);
    if (Approximately(peak, velocity)) {
        return {remaining / velocity, 0.0f, false};
    }
    if (peak < velocity) {
        // Faster than the top speed (a caller handed in such a velocity): brake down to it. Speeding
        // "up" to a lower peak would be a phase of negative duration that moves the mover backwards
        // and adds to its budget.
        return {(velocity - peak) / acceleration, -acceleration, false};
    }
    return {(peak - velocity) / acceleration, acceleration, false};
}

float Movement::TimeToVelocity(float velocity, float targetVelocity, float acceleration) {
    return (targetVelocity - velocity) / acceleration;
}

float Movement::DistanceToVelocity(float velocity, float targetVelocity, float acceleration) {
    const float t = (targetVelocity - velocity) / acceleration;
    return t * velocity + t * (0.5f * acceleration * t);
}

float Movement::DistanceToTime(float velocity, float acceleration, float time) {
    return velocity * time + (0.5f * acceleration * time) * time;
}

float Movement::TimeToDistance(float velocity, float distance, float acceleration) {
    return Polynomials::SolveQuadratic(0.5f * acceleration, velocity, -distance);
}

} // namespace Utilities
