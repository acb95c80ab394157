/*
 * Times four operations of an arc spline path: casting a ray at it, reading it at a distance,
 * finding the nearest point and rebuilding it. Each benchmark builds the same five-point path for
 * itself. The three query benchmarks cycle through 64 samples spread along the path, so the result
 * is an average over its bends and not the cost of one spot. Rays and positions are prepared
 * before the timed loop.
 */
#include "engine/math/Ray.h"
#include "paths/ArcSplinePath.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Engine::Vector3;
using Paths::ArcSplinePath;

// A track piece's worth of path: five points that climb, turn both ways and bank.
std::unique_ptr<ArcSplinePath> FivePointPath() {
    auto path = std::make_unique<ArcSplinePath>();
    path->SetPoints({{{0, 0, 0}, {10, 0, 0}},
                     {{2, -1, 6}, {15, 30, 25}},
                     {{6, -3, 9}, {5, 80, -20}},
                     {{9, -4, 14}, {0, 20, 0}},
                     {{10, -5, 20}, {8, -10, 10}}});
    path->Rebuild();
    return path;
}

// Sample i lies at i / 64 of the path's length, so samples run from the start to 63/64 and the
// very end is not asked for.
constexpr int kSamples = 64;

void BM_ArcSplinePathRaycast(benchmark::State& state) {
    const auto path = FivePointPath();
    Engine::Ray rays[kSamples];
    for (int i = 0; i < kSamples; ++i) {
        const Vector3 onPath = path->GetInfo(path->distance() * static_cast<float>(i) / kSamples).position;
        // The ray starts 3 above the path point and slants towards it: after dropping 3 it is off
        // by only (0.1, 0, -0.05), having travelled about 3.02, against the 6 passed to Raycast.
        rays[i] = Engine::Ray(onPath + Vector3(0.4f, 3.0f, -0.2f), {-0.1f, -1.0f, 0.05f});
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->Raycast(rays[i], 6.0f));
        i = (i + 1) % kSamples;
    }
}
BENCHMARK(BM_ArcSplinePathRaycast);

void BM_ArcSplinePathGetInfo(benchmark::State& state) {
    const auto path = FivePointPath();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->GetInfo(path->distance() * static_cast<float>(i) / kSamples));
        i = (i + 1) % kSamples;
    }
}
BENCHMARK(BM_ArcSplinePathGetInfo);

void BM_ArcSplinePathGetNearestInfo(benchmark::State& state) {
    const auto path = FivePointPath();
    Vector3 positions[kSamples];
    for (int i = 0; i < kSamples; ++i) {
        positions[i] = path->GetInfo(path->distance() * static_cast<float>(i) / kSamples).position +
                       Vector3(0.5f, 0.3f, 0.0f);
    }
    int i = 0;
    for (auto _ : state) {
        // Filled in by GetNearestInfo as a second result, so it is kept from being optimised away
        // as well.
        float distance = 0.0f;
        benchmark::DoNotOptimize(path->GetNearestInfo(positions[i], distance));
        benchmark::DoNotOptimize(distance);
        i = (i + 1) % kSamples;
    }
}
BENCHMARK(BM_ArcSplinePathGetNearestInfo);

void BM_ArcSplinePathRebuild(benchmark::State& state) {
    const auto path = FivePointPath();
    // The points stay the same, so each pass repeats the same rebuild.
    for (auto _ : state) {
        path->Rebuild();
        benchmark::DoNotOptimize(path->distance());
    }
}
BENCHMARK(BM_ArcSplinePathRebuild);

} // namespace
