#pragma once

#include <cstdint>

namespace PlayableTweens {

// Whether a clip brings its property from the tween value to the rest value (In) or takes it
// from the rest value to the tween value (Out).
enum class TweenDirection : std::int32_t { In = 0, Out = 1 };

// Whether a tween value is added to the rest value (Relative) or taken as it is (Absolute).
enum class TweenSpace : std::int32_t { Relative = 0, Absolute = 1 };

enum class TransformTweenType : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

// The properties of a rectangle transform that a track's clips tween, as bit flags.
enum class RectTransformTweenMask : std::int32_t {
    None = 0,
    AnchoredPosition = 1,
    AnchorMin = 2,
    AnchorMax = 4,
    OffsetMin = 8,
    OffsetMax = 16,
    Pivot = 32,
    SizeDelta = 64,
};

constexpr RectTransformTweenMask operator|(RectTransformTweenMask a, RectTransformTweenMask b) {
    return static_cast<RectTransformTweenMask>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RectTransformTweenMask& operator|=(RectTransformTweenMask& a, RectTransformTweenMask b) {
    return a = a | b;
}
constexpr bool HasFlag(RectTransformTweenMask mask, RectTransformTweenMask flag) {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(flag)) != 0;
}

} // namespace PlayableTweens
