#include "engine/math/Vector.h"
#include "game/TrackInfo.h"
#include "game/WaterTrack.h"
#include "game/WaterTrackFixture.h"

#include <benchmark/benchmark.h>

namespace {

using Engine::Vector2;

constexpr int kSamples = 64;

// The tube's query on the piece it is on, for points that lie on the next piece: every call hands
// over once (straight to banked curve) and answers there.
void BM_WaterTrackGetTrackInfoHandOver(benchmark::State& state) {
    WaterTrackTesting::Chain chain;
    const float start = chain.curve->totalDistance() - chain.curve->distance();
    Vector2 positions[kSamples];
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        positions[i] = Vector2(-1.2f + 2.4f * t, start + 0.1f + (chain.curve->distance() - 0.2f) * t);
    }
    Game::TrackInfo info;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain.straight->GetTrackInfo(positions[i], 0.5f, info));
        benchmark::DoNotOptimize(info);
        i = (i + 1) % kSamples;
    }
}
BENCHMARK(BM_WaterTrackGetTrackInfoHandOver);

// The same points asked of the piece they lie on, for comparison.
void BM_WaterTrackGetTrackInfoDirect(benchmark::State& state) {
    WaterTrackTesting::Chain chain;
    const float start = chain.curve->totalDistance() - chain.curve->distance();
    Vector2 positions[kSamples];
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        positions[i] = Vector2(-1.2f + 2.4f * t, start + 0.1f + (chain.curve->distance() - 0.2f) * t);
    }
    Game::TrackInfo info;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain.curve->GetTrackInfo(positions[i], 0.5f, info));
        benchmark::DoNotOptimize(info);
        i = (i + 1) % kSamples;
    }
}
BENCHMARK(BM_WaterTrackGetTrackInfoDirect);

} // namespace
