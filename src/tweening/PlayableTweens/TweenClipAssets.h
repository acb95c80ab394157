#pragma once

#include "tweening/PlayableTweens/RectTransformTweenBehaviour.h"
#include "tweening/PlayableTweens/ValueTweenBehaviour.h"

#include "engine/sequence/SequenceClipAsset.h"

#include <memory>

namespace PlayableTweens {

// A tween clip's content: its template, of which each play gets a working copy. Its length is the
// template's override duration where that applies, else the sequencer's default.
template <class Behaviour> class TweenClipAsset : public Engine::SequenceClipAsset {
public:
    Behaviour _template;

    float duration() const override {
        return _template.durationOverride().GetDuration(SequenceClipAsset::duration());
    }
    std::unique_ptr<Engine::ClipState> CreateState() const override { return std::make_unique<Behaviour>(_template); }

    void Fields(Engine::FieldVisitor& visitor) override {
        SequenceClipAsset::Fields(visitor);
        visitor("_template", _template);
    }
};

class FloatTweenAsset final : public TweenClipAsset<FloatTweenBehaviour> {};
class ColorTweenAsset final : public TweenClipAsset<ColorTweenBehaviour> {};
class Vector3TweenAsset final : public TweenClipAsset<Vector3TweenBehaviour> {};

class RectTransformTweenAsset final : public TweenClipAsset<RectTransformTweenBehaviour> {
public:
    void UpdateTweenMask(RectTransformTweenMask& mask) const { _template.UpdateTweenMask(mask); }
};

} // namespace PlayableTweens
