/*
 * Opens the SDL window with its GL context and keeps the engine's Screen in step with it. Open
 * starts SDL video, sets the context attributes, tries the framebuffer with and then without
 * multisampling, and finishes with vsync, dpi and the first size reading. SizeChanged stores the
 * drawable size that the point scales use, so it must run after each resize or pointer positions
 * will be off.
 */
#include "engine/backend/Window.h"

#include "engine/backend/GraphicsDevice.h"
#include "engine/core/Screen.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace Engine::Backend {
namespace {

// SDL's video subsystem is started once per process and left running: tests open and close
// many windows.
bool StartVideo(bool hidden, std::string& error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool noDisplay = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
    // A variable that is set but empty counts as not asking for a driver.
    const bool driverAsked = driver != nullptr && *driver != '\0';
    if (!hidden && !driverAsked && noDisplay) {
        // SDL would go on to drivers that show nothing anyone sees, and the program would run on
        // with no window.
        error = "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set): "
                "run with --headless, or under xvfb-run";
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    // The hint only matters before the subsystem starts, so it must come ahead of the init call.
    if (hidden && !driverAsked && noDisplay) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (!StartVideo(settings.hidden, error)) {
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // The constructor is private, which std::make_unique cannot reach. From here on, an early
    // return frees whatever has been made.
    std::unique_ptr<Window> window(new Window());
    const bool automatic = settings.samples < 0;
    // Automatic tries 4 samples first; an explicit 0 or 1 makes both passes below plain.
    const int asked = automatic ? 4 : settings.samples;
    const bool multisampled = !settings.hidden && asked > 1;
    // Multisampled first where asked; a driver that has no such framebuffer gets the plain one,
    // and so does a software rasteriser when the samples were left to the device.
    for (const bool withSamples : {multisampled, false}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, withSamples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, withSamples ? asked : 0);
        window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        if (window->_window != nullptr) {
            window->_context = SDL_GL_CreateContext(window->_window);
            // The rasteriser can only be identified through a current context, so the multisampled
            // window has to be made before it can be turned down.
            if (window->_context != nullptr && !(withSamples && automatic && IsSoftwareRasteriser())) {
                break;
            }
            if (window->_context != nullptr) {
                SDL_GL_DeleteContext(static_cast<SDL_GLContext>(window->_context));
                // Both pointers are cleared once freed, or the destructor would free them a second
                // time.
                window->_context = nullptr;
            }
            SDL_DestroyWindow(window->_window);
            window->_window = nullptr;
        }
        // A failed multisampled pass falls through to the plain one; a failed plain pass ends the
        // attempt, even if it was the first.
        if (!withSamples) {
            error = std::string("cannot open a window with an OpenGL ES 3.0 context: ") + SDL_GetError();
            return nullptr;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // SDL returns 0 when it accepts the interval. If the driver refuses, vsync stays false and the
    // caller has to pace the frames itself.
    window->_vsync = settings.vsync && !settings.hidden && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window->_window), &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    window->SizeChanged();
    return window;
}

// The context goes before the window it was created for. Either may be null after a failed Open.
Window::~Window() {
    if (_context != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
}

// Asks about the current context rather than the settings, so it shows what the driver granted; a
// failed query counts as 0.
int Window::samples() const {
    int samples = 0;
    return SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) == 0 ? samples : 0;
}

void Window::SizeChanged() {
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    Screen::SetResolution(_width, _height);
}

// A drawable 2560 wide in a window of 1280 points gives 2. A width of zero gives 1, avoiding a
// division by zero.
float Window::pixelsPerPointX() const {
    int points = 0;
    SDL_GetWindowSize(_window, &points, nullptr);
    return points > 0 ? static_cast<float>(_width) / static_cast<float>(points) : 1.0f;
}

float Window::pixelsPerPointY() const {
    int points = 0;
    SDL_GetWindowSize(_window, nullptr, &points);
    return points > 0 ? static_cast<float>(_height) / static_cast<float>(points) : 1.0f;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(_window);
}

void Window::ToggleFullscreen() {
    _fullscreen = !_fullscreen;
    // Desktop fullscreen keeps the display's own mode. The size is read again at once, so Screen
    // need not wait for the resize event.
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SizeChanged();
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

} // namespace Engine::Backend
