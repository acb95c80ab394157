#include "../RideFrames.h"
#include "game/tube/TubeFixture.h"

#include <benchmark/benchmark.h>

namespace {

// One whole frame of the fixture scene riding, jumping and landing.
void BM_TubeSceneFrame(benchmark::State& state) {
    Testing::RideFrames<Testing::TubeScene>(state);
}
BENCHMARK(BM_TubeSceneFrame);

} // namespace
