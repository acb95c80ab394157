#pragma once

#include "engine/backend/FramePacer.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/Window.h"
#include "engine/core/WeakRef.h"

#include <memory>
#include <string>

namespace Engine {
class Application;
class SceneObject;
}

namespace Engine::Backend {

// The game in a window: SDL events to input, a frame of the application, the frame presented,
// paced to the frame rate the game asks for (Application::targetFrameRate, 60 when it asks for
// none; vsync where the display offers it, otherwise a sleep).
//
// Pausing: losing the focus, going to the background, Esc or P pause the application
// (Application::Pause; the game may pause it too), and Esc or P again resume it; but while
// something on the screen has taken the back key (BackKey), Esc closes that instead. While paused
// the application's paused frames still draw the scene. When the scene has a pause screen of its
// own (PauseScreen), pointers reach the game as usual, so that screen's buttons resume;
// otherwise the loop draws a "PAUSED" sign over the scene, pointer input does not reach the
// game, and a click or touch resumes. F11 toggles fullscreen; a resize sets the screen's size,
// which the camera and canvases follow.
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

private:
    DesktopLoop() = default;
    // Whether the loop draws its own sign and keeps pointers from the game while paused.
    static bool ownsPause();
    void ShowOverlay(bool shown);

    std::unique_ptr<Window> _window;
    GlRenderer _renderer;
    SdlInput _input;
    FramePacer _pacer;
    // The pause state the last frame ran in (a resume restarts the pacing).
    bool _wasPaused = false;
    WeakRef<SceneObject> _overlay;
};

} // namespace Engine::Backend
