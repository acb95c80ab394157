#pragma once

#include "engine/backend/FramePacer.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/Window.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"

#include <memory>
#include <string>

namespace Engine {
class Application;
class GameObject;
}

namespace Engine::Backend {

// The game in a window: SDL events to input, a frame of the application, the frame presented,
// paced to the frame rate the game asks for (Application::targetFrameRate, 60 when it asks for
// none; vsync where the display offers it, otherwise a sleep).
//
// Pausing: losing the focus, going to the background, Esc or P pause the game. While paused the
// application is not stepped, so game time stands still; the scene is still drawn, under a
// "PAUSED" overlay, and pointer input does not reach the game. A click or touch, or Esc or P
// again, resumes. F11 toggles fullscreen; a resize sets the screen's size, which the camera and
// canvases follow.
class DesktopLoop {
public:
    // Opens the window and compiles the renderer's programs; null with one line on failure.
    static std::unique_ptr<DesktopLoop> Open(const WindowSettings& settings, std::string& error);
    ~DesktopLoop();

    GlRenderer& renderer() { return _renderer; }
    Window& window() { return *_window; }

    // Runs frames until the window is closed, or `frames` frames when it is positive.
    void Run(Application& app, int frames);
    // Handles the pending events and runs one frame of `deltaTime` seconds (or, paused, draws
    // one). False once the window was asked to close.
    bool Tick(Application& app, double deltaTime);

    bool paused() const { return _paused; }
    void SetPaused(bool paused);
    // Raised with the new state whenever the game pauses or resumes (sound holds with it).
    Event<bool> onPausedChanged;

private:
    DesktopLoop() = default;
    void ShowOverlay(bool shown);

    std::unique_ptr<Window> _window;
    GlRenderer _renderer;
    SdlInput _input;
    FramePacer _pacer;
    bool _paused = false;
    WeakRef<GameObject> _overlay;
};

} // namespace Engine::Backend
