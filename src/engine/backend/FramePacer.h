#pragma once

#include <chrono>

namespace Engine::Backend {

// Holds a loop to a frame rate: Wait sleeps until one frame's time has passed since the last
// Wait returned, and tells how long the frame took (the game's delta time in a window).
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second; 0 or less means do not wait (vsync paces the loop).
    void SetTarget(int framesPerSecond) { _target = framesPerSecond; }
    // Seconds since the previous call, after waiting out the rest of the frame.
    double Wait();
    // Starts timing from now (after a pause, so the first frame back is not one long step).
    void Restart() { _last = Clock::now(); }

private:
    int _target = 60;
    Clock::time_point _last = Clock::now();
};

} // namespace Engine::Backend
