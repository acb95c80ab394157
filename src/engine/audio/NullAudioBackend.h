#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Engine {

// The backend of headless runs: plays nothing and records every sound, so tests can see what
// was played, when, at which pitch, and what was cut off:
//
//   const auto log = Engine::NullAudioBackend::instance().log();
//   EXPECT_EQ(log.back().clip, bounceClip);
//   EXPECT_TRUE(log.front().cutOff());
//
// It is one of the application's standard systems (the audio phase), where it retires the sounds that
// have fallen silent by themselves (its stand-in for mixing). The log keeps the latest
// `logCapacity` sounds (older ones are dropped half a log at a time), so a long run stays within
// fixed memory, and recording allocates nothing once the log is at capacity or was reserved.
class NullAudioBackend final : public AudioBackend, public EngineSystem {
public:
    static constexpr double never = std::numeric_limits<double>::infinity();

    struct Record {
        int sourceId;
        // For identity only: the clip may be gone by the time the record is read.
        const AudioClip* clip;
        float pitch;
        float volume;
        float listenerVolume;
        // Game time of the play call, of the start (with the delay), of the natural end
        // (`never` when looping or at pitch 0) and of the stop (`never` unless stopped before
        // the natural end).
        double playTime;
        double startTime;
        double endTime;
        double stopTime;
        bool loop;
        bool oneShot;

        // Stopped before it finished (a delayed sound stopped before its start counts too).
        bool cutOff() const { return stopTime < endTime; }
        bool SoundingAt(double time) const;
    };

    static NullAudioBackend& instance();

    // Oldest first; valid until the next sound starts.
    std::span<const Record> log() const { return _log; }
    // Sounds heard at the given game time.
    int SoundingCount(double time) const;
    // Sounds started and neither stopped nor yet retired by the audio phase.
    int voiceCount() const { return static_cast<int>(_voices.size()); }
    // Forgets the log and the sounds in flight (the storage is kept).
    void Clear();

    static constexpr std::size_t logCapacity = 4096;

    void Start(const Playback& playback) override;
    void Stop(const AudioSource& source, StopScope scope) override;
    void Step(FramePhase phase) override;

private:
    NullAudioBackend();

    struct Voice {
        const AudioSource* source;
        std::uint64_t record;
        double endTime;
        bool oneShot;
    };

    Record* Find(std::uint64_t sequence);

    std::vector<Record> _log;
    // Sequence number of _log.front().
    std::uint64_t _firstSequence = 0;
    std::vector<Voice> _voices;
};

} // namespace Engine
