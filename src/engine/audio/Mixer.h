#pragma once

#include "engine/audio/CommandQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace Engine {

// Our software mixer: up to maxVoices sounds summed into interleaved stereo float at 48 kHz.
// It runs on the audio device's thread (Mix) and takes its commands from the main thread through
// a lock-free queue (Play, Stop, SetMasterVolume), so neither thread ever waits for the other
// and nothing is allocated per sound.
//
// A sound reads its clip's samples in place: whoever owns a clip keeps it, unchanged, while it
// may sound. Pitch resamples (linear interpolation): 1.2 plays 1.2 times as fast, so the sound is
// shorter by that much; a negative pitch plays at its size; pitch 0 holds the sound silent until
// it is stopped. A delayed sound starts that many frames into the first block mixed after the
// command arrives. With every voice busy, a new sound takes the voice of the oldest.
//
// Nothing jumps, so nothing clicks: a stopped sound fades out over fadeFrames (a sound still
// waiting for its delay just goes), and a change of the master volume, or of a sound's volume or
// pan (Adjust), ramps across one block.
//
// A sound is placed in stereo by its pan: -1 only the left, 0 both at full, 1 only the right
// (the other side falls as it moves away). A background sound (music) sinks under the one-shot
// sounds: by up to duckDepth while they are loud, and back over about duckRelease seconds. A
// limiter on the sum keeps every sample within limiterCeiling: it turns the whole mix down at
// once when a peak would pass it, and back up over about limiterRelease seconds, so many
// sounds at once never clip.
class Mixer {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;
    static constexpr int maxVoices = 32;
    // The most frames mixed at once; a longer block is mixed in parts.
    static constexpr int chunkFrames = 4096;
    static constexpr std::size_t queueCapacity = 256;
    // 2.5 ms.
    static constexpr int fadeFrames = 120;
    // About -0.5 dBFS.
    static constexpr float limiterCeiling = 0.944f;
    static constexpr float limiterRelease = 0.25f;
    static constexpr float duckDepth = 0.6f;
    static constexpr float duckRelease = 0.4f;
    // The one-shots' peak at which the background is ducked by all of duckDepth.
    static constexpr float duckKeyLevel = 0.5f;

    // One sound to start. The samples are the clip's (interleaved by channel).
    struct Sound {
        const float* samples = nullptr;
        int frames = 0;
        int channels = 1;
        int frequency = sampleRate;
        // Who plays it, for Stop (any value; the backend uses the source's address).
        std::uintptr_t source = 0;
        float pitch = 1.0f;
        float volume = 1.0f;
        std::int64_t delayFrames = 0;
        // -1 left, 0 centre, 1 right.
        float pan = 0.0f;
        bool loop = false;
        bool oneShot = false;
        // Sinks under the one-shots (music).
        bool background = false;
    };

    // Main thread. False when the command queue is full (the command is dropped and counted).
    bool Play(const Sound& sound);
    // Stops the source's sounds: all of them, or only those that are not one-shots.
    bool Stop(std::uintptr_t source, bool oneShotsToo);
    // Changes the volume, pitch and pan of the source's sounds that are not one-shots (a loop
    // that follows the game), from the next block on.
    bool Adjust(std::uintptr_t source, float volume, float pitch, float pan);
    // Scales everything mixed from the next block on; clamped to [0, 1].
    void SetMasterVolume(float volume);

    // Audio thread: takes the waiting commands, then fills `output` (interleaved stereo; an odd
    // trailing sample is left silent) with the voices' sum, clamped to [-1, 1].
    void Mix(std::span<float> output);

    // Commands refused because the queue was full.
    std::uint64_t droppedCommands() const { return _commands.dropped(); }
    // Sounds that took the voice of another because every voice was busy.
    std::uint64_t stolenVoices() const { return _stolenVoices.load(std::memory_order_relaxed); }
    // Voices sounding or waiting for their delay after the last Mix.
    int activeVoices() const { return _activeVoices.load(std::memory_order_relaxed); }

private:
    struct Command {
        enum class Kind : std::uint8_t { Play, Stop, Adjust } kind = Kind::Play;
        bool oneShotsToo = false;
        Sound sound;
    };

    struct Voice {
        Sound sound;
        bool active = false;
        double position = 0.0;
        double step = 0.0;
        std::int64_t delay = 0;
        std::uint64_t order = 0;
        // Frames left of the fade-out of a stopped sound; -1 while it is not stopping.
        int fadeLeft = -1;
        // The left and right gains of the last block, from which this block's ramp.
        float left = 0.0f;
        float right = 0.0f;
    };

    void Take(const Command& command);
    void Start(const Sound& sound);
    // Adds one voice into the block; false when it has ended.
    static bool MixVoice(Voice& voice, float* output, int frames);
    // Mixes every voice into at most chunkFrames frames, ducks the background, applies the
    // master volume (ramping between the two) and limits.
    void MixChunk(float* output, int frames, float masterFrom, float masterTo);

    CommandQueue<Command, queueCapacity> _commands;
    std::atomic<float> _masterVolume{1.0f};
    std::atomic<std::uint64_t> _stolenVoices{0};
    std::atomic<int> _activeVoices{0};
    // Audio thread only.
    std::array<Voice, maxVoices> _voices{};
    std::uint64_t _started = 0;
    float _appliedMaster = 1.0f;
    // The limiter's gain, and the level the background sinks by.
    float _limiterGain = 1.0f;
    float _duck = 0.0f;
    // A part of the block's background voices and one-shots, mixed apart: the one-shots' level
    // ducks the background.
    std::array<float, channels * chunkFrames> _background{};
    std::array<float, channels * chunkFrames> _oneShots{};
};

} // namespace Engine
