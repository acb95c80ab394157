#pragma once

#include "tweening/Tween.h"

#include <vector>

namespace Testing {

// A tween that only records: the normalised time of each update, and how often it finished.
class RecordingTween final : public Kinetra::Tween<Kinetra::Vector2TweenValues> {
public:
    std::vector<float> normalizedTimes;
    bool recordTimes = true;
    int updates = 0;

protected:
    bool Update() override {
        ++updates;
        if (recordTimes) {
            normalizedTimes.push_back(GetNormalizedTime());
        }
        return GetFinished();
    }
};

inline Kinetra::Vector2TweenValues LinearValues(float duration, float delay = 0.0f) {
    return {{1.0f, 1.0f},
            Kinetra::Easing(Kinetra::EasingFunctionType::Linear, Kinetra::EasingDirectionType::EaseIn),
            duration,
            delay};
}

} // namespace Testing
