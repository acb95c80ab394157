/*
 * Times a single Wake::UpdateWake call on a ribbon that is already full. The wake is tuned while
 * its object is inactive, fed edge pairs that advance along the curve, and then updated at one
 * fixed position in every timed iteration, so the iterations do like work.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "game/Wake.h"
#include "game/WaterTrackFixture.h"
#include "support/SetField.h"

#include <benchmark/benchmark.h>

namespace {

// One update of a ribbon at its longest: a full ring of 32 points on the fixture's banked curve,
// each point two track queries, the strip rewritten in place.
void BM_WakeRebuildFullRibbon(benchmark::State& state) {
    WaterTrackTesting::Chain chain(Engine::Vector3(0.0f), Engine::Quat::Identity(), 0.0f);
    Engine::GameObject* object = Engine::GameObject::Create("Wake");
    object->SetActive(false);
    object->AddComponent<Engine::MeshFilter>();
    auto* wake = object->AddComponent<Game::Wake>();
    Testing::SetField(*wake, "_maxPoints", 32);
    Testing::SetField(*wake, "_maxPointDistance", 0.25);
    Testing::SetField(*wake, "_maxPointLifetime", 1000.0);
    object->SetActive(true);

    const Game::WaterTrack& curve = *chain.curve;
    const float start = curve.totalDistance() - curve.distance();
    // Each 0.3 step is longer than the 0.25 set for _maxPointDistance, and 40 steps outnumber the
    // 32 points, so the ring fills before timing starts.
    for (int i = 0; i < 40; ++i) {
        const float along = start + 0.3f * static_cast<float>(i);
        wake->UpdateWake(chain.curve, {-0.4f, 0.1f, along}, {0.4f, 0.1f, along}, {1.0f, 0.0f});
    }
    // 12.0 is 40 * 0.3, one step past the last warm-up position at 11.7.
    const Engine::Vector3 left(-0.4f, 0.1f, start + 12.0f);
    const Engine::Vector3 right(0.4f, 0.1f, start + 12.0f);
    for (auto _ : state) {
        wake->UpdateWake(chain.curve, left, right, {1.0f, 0.0f});
        benchmark::DoNotOptimize(wake->mesh().vertices().data());
    }
    state.counters["points"] = wake->pointCount();
}
BENCHMARK(BM_WakeRebuildFullRibbon);

} // namespace
