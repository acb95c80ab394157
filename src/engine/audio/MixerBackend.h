#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace Engine {

class Mixer;

// The backend that sends the sources' sounds to our mixer: each Play and Stop becomes one
// command in the mixer's queue (a game-time delay becomes a delay in frames), and the audio
// phase passes on the listener's master volume and every playing loop's volume, pitch and pan
// every frame. Nothing here allocates.
//
//   Engine::Mixer mixer;
//   Engine::MixerBackend backend(mixer);
//   Engine::AudioBackend::SetCurrent(&backend);
//   settings.systems.push_back({Engine::FramePhase::Audio, &backend});
//   // the audio device's thread calls mixer.Mix(block)
class MixerBackend final : public AudioBackend, public EngineSystem {
public:
    explicit MixerBackend(Mixer& mixer) : _mixer(mixer) {}

    Mixer& mixer() const { return _mixer; }

    void Start(const Playback& playback) override;
    void Stop(const AudioSource& source, StopScope scope) override;
    void Step(FramePhase phase) override;

private:
    Mixer& _mixer;
};

} // namespace Engine
