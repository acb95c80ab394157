#pragma once

#include "tweening/Easing.h"
#include "tweening/PlayableTweens/DurationOverride.h"
#include "tweening/PlayableTweens/TweenEnums.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/sequence/ClipState.h"

namespace PlayableTweens {

// The template of a clip that tweens one value between the bound object's rest value and its
// tween value, and the working copy a play makes of it. The float, colour and 3-vector clips
// share this one shape; each is its own named type.
template <class V> class ValueTweenBehaviour : public Engine::ClipState {
public:
    ValueTweenBehaviour() = default;
    ValueTweenBehaviour(const V& tweenValue, TweenDirection direction, TweenSpace space,
                        const Kinetra::Easing& easing, const DurationOverride& durationOverride)
        : _tweenValue(tweenValue),
          _direction(direction),
          _space(space),
          _easing(easing),
          _durationOverride(durationOverride) {}

    // The value at `time` into a clip of `duration` over the rest value `defaultValue`: In runs
    // from the target to the rest value, Out from the rest value to the target, unclamped (so
    // overshooting curves overshoot).
    V Tween(float time, float duration, const V& defaultValue) const {
        const float t = _durationOverride.ClampDuration(time);
        const float d = _durationOverride.ClampDuration(duration);
        const float e = _easing.Ease(t, d);
        const V target = _space == TweenSpace::Relative ? defaultValue + _tweenValue : _tweenValue;
        return _direction == TweenDirection::In ? target + (defaultValue - target) * e
                                                : defaultValue + (target - defaultValue) * e;
    }

    const DurationOverride& durationOverride() const { return _durationOverride; }

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("_tweenValue", _tweenValue);
        visitor("_direction", _direction);
        visitor("_space", _space);
        visitor("_easing", _easing);
        visitor("_durationOverride", _durationOverride);
    }

private:
    V _tweenValue{};
    TweenDirection _direction = TweenDirection::In;
    TweenSpace _space = TweenSpace::Relative;
    Kinetra::Easing _easing;
    DurationOverride _durationOverride;
};

class FloatTweenBehaviour final : public ValueTweenBehaviour<float> {
public:
    using ValueTweenBehaviour::ValueTweenBehaviour;
};

class ColorTweenBehaviour final : public ValueTweenBehaviour<Engine::Color> {
public:
    using ValueTweenBehaviour::ValueTweenBehaviour;
};

class Vector3TweenBehaviour final : public ValueTweenBehaviour<Engine::Vector3> {
public:
    using ValueTweenBehaviour::ValueTweenBehaviour;
};

} // namespace PlayableTweens
