#pragma once

#include "engine/core/Application.h"

namespace Testing {

// Steps `app` until `done` holds (checked after every frame); false if it never did within
// `maxFrames`.
template <class Predicate> bool StepUntil(Engine::Application& app, Predicate done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        app.Step();
        if (done()) {
            return true;
        }
    }
    return false;
}

} // namespace Testing
