#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// 16 looping voices, each a second of a mono tone at its own pitch, mixed for one second of
// audio in device-sized blocks of 1024 frames.
void MixerSixteenVoicesOneSecond(benchmark::State& state) {
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.05f * std::sin(static_cast<float>(i) * 0.0576f);
    }
    Engine::Mixer mixer;
    for (int voice = 0; voice < 16; ++voice) {
        Engine::Mixer::Sound sound;
        sound.samples = tone.data();
        sound.frames = static_cast<int>(tone.size());
        sound.pitch = 0.8f + 0.025f * static_cast<float>(voice);
        sound.loop = true;
        sound.source = static_cast<std::uintptr_t>(voice + 1);
        mixer.Play(sound);
    }
    std::vector<float> block(2 * 1024);
    for (auto _ : state) {
        for (int frames = 0; frames < Engine::Mixer::sampleRate; frames += 1024) {
            mixer.Mix(block);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(MixerSixteenVoicesOneSecond)->Unit(benchmark::kMicrosecond);

// A distance readout rewritten and rebuilt, as the heads-up display does every frame.
void TextReadoutPerFrame(benchmark::State& state) {
    Engine::Application app;
    Engine::Font::LoadDefault();
    auto* label = Engine::SceneObject::Create("Distance")->AddComponent<Engine::Text>();
    long long metres = 1000;
    for (auto _ : state) {
        label->SetFormatted("{0}m", metres++);
        label->Rebuild();
        benchmark::DoNotOptimize(label->mesh().vertexCount());
    }
}
BENCHMARK(TextReadoutPerFrame);

} // namespace
