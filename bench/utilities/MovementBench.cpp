#include "utilities/Movement.h"
#include "utilities/Polynomials.h"

#include <benchmark/benchmark.h>

namespace {

using Utilities::Movement;

// One frame of lateral steering: the target offset moves with the player's drag, the mover
// follows from its current state (speeding up, cruising or braking).
void BM_MovementMoveToPositionSteering(benchmark::State& state) {
    float position = 0.0f;
    float velocity = 0.0f;
    float target = 1.5f;
    int frame = 0;
    for (auto _ : state) {
        float budget = 1.0f / 60.0f;
        const bool arrived = Movement::MoveToPosition(target, 0.0f, 30.0f, 6.0f, position, velocity, budget);
        benchmark::DoNotOptimize(arrived);
        benchmark::DoNotOptimize(position);
        // Keep the mover busy: a new target every second, alternating sides.
        if (++frame == 60) {
            frame = 0;
            target = -target;
        }
    }
}
BENCHMARK(BM_MovementMoveToPositionSteering);

// A large budget walks through every phase of a long move in one call.
void BM_MovementMoveToPositionWholeMove(benchmark::State& state) {
    for (auto _ : state) {
        float position = 0.0f;
        float velocity = -2.0f;
        float budget = 100.0f;
        float target = 40.0f;
        benchmark::DoNotOptimize(target);
        const bool arrived = Movement::MoveToPosition(target, 0.0f, 3.0f, 5.0f, position, velocity, budget);
        benchmark::DoNotOptimize(arrived);
        benchmark::DoNotOptimize(budget);
    }
}
BENCHMARK(BM_MovementMoveToPositionWholeMove);

void BM_PolynomialsSolveQuartic(benchmark::State& state) {
    // Roots 1, 2, 3 and 4; the constant term goes through DoNotOptimize so the call cannot fold away.
    float e = 24.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e);
        const float root = Utilities::Polynomials::SolveQuartic(1.0f, -10.0f, 35.0f, -50.0f, e);
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_PolynomialsSolveQuartic);

} // namespace
