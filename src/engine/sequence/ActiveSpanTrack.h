#pragma once

#include "engine/sequence/SequenceClipAsset.h"
#include "engine/sequence/SequenceTrack.h"

namespace Engine {

// A clip of an activation track: its span is when the bound object is active.
class ActiveSpanClip final : public SequenceClipAsset {
public:
    std::unique_ptr<ClipState> CreateState() const override;
};

// Sets its bound object active while the play head is on one of its clips and inactive
// elsewhere. When the play ends, the object is left as `afterPlay` says (by default as it was
// before the play).
class ActiveSpanTrack final : public SequenceTrackOf<ActiveSpanClip> {
public:
    enum class AfterPlay : int { Revert = 0, Active = 1, Inactive = 2, LeaveAsIs = 3 };

    AfterPlay afterPlay() const { return _afterPlay; }
    void SetAfterPlay(AfterPlay value) { _afterPlay = value; }

    std::unique_ptr<TrackMixer> CreateMixer() const override;
    void Fields(FieldVisitor& visitor) override;

private:
    AfterPlay _afterPlay = AfterPlay::Revert;
};

} // namespace Engine
