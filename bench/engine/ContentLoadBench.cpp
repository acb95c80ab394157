#include "engine/content/ContentTestTypes.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

// One scene load from its file: the previous scene torn down, the file read and parsed, the
// objects built, the fields read and every component created and enabled. Templates and data
// assets the scene names are cached after the first load, as in a game's reloads.
void LoadEachIteration(benchmark::State& state, const char* scene) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/tests/engine/content/fixtures");
    Engine::Application app;
    if (!app.Start(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::SceneManager::LoadSceneNow(scene));
        // A frame between loads, as in a game (the update lists settle in frames); not timed.
        state.PauseTiming();
        app.Step();
        state.ResumeTiming();
    }
}

void BM_LoadSmallScene(benchmark::State& state) {
    LoadEachIteration(state, "Small");
}
BENCHMARK(BM_LoadSmallScene);

// A scene whose component sets every field kind, with references of every form.
void BM_LoadFieldsScene(benchmark::State& state) {
    LoadEachIteration(state, "Fields");
}
BENCHMARK(BM_LoadFieldsScene);

} // namespace
