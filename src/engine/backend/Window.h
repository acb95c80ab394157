#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine::Backend {

struct WindowSettings {
    std::string title = "Chute";
    int width = 1280;
    int height = 720;
    // Never shown: an offscreen render target for screenshots and benchmarks. With no display
    // at all, SDL's offscreen video driver serves (SDL_VIDEODRIVER=offscreen is set if nothing
    // else is asked for). A window to be shown needs a display (or SDL_VIDEODRIVER naming a
    // driver): without one, Open fails with a line that says so.
    bool hidden = false;
    bool vsync = true;
    // Multisampling of a shown window's framebuffer: samples a pixel (0 or 1: none), or
    // automaticSamples: four on a graphics processor, none on a software rasteriser (see
    // GraphicsDevice.h). A driver that cannot gives a window without it. Hidden windows draw into
    // render targets of their own and ask for none.
    int samples = -1;
};

// The game's window: SDL2 with an OpenGL ES 3.0 context, resizable, with a fullscreen toggle.
// Its drawable size is the engine's Screen: opening and every resize set Screen's resolution
// (the camera's aspect and the root canvases follow), and the display's density sets Screen's
// dpi where SDL can tell it.
class Window {
public:
    // The window with its context made current; null with one line in `error` when SDL cannot
    // open one.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    // Samples a pixel of the window's framebuffer as the driver gave them (0: none).
    int samples() const;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads the drawable size again into Screen (call on a resize or size change event).
    void SizeChanged();
    int drawableWidth() const { return _width; }
    int drawableHeight() const { return _height; }
    // Drawable pixels per window point (more than 1 on high-density displays), for input.
    float pixelsPerPointX() const;
    float pixelsPerPointY() const;
    std::uint32_t id() const;

    void ToggleFullscreen();
    bool fullscreen() const { return _fullscreen; }
    // Whether swapping waits for the display's refresh (the frame pacing needs no sleep then).
    bool vsync() const { return _vsync; }

    void Present();

    SDL_Window* handle() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _fullscreen = false;
    bool _vsync = false;
};

} // namespace Engine::Backend
