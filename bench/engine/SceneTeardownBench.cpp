#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class Ticker : public Engine::Script {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// A scene of `roots` root objects, each with a ticking component and a child with another.
std::string RegisterFlatScene(int roots) {
    const std::string name = "Flat" + std::to_string(roots);
    Engine::SceneManager::RegisterSceneSource(name, [roots](Engine::Scene& scene, std::string&) {
        for (int i = 0; i < roots; ++i) {
            Engine::SceneObject* root = scene.CreateSceneObject("Root");
            root->AddComponent<Ticker>();
            Engine::SceneObject::Create("Child", root->transform())->AddComponent<Ticker>();
        }
        return true;
    });
    Engine::SceneManager::RegisterSceneSource("Empty", [](Engine::Scene&, std::string&) { return true; });
    return name;
}

enum class Timed { Load, TearDownStarted, TearDownNeverRan };

// One of the three steps of replacing a scene of `roots` root objects, timed alone: its load (the
// objects built, created and enabled), or its teardown by the load of an empty scene, after it
// ran a frame (its components started) or before (every one still waits to start).
void ReplaceEachIteration(benchmark::State& state, Timed timed) {
    const int roots = static_cast<int>(state.range(0));
    const std::string scene = RegisterFlatScene(roots);
    Engine::Application app;
    if (!app.Start("Empty")) {
        state.SkipWithError("the empty scene did not load");
        return;
    }
    for (auto _ : state) {
        if (timed != Timed::Load) {
            state.PauseTiming();
        }
        Engine::SceneManager::LoadSceneNow(scene);
        if (timed == Timed::TearDownStarted) {
            app.Step();
        }
        if (timed == Timed::Load) {
            state.PauseTiming();
        } else {
            state.ResumeTiming();
        }
        Engine::SceneManager::LoadSceneNow("Empty");
        if (timed == Timed::Load) {
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(roots * 2);
}

void BM_LoadScene(benchmark::State& state) {
    ReplaceEachIteration(state, Timed::Load);
}
BENCHMARK(BM_LoadScene)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

void BM_TearDownStartedScene(benchmark::State& state) {
    ReplaceEachIteration(state, Timed::TearDownStarted);
}
BENCHMARK(BM_TearDownStartedScene)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

void BM_TearDownSceneThatNeverRan(benchmark::State& state) {
    ReplaceEachIteration(state, Timed::TearDownNeverRan);
}
BENCHMARK(BM_TearDownSceneThatNeverRan)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

} // namespace
