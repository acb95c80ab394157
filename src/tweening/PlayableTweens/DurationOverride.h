#pragma once

#include "engine/content/FieldVisitor.h"

#include <algorithm>

namespace PlayableTweens {

// A clip's own tween length, shorter than the clip: the tween completes after it and holds its
// end value for the rest of the clip. Applies only when active with a positive duration.
class DurationOverride {
public:
    DurationOverride() = default;
    DurationOverride(bool active, float duration) : _active(active), _duration(duration) {}

    bool applies() const { return _active && _duration > 0.0f; }
    float GetDuration(float duration) const { return applies() ? _duration : duration; }
    float ClampDuration(float duration) const { return applies() ? std::min(_duration, duration) : duration; }

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("_active", _active);
        visitor("_duration", _duration);
    }

private:
    bool _active = false;
    float _duration = 0.0f;
};

} // namespace PlayableTweens
