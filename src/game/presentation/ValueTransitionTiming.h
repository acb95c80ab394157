#pragma once

#include "tweening/Easing.h"

namespace Engine {
class FieldVisitor;
}

namespace Game {

// When one part of a colour change happens: it waits `delay` seconds, then eases over `duration`.
struct ValueTransitionTiming {
    float duration = 1.0f;
    float delay = 0.0f;
    Kinetra::Easing easing;

    // The eased share of the change `time` seconds after the transition began: the easing's value
    // at 0 until the delay has passed, its value at the duration (1) from delay + duration on.
    float EaseTime(float time) const;

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Game
