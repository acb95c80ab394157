#pragma once

#include <benchmark/benchmark.h>

#include <memory>

namespace Testing {

// Whole frames of a tube fixture scene (physics, every update, routines, audio) while the tube
// rides chain A, jumps and rides chain B, steering from side to side. When the run is over (off
// the far end of B) the scene is built again outside the timing.
template <class Scene> void RideFrames(benchmark::State& state) {
    std::unique_ptr<Scene> scene;
    const auto rebuild = [&] {
        scene.reset();
        scene = std::make_unique<Scene>();
        scene->Start();
    };
    rebuild();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 40 == 0) {
            scene->tube->input += (frame / 40) % 2 == 0 ? 0.6f : -0.6f;
        }
        scene->app.Step();
        if (scene->tube->dead()) {
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
    }
}

} // namespace Testing
