#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

namespace {

// A component with a typical small per-frame step: read the world pose, move a little.
class Spinner : public Engine::Script {
protected:
    void Update() override {
        Engine::Transform* t = transform();
        t->SetLocalPosition(t->localPosition() + Engine::Vector3(0.0f, 0.0f, Engine::Time::deltaTime()));
        _sum += t->position().z;
    }

private:
    float _sum = 0.0f;
};

class Idle : public Engine::Script {};

// One frame of a scene of 1,000 updating components (in 100 hierarchies of 10) beside 1,000
// components without a frame step.
void BM_FrameOfThousandUpdatingComponents(benchmark::State& state) {
    Engine::Application app;
    for (int group = 0; group < 100; ++group) {
        Engine::SceneObject* root = Engine::SceneObject::Create("Group");
        for (int i = 0; i < 10; ++i) {
            Engine::SceneObject* object = Engine::SceneObject::Create("Spinner", root->transform());
            object->AddComponent<Spinner>();
            object->AddComponent<Idle>();
        }
    }
    app.Run(2);
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOfThousandUpdatingComponents);

} // namespace
