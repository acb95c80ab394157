#pragma once

#include "tweening/TweenValues.h"

#include "engine/content/DataAsset.h"

namespace Kinetra {

// A data asset holding one value record; `values()` hands out a copy, so a tween's run never
// changes the authored data.
template <class R> class TweenValuesAsset : public Engine::DataAsset {
public:
    R values() const { return _values; }

    void Fields(Engine::FieldVisitor& visitor) override {
        DataAsset::Fields(visitor);
        visitor("_values", _values);
    }

protected:
    R _values;
};

class ColorTweenValuesAsset final : public TweenValuesAsset<ColorTweenValues> {};
class Vector2TweenValuesAsset final : public TweenValuesAsset<Vector2TweenValues> {};
class Vector3TweenValuesAsset final : public TweenValuesAsset<Vector3TweenValues> {};
class TransformTweenValuesAsset final : public TweenValuesAsset<TransformTweenValues> {};

} // namespace Kinetra
