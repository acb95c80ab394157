/*
 * Turns play calls into timed sounds for the current backend. Play and PlayOnce both pass the
 * running check and meet in StartSound, which computes the times from the game clock. The source
 * remembers the state of its own clip alone, so one-shots are known just to the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource");

bool AudioSource::Playable(const char* call) const {
    if (isRunning()) {
        return true;
    }
    Log::Warning(std::string("AudioSource.") + call + " on a disabled or inactive source of '" +
                 sceneObject()->name + "' plays nothing");
    return false;
}

void AudioSource::StartSound(AudioClip* played, float delay, float volumeScale, bool oneShot) {
    const double startTime = Time::timeAsDouble() + static_cast<double>(std::max(delay, 0.0f));
    const bool endless = (loop && !oneShot) || pitch == 0.0f;
    // The absolute pitch keeps the end after the start: at time 10, a 2-second clip with delay 1
    // and pitch -0.5 runs from 11 to 15. Pitch 0 counts as endless, which avoids dividing by zero.
    const double endTime =
        endless ? std::numeric_limits<double>::infinity()
                : startTime + static_cast<double>(played->length()) / std::fabs(static_cast<double>(pitch));
    if (!oneShot) {
        _playing = true;
        _endTime = endTime;
    }
    AudioBackend::current().Start(AudioBackend::Playback{this, played, pitch, volume * volumeScale, pan, startTime,
                                                         endTime, loop && !oneShot, oneShot, background});
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!Playable("Play")) {
        return;
    }
    // The flag stays set after a clip runs out, so this may also stop one that has already ended.
    // With a null clip the old sound still stops and nothing replaces it.
    if (_playing) {
        _playing = false;
        AudioBackend::current().Stop(*this, AudioBackend::StopScope::Clip);
    }
    if (clip != nullptr) {
        StartSound(clip, delay, 1.0f, false);
    }
}

void AudioSource::PlayOnce(AudioClip* oneShotClip, float volumeScale) {
    if (Playable("PlayOnce") && oneShotClip != nullptr) {
        StartSound(oneShotClip, 0.0f, volumeScale, true);
    }
}

void AudioSource::Stop() {
    _playing = false;
    // Sent even when the source's clip is idle, because one-shots may still be sounding and are
    // not tracked here.
    AudioBackend::current().Stop(*this, AudioBackend::StopScope::All);
}

bool AudioSource::isPlaying() const {
    // The start time is not tested, so a clip waiting for its delay counts as playing.
    return _playing && Time::timeAsDouble() < _endTime;
}

EnabledList<AudioSource>& AudioSource::Enabled() {
    // Built on first use, so the list does not depend on the order in which static objects are
    // initialised.
    static EnabledList<AudioSource> sources;
    return sources;
}

void AudioSource::OnEnable() {
    Enabled().Add(this, _enabledSlot);
}

void AudioSource::OnDisable() {
    // Also clears the playing flag, so a source enabled again does not report its old clip as
    // playing.
    Stop();
    Enabled().Remove(_enabledSlot);
}

void AudioSource::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("clip", clip);
    visitor("volume", volume);
    visitor("pitch", pitch);
    visitor("positionalAmount", positionalAmount);
    visitor("pan", pan);
    visitor("loop", loop);
    visitor("background", background);
}

} // namespace Engine
