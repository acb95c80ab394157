#pragma once

namespace Engine {

class AudioClip;
class AudioSource;

// Where audio sources send their sounds: the device backend on the desktop, the null backend
// (which only records) headless and by default. Sources call it at once from Play and Stop, in
// call order, so a backend sees every sound, even one cut off in the frame it started. A source
// stops its sounds before it is disabled or destroyed, so a backend may read the live source of
// a sound (its current pitch and volume) until it is told to stop. Clips are not owned: whoever
// owns a clip keeps it alive while it may be sounding.
class AudioBackend {
public:
    struct Playback {
        const AudioSource* source;
        const AudioClip* clip;
        float pitch;
        // The source's volume times the one-shot's scale (the listener volume is applied when
        // mixing).
        float volume;
        // -1 left, 0 the middle, 1 right.
        float pan;
        // Game time at which the sound begins (after any delay), and at which it falls silent by
        // itself: start + length / |pitch|, or infinity when it loops or its pitch is 0.
        double startTime;
        double endTime;
        bool loop;
        // Played beside the source's clip (PlayOnce) rather than as its clip.
        bool oneShot;
        // Music and the like, which sinks under the one-shots.
        bool background;
    };

    // Which of a source's sounds to stop: its clip only (it restarts), or every sound.
    enum class StopScope { Clip, All };

    virtual ~AudioBackend() = default;

    virtual void Start(const Playback& playback) = 0;
    virtual void Stop(const AudioSource& source, StopScope scope) = 0;

    static AudioBackend& current();
    // Null restores the null backend.
    static void SetCurrent(AudioBackend* backend);

private:
    static inline AudioBackend* _current = nullptr;
};

} // namespace Engine
