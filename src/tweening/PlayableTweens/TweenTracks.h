#pragma once

#include "tweening/PlayableTweens/TweenClipAssets.h"
#include "tweening/PlayableTweens/TweenEnums.h"

#include "engine/sequence/SequenceTrack.h"

namespace PlayableTweens {

// Sequence tracks that tween a canvas group's alpha, a graphic's colour, a rectangle transform's
// layout and a transform's local position, rotation or scale. Registered by name, so sequences
// name them in their files.

class CanvasGroupAlphaTweenTrack final : public Engine::SequenceTrackOf<FloatTweenAsset> {
public:
    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
};

class GraphicColorTweenTrack final : public Engine::SequenceTrackOf<ColorTweenAsset> {
public:
    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
};

class RectTransformTweenTrack final : public Engine::SequenceTrackOf<RectTransformTweenAsset> {
public:
    // The mixer writes every property that any of the track's clips tweens.
    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
};

class TransformTweenTrack final : public Engine::SequenceTrackOf<Vector3TweenAsset> {
public:
    TransformTweenType type() const { return _type; }
    void SetType(TransformTweenType type) { _type = type; }

    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
    void Fields(Engine::FieldVisitor& visitor) override;

private:
    TransformTweenType _type = TransformTweenType::Position;
};

} // namespace PlayableTweens
