/*
 * Mixes queued sounds into stereo blocks. Play and Stop only queue a command; Mix, on the audio
 * thread, first drains the queue through Take, which starts or fades voices, then adds each active
 * voice with MixVoice and finally scales and clamps the sum. The voices belong to the audio thread
 * alone, while the master volume and the counters cross threads as relaxed atomics.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool Mixer::Play(const Sound& sound) {
    Command command;
    command.kind = Command::Kind::Play;
    command.sound = sound;
    return _commands.TryPush(command);
}

bool Mixer::Stop(std::uintptr_t source, bool oneShotsToo) {
    Command command;
    command.kind = Command::Kind::Stop;
    command.oneShotsToo = oneShotsToo;
    command.sound.source = source;
    return _commands.TryPush(command);
}

void Mixer::SetMasterVolume(float volume) {
    _masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::Take(const Command& command) {
    if (command.kind == Command::Kind::Play) {
        Start(command.sound);
        return;
    }
    for (Voice& voice : _voices) {
        // A voice already fading is skipped, so a second stop does not restart its fade.
        if (voice.active && voice.fadeLeft < 0 && voice.sound.source == command.sound.source &&
            (command.oneShotsToo || !voice.sound.oneShot)) {
            if (voice.delay > 0) {
                voice.active = false;
            } else {
                voice.fadeLeft = fadeFrames;
            }
        }
    }
}

void Mixer::Start(const Sound& sound) {
    Voice* chosen = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.active) {
            chosen = &voice;
            break;
        }
    }
    // Start numbers grow with each sound, so the lowest order marks the oldest voice, whether it
    // is sounding, delayed or fading.
    if (chosen == nullptr) {
        chosen = &*std::min_element(_voices.begin(), _voices.end(),
                                    [](const Voice& a, const Voice& b) { return a.order < b.order; });
        _stolenVoices.fetch_add(1, std::memory_order_relaxed);
    }
    chosen->sound = sound;
    chosen->active = true;
    chosen->position = 0.0;
    // Source frames to advance per output frame: a 44100 Hz clip at pitch 1.2 gives 1.2 * 44100 /
    // 48000 = 1.1025.
    chosen->step = std::fabs(static_cast<double>(sound.pitch)) *
                   static_cast<double>(std::max(sound.frequency, 1)) / static_cast<double>(sampleRate);
    chosen->delay = std::max<std::int64_t>(sound.delayFrames, 0);
    chosen->order = ++_started;
    chosen->fadeLeft = -1;
}

bool Mixer::MixVoice(Voice& voice, float* output, int frames) {
    int frame = 0;
    // A delay may span blocks: with 700 frames to wait and blocks of 512, the first block stays
    // silent and the second starts at frame 188.
    if (voice.delay > 0) {
        const std::int64_t waited = std::min<std::int64_t>(voice.delay, frames);
        voice.delay -= waited;
        frame = static_cast<int>(waited);
    }
    const Sound& sound = voice.sound;
    if (sound.samples == nullptr || sound.frames <= 0 || sound.channels < 1) {
        return false;
    }
    // A held voice adds nothing to the output, so a stop can end it at once without a fade.
    if (voice.step == 0.0) {
        return voice.fadeLeft < 0; // pitch 0: held, silent, until stopped
    }
    const double length = static_cast<double>(sound.frames);
    const int stride = sound.channels;
    // Mono feeds both sides; with more than two channels only the first two are heard.
    const int right = stride > 1 ? 1 : 0;
    for (; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!sound.loop) {
                return false;
            }
            // Keeps the fraction past the end, so the loop stays in step; the remainder also
            // covers a step longer than the whole clip.
            voice.position = std::fmod(voice.position, length);
        }
        const int index = static_cast<int>(voice.position);
        int next = index + 1;
        // The last frame blends into the first when looping and into itself otherwise, so no read
        // passes the end of the samples.
        if (next >= sound.frames) {
            next = sound.loop ? 0 : index;
        }
        float gain = sound.volume;
        if (voice.fadeLeft >= 0) {
            if (voice.fadeLeft == 0) {
                return false;
            }
            gain *= static_cast<float>(voice.fadeLeft--) / static_cast<float>(fadeFrames);
        }
        const float t = static_cast<float>(voice.position - static_cast<double>(index));
        const float* a = sound.samples + static_cast<std::ptrdiff_t>(index) * stride;
        const float* b = sound.samples + static_cast<std::ptrdiff_t>(next) * stride;
        output[2 * frame] += (a[0] + (b[0] - a[0]) * t) * gain;
        output[2 * frame + 1] += (a[right] + (b[right] - a[right]) * t) * gain;
        voice.position += voice.step;
    }
    return (sound.loop || voice.position < length) && voice.fadeLeft != 0;
}

void Mixer::Mix(std::span<float> output) {
    Command command;
    while (_commands.TryPop(command)) {
        Take(command);
    }
    std::fill(output.begin(), output.end(), 0.0f);
    const int frames = static_cast<int>(output.size() / channels);
    int active = 0;
    for (Voice& voice : _voices) {
        if (!voice.active) {
            continue;
        }
        voice.active = MixVoice(voice, output.data(), frames);
        active += voice.active ? 1 : 0;
    }
    // The master volume scales the sum, ramping from the last block's to this one's.
    const float master = _masterVolume.load(std::memory_order_relaxed);
    // Counting from frame + 1 lets the last frame reach the new volume: from 1 to 0 over 480
    // frames, the first gets 479/480 and the last 0.
    const float from = _appliedMaster;
    for (int frame = 0; frame < frames; ++frame) {
        const float gain =
            master == from ? master : from + (master - from) * static_cast<float>(frame + 1) / static_cast<float>(frames);
        for (int channel = 0; channel < channels; ++channel) {
            float& sample = output[static_cast<std::size_t>(frame * channels + channel)];
            sample = std::clamp(sample * gain, -1.0f, 1.0f);
        }
    }
    _appliedMaster = master;
    _activeVoices.store(active, std::memory_order_relaxed);
}

} // namespace Engine
