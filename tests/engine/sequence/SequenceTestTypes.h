#pragma once

#include "engine/core/Script.h"
#include "engine/core/WeakRef.h"
#include "engine/sequence/SequenceClipAsset.h"
#include "engine/sequence/SequenceTrack.h"

#include <vector>

namespace Testing {

// A component with one number for test tracks to drive.
class Probe final : public Engine::Script {
public:
    float value = 1.0f;
    void Fields(Engine::FieldVisitor& visitor) override;
};

class ValueClipState final : public Engine::ClipState {
public:
    explicit ValueClipState(float clipValue) : value(clipValue) {}
    float value;
};

// Clip content: the value the clip drives its probe to.
class ValueClip final : public Engine::SequenceClipAsset {
public:
    float value = 0.0f;
    // 0 or less: the default.
    float ownDuration = 0.0f;

    float duration() const override { return ownDuration > 0.0f ? ownDuration : SequenceClipAsset::duration(); }
    std::unique_ptr<Engine::ClipState> CreateState() const override;
    void Fields(Engine::FieldVisitor& visitor) override;
};

// What the value mixers of all plays saw and did, for the tests to read.
struct ValueTrackLog {
    std::vector<float> weights;    // of the last frame
    std::vector<float> localTimes; // of the last frame
    int frames = 0;
    int framesWithoutBinding = 0;
    int teardowns = 0;

    static ValueTrackLog& Last();
};

// Blends its clips' values by weight into the bound probe, the left-over weight going to the
// probe's value when first bound; puts that value back when torn down.
class ValueTrack final : public Engine::SequenceTrackOf<ValueClip> {
public:
    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
};

} // namespace Testing
