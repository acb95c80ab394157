#pragma once

#include "tweening/PlayableTweens/RectTransformTweenValues.h"
#include "tweening/PlayableTweens/TweenEnums.h"
#include "tweening/PlayableTweens/ValueTweenBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Color.h"
#include "engine/sequence/SequenceBindings.h"
#include "engine/sequence/TrackMixer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace PlayableTweens {

// The mixers of the tween tracks. Each binds on its first frame with a bound object of its kind
// and keeps it and its rest value (read then, once per play) from then on; each frame it writes
// the clips' values blended by their weights, the weight they leave over going to the rest value;
// when the play is torn down it puts the rest value back. A destroyed binding is left alone.

namespace MixerDetail {
// Binds on the first frame that has an object of the kind (`first` tells that frame); the live
// binding afterwards, or null.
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
} // namespace MixerDetail

// A mixer of one value property of its bound object; `Property` reads and writes it
// (`static Value Get(const Target&)`, `static void Set(Target&, const Value&)`).
template <class Behaviour, class Property> class ValueTweenMixer : public Engine::TrackMixer {
public:
    using Target = typename Property::Target;
    using Value = typename Property::Value;

    void Mix(const Engine::MixerFrame& frame) override {
        bool first = false;
        Target* target = MixerDetail::Bind(frame, _trackBinding, _bound, first);
        if (target == nullptr) {
            return;
        }
        if (first) {
            _defaultValue = Property::Get(*target);
        }
        Property::Set(*target, MixerDetail::Blend<Behaviour>(frame, _defaultValue));
    }
    void OnTearDown() override {
        if (_trackBinding.alive()) {
            Property::Set(*_trackBinding.get(), _defaultValue);
        }
    }

private:
    Engine::WeakRef<Target> _trackBinding;
    Value _defaultValue{};
    bool _bound = false;
};

struct CanvasGroupAlpha {
    using Target = Engine::CanvasGroup;
    using Value = float;
    static float Get(const Target& group) { return group.alpha(); }
    static void Set(Target& group, float alpha) { group.SetAlpha(alpha); }
};

struct GraphicColor {
    using Target = Engine::Graphic;
    using Value = Engine::Color;
    static Engine::Color Get(const Target& graphic) { return graphic.color(); }
    static void Set(Target& graphic, const Engine::Color& color) { graphic.SetColor(color); }
};

class CanvasGroupAlphaTweenMixerBehaviour final : public ValueTweenMixer<FloatTweenBehaviour, CanvasGroupAlpha> {};
class GraphicColorTweenMixerBehaviour final : public ValueTweenMixer<ColorTweenBehaviour, GraphicColor> {};

class TransformTweenMixerBehaviour final : public Engine::TrackMixer {
public:
    explicit TransformTweenMixerBehaviour(TransformTweenType tweenType) : type(tweenType) {}

    TransformTweenType type;

    void Mix(const Engine::MixerFrame& frame) override;
    void OnTearDown() override;
    // The bound transform's local position, local Euler angles (degrees) or local scale; any
    // other type reads the local scale and writes nothing.
    Engine::Vector3 GetValue() const;
    void SetValue(const Engine::Vector3& value);

private:
    Engine::WeakRef<Engine::Transform> _trackBinding;
    Engine::Vector3 _defaultValue{0.0f, 0.0f, 0.0f};
    bool _bound = false;
};

class RectTransformTweenMixerBehaviour final : public Engine::TrackMixer {
public:
    explicit RectTransformTweenMixerBehaviour(RectTransformTweenMask tweenMask) : mask(tweenMask) {}

    // Every property that any clip of the track tweens; only these are written.
    RectTransformTweenMask mask;

    void Mix(const Engine::MixerFrame& frame) override;
    void OnTearDown() override;

private:
    Engine::WeakRef<Engine::RectTransform> _trackBinding;
    RectTransformTweenValues _defaultValues;
    bool _bound = false;
};

} // namespace PlayableTweens
