#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <benchmark/benchmark.h>

namespace {

// The per-frame write of one renderer value: read the block of a material, set a float and a
// colour, write it back.
void BM_PropertyBlockRoundTrip(benchmark::State& state) {
    Engine::Application app;
    auto* renderer = Engine::SceneObject::Create("Track")->AddComponent<Engine::MeshRenderer>();
    const int offsetId = Engine::Shader::PropertyId("_distanceOffset");
    const int colorId = Engine::Shader::PropertyId("_Color");
    Engine::MaterialPropertyBlock block;
    float offset = 0.0f;
    for (auto _ : state) {
        renderer->GetPropertyBlock(block, 1);
        block.SetFloat(offsetId, offset);
        block.SetColor(colorId, Engine::Color::white());
        renderer->SetPropertyBlock(block, 1);
        offset += 1.0f;
    }
    benchmark::DoNotOptimize(renderer->materialPropertyBlock(1));
}
BENCHMARK(BM_PropertyBlockRoundTrip);

} // namespace
