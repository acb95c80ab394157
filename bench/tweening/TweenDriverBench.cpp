#include "tweening/Tween.h"

#include "engine/core/Application.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A tween with a typical small step: ease, interpolate, report.
class ValueTween final : public Kinetra::Tween<Kinetra::Vector2TweenValues> {
public:
    Engine::Vector2 current{0.0f, 0.0f};

protected:
    bool Update() override {
        current = _tweenValues.value() * GetNormalizedTime();
        return GetFinished();
    }
};

// One frame of an otherwise empty application whose tween driver advances 1,000 tweens, a
// tenth of them finishing and restarting from their handlers each frame.
void BM_TweenDriverAdvancingThousandTweens(benchmark::State& state) {
    Engine::Application::Settings settings;
    settings.systems = {};
    Engine::Application app(settings);
    std::vector<std::unique_ptr<ValueTween>> tweens;
    const Kinetra::Easing easing(Kinetra::EasingFunctionType::Quadratic, Kinetra::EasingDirectionType::EaseInOut);
    for (int i = 0; i < 1000; ++i) {
        tweens.push_back(std::make_unique<ValueTween>());
    }
    std::vector<std::function<void()>> restarts(tweens.size());
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        ValueTween* tween = tweens[i].get();
        const float duration = static_cast<float>(1 + i % 10) / 60.0f * 10.0f;
        restarts[i] = [tween, duration, easing, &restarts, i] {
            tween->Start(Kinetra::Vector2TweenValues({1.0f, 2.0f}, easing, duration, 0.0f),
                         [&restarts, i] { restarts[i](); });
        };
        restarts[i]();
    }
    app.Run(120);
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenDriverAdvancingThousandTweens);

} // namespace
