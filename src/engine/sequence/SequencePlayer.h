#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/sequence/ClipState.h"
#include "engine/sequence/TrackMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Sequence;
class SequenceTrack;

// What a player does when its play reaches the end of the sequence.
enum class SequenceWrapMode : int {
    // Stop: the mixers put their rest values back and onStopped is raised.
    None = 0,
    // Stay on the last frame until stopped.
    Hold = 1,
};

// The object a player drives for one track binding name, set on the player (a reference into
// its scene) rather than found by name.
struct SequenceBinding {
    std::string track;
    Object* target = nullptr;

    void Fields(FieldVisitor& visitor);
};

// Plays a Sequence on the objects of its scene. A play makes a working copy of every clip's
// content and one mixer per track, then evaluates the tracks once per frame, in its Update:
// each clip's weight (1 on the clip, ramping over its fades and across the overlap with a
// neighbour, 0 off it) and local time go to the track's mixer with the track's bound object. The
// binding is held weakly: once the object is destroyed the mixer gets none.
//
// Play starts from the beginning and evaluates at once (playing again while playing rewinds, and
// raises no onStopped); after Pause it resumes where it was. A play ends at the end of the
// sequence (WrapMode None, the default) or when stopped: the mixers tear down (putting back the
// rest values) and onStopped is raised, once. Destroying the player tears its play down without
// the notification.
class SequencePlayer final : public Behaviour {
public:
    Event<SequencePlayer&> onStopped;

    Sequence* sequence() const { return _sequence; }
    // Stops a play of another sequence first.
    void SetSequence(Sequence* sequence);
    SequenceWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(SequenceWrapMode mode) { _wrapMode = mode; }
    bool playOnCreate() const { return _playOnCreate; }
    // Binds a track's name to an object (takes effect at the next play).
    void SetBinding(const std::string& track, Object* target);

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _playing && _paused; }

    // Seconds since the play began. Setting it during a play (or a pause) evaluates there at once.
    float time() const { return _time; }
    void SetTime(float seconds);
    float duration() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One track of the play under way.
    struct TrackPlay {
        const SequenceTrack* track = nullptr;
        std::unique_ptr<TrackMixer> mixer;
        std::vector<std::unique_ptr<ClipState>> states;
        // Per input: the clip's start and length, and how long it fades in and out.
        std::vector<float> starts;
        std::vector<float> durations;
        std::vector<float> fadeIns;
        std::vector<float> fadeOuts;
        std::vector<MixerInput> inputs;
        WeakRef<Object> binding;
        bool bound = false;
    };

    enum class Request { None, Play, Stop };

    void Build();
    void TearDownPlay();
    void Evaluate();
    void EndPlay(bool notify);
    Object* FindBinding(const std::string& name) const;

    Sequence* _sequence = nullptr;
    bool _playOnCreate = false;
    SequenceWrapMode _wrapMode = SequenceWrapMode::None;
    std::vector<SequenceBinding> _bindings;

    std::vector<TrackPlay> _tracks;
    float _time = 0.0f;
    float _duration = 0.0f;
    bool _playing = false;
    bool _paused = false;
    bool _evaluating = false;
    Request _request = Request::None;
};

} // namespace Engine
