#include "engine/content/Resources.h"
#include "engine/water/WaterSurface.h"
#include "engine/water/WaveField.h"
#include "engine/water/WaveSettings.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const Engine::WaveSettings* GameWaves() {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    return Engine::Resources::Load<Engine::WaveSettings>("data/water/Waves");
}

// The water phase of one frame with the game's waves and a tube's worth of owners: a deforming
// mesh of 600 vertices and 50 obstacles in the simple set, a float's 16 sample ends and a wake's
// 120 points in the full set.
void BM_WaterSurfaceComputeSamples(benchmark::State& state) {
    const Engine::WaveSettings* settings = GameWaves();
    if (settings == nullptr) {
        state.SkipWithError("the waves did not load");
        return;
    }
    Engine::WaterSurface::Clear();
    Engine::WaterSurface::SetWaves(*settings);
    auto points = [](int count, float spread) {
        std::vector<Engine::Vector3> made(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            made[static_cast<std::size_t>(i)] = {spread * static_cast<float>(i % 9 - 4), 0.0f, 0.37f * static_cast<float>(i)};
        }
        return made;
    };
    const auto mesh = points(600, 0.1f);
    const auto obstacles = points(50, 0.8f);
    const auto floatEnds = points(16, 0.15f);
    const auto wake = points(120, 0.2f);
    for (auto _ : state) {
        Engine::WaterSurface::RegisterSamplePoints(1, mesh, Engine::WaterSampleSet::Simple);
        Engine::WaterSurface::RegisterSamplePoints(2, obstacles, Engine::WaterSampleSet::Simple);
        Engine::WaterSurface::RegisterSamplePoints(3, floatEnds, Engine::WaterSampleSet::Full);
        Engine::WaterSurface::RegisterSamplePoints(4, wake, Engine::WaterSampleSet::Full);
        Engine::WaterSurface::ComputeSamples();
    }
    state.counters["points"] = 786;
    Engine::WaterSurface::Clear();
}
BENCHMARK(BM_WaterSurfaceComputeSamples);

// One point of each set, for the cost per point.
void BM_WaveFieldSurfacePoint(benchmark::State& state) {
    const Engine::WaveSettings* settings = GameWaves();
    if (settings == nullptr) {
        state.SkipWithError("the waves did not load");
        return;
    }
    Engine::WaveField field(*settings);
    field.SetTime(12.5);
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.01f;
        benchmark::DoNotOptimize(state.range(0) == 0 ? field.SurfacePoint(0.3f, z) : field.SurfaceAbove(0.3f, z));
    }
}
BENCHMARK(BM_WaveFieldSurfacePoint)->Arg(0)->Arg(1)->ArgName("full");

} // namespace
