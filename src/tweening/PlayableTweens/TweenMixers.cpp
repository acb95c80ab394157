#include "tweening/PlayableTweens/TweenMixers.h"

#include "tweening/PlayableTweens/RectTransformTweenBehaviour.h"
#include "tweening/PlayableTweens/ValueTweenBehaviour.h"

namespace PlayableTweens {
namespace {

// Binds on the first frame that has an object of the kind; the live binding afterwards, or null.
template <class T> T* Bind(const Engine::MixerFrame& frame, Engine::WeakRef<T>& binding, bool& bound, bool& first) {
    first = false;
    if (!bound) {
        T* target = Engine::SequenceBindings::As<T>(frame.binding);
        if (target == nullptr) {
            return nullptr;
        }
        binding = target;
        bound = true;
        first = true;
    }
    return binding.alive() ? binding.get() : nullptr;
}

// The clips' values blended by weight, plus the rest value by the weight left over.
template <class Behaviour, class V> V Blend(const Engine::MixerFrame& frame, const V& rest) {
    V sum = rest * 0.0f;
    float weights = 0.0f;
    for (const Engine::MixerInput& input : frame.inputs) {
        const auto& clip = *static_cast<const Behaviour*>(input.state);
        sum = sum + clip.Tween(input.localTime, input.duration, rest) * input.weight;
        weights += input.weight;
    }
    return sum + rest * (1.0f - weights);
}

template <class T> T* Live(Engine::WeakRef<T>& binding) {
    return binding.alive() ? binding.get() : nullptr;
}

} // namespace

void CanvasGroupAlphaTweenMixerBehaviour::Mix(const Engine::MixerFrame& frame) {
    bool first = false;
    Engine::CanvasGroup* group = Bind(frame, _trackBinding, _bound, first);
    if (group == nullptr) {
        return;
    }
    if (first) {
        _defaultAlpha = group->alpha();
    }
    group->SetAlpha(Blend<FloatTweenBehaviour>(frame, _defaultAlpha));
}

void CanvasGroupAlphaTweenMixerBehaviour::OnTearDown() {
    if (Engine::CanvasGroup* group = Live(_trackBinding)) {
        group->SetAlpha(_defaultAlpha);
    }
}

void GraphicColorTweenMixerBehaviour::Mix(const Engine::MixerFrame& frame) {
    bool first = false;
    Engine::Graphic* graphic = Bind(frame, _trackBinding, _bound, first);
    if (graphic == nullptr) {
        return;
    }
    if (first) {
        _defaultColor = graphic->color();
    }
    graphic->SetColor(Blend<ColorTweenBehaviour>(frame, _defaultColor));
}

void GraphicColorTweenMixerBehaviour::OnTearDown() {
    if (Engine::Graphic* graphic = Live(_trackBinding)) {
        graphic->SetColor(_defaultColor);
    }
}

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
        _defaultValue = GetValue();
    }
    SetValue(Blend<Vector3TweenBehaviour>(frame, _defaultValue));
}

void TransformTweenMixerBehaviour::OnTearDown() {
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
        static_cast<const RectTransformTweenBehaviour*>(input.state)
            ->Tween(input.localTime, input.duration, input.weight, _defaultValues, values, weights);
    }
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
