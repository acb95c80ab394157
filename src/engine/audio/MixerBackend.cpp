/*
 * Translates the engine's playback requests into mixer commands, with the address of the
 * AudioSource as the key that ties a sound to its later stops and adjustments. Start fills in a
 * whole sound, Stop names only the source and scope, and Step refreshes the master volume and the
 * playing loops once per audio phase.
 */
#include "engine/audio/MixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdint>

namespace Engine {

void MixerBackend::Start(const Playback& playback) {
    _mixer.SetMasterVolume(AudioListener::volume());
    const AudioClip& clip = *playback.clip;
    Mixer::Sound sound;
    // Only the pointer is handed over, so the clip's samples must stay in place while the sound
    // may play.
    sound.samples = clip.data().data();
    sound.frames = clip.samples();
    sound.channels = clip.channels();
    sound.frequency = clip.frequency();
    sound.source = reinterpret_cast<std::uintptr_t>(playback.source);
    sound.pitch = playback.pitch;
    sound.volume = playback.volume;
    const double delay = playback.startTime - Time::timeAsDouble();
    // Half a second ahead becomes 24000 frames; a start time already past means no delay.
    sound.delayFrames = delay > 0.0 ? std::llround(delay * Mixer::sampleRate) : 0;
    sound.pan = playback.pan;
    sound.loop = playback.loop;
    sound.oneShot = playback.oneShot;
    sound.background = playback.background;
    _mixer.Play(sound);
}

void MixerBackend::Stop(const AudioSource& source, StopScope scope) {
    _mixer.Stop(reinterpret_cast<std::uintptr_t>(&source), scope == StopScope::All);
}

void MixerBackend::Step(FramePhase phase) {
    if (phase != FramePhase::Audio) {
        return;
    }
    _mixer.SetMasterVolume(AudioListener::volume());
    // Loops follow their sources (an engine's hum rising with its speed).
    for (const AudioSource* source : AudioSource::enabledSources()) {
        if (source->loop && source->isPlaying()) {
            _mixer.Adjust(reinterpret_cast<std::uintptr_t>(source), source->volume, source->pitch, source->pan);
        }
    }
}

} // namespace Engine
