#include "engine/math/Vector.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrack.h"
#include "game/track/WaterTrackFixture.h"

#include <benchmark/benchmark.h>

namespace {

using Engine::Vector2;

constexpr int kSamples = 64;

// Points spread over the banked curve of the fixture chain, across its width.
void CurvePoints(const WaterTrackTesting::Chain& chain, Vector2 (&positions)[kSamples]) {
    const float start = chain.curve->totalDistance() - chain.curve->distance();
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        positions[i] = Vector2(-1.2f + 2.4f * t, start + 0.1f + (chain.curve->distance() - 0.2f) * t);
    }
}

// Asks `askedPiece` of the chain for points that lie on the curve.
void QueryCurvePoints(benchmark::State& state, Game::WaterTrack* WaterTrackTesting::Chain::*askedPiece) {
    WaterTrackTesting::Chain chain;
    Vector2 positions[kSamples];
    CurvePoints(chain, positions);
    Game::WaterTrack* asked = chain.*askedPiece;
    Game::TrackInfo info;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(asked->GetTrackInfo(positions[i], 0.5f, info));
        benchmark::DoNotOptimize(info);
        i = (i + 1) % kSamples;
    }
}

// The tube's query on the piece it is on, for points that lie on the next piece: every call hands
// over once (straight to banked curve) and answers there.
void BM_WaterTrackGetTrackInfoHandOver(benchmark::State& state) {
    QueryCurvePoints(state, &WaterTrackTesting::Chain::straight);
}
BENCHMARK(BM_WaterTrackGetTrackInfoHandOver);

// The same points asked of the piece they lie on, for comparison.
void BM_WaterTrackGetTrackInfoDirect(benchmark::State& state) {
    QueryCurvePoints(state, &WaterTrackTesting::Chain::curve);
}
BENCHMARK(BM_WaterTrackGetTrackInfoDirect);

} // namespace
