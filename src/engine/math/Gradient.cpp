#include "engine/math/Gradient.h"

#include "engine/math/Scalar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

template <typename Key> void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evaluates one channel set (colour or alpha) of sorted keys at a clamped time. Fixed mode takes
// the first key at or after the time, so each key's value holds over the span leading up to it.
template <typename Key, typename Value, typename Get, typename Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float time, Gradient::Mode mode, Value fallback, Get get,
                   Blend blend) {
    if (keys.empty()) {
        return fallback;
    }
    if (mode == Gradient::Mode::Fixed) {
        const auto next =
            std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time >= time; });
        return get(next == keys.end() ? keys.back() : *next);
    }
    if (time <= keys.front().time) {
        return get(keys.front());
    }
    if (time >= keys.back().time) {
        return get(keys.back());
    }
    // Strictly after the time, so the previous key is at or before it and the span is not empty.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& previous = *(next - 1);
    const float fraction = (time - previous.time) / (next->time - previous.time);
    return blend(get(previous), get(*next), fraction);
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // A NaN time compares false with every key and would search past the end: read it as 0.
    const float t = std::isnan(time) ? 0.0f : Scalar::Clamp01(time);
    Color color = EvaluateKeys(
        _colorKeys, t, mode, Color::white(), [](const GradientColorKey& key) { return key.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    color.a = EvaluateKeys(
        _alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float a, float b, float f) { return Scalar::LerpUnclamped(a, b, f); });
    return color;
}

} // namespace Engine
