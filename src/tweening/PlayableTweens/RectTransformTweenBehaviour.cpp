/*
 * Works out what one clip contributes to the layout properties of a rectangle transform. Tween
 * turns the clip time into a single eased fraction shared by all seven properties, and
 * ApplyTweenField turns that into a weighted value for each active one. The results are added to
 * running totals owned by the caller, so several clips can contribute to the same totals in turn.
 */
#include "tweening/PlayableTweens/RectTransformTweenBehaviour.h"

namespace PlayableTweens {

void RectTransformTweenBehaviour::Tween(float time, float duration, float weight,
                                        const RectTransformTweenValues& defaultValues,
                                        RectTransformTweenValues& values, RectTransformTweenWeights& weights) const {
    // Time is clamped along with the duration so that the curve stops at its end: with an override
    // of 2 in a clip of 5, time 3 gives t = 2 and d = 2.
    const float t = _durationOverride.ClampDuration(time);
    const float d = _durationOverride.ClampDuration(duration);
    const float e = _easing.Ease(t, d);
    const auto accumulate = [&](const RectTransformTweenField& field, const Engine::Vector2& start,
                                Engine::Vector2& value, float& fieldWeight) {
        if (field.active) {
            value += ApplyTweenField(field, start, e, weight);
            // An inactive property adds no weight, so the mixer later gives this clip's share of
            // it to the rest value.
            fieldWeight += weight;
        }
    };
    accumulate(_anchoredPosition, defaultValues.anchoredPosition, values.anchoredPosition, weights.anchoredPosition);
    accumulate(_anchorMin, defaultValues.anchorMin, values.anchorMin, weights.anchorMin);
    accumulate(_anchorMax, defaultValues.anchorMax, values.anchorMax, weights.anchorMax);
    accumulate(_offsetMin, defaultValues.offsetMin, values.offsetMin, weights.offsetMin);
    accumulate(_offsetMax, defaultValues.offsetMax, values.offsetMax, weights.offsetMax);
    accumulate(_pivot, defaultValues.pivot, values.pivot, weights.pivot);
    accumulate(_sizeDelta, defaultValues.sizeDelta, values.sizeDelta, weights.sizeDelta);
}

Engine::Vector2 RectTransformTweenBehaviour::ApplyTweenField(const RectTransformTweenField& field,
                                                             const Engine::Vector2& startValue, float t,
                                                             float weight) const {
    const Engine::Vector2 target = field.space == TweenSpace::Absolute ? field.tweenValue : startValue + field.tweenValue;
    // With a rest value of 10, a relative tween value of 5 and t = 0.25, the target is 15: In
    // gives 15 - 1.25 = 13.75 and Out gives 10 + 1.25 = 11.25, before weighting.
    const Engine::Vector2 value = direction == TweenDirection::In ? target + (startValue - target) * t
                                                                  : startValue + (target - startValue) * t;
    return value * weight;
}

// Sets bits and clears none, so passing one mask through several clips collects the union of their
// properties.
void RectTransformTweenBehaviour::UpdateTweenMask(RectTransformTweenMask& mask) const {
    using Mask = RectTransformTweenMask;
    const std::pair<const RectTransformTweenField*, Mask> fields[] = {
        {&_anchoredPosition, Mask::AnchoredPosition}, {&_anchorMin, Mask::AnchorMin}, {&_anchorMax, Mask::AnchorMax},
        {&_offsetMin, Mask::OffsetMin},               {&_offsetMax, Mask::OffsetMax}, {&_pivot, Mask::Pivot},
        {&_sizeDelta, Mask::SizeDelta},
    };
    for (const auto& [field, bit] : fields) {
        if (field->active) {
            mask |= bit;
        }
    }
}

void RectTransformTweenBehaviour::Fields(Engine::FieldVisitor& visitor) {
    visitor("_anchoredPosition", _anchoredPosition);
    visitor("_anchorMin", _anchorMin);
    visitor("_anchorMax", _anchorMax);
    visitor("_offsetMin", _offsetMin);
    visitor("_offsetMax", _offsetMax);
    visitor("_pivot", _pivot);
    visitor("_sizeDelta", _sizeDelta);
    visitor("direction", direction);
    visitor("_easing", _easing);
    visitor("_durationOverride", _durationOverride);
}

} // namespace PlayableTweens
