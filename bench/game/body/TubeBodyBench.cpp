#include "game/body/TubeBodyFixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The body parts one at a time, each a frame's step on the fixture tube riding chain A over the
// fixture waves (the water phase of each frame runs outside the timing).
template <class Step> void RunBodyStep(benchmark::State& state, Step step) {
    auto scene = std::make_unique<Testing::TubeBodyScene>();
    scene->Start();
    scene->Step(30);
    // Two holes, so the holes step has sprays to move.
    scene->tube->Damage(scene->body->TransformPoint({0.3f, 1.0f, 0.0f}), {0.0f, -1.0f, 0.0f}, 0.0f, 0.0f);
    scene->tube->Damage(scene->body->TransformPoint({-0.3f, 1.0f, 0.0f}), {0.0f, -1.0f, 0.0f}, 0.0f, 0.0f);
    scene->Step();
    for (auto _ : state) {
        step(*scene);
    }
    state.counters["vertices"] = static_cast<double>(scene->displacement->vertices().size());
}

void BM_TubeBuoyancyStep(benchmark::State& state) {
    RunBodyStep(state, [](Testing::TubeBodyScene& scene) { scene.buoyancy->UpdateBouyancy(); });
}
BENCHMARK(BM_TubeBuoyancyStep);

void BM_TubeDisplacementStep(benchmark::State& state) {
    RunBodyStep(state, [](Testing::TubeBodyScene& scene) { scene.displacement->UpdateDisplacement(); });
}
BENCHMARK(BM_TubeDisplacementStep);

void BM_TubeHolesAndOutlineStep(benchmark::State& state) {
    RunBodyStep(state, [](Testing::TubeBodyScene& scene) {
        scene.holes->UpdateHoles();
        scene.outline->UpdateVertices();
    });
}
BENCHMARK(BM_TubeHolesAndOutlineStep);

void BM_TubeWakeEmissionStep(benchmark::State& state) {
    RunBodyStep(state, [](Testing::TubeBodyScene& scene) { scene.wakes->UpdateWakes(); });
}
BENCHMARK(BM_TubeWakeEmissionStep);

} // namespace
