/*
 * Manages an offscreen framebuffer and gets its pixels out as an image. Resize has to succeed
 * before the other calls have anything to work on; it makes the drawing framebuffer and, with
 * multisampling, a second one with plain colour storage. ReadPixels has Resolve blit the first
 * into the second, reads the result and turns the rows around, which is the order WritePng passes
 * on. The GL objects belong to the target and are released by Free.
 */
#include "engine/backend/GlRenderTarget.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace Engine::Backend {

GlRenderTarget::~GlRenderTarget() {
    Free();
}

// Resize makes the first three names together, so one test covers them. Zeroing the names makes a
// second call harmless and tells the next Resize that nothing is there, even at an unchanged size.
void GlRenderTarget::Free() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
    if (_resolveFramebuffer != 0) {
        glDeleteFramebuffers(1, &_resolveFramebuffer);
        glDeleteRenderbuffers(1, &_resolveColor);
    }
    _framebuffer = _color = _depth = _resolveFramebuffer = _resolveColor = 0;
    _samples = 0;
}

namespace {

// Attaches the renderbuffers to the framebuffer; GL's status (GL_FRAMEBUFFER_COMPLETE when it can
// be drawn to).
GLenum Attach(GLuint framebuffer, GLuint color, GLuint depth) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth != 0) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status;
}

} // namespace

bool GlRenderTarget::Resize(int width, int height, int samples, std::string& error) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a driver limit of 4, a request for 8 becomes 4, and a request for 1 becomes 0. Since
    // this outcome and not the request is compared with _samples, asking for 8 again keeps the
    // buffers.
    const int wanted = std::min(samples, static_cast<int>(most));
    const int made = wanted > 1 ? wanted : 0;
    if (width == _width && height == _height && _framebuffer != 0 && made == _samples) {
        return true;
    }
    Free();
    _width = width;
    _height = height;
    _samples = made;
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    // A count of 0 gives ordinary single-sampled storage, so the same call serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
    GLenum status = Attach(_framebuffer, _color, _depth);
    // glReadPixels cannot read a multisampled framebuffer, so a copy is needed; it has the same
    // size and colour format, as a resolving blit demands.
    if (status == GL_FRAMEBUFFER_COMPLETE && _samples > 0) {
        glGenFramebuffers(1, &_resolveFramebuffer);
        glGenRenderbuffers(1, &_resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        status = Attach(_resolveFramebuffer, _resolveColor, 0);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The message quotes _samples, so it is built before Free sets that to 0.
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " render target with " +
                std::to_string(_samples) + " samples a pixel (status " + std::to_string(status) + ")";
        Free();
        return false;
    }
    return true;
}

void GlRenderTarget::Resolve() const {
    if (_resolveFramebuffer == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Bind();
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlRenderTarget::BindWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    const auto row = static_cast<std::size_t>(_width) * 4;
    rgba.resize(row * static_cast<std::size_t>(_height));
    Resolve();
    // Without multisampling there is no copy, and the drawing framebuffer itself is read.
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer != 0 ? _resolveFramebuffer : _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads from the bottom row up.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inward: with 5 rows, 0 and 4 change places, then 1 and 3, and row
    // 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(_height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    Bind();
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // rgba must hold width * height * 4 bytes with no padding between rows; the last argument is
    // the length of one row in bytes.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace Engine::Backend
