#include "recycling/Managed/RecycleableComponent.h"
#include "recycling/Unmanaged/RecycleableObject.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

class Section : public Recycling::Unmanaged::RecycleableObject<Section> {};

// A plain object handed out at the end of a chain of 8 and given back.
void BM_RecyclePlainObject(benchmark::State& state) {
    Section::Recycler pool(9);
    for (int i = 0; i < 8; ++i) {
        pool.ActivateObject();
    }
    for (auto _ : state) {
        Section* section = pool.ActivateObject(pool.lastActiveObject(), nullptr);
        benchmark::DoNotOptimize(section);
        Section::Deactivate(section);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecyclePlainObject);

// A pooled component without a frame step; its scene object is switched on and off each time.
class Piece : public Recycling::Managed::RecycleableComponent<Piece> {};

void BM_RecycleComponent(benchmark::State& state) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Piece* prototype = templates.CreateSceneObject("Piece")->AddComponent<Piece>();
    Piece* warm = Piece::Activate(prototype);
    app.Step(); // the engine learns that pieces have no frame step
    Piece::Deactivate(warm);
    for (auto _ : state) {
        Piece* piece = Piece::Activate(prototype);
        benchmark::DoNotOptimize(piece);
        Piece::Deactivate(piece);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecycleComponent);

} // namespace
