#pragma once

namespace Engine {

// The phases of one frame, in order. Update, AfterUpdate and Routines are the engine's own
// (component updates, after-updates, waiting routines); systems may join any phase, before the
// engine's own work of that phase.
enum class FramePhase { Input, Physics, Update, AfterUpdate, Routines, Water, Draw, Audio };

inline constexpr int framePhaseCount = 8;

// A module that takes part in the frame (input, physics, water, render, audio, or a test's
// injected work). Register it with an Application for the phases it serves.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Step(FramePhase phase) = 0;
};

} // namespace Engine
