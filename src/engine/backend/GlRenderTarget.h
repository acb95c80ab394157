#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Backend {

// A framebuffer of its own (8-bit RGBA colour and a depth buffer) to render into and read back:
// screenshots and the render benchmark, which must not depend on what a window shows.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // Makes (or remakes) the buffers at this size; false with one line when the driver refuses.
    bool Resize(int width, int height, std::string& error);
    // Binds it for drawing (0 binds the window's framebuffer again).
    void Bind() const;
    static void BindWindow();

    int width() const { return _width; }
    int height() const { return _height; }

    // The colour buffer as RGBA rows from the top (the order image files use).
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

private:
    void Free();

    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
};

// Writes RGBA rows from the top as a PNG; false with one line naming the file when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace Engine::Backend
