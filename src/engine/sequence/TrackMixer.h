#pragma once

#include <span>

namespace Engine {

class ClipState;
class Object;

// One clip of a track as the mixer sees it in one evaluated frame: its working state, its weight
// (0 when the play head is not on it), the time since it started and its length, in seconds.
struct MixerInput {
    ClipState* state = nullptr;
    float weight = 0.0f;
    float localTime = 0.0f;
    float duration = 0.0f;
};

// Everything a mixer gets in one evaluated frame: one input per clip of its track, in the track's
// order, and the object the track is bound to (null when there is none, or it was destroyed).
struct MixerFrame {
    std::span<const MixerInput> inputs;
    Object* binding = nullptr;
    float time = 0.0f;
};

// Blends the clips of one track into its bound object. The sequence player makes one per track
// when a play starts, calls Mix once per evaluated frame, and OnTearDown once when the play ends,
// is stopped or its player is destroyed: the place to put back what the mixer changed.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    virtual void Mix(const MixerFrame& frame) = 0;
    virtual void OnTearDown() {}
};

} // namespace Engine
