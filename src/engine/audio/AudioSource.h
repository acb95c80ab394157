#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"

#include <span>

namespace Engine {

class AudioClip;

// Plays clips. A source has one clip of its own (`clip`, started by Play or PlayDelayed, which
// restart it) and any number of one-shots beside it (PlayOnce, which leaves `clip` alone).
// Stop silences all of them. Only a source that is enabled on an active object plays; disabling
// or destroying it stops its sounds.
//
// Sounds go to the current AudioBackend at once, timed in game time: a sound starts at the game
// time of the call plus its delay and, unless it loops, ends after its clip's length divided by
// the pitch it started with. A looping clip follows the source's volume, pitch and pan as they
// change while it plays (a backend reads them every frame); other sounds keep those they
// started with.
class AudioSource : public Behaviour {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    // 0 is fully non-positional, 1 fully positional.
    float positionalAmount = 0.0f;
    // Where the sound sits between the speakers: -1 left, 0 the middle, 1 right.
    float pan = 0.0f;
    bool loop = false;
    // A background sound (music): it sinks under the one-shot effects while they sound.
    bool background = false;

    void Play();
    // Plays `clip` after `delay` seconds of game time (a negative delay counts as none).
    void PlayDelayed(float delay);
    // Plays a clip once beside the source's own clip, at the source's pitch and volume times
    // `volumeScale`.
    void PlayOnce(AudioClip* oneShotClip, float volumeScale = 1.0f);
    void Stop();

    // Whether the source's own clip is playing or waiting for its delay (one-shots do not count).
    bool isPlaying() const;

    // Every enabled source, in no particular order (what a mixer walks).
    static std::span<AudioSource* const> enabledSources() { return Enabled().members(); }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static EnabledList<AudioSource>& Enabled();

    bool Playable(const char* call) const;
    void StartSound(AudioClip* played, float delay, float volumeScale, bool oneShot);

    int _enabledSlot = -1;
    bool _playing = false;
    double _endTime = 0.0;
};

} // namespace Engine
