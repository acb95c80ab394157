/*
 * Main-thread calls become small commands in a lock-free queue, and the audio thread turns them
 * into mixed stereo. Mix first drains that queue through Take, which starts, changes or stops
 * voices, then renders the block in chunks. Each chunk sums the voices into separate buffers,
 * lowers the background under the one-shots, and applies the master volume and the limiter. The
 * master volume bypasses the queue as an atomic, so only its latest value counts. Voices, ducking
 * level and limiter gain carry over from chunk to chunk and belong to the audio thread alone.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Clip frames to advance per output frame: pitch 1.2 on a 44100 Hz clip gives 1.2 * 44100 / 48000
// = 1.1025. The frequency is raised to at least 1, so a step of zero comes from the pitch and
// MixVoice can read it as "held".
double StepOf(float pitch, int frequency) {
    return std::fabs(static_cast<double>(pitch)) * static_cast<double>(std::max(frequency, 1)) /
           static_cast<double>(Mixer::sampleRate);
}

// The balance law: the centre plays both sides at full, and the far side falls as the sound moves.
float LeftGain(const Mixer::Sound& sound) {
    // At pan 0.25 the left side plays at 0.75 of the volume, while the right side's 1.25 is capped
    // to 1.
    return sound.volume * std::min(1.0f, 1.0f - std::clamp(sound.pan, -1.0f, 1.0f));
}

float RightGain(const Mixer::Sound& sound) {
    return sound.volume * std::min(1.0f, 1.0f + std::clamp(sound.pan, -1.0f, 1.0f));
}

} // namespace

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
    // Only the source and the one-shot flag matter to Take here; the rest of the sound keeps its
    // defaults.
    command.sound.source = source;
    return _commands.TryPush(command);
}

bool Mixer::Adjust(std::uintptr_t source, float volume, float pitch, float pan) {
    Command command;
    command.kind = Command::Kind::Adjust;
    command.sound.source = source;
    command.sound.volume = volume;
    command.sound.pitch = pitch;
    command.sound.pan = pan;
    return _commands.TryPush(command);
}

void Mixer::SetMasterVolume(float volume) {
    // Relaxed order is enough, because no other data is published along with this value.
    _masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::Take(const Command& command) {
    if (command.kind == Command::Kind::Play) {
        Start(command.sound);
        return;
    }
    if (command.kind == Command::Kind::Adjust) {
        for (Voice& voice : _voices) {
            // A voice that is already fading is passed over, so a stopped loop keeps its last
            // settings while a newer one of the same source follows the change.
            if (voice.active && voice.fadeLeft < 0 && !voice.sound.oneShot && voice.sound.source == command.sound.source) {
                voice.sound.volume = command.sound.volume;
                voice.sound.pitch = command.sound.pitch;
                // The voice's left and right gains stay as they are: MixVoice ramps from them to
                // the new volume and pan. The step has no ramp and changes at once.
                voice.sound.pan = command.sound.pan;
                voice.step = StepOf(command.sound.pitch, voice.sound.frequency);
            }
        }
        return;
    }
    for (Voice& voice : _voices) {
        // Requiring fadeLeft below zero keeps a second Stop from starting the fade again at full
        // gain.
        if (voice.active && voice.fadeLeft < 0 && voice.sound.source == command.sound.source &&
            (command.oneShotsToo || !voice.sound.oneShot)) {
            // A voice still waiting has put nothing into the output, so it can be freed without a
            // fade.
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
    if (chosen == nullptr) {
        // The order numbers only grow, so the smallest belongs to the voice that was started
        // first, whether or not it loops or is fading.
        chosen = &*std::min_element(_voices.begin(), _voices.end(),
                                    [](const Voice& a, const Voice& b) { return a.order < b.order; });
        _stolenVoices.fetch_add(1, std::memory_order_relaxed);
    }
    chosen->sound = sound;
    chosen->active = true;
    chosen->position = 0.0;
    chosen->step = StepOf(sound.pitch, sound.frequency);
    // Starting at the target gains keeps the first block from ramping out of whatever the voice's
    // previous sound left here.
    chosen->left = LeftGain(sound);
    chosen->right = RightGain(sound);
    chosen->delay = std::max<std::int64_t>(sound.delayFrames, 0);
    chosen->order = ++_started;
    chosen->fadeLeft = -1;
}

// The result becomes the voice's active flag, so false frees it for Start. The output is added to,
// never overwritten, and must hold at least two samples a frame.
bool Mixer::MixVoice(Voice& voice, float* output, int frames) {
    int frame = 0;
    if (voice.delay > 0) {
        // A delay can span several chunks: with 5000 frames to wait and chunks of 4096, the first
        // leaves 904 and mixes nothing, and the second begins at its frame 904.
        const std::int64_t waited = std::min<std::int64_t>(voice.delay, frames);
        voice.delay -= waited;
        frame = static_cast<int>(waited);
    }
    const Sound& sound = voice.sound;
    // Past this check the length is at least one frame, which the fmod and the sample indices
    // below rely on.
    if (sound.samples == nullptr || sound.frames <= 0 || sound.channels < 1) {
        return false;
    }
    if (voice.step == 0.0) {
        return voice.fadeLeft < 0; // pitch 0: held, silent, until stopped
    }
    const double length = static_cast<double>(sound.frames);
    const int stride = sound.channels;
    // A mono clip feeds its one channel to both sides; of a clip with more than two, the first two
    // are heard.
    const int right = stride > 1 ? 1 : 0;
    // The gains ramp from the last block's to this one's (a volume or pan that changed).
    const float leftFrom = voice.left;
    const float rightFrom = voice.right;
    const float leftTo = LeftGain(sound);
    const float rightTo = RightGain(sound);
    voice.left = leftTo;
    voice.right = rightTo;
    const float perFrame = 1.0f / static_cast<float>(frames);
    for (; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!sound.loop) {
                return false;
            }
            // The remainder, not one subtraction, because a high pitch can step over a short loop
            // several times: position 10.5 in a length of 4 becomes 2.5.
            voice.position = std::fmod(voice.position, length);
        }
        const int index = static_cast<int>(voice.position);
        int next = index + 1;
        // The last frame blends into the first when looping, so the seam is interpolated too;
        // otherwise it blends with itself and stays inside the clip.
        if (next >= sound.frames) {
            next = sound.loop ? 0 : index;
        }
        float gain = 1.0f;
        if (voice.fadeLeft >= 0) {
            if (voice.fadeLeft == 0) {
                return false;
            }
            // The fade runs from 120/120 on its first frame to 1/120 on its last, and may continue
            // across chunks because the count lives in the voice.
            gain = static_cast<float>(voice.fadeLeft--) / static_cast<float>(fadeFrames);
        }
        // Counting from frame + 1 makes the last frame land on the new gain, where the next chunk
        // takes over.
        const float along = static_cast<float>(frame + 1) * perFrame;
        const float leftGain = (leftFrom + (leftTo - leftFrom) * along) * gain;
        const float rightGain = (rightFrom + (rightTo - rightFrom) * along) * gain;
        const float t = static_cast<float>(voice.position - static_cast<double>(index));
        const float* a = sound.samples + static_cast<std::ptrdiff_t>(index) * stride;
        const float* b = sound.samples + static_cast<std::ptrdiff_t>(next) * stride;
        output[2 * frame] += (a[0] + (b[0] - a[0]) * t) * leftGain;
        output[2 * frame + 1] += (a[right] + (b[right] - a[right]) * t) * rightGain;
        voice.position += voice.step;
    }
    // A sound or fade that ends exactly with the chunk is released now, not one chunk later, so
    // the voice is already free for the next command.
    return (sound.loop || voice.position < length) && voice.fadeLeft != 0;
}

void Mixer::Mix(std::span<float> output) {
    Command command;
    while (_commands.TryPop(command)) {
        Take(command);
    }
    // The whole span is cleared, including an odd last sample, because MixChunk adds straight into
    // it.
    std::fill(output.begin(), output.end(), 0.0f);
    const int frames = static_cast<int>(output.size() / channels);
    const float master = _masterVolume.load(std::memory_order_relaxed);
    for (int done = 0; done < frames;) {
        // A block of 10000 frames is mixed as 4096, 4096 and 1808, since the side buffers hold one
        // chunk.
        const int count = std::min(frames - done, Mixer::chunkFrames);
        float* block = output.data() + static_cast<std::ptrdiff_t>(done) * channels;
        // The master volume ramps from the last block's to this one's over the first part.
        MixChunk(block, count, done == 0 ? _appliedMaster : master, master);
        done += count;
    }
    _appliedMaster = master;
    int active = 0;
    for (const Voice& voice : _voices) {
        active += voice.active ? 1 : 0;
    }
    _activeVoices.store(active, std::memory_order_relaxed);
}

void Mixer::MixChunk(float* output, int frames, float masterFrom, float masterTo) {
    const std::size_t samples = static_cast<std::size_t>(frames) * channels;
    std::fill_n(_background.begin(), samples, 0.0f);
    std::fill_n(_oneShots.begin(), samples, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.active) {
            continue;
        }
        // The background flag wins over oneShot, so a sound with both is ducked and does not
        // itself duck anything.
        float* into = voice.sound.background ? _background.data() : voice.sound.oneShot ? _oneShots.data() : output;
        voice.active = MixVoice(voice, into, frames);
    }
    // The background sinks under the one-shots: at once as they rise, slowly back as they fade.
    float key = 0.0f;
    for (std::size_t i = 0; i < samples; ++i) {
        key = std::max(key, std::fabs(_oneShots[i]));
        output[i] += _oneShots[i];
    }
    const float duckFrom = _duck;
    // A one-shot peak of 0.25 is half of duckKeyLevel, so the target is 0.3 and the background
    // plays at 0.7.
    const float target = duckDepth * std::min(1.0f, key / duckKeyLevel);
    const float seconds = static_cast<float>(frames) / static_cast<float>(sampleRate);
    // The exponential depends on elapsed time, so the recovery rate does not change with the chunk
    // size. After 480 frames (0.01 s) a level of 0.6 heading for 0 is about 0.585.
    _duck = target >= _duck ? target : target + (_duck - target) * std::exp(-seconds / duckRelease);
    for (int frame = 0; frame < frames; ++frame) {
        const float along = static_cast<float>(frame + 1) / static_cast<float>(frames);
        const float gain = 1.0f - (duckFrom + (_duck - duckFrom) * along);
        output[2 * frame] += _background[2 * frame] * gain;
        output[2 * frame + 1] += _background[2 * frame + 1] * gain;
    }
    // The master volume, then the limiter: a peak over the ceiling turns the gain down at once to
    // meet it exactly, and the gain climbs back towards 1 a little every sample.
    const float release = 1.0f - std::exp(-1.0f / (limiterRelease * static_cast<float>(sampleRate)));
    for (int frame = 0; frame < frames; ++frame) {
        const float master =
            masterFrom == masterTo
                ? masterTo
                : masterFrom + (masterTo - masterFrom) * static_cast<float>(frame + 1) / static_cast<float>(frames);
        float& left = output[2 * frame];
        float& right = output[2 * frame + 1];
        left *= master;
        right *= master;
        // The gain recovers before the peak is tested, so the recovery itself cannot carry a
        // sample past the ceiling.
        _limiterGain += (1.0f - _limiterGain) * release;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (peak * _limiterGain > limiterCeiling) {
            // A peak of 1.888 sets the gain to 0.5. Both sides share it, which keeps the stereo
            // balance, and the test above rules out a zero peak.
            _limiterGain = limiterCeiling / peak;
        }
        // The clamp only takes off what rounding left over the ceiling.
        left = std::clamp(left * _limiterGain, -limiterCeiling, limiterCeiling);
        right = std::clamp(right * _limiterGain, -limiterCeiling, limiterCeiling);
    }
}

} // namespace Engine
