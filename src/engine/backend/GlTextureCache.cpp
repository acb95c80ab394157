#include "engine/backend/GlTextureCache.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine::Backend {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

GlTextureCache::~GlTextureCache() {
    Clear();
}

void GlTextureCache::Clear() {
    for (auto& [texture, entry] : _entries) {
        glDeleteTextures(1, &entry.handle);
    }
    _entries.clear();
    if (_white != 0) {
        glDeleteTextures(1, &_white);
        _white = 0;
    }
}

void GlTextureCache::Bind(const Texture* texture, long long frame) {
    glActiveTexture(GL_TEXTURE0);
    if (texture == nullptr || texture->width() == 0 || texture->height() == 0) {
        if (_white == 0) {
            const std::uint8_t white[4] = {255, 255, 255, 255};
            glGenTextures(1, &_white);
            glBindTexture(GL_TEXTURE_2D, _white);
            SetSampling();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        }
        glBindTexture(GL_TEXTURE_2D, _white);
        return;
    }
    auto [found, added] = _entries.try_emplace(texture);
    Entry& entry = found->second;
    if (added) {
        glGenTextures(1, &entry.handle);
    }
    entry.lastFrame = frame;
    glBindTexture(GL_TEXTURE_2D, entry.handle);
    if (!entry.uploaded || entry.version != texture->version()) {
        Upload(entry, *texture);
    }
}

void GlTextureCache::Upload(Entry& entry, const Texture& texture) {
    const auto pixels = texture.pixels();
    _bytes.resize(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        _bytes[i * 4 + 0] = ToByte(pixels[i].r);
        _bytes[i * 4 + 1] = ToByte(pixels[i].g);
        _bytes[i * 4 + 2] = ToByte(pixels[i].b);
        _bytes[i * 4 + 3] = ToByte(pixels[i].a);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (entry.uploaded && entry.width == texture.width() && entry.height == texture.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        _bytes.data());
    } else {
        SetSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _bytes.data());
        entry.width = texture.width();
        entry.height = texture.height();
    }
    entry.uploaded = true;
    entry.version = texture.version();
}

void GlTextureCache::Sweep(long long frame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastFrame > staleFrames) {
            glDeleteTextures(1, &it->second.handle);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine::Backend
