#pragma once

#include "tweening/Easing.h"
#include "tweening/PlayableTweens/DurationOverride.h"
#include "tweening/PlayableTweens/RectTransformTweenValues.h"
#include "tweening/PlayableTweens/TweenEnums.h"

#include "engine/content/FieldVisitor.h"
#include "engine/sequence/ClipState.h"

#include <utility>

namespace PlayableTweens {

// One property of a rectangle-transform clip: whether the clip tweens it, the tween value and
// whether that is added to the rest value or taken as it is.
struct RectTransformTweenField {
    bool active = false;
    Engine::Vector2 tweenValue{0.0f, 0.0f};
    TweenSpace space = TweenSpace::Relative;

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("active", active);
        visitor("tweenValue", tweenValue);
        visitor("space", space);
    }
};

// The template of a clip that tweens any of the seven layout properties of a rectangle
// transform, and the working copy a play makes of it.
class RectTransformTweenBehaviour final : public Engine::ClipState {
public:
    RectTransformTweenField _anchoredPosition;
    RectTransformTweenField _anchorMin;
    RectTransformTweenField _anchorMax;
    RectTransformTweenField _offsetMin;
    RectTransformTweenField _offsetMax;
    RectTransformTweenField _pivot;
    RectTransformTweenField _sizeDelta;
    TweenDirection direction = TweenDirection::In;
    Kinetra::Easing _easing;
    DurationOverride _durationOverride;

    // Adds, for each property the clip tweens, its weighted value to `values` and its weight to
    // `weights`.
    void Tween(float time, float duration, float weight, const RectTransformTweenValues& defaultValues,
               RectTransformTweenValues& values, RectTransformTweenWeights& weights) const;
    // The weighted value of one property at eased fraction t from its rest value.
    Engine::Vector2 ApplyTweenField(const RectTransformTweenField& field, const Engine::Vector2& startValue, float t,
                                    float weight) const;
    void UpdateTweenMask(RectTransformTweenMask& mask) const;
    const DurationOverride& durationOverride() const { return _durationOverride; }

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace PlayableTweens
