/*
 * Times two costs of pointer input on a grid of pads under one canvas: the search for the topmost
 * graphic at a point, and an input phase fed with queued drags. Both benchmarks start an
 * application, build the same screen and run one frame before timing, so the setup stays out of
 * the figures. The screen must be built after the application exists and before that frame.
 */
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

namespace {

class Pad : public Engine::Graphic, public Engine::PressHandler, public Engine::DragHandler {
public:
    float sum = 0.0f;
    void OnPress(const Engine::PointerEventData&) override { sum += 1.0f; }
    void OnDrag(const Engine::PointerEventData& data) override { sum += data.delta.x; }
};

// A screen of 10 panels of 10 pads each, as a busy menu would have.
void BuildScreen() {
    Engine::Screen::SetResolution(1080, 1920);
    auto* canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    for (int row = 0; row < 10; ++row) {
        Engine::SceneObject* panel = Engine::SceneObject::Create("Panel", canvas->transform());
        auto* panelRect = panel->AddComponent<Engine::RectTransform>();
        // Anchors are fractions of the parent, so row 3 spans 0.3 to 0.4 of the canvas height.
        panelRect->SetAnchorMin({0.0f, 0.1f * static_cast<float>(row)});
        panelRect->SetAnchorMax({1.0f, 0.1f * static_cast<float>(row + 1)});
        panelRect->SetSizeDelta({0.0f, 0.0f});
        for (int column = 0; column < 10; ++column) {
            Engine::SceneObject* pad = Engine::SceneObject::Create("Pad", panelRect);
            auto* rect = pad->AddComponent<Engine::RectTransform>();
            rect->SetAnchorMin({0.1f * static_cast<float>(column), 0.0f});
            rect->SetAnchorMax({0.1f * static_cast<float>(column + 1), 1.0f});
            rect->SetSizeDelta({-4.0f, -4.0f});
            pad->AddComponent<Pad>();
        }
    }
}

// Finding the topmost of 100 graphics under a pointer (what every press costs).
void BM_RaycastTopmostOfHundredGraphics(benchmark::State& state) {
    Engine::Application app;
    BuildScreen();
    app.Step();
    float x = 0.0f;
    for (auto _ : state) {
        // Steps 13 at a time from 0 to 1079 (83 steps), then wraps, so x stays within the 1080
        // width.
        x = x >= 1079.0f ? 0.0f : x + 13.0f;
        benchmark::DoNotOptimize(Engine::EventSystem::RaycastTopmost({x, 960.0f}));
    }
}
BENCHMARK(BM_RaycastTopmostOfHundredGraphics);

// The input phase of a frame with one held finger moving eight times.
void BM_InputPhaseWithEightDrags(benchmark::State& state) {
    Engine::Application app;
    BuildScreen();
    Engine::PointerInput::Press({540.0f, 960.0f});
    // Takes the press in before timing, leaving only drags for the loop.
    app.Step();
    float x = 540.0f;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            // Four moves right and four left cancel out: x goes 545, 540, 545 and ends each
            // iteration back at 540.
            x += (i % 2 == 0) ? 5.0f : -5.0f;
            Engine::PointerInput::Drag({x, 960.0f});
        }
        Engine::EventSystem::current().Step(Engine::FramePhase::Input);
    }
    // Counts drags, not phases, so the reported rate is per move.
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_InputPhaseWithEightDrags);

} // namespace
