#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerBackend.h"
#include "engine/backend/AudioDevice.h"

namespace Engine {

class EngineSystem;

// Sound for a program with a window: the mixer, the backend that feeds it and the device that
// plays it, made and connected together.
//
//   Engine::AudioOutput audio;
//   audio.Open();                                            // one line and silence without a device
//   settings.systems.push_back({Engine::FramePhase::Audio, &audio.system()});
//
// Open makes it the current audio backend when the device opens; otherwise the null backend
// stays current and system() is the null backend, so the program runs the same without sound.
// It must outlive the application that runs its system.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Open(std::string* error = nullptr);
    void Close();
    bool isOpen() const { return _device.isOpen(); }
    // Holds every sound while the game is paused or in the background.
    void SetPaused(bool paused) { _device.SetPaused(paused); }

    // What the application runs in its audio phase.
    EngineSystem& system();
    Mixer& mixer() { return _mixer; }
    const AudioDevice& device() const { return _device; }

private:
    Mixer _mixer;
    MixerBackend _backend{_mixer};
    AudioDevice _device{_mixer};
};

} // namespace Engine
