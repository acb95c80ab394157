#pragma once

#include "engine/core/EngineSystem.h"

#include <functional>

namespace Engine {

// Work handed back to the main thread: each posted call runs once, between frames (with the
// waiting routines), in the order posted. The platform services answer through it, so their
// completion handlers never run inside the caller's own call. The application runs the posted
// calls as one of its standard systems (instance(), in the routines phase).
class MainThread final : public EngineSystem {
public:
    static MainThread& instance();
    void Step(FramePhase phase) override;

    static void Post(std::function<void()> call);
    // Runs the calls posted so far; calls they post wait for the next round.
    static void RunPosted();
    static bool hasPosted();
    // Drops every waiting call without running it (a new launch).
    static void DropPosted();
};

} // namespace Engine
