#pragma once

#include <cstdint>

union SDL_Event;

namespace Engine::Backend {

class Window;

// What an SDL event means to the desktop loop, beyond the input it reports to the engine.
enum class WindowAction {
    None,
    Quit,
    // Esc (or a phone's back button) went down.
    BackKey,
    // P went down.
    PauseKey,
    // F11 went down.
    ToggleFullscreen,
    // The window lost the keyboard focus, or the application went to the background.
    Suspend,
    // A mouse button or finger went down (the loop resumes a paused game on it).
    PointerDown,
    // The drawable size changed.
    Resized,
};

// Turns SDL events into the engine's input: mouse and touch into PointerInput (press, drag,
// release, positions in drawable pixels with (0, 0) at the bottom left), keys into Keyboard.
// SDL copies each touch as a mouse event and, with its hints, each mouse event as a touch;
// those copies are dropped, so a drag never counts twice. The mouse is pointer 0, fingers are
// pointers 1 and up in the order they went down.
class SdlInput {
public:
    static constexpr int maxFingers = 9;

    // With `reportPointers` off (a paused game), pointer events are not queued for the game;
    // keys are always reported.
    WindowAction Handle(const SDL_Event& event, const Window& window, bool reportPointers);

private:
    int FingerSlot(std::int64_t finger, bool add);

    std::int64_t _fingers[maxFingers] = {};
    bool _fingerUsed[maxFingers] = {};
    bool _mouseDown = false;
};

} // namespace Engine::Backend
