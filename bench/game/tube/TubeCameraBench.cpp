#include "game/tube/TubeCameraFixture.h"

#include <benchmark/benchmark.h>

namespace {

// One camera step on a riding tube: two track queries, the noise signal and the pose.
void BM_TubeCameraOnTrack(benchmark::State& state) {
    Testing::CameraScene scene;
    scene.Start();
    scene.Step(30);
    for (auto _ : state) {
        scene.camera->UpdateCamera();
        benchmark::DoNotOptimize(scene.cameraPosition());
    }
}
BENCHMARK(BM_TubeCameraOnTrack);

// One camera step while the tube flies over the gap between the sections.
void BM_TubeCameraInFlight(benchmark::State& state) {
    Testing::CameraScene scene;
    scene.Start();
    if (!scene.StepUntil([&] { return !scene.tube->onTrack(); }, 600)) {
        state.SkipWithError("the tube never left the track");
        return;
    }
    for (auto _ : state) {
        scene.camera->UpdateCamera();
        benchmark::DoNotOptimize(scene.cameraPosition());
    }
}
BENCHMARK(BM_TubeCameraInFlight);

} // namespace
