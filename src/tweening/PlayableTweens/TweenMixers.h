#pragma once

#include "tweening/PlayableTweens/RectTransformTweenValues.h"
#include "tweening/PlayableTweens/TweenEnums.h"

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

class CanvasGroupAlphaTweenMixerBehaviour final : public Engine::TrackMixer {
public:
    void Mix(const Engine::MixerFrame& frame) override;
    void OnTearDown() override;

private:
    Engine::WeakRef<Engine::CanvasGroup> _trackBinding;
    float _defaultAlpha = 1.0f;
    bool _bound = false;
};

class GraphicColorTweenMixerBehaviour final : public Engine::TrackMixer {
public:
    void Mix(const Engine::MixerFrame& frame) override;
    void OnTearDown() override;

private:
    Engine::WeakRef<Engine::Graphic> _trackBinding;
    Engine::Color _defaultColor;
    bool _bound = false;
};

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
