#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Backend {

// A framebuffer of its own (8-bit RGBA colour and a depth buffer) to render into and read back:
// screenshots and the render benchmark, which must not depend on what a window shows. It is
// multisampled when asked (and the driver can), like the game's window, so what it shows has the
// window's smooth edges; Resolve folds the samples into the single-sampled copy that is read back.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // Makes (or remakes) the buffers at this size with up to `samples` samples a pixel (fewer if
    // the driver allows fewer; 0 or 1: none); false with one line when the driver refuses.
    bool Resize(int width, int height, int samples, std::string& error);
    bool Resize(int width, int height, std::string& error) { return Resize(width, height, defaultSamples, error); }
    // Binds it for drawing (0 binds the window's framebuffer again).
    void Bind() const;
    static void BindWindow();
    // Folds the samples of what was drawn into the copy that is read (nothing to do without
    // multisampling). Leaves the drawing buffer bound.
    void Resolve() const;

    int width() const { return _width; }
    int height() const { return _height; }
    // Samples a pixel as made (0 without multisampling).
    int samples() const { return _samples; }

    // The colour buffer as RGBA rows from the top (the order image files use), resolved first.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

    // What a screenshot asks for: it is one frame, so it takes clean edges whatever the device
    // (live frames take AffordableSamples: under a software rasteriser two samples take about 45%
    // off the frame rate of none, four 50-70%).
    static constexpr int defaultSamples = 4;

private:
    void Free();

    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    // With multisampling: the single-sampled framebuffer and colour buffer it resolves into.
    GLuint _resolveFramebuffer = 0;
    GLuint _resolveColor = 0;
    int _width = 0;
    int _height = 0;
    int _samples = 0;
};

// Writes RGBA rows from the top as a PNG; false with one line naming the file when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace Engine::Backend
