/*
 * Keeps a log of started sounds and a list of those still in flight. Start adds to both, Stop
 * writes the stop time into the log and drops the voice, and the audio phase drops voices whose
 * end has passed. A voice refers to its record by sequence number, since positions in the log
 * shift when old records are erased.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {
bool NullAudioBackend::Record::SoundingAt(double time) const {
    // The end is exclusive, and a delayed sound stopped before its start never counts as sounding.
    return time >= startTime && time < std::min(endTime, stopTime);
}

NullAudioBackend& NullAudioBackend::instance() {
    static NullAudioBackend backend;
    return backend;
}

NullAudioBackend::NullAudioBackend() {
    _log.reserve(logCapacity);
    _voices.reserve(64);
}

int NullAudioBackend::SoundingCount(double time) const {
    return static_cast<int>(std::count_if(_log.begin(), _log.end(),
                                          [time](const Record& record) { return record.SoundingAt(time); }));
}

void NullAudioBackend::Clear() {
    // Moving the number on keeps later sequence numbers from repeating earlier ones.
    _firstSequence += _log.size();
    _log.clear();
    _voices.clear();
}

NullAudioBackend::Record* NullAudioBackend::Find(std::uint64_t sequence) {
    // A record dropped from the log gives null; with _firstSequence at 2048, sequence 2050 is
    // index 2.
    if (sequence < _firstSequence || sequence - _firstSequence >= _log.size()) {
        return nullptr;
    }
    return &_log[static_cast<std::size_t>(sequence - _firstSequence)];
}

void NullAudioBackend::Start(const Playback& playback) {
    if (_log.size() >= logCapacity) {
        const std::size_t dropped = logCapacity / 2;
        _log.erase(_log.begin(), _log.begin() + static_cast<std::ptrdiff_t>(dropped));
        _firstSequence += dropped;
    }
    const std::uint64_t sequence = _firstSequence + _log.size();
    _log.push_back(Record{playback.source->GetInstanceID(), playback.clip, playback.pitch, playback.volume,
                          AudioListener::volume(), Time::timeAsDouble(), playback.startTime, playback.endTime,
                          never, playback.loop, playback.oneShot});
    _voices.push_back(Voice{playback.source, sequence, playback.endTime, playback.oneShot});
}

void NullAudioBackend::Stop(const AudioSource& source, StopScope scope) {
    const double now = Time::timeAsDouble();
    std::erase_if(_voices, [&](const Voice& voice) {
        if (voice.source != &source || (scope == StopScope::Clip && voice.oneShot)) {
            return false;
        }
        // A sound already past its natural end keeps its stop time at never, so cutOff stays
        // false.
        if (Record* record = Find(voice.record); record != nullptr && now < record->endTime) {
            record->stopTime = now;
        }
        return true;
    });
}

void NullAudioBackend::Step(FramePhase phase) {
    if (phase != FramePhase::Audio) {
        return;
    }
    const double now = Time::timeAsDouble();
    std::erase_if(_voices, [now](const Voice& voice) { return voice.endTime <= now; });
}

} // namespace Engine
