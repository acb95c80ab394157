/*
 * Drives Utilities::Movement with hand-computed motions, either in one direct call or frame by
 * frame through RunFrames at 60 frames a second. The mover takes position, velocity and time
 * budget by reference and updates them in place, so each check reads the caller's own variables
 * after the call. RunFrames records the state after each frame, and tests that need an arrival
 * assert it before they trust the last recorded state. Expected values come from the
 * constant-acceleration formulas, with a tolerance where a frame boundary or rounding blurs them
 * and exact equality where the mover must snap to the target.
 */
#include "utilities/Movement.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Utilities::Movement;

struct State {
    float position = 0.0f;
    float velocity = 0.0f;
};

// One state per simulated frame, taken at the frame's end. arrivalFrame stays -1 when the frame
// limit runs out first; otherwise it is the index of the last entry in frames.
struct Trace {
    std::vector<State> frames;
    int arrivalFrame = -1;
};

// Steps a move frame by frame until it reports arrival.
Trace RunFrames(float target, float targetVelocity, float acceleration, float maxVelocity, State state,
                float frameTime, int maxFrames) {
    Trace trace;
    for (int frame = 0; frame < maxFrames; ++frame) {
        // The mover spends the budget through a reference, so it is refilled each frame. What is
        // left on arrival is dropped here.
        float budget = frameTime;
        const bool arrived = Movement::MoveToPosition(target, targetVelocity, acceleration, maxVelocity,
                                                      state.position, state.velocity, budget);
        // Recorded before the arrival check, so that frames.back() is the arriving state.
        trace.frames.push_back(state);
        if (arrived) {
            trace.arrivalFrame = frame;
            break;
        }
    }
    return trace;
}

TEST(Movement, NoBudgetLeavesTheStateUntouched) {
    // A negative budget must not run the motion backwards, and it comes back as 0, not as -0.5.
    for (float budget : {0.0f, -0.5f}) {
        float position = 1.0f;
        float velocity = 2.0f;
        float deltaTime = budget;
        EXPECT_FALSE(Movement::MoveToPosition(10.0f, 0.0f, 2.0f, 100.0f, position, velocity, deltaTime));
        EXPECT_EQ(position, 1.0f);
        EXPECT_EQ(velocity, 2.0f);
        EXPECT_EQ(deltaTime, 0.0f);
    }
}

TEST(Movement, AcceleratesBrakesAndArrivesExactly) {
    // The limit of 1000 frames is about 16.7 seconds, well over the 4.47 the move needs.
    const Trace trace = RunFrames(10.0f, 0.0f, 2.0f, 100.0f, State{}, 1.0f / 60.0f, 1000);
    ASSERT_GE(trace.arrivalFrame, 0);
    // Half the way speeding up at 2, half braking: 2 * sqrt(5) seconds in all.
    EXPECT_NEAR((trace.arrivalFrame + 1) / 60.0f, 2.0f * std::sqrt(5.0f), 1.0f / 60.0f);
    EXPECT_EQ(trace.frames.back().position, 10.0f);
    EXPECT_EQ(trace.frames.back().velocity, 0.0f);

    float peak = 0.0f;
    std::size_t peakFrame = 0;
    for (std::size_t i = 0; i < trace.frames.size(); ++i) {
        EXPECT_LE(trace.frames[i].position, 10.0f + 1e-4f);
        EXPECT_GE(trace.frames[i].velocity, 0.0f);
        if (trace.frames[i].velocity > peak) {
            peak = trace.frames[i].velocity;
            peakFrame = i;
        }
    }
    // The peak lies halfway: sqrt(2 * 2 * 5) = 4.47. One frame changes the velocity by 2 / 60 =
    // 0.033 and moves about 0.075 at that speed, so both tolerances cover a peak that falls
    // between two frames.
    EXPECT_NEAR(peak, 2.0f * std::sqrt(5.0f), 0.05f);
    EXPECT_NEAR(trace.frames[peakFrame].position, 5.0f, 0.1f);
}

TEST(Movement, TargetBehindIsTheMirroredMotion) {
    const Trace ahead = RunFrames(10.0f, 0.0f, 2.0f, 100.0f, State{}, 1.0f / 60.0f, 1000);
    const Trace behind = RunFrames(-10.0f, 0.0f, 2.0f, 100.0f, State{}, 1.0f / 60.0f, 1000);
    ASSERT_EQ(behind.arrivalFrame, ahead.arrivalFrame);
    for (std::size_t i = 0; i < ahead.frames.size(); ++i) {
        // Compared without a tolerance: both directions must do the same arithmetic with only the
        // signs flipped.
        EXPECT_EQ(behind.frames[i].position, -ahead.frames[i].position);
        EXPECT_EQ(behind.frames[i].velocity, -ahead.frames[i].velocity);
    }
    // The distance is signed and so is the acceleration that comes back: a target 10 behind, from
    // rest, gives -2.
    const auto instructions = Movement::GetMoveInstructions(-10.0f, 0.0f, 0.0f, 2.0f, 100.0f);
    EXPECT_EQ(instructions.acceleration, -2.0f);
    EXPECT_FALSE(instructions.finalPoint);
}

TEST(Movement, CruisesAtTopSpeedWithSpareDistance) {
    // Braking from 5 at 2 takes 6.25 of the 100: the rest is covered at top speed.
    const auto instructions = Movement::GetMoveInstructions(100.0f, 5.0f, 0.0f, 2.0f, 5.0f);
    EXPECT_EQ(instructions.acceleration, 0.0f);
    // 93.75 at speed 5 lasts 18.75 seconds, so the one-second move below stays wholly inside the
    // cruise and keeps its velocity.
    EXPECT_FLOAT_EQ(instructions.maxTime, 93.75f / 5.0f);
    EXPECT_FALSE(instructions.finalPoint);

    float position = 0.0f;
    float velocity = 5.0f;
    float deltaTime = 1.0f;
    EXPECT_FALSE(Movement::MoveToPosition(100.0f, 0.0f, 2.0f, 5.0f, position, velocity, deltaTime));
    EXPECT_FLOAT_EQ(position, 5.0f);
    EXPECT_EQ(velocity, 5.0f);
}

TEST(Movement, NeverExceedsTheTopSpeed) {
    // Speeding up to 3 and braking take 0.75 seconds each and the cruise about 32.6, some 2045
    // frames in all, so 5000 leave ample room.
    const Trace trace = RunFrames(100.0f, 0.0f, 4.0f, 3.0f, State{}, 1.0f / 60.0f, 5000);
    ASSERT_GE(trace.arrivalFrame, 0);
    for (const State& state : trace.frames) {
        EXPECT_LE(state.velocity, 3.0f);
    }
    EXPECT_EQ(trace.frames.back().position, 100.0f);
}

// A velocity above the top speed, handed in by the caller, is braked down to it on the way to the
// target; the mover keeps going forwards and the budget is spent, not grown.
TEST(Movement, BrakesDownToTheTopSpeed) {
    // From 12 down to 8 at 20 takes 0.2 seconds and 2 units of distance. Stopping from 8 takes
    // another 1.6, so the mover still fits within the 4 it has.
    const auto instructions = Movement::GetMoveInstructions(4.0f, 12.0f, 0.0f, 20.0f, 8.0f);
    EXPECT_FLOAT_EQ(instructions.maxTime, 0.2f);
    EXPECT_EQ(instructions.acceleration, -20.0f);

    for (float direction : {1.0f, -1.0f}) {
        float position = 0.0f;
        float velocity = 12.0f * direction;
        float deltaTime = 1.0f / 60.0f;
        EXPECT_FALSE(
            Movement::MoveToPosition(4.0f * direction, 0.0f, 20.0f, 8.0f, position, velocity, deltaTime));
        EXPECT_NEAR(position, direction * (12.0f / 60.0f - 10.0f / 3600.0f), 1e-5f);
        // Braking takes off only 20 / 60 = 0.33 in this frame, yet the stored velocity reads 8 at
        // once because it is clamped to the top speed. The position above still follows the
        // unclamped motion from 12.
        EXPECT_EQ(velocity, 8.0f * direction);
        EXPECT_EQ(deltaTime, 0.0f);
    }
    const Trace trace = RunFrames(4.0f, 0.0f, 20.0f, 8.0f, State{0.0f, 12.0f}, 1.0f / 60.0f, 600);
    ASSERT_GE(trace.arrivalFrame, 0);
    for (std::size_t i = 1; i < trace.frames.size(); ++i) {
        EXPECT_GE(trace.frames[i].position, trace.frames[i - 1].position);
    }
    EXPECT_EQ(trace.frames.back().position, 4.0f);
}

TEST(Movement, ArrivalLeavesTheUnspentBudget) {
    float position = 0.0f;
    float velocity = 0.0f;
    float deltaTime = 10.0f;
    // One call has to pass through speeding up, braking and arrival, since 10 seconds exceed the
    // 4.47 needed; about 5.53 remain.
    ASSERT_TRUE(Movement::MoveToPosition(10.0f, 0.0f, 2.0f, 100.0f, position, velocity, deltaTime));
    EXPECT_NEAR(deltaTime, 10.0f - 2.0f * std::sqrt(5.0f), 1e-4f);
    EXPECT_EQ(position, 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The rest of the budget carries another motion in the same frame.
    const float rest = deltaTime;
    // This overload moves at a constant speed and has no velocity to update: 2 units at speed 1
    // cost 2 seconds.
    EXPECT_TRUE(Movement::MoveToPosition(12.0f, 1.0f, position, deltaTime));
    EXPECT_EQ(position, 12.0f);
    EXPECT_NEAR(deltaTime, rest - 2.0f, 1e-5f);
}

TEST(Movement, ReachesAFasterTargetWhileSpeedingUp) {
    // From 1 m/s the target 1 m ahead is passed after (sqrt(5) - 1) / 2 s at 2 m/s^2; the velocity
    // snaps to the target's.
    float position = 0.0f;
    float velocity = 1.0f;
    float deltaTime = 1.0f;
    ASSERT_TRUE(Movement::MoveToPosition(1.0f, 10.0f, 2.0f, 100.0f, position, velocity, deltaTime));
    EXPECT_EQ(position, 1.0f);
    EXPECT_EQ(velocity, 10.0f);
    // The root solves t + t * t = 1, giving 0.618 seconds and leaving 0.382.
    EXPECT_NEAR(deltaTime, 1.0f - (std::sqrt(5.0f) - 1.0f) / 2.0f, 1e-4f);
}

TEST(Movement, TurnsBackWhenMovingAway) {
    const Trace trace = RunFrames(2.0f, 0.0f, 3.0f, 6.0f, State{0.0f, -4.0f}, 1.0f / 60.0f, 1000);
    ASSERT_GE(trace.arrivalFrame, 0);
    float lowest = 0.0f;
    for (const State& state : trace.frames) {
        lowest = std::min(lowest, state.position);
    }
    // It brakes from -4 at 3 before it comes back: 16 / 6 m beyond the start.
    EXPECT_NEAR(lowest, -16.0f / 6.0f, 0.01f);
    EXPECT_EQ(trace.frames.back().position, 2.0f);
}

// Steering starts from many states; every move must settle on the target, and nothing may
// turn into NaN on the way.
TEST(Movement, SettlesFromAnyReasonableState) {
    // The tiny distances are shorter than the 0.133 a mover at speed 8 covers in one frame, so
    // they force overshoot and return. Target 0 with velocity 0 starts already settled.
    const float targets[] = {-3.0f, -0.01f, 0.0f, 0.0005f, 0.5f, 4.0f};
    // The extremes equal the top speed of 8 used below, so the speed bound holds from the first
    // frame.
    const float velocities[] = {-8.0f, -2.0f, -0.1f, 0.0f, 0.3f, 2.0f, 8.0f};
    for (float target : targets) {
        for (float velocity : velocities) {
            SCOPED_TRACE(testing::Message() << "target " << target << " velocity " << velocity);
            const Trace trace =
                RunFrames(target, 0.0f, 20.0f, 8.0f, State{0.0f, velocity}, 1.0f / 60.0f, 600);
            // A failed ASSERT leaves the whole test, not just this pair; the scoped trace names
            // the pair that failed.
            ASSERT_GE(trace.arrivalFrame, 0);
            for (const State& state : trace.frames) {
                ASSERT_TRUE(std::isfinite(state.position) && std::isfinite(state.velocity));
                ASSERT_LE(std::fabs(state.velocity), 8.0f);
            }
            EXPECT_EQ(trace.frames.back().position, target);
            EXPECT_EQ(trace.frames.back().velocity, 0.0f);
        }
    }
}

TEST(Movement, ConstantSpeedMove) {
    float position = 0.0f;
    float deltaTime = 1.0f;
    EXPECT_FALSE(Movement::MoveToPosition(10.0f, 4.0f, position, deltaTime));
    EXPECT_EQ(position, 4.0f);
    EXPECT_EQ(deltaTime, 0.0f);

    // The position carries over from the first call: the 6 left at speed 4 take 1.5 of the 2
    // seconds.
    deltaTime = 2.0f;
    EXPECT_TRUE(Movement::MoveToPosition(10.0f, 4.0f, position, deltaTime));
    EXPECT_EQ(position, 10.0f);
    EXPECT_FLOAT_EQ(deltaTime, 0.5f);
}

// A mover heading away from its target (or standing still) never arrives, and its budget does not
// grow from a negative travel time.
TEST(Movement, ConstantSpeedAwayFromTheTargetNeverArrives) {
    const float velocities[] = {-4.0f, 0.0f};
    for (float velocity : velocities) {
        float position = 0.0f;
        float deltaTime = 1.0f;
        // Dividing distance by speed would give 10 / -4 = -2.5 seconds, which looks shorter than
        // the budget and would raise it to 3.5. At speed 0 the same division has no finite result.
        EXPECT_FALSE(Movement::MoveToPosition(10.0f, velocity, position, deltaTime));
        EXPECT_EQ(position, velocity);
        EXPECT_EQ(deltaTime, 0.0f);
    }
}

TEST(Movement, MotionFormulas) {
    // The four formulas describe one motion: from speed 1 at acceleration 2, two seconds lead to
    // speed 5 over a distance of 6.
    EXPECT_FLOAT_EQ(Movement::TimeToVelocity(1.0f, 5.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(Movement::DistanceToVelocity(1.0f, 5.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Movement::DistanceToTime(1.0f, 2.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Movement::TimeToDistance(1.0f, 6.0f, 2.0f), 2.0f);

    // Only the stored velocity is clamped; the position follows the unclamped motion.
    float position = 0.0f;
    float velocity = 0.0f;
    // Two seconds at acceleration 3 from rest cover 6 and reach speed 6, which is stored as 4.
    Movement::UpdatePositionAndVelocity(2.0f, 3.0f, 4.0f, position, velocity);
    EXPECT_FLOAT_EQ(position, 6.0f);
    EXPECT_EQ(velocity, 4.0f);
}

TEST(Movement, MoveToPositionAllocatesNothing) {
    float position = 0.0f;
    float velocity = 0.0f;
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 600; ++frame) {
        float budget = 1.0f / 60.0f;
        Movement::MoveToPosition(3.0f, 0.0f, 20.0f, 8.0f, position, velocity, budget);
        budget = 1.0f / 60.0f;
        // Speed 1 points away from -3, so each frame this call pushes the position 1 / 60 further
        // up. The accelerated move above therefore keeps getting work after it has reached 3.
        Movement::MoveToPosition(-3.0f, 1.0f, position, budget);
    }
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
