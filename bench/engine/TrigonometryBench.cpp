#include "engine/math/Trigonometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Our angle functions next to the C library's, over angles of the size the game turns through
// (a few turns either way), so the price of the same bits on every platform shows.
void BM_Angles(benchmark::State& state, float (*function)(float), float lo, float hi) {
    constexpr int count = 1024;
    float values[count];
    for (int i = 0; i < count; ++i) {
        values[i] = lo + (hi - lo) * static_cast<float>(i) / count;
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (const float value : values) {
            sum += function(value);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

float LibrarySin(float x) { return std::sin(x); }
// Both of one angle, summed so neither is thrown away: once through Sin and Cos, once through SinCos.
float OurSinPlusCos(float x) { return Engine::Scalar::Sin(x) + Engine::Scalar::Cos(x); }
float OurSinCos(float x) {
    const Engine::Scalar::SineAndCosine both = Engine::Scalar::SinCos(x);
    return both.sine + both.cosine;
}
float LibraryAtan(float x) { return std::atan(x); }
float LibraryAcos(float x) { return std::acos(x); }
float OurAtan2(float y) { return Engine::Scalar::Atan2(y, 0.75f); }
float LibraryAtan2(float y) { return std::atan2(y, 0.75f); }

BENCHMARK_CAPTURE(BM_Angles, OurSin, Engine::Scalar::Sin, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, LibrarySin, LibrarySin, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, OurSinPlusCos, OurSinPlusCos, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, OurSinCos, OurSinCos, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, OurAtan, Engine::Scalar::Atan, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, LibraryAtan, LibraryAtan, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, OurAcos, Engine::Scalar::Acos, -1.0f, 1.0f);
BENCHMARK_CAPTURE(BM_Angles, LibraryAcos, LibraryAcos, -1.0f, 1.0f);
BENCHMARK_CAPTURE(BM_Angles, OurAtan2, OurAtan2, -20.0f, 20.0f);
BENCHMARK_CAPTURE(BM_Angles, LibraryAtan2, LibraryAtan2, -20.0f, 20.0f);

} // namespace
