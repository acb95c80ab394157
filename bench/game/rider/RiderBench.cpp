#include "../RideFrames.h"
#include "game/rider/RiderFixture.h"

#include <benchmark/benchmark.h>

namespace {

// The rider's step alone (targets, root, ten constraints, head) on a tube riding chain A, its
// pressure half gone so that the pose blend does real work.
void BM_RiderStep(benchmark::State& state) {
    Testing::RiderScene scene;
    scene.Start();
    scene.tube->Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    scene.Step(30);
    for (auto _ : state) {
        scene.rider->UpdateRagdoll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RiderStep);

// One whole frame of the fixture scene with the rider in the tube, riding, jumping and landing.
void BM_RiderSceneFrame(benchmark::State& state) {
    Testing::RideFrames<Testing::RiderScene>(state);
}
BENCHMARK(BM_RiderSceneFrame);

} // namespace
