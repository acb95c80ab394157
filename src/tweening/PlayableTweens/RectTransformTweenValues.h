#pragma once

#include "tweening/PlayableTweens/TweenEnums.h"

#include "engine/math/Vector.h"

namespace Engine {
class RectTransform;
}

namespace PlayableTweens {

// The seven layout properties of a rectangle transform, as one record.
struct RectTransformTweenValues {
    Engine::Vector2 anchoredPosition{0.0f, 0.0f};
    Engine::Vector2 anchorMin{0.0f, 0.0f};
    Engine::Vector2 anchorMax{0.0f, 0.0f};
    Engine::Vector2 offsetMin{0.0f, 0.0f};
    Engine::Vector2 offsetMax{0.0f, 0.0f};
    Engine::Vector2 pivot{0.0f, 0.0f};
    Engine::Vector2 sizeDelta{0.0f, 0.0f};

    static const RectTransformTweenValues emptyValues;

    void CopyFrom(const Engine::RectTransform& rectTransform);
    // Writes only the properties whose bit is set, in the order of the bits.
    void CopyTo(Engine::RectTransform& rectTransform, RectTransformTweenMask mask) const;
};

// How much weight the clips of one frame gave each of the seven properties.
struct RectTransformTweenWeights {
    float anchoredPosition = 0.0f;
    float anchorMin = 0.0f;
    float anchorMax = 0.0f;
    float offsetMin = 0.0f;
    float offsetMax = 0.0f;
    float pivot = 0.0f;
    float sizeDelta = 0.0f;

    static const RectTransformTweenWeights emptyWeights;
};

} // namespace PlayableTweens
