/*
 * Times AudioManager::Play calls that go to a backend without sound output, with the pitch
 * changing from call to call.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "game/sound/AudioManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One sound effect through a warm manager (default pool) into the recording null backend.
void BM_AudioManagerPlay(benchmark::State& state) {
    Engine::Application app;
    Engine::SceneObject::Create("Audio")->AddComponent<Game::AudioManager>();
    std::unique_ptr<Engine::AudioClip> clip(Engine::AudioClip::Create("splash", 0.5f));
    // The backend is a shared instance, so its state is cleared before the loop and again before
    // the clip is destroyed.
    Engine::NullAudioBackend::instance().Clear();
    float pitch = 0.8f;
    for (auto _ : state) {
        Game::AudioManager::Play(clip.get(), pitch);
        // Climbs from 0.8 in steps of 0.01 to about 1.2, then starts over.
        pitch = pitch < 1.2f ? pitch + 0.01f : 0.8f;
    }
    Engine::NullAudioBackend::instance().Clear();
}
BENCHMARK(BM_AudioManagerPlay);

} // namespace
