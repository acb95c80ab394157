/*
 * Keeps a GL texture for each texture drawn and refreshes it only when needed. Bind looks the
 * entry up, binds it to unit 0 and calls Upload when the entry is new or its version is behind.
 * Upload converts the float pixels to bytes and writes them to whichever texture is bound, so it
 * relies on Bind having bound the entry first.
 */
#include "engine/backend/GlTextureCache.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine::Backend {
namespace {

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 0.5 gives 127.5,
// rounded to 128, and 1.7 gives 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Acts on the bound texture. Only level 0 is filled, and GL's default minifying filter expects
// mipmaps, so without this the texture would be incomplete.
void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

// Creating and destroying an entry both call GL, so the context must be current each time.
GlTextureCache::Entry::Entry() {
    glGenTextures(1, &handle);
}

GlTextureCache::Entry::~Entry() {
    glDeleteTextures(1, &handle);
}

void GlTextureCache::Bind(const Texture* texture, long long frame) {
    glActiveTexture(GL_TEXTURE0);
    if (texture == nullptr || texture->width() == 0 || texture->height() == 0) {
        if (!_white) {
            const std::uint8_t white[4] = {255, 255, 255, 255};
            _white.emplace();
            glBindTexture(GL_TEXTURE_2D, _white->handle);
            SetSampling();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        }
        glBindTexture(GL_TEXTURE_2D, _white->handle);
        return;
    }
    auto [entry, added] = _entries.Use(*texture, frame);
    glBindTexture(GL_TEXTURE_2D, entry.handle);
    // A new entry starts at version 0, which a texture's own version may equal, so `added` forces
    // the first upload.
    if (added || entry.version != texture->version()) {
        Upload(entry, added, *texture);
    }
}

void GlTextureCache::Upload(Entry& entry, bool added, const Texture& texture) {
    const auto pixels = texture.pixels();
    _bytes.resize(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        _bytes[i * 4 + 0] = ToByte(pixels[i].r);
        _bytes[i * 4 + 1] = ToByte(pixels[i].g);
        _bytes[i * 4 + 2] = ToByte(pixels[i].b);
        _bytes[i * 4 + 3] = ToByte(pixels[i].a);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage of the same size is overwritten in place; a new entry or a changed size needs fresh
    // storage.
    if (!added && entry.width == texture.width() && entry.height == texture.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        _bytes.data());
    } else {
        SetSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _bytes.data());
        entry.width = texture.width();
        entry.height = texture.height();
    }
    entry.version = texture.version();
}

} // namespace Engine::Backend
