/*
 * Lets a component tween be started or snapped with only a target, the values coming from an asset
 * held in a field. The template wraps a tween class and forwards to its Start and Snap with the
 * record the asset hands out at that moment. The named classes below pair each component tween
 * with the asset type whose record it reads.
 */
#pragma once

#include "tweening/ComponentTweens.h"
#include "tweening/TweenValuesAssets.h"

#include "engine/content/FieldVisitor.h"

namespace Kinetra {

// A component tween that takes its values from an authored asset: a field of a user-interface
// component, set in its content file ("_fadeIn": {"_values": {"asset": "data/tweens/FadeIn.json"}}).
// Without an asset Start and Snap do nothing.
template <class Base, class Asset> class SerializedTween : public Base {
public:
    using Handler = typename Base::Handler;
    using Base::Snap;
    using Base::Start;

    void Start(typename Base::Target* target, Handler completionHandler = {}) {
        // With no asset the completion handler is dropped uncalled, and a run already under way
        // carries on, so callers must not rely on the handler to continue their own work.
        if (_values != nullptr) {
            Base::Start(target, _values->values(), std::move(completionHandler));
        }
    }
    void Snap(typename Base::Target* target) {
        if (_values != nullptr) {
            Base::Snap(target, _values->values());
        }
    }

    Asset* valuesAsset() const { return _values; }
    // Takes effect at the next Start or Snap: a run under way was given a copy of the old asset's
    // record.
    void SetValuesAsset(Asset* values) { _values = values; }

    void Fields(Engine::FieldVisitor& visitor) { visitor("_values", _values); }

private:
    // Not owned: nothing here frees the asset, so it must stay alive while this points to it.
    Asset* _values = nullptr;
};

class SerializedGraphicColorTween : public SerializedTween<GraphicColorTween, ColorTweenValuesAsset> {};
class SerializedRectTransformAnchorMaxTween
    : public SerializedTween<RectTransformAnchorMaxTween, Vector2TweenValuesAsset> {};
class SerializedRectTransformAnchorMinTween
    : public SerializedTween<RectTransformAnchorMinTween, Vector2TweenValuesAsset> {};
class SerializedRectTransformAnchoredPositionTween
    : public SerializedTween<RectTransformAnchoredPositionTween, Vector2TweenValuesAsset> {};
class SerializedRectTransformOffsetMaxTween
    : public SerializedTween<RectTransformOffsetMaxTween, Vector2TweenValuesAsset> {};
class SerializedRectTransformOffsetMinTween
    : public SerializedTween<RectTransformOffsetMinTween, Vector2TweenValuesAsset> {};
class SerializedRectTransformPivotTween : public SerializedTween<RectTransformPivotTween, Vector2TweenValuesAsset> {};
class SerializedRectTransformSizeDeltaTween
    : public SerializedTween<RectTransformSizeDeltaTween, Vector2TweenValuesAsset> {};
// Position and rotation use the transform record because it also carries the local flag; scale
// takes a plain vector record.
class SerializedTransformPositionTween
    : public SerializedTween<TransformPositionTween, TransformTweenValuesAsset> {};
class SerializedTransformRotationTween
    : public SerializedTween<TransformRotationTween, TransformTweenValuesAsset> {};
class SerializedTransformScaleTween : public SerializedTween<TransformScaleTween, Vector3TweenValuesAsset> {};

} // namespace Kinetra
