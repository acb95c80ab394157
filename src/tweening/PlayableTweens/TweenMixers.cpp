/*
 * Blends the clips of a transform or rectangle-transform track into one value per property and
 * writes it to the bound object. Mix binds the target, captures the rest values on the frame that
 * binds, sums the weighted clips and fills the missing weight from the rest values. OnTearDown
 * writes the captured values back.
 */
#include "tweening/PlayableTweens/TweenMixers.h"

#include "tweening/PlayableTweens/RectTransformTweenBehaviour.h"
#include "tweening/PlayableTweens/ValueTweenBehaviour.h"

namespace PlayableTweens {
namespace {

template <class T> T* Live(Engine::WeakRef<T>& binding) {
    return binding.alive() ? binding.get() : nullptr;
}

} // namespace

using MixerDetail::Bind;
using MixerDetail::Blend;

Engine::Vector3 TransformTweenMixerBehaviour::GetValue() const {
    const Engine::Transform* target = _trackBinding.get();
    if (target == nullptr) {
        return _defaultValue;
    }
    switch (type) {
    case TransformTweenType::Position:
        return target->localPosition();
    case TransformTweenType::Rotation:
        return target->localEulerAngles();
    default:
        return target->localScale();
    }
}

void TransformTweenMixerBehaviour::SetValue(const Engine::Vector3& value) {
    Engine::Transform* target = Live(_trackBinding);
    if (target == nullptr) {
        return;
    }
    switch (type) {
    case TransformTweenType::Position:
        target->SetLocalPosition(value);
        break;
    case TransformTweenType::Rotation:
        target->SetLocalEulerAngles(value);
        break;
    case TransformTweenType::Scale:
        target->SetLocalScale(value);
        break;
    }
}

void TransformTweenMixerBehaviour::Mix(const Engine::MixerFrame& frame) {
    bool first = false;
    if (Bind(frame, _trackBinding, _bound, first) == nullptr) {
        return;
    }
    if (first) {
        // Has to happen before the first SetValue: read later, this would return the tween's own
        // output, and relative clips would add to it again.
        _defaultValue = GetValue();
    }
    SetValue(Blend<Vector3TweenBehaviour>(frame, _defaultValue));
}

void TransformTweenMixerBehaviour::OnTearDown() {
    // Until a frame has bound a target, _defaultValue is only its initial zero and no rest value.
    if (_bound) {
        SetValue(_defaultValue);
    }
}

void RectTransformTweenMixerBehaviour::Mix(const Engine::MixerFrame& frame) {
    bool first = false;
    Engine::RectTransform* target = Bind(frame, _trackBinding, _bound, first);
    if (target == nullptr) {
        return;
    }
    if (first) {
        _defaultValues.CopyFrom(*target);
    }
    RectTransformTweenValues values = RectTransformTweenValues::emptyValues;
    RectTransformTweenWeights weights = RectTransformTweenWeights::emptyWeights;
    for (const Engine::MixerInput& input : frame.inputs) {
        // The cast is unchecked, so the state of each input on this track must be a
        // RectTransformTweenBehaviour.
        static_cast<const RectTransformTweenBehaviour*>(input.state)
            ->Tween(input.localTime, input.duration, input.weight, _defaultValues, values, weights);
    }
    // Each property is topped up by its own weight, since a clip may tween only some of them. If
    // one clip of weight 0.25 has a pivot value of 1 and the rest is 0.5, this adds 0.75 * 0.5 to
    // 0.25, giving 0.625.
    values.anchoredPosition += (1.0f - weights.anchoredPosition) * _defaultValues.anchoredPosition;
    values.anchorMin += (1.0f - weights.anchorMin) * _defaultValues.anchorMin;
    values.anchorMax += (1.0f - weights.anchorMax) * _defaultValues.anchorMax;
    values.offsetMin += (1.0f - weights.offsetMin) * _defaultValues.offsetMin;
    values.offsetMax += (1.0f - weights.offsetMax) * _defaultValues.offsetMax;
    values.pivot += (1.0f - weights.pivot) * _defaultValues.pivot;
    values.sizeDelta += (1.0f - weights.sizeDelta) * _defaultValues.sizeDelta;
    values.CopyTo(*target, mask);
}

void RectTransformTweenMixerBehaviour::OnTearDown() {
    if (Engine::RectTransform* target = Live(_trackBinding)) {
        _defaultValues.CopyTo(*target, mask);
    }
}

} // namespace PlayableTweens
