/*
 * Keeps an offscreen framebuffer with a colour and a depth renderbuffer, reads its pixels back and
 * writes such pixels as a PNG. Resize has to succeed before Bind or ReadPixels is of use; after
 * drawing, ReadPixels turns GL's bottom-up rows into the top-down rows WritePng passes on.
 */
#include "engine/backend/GlRenderTarget.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace Engine::Backend {

GlRenderTarget::~GlRenderTarget() {
    Free();
}

// The three objects are made together, so the framebuffer's name stands for all of them. Zeroing
// the names makes a second call harmless.
void GlRenderTarget::Free() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _color = _depth = 0;
}

bool GlRenderTarget::Resize(int width, int height, std::string& error) {
    // A failed attempt has stored its size but left the framebuffer 0, so asking for that size
    // again retries.
    if (width == _width && height == _height && _framebuffer != 0) {
        return true;
    }
    Free();
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The window's framebuffer is left bound after a rebuild, so a caller must call Bind before
    // drawing here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " render target (status " +
                std::to_string(status) + ")";
        Free();
        return false;
    }
    return true;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlRenderTarget::BindWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves this target bound.
void GlRenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    const auto row = static_cast<std::size_t>(_width) * 4;
    rgba.resize(row * static_cast<std::size_t>(_height));
    Bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads from the bottom row up.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards. With height 5, rows 0 and 4 then 1 and 3 trade places,
    // and row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(_height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The last argument is the byte stride of tightly packed rows, so `rgba` must hold width *
    // height * 4 bytes.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace Engine::Backend
