#pragma once

#include <functional>

namespace Engine {

// Work handed back to the main thread: each posted call runs once, between frames (with the
// waiting routines), in the order posted. The platform services answer through it, so their
// completion handlers never run inside the caller's own call.
class MainThread {
public:
    static void Post(std::function<void()> call);
    // Runs the calls posted so far; calls they post wait for the next round.
    static void RunPosted();
    static bool hasPosted();
    // Drops every waiting call without running it (a new launch).
    static void DropPosted();
};

} // namespace Engine
