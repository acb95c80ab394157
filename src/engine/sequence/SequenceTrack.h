#pragma once

#include "engine/content/DataAsset.h"
#include "engine/sequence/SequenceClip.h"
#include "engine/sequence/TrackMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A track of a sequence: the clips that drive one bound object, and the mixer that blends them.
// A track type is a data-asset type registered by name (ENGINE_REGISTER_ASSET), written inside
// the sequence's file; the engine knows none of them but the activation track.
//
// `binding` names the object the track drives: a player's binding for that name, or else the
// object at that path of names below the player's object, or else from a root of the scene
// ("Canvas/Panel").
class SequenceTrack : public DataAsset {
public:
    const std::string& binding() const { return _binding; }
    void SetBinding(std::string binding) { _binding = std::move(binding); }
    // Sorted by start.
    const std::vector<SequenceClip>& clips() const { return _clips; }
    SequenceClip& AddClip(float start, float duration, std::unique_ptr<SequenceClipAsset> content);
    // The end of the last clip.
    float duration() const;

    // The mixer for one play, made from the track's clips.
    virtual std::unique_ptr<TrackMixer> CreateMixer() const = 0;
    // Whether a clip's content is of a kind this track plays; others are left out of its plays.
    virtual bool Accepts(const SequenceClipAsset& content) const = 0;

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

protected:
    SequenceTrack() = default;

private:
    void SortClips();

    std::string _binding;
    std::vector<SequenceClip> _clips;
};

// The common case: a track whose clips are all of one content type.
template <class Content> class SequenceTrackOf : public SequenceTrack {
public:
    bool Accepts(const SequenceClipAsset& content) const override {
        return dynamic_cast<const Content*>(&content) != nullptr;
    }
};

} // namespace Engine
