#pragma once

namespace Engine {

// Decides each frame of an application in place of whoever steps it: a replay plays every frame
// with the length it was recorded with, paused or not as it was then, in a window as headless.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Called as a frame begins, before anything of it runs: returns its length (`proposed` is
    // what the caller asked for) and may pause or resume the application for it.
    virtual double BeginFrame(double proposed) = 0;
};

} // namespace Engine
