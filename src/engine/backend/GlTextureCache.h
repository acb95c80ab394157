#pragma once

#include "engine/backend/GlDeviceCache.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Texture;
}

namespace Engine::Backend {

// The device copies of the textures drawn, as 8-bit RGBA, uploaded when first drawn and again
// when the texture's version moves (in place while its size is the same). A null texture binds
// plain white. Textures not drawn for a while are freed, as meshes are (GlDeviceCache).
class GlTextureCache {
public:
    // Binds the texture to unit 0.
    void Bind(const Texture* texture, long long frame);
    void Sweep(long long frame) { _entries.Sweep(frame); }

private:
    struct Entry : GlDeviceEntry {
        Entry();
        ~Entry();

        GLuint handle = 0;
        int width = 0;
        int height = 0;
        std::uint64_t version = 0;
    };

    void Upload(Entry& entry, bool added, const Texture& texture);

    GlDeviceCache<Texture, Entry> _entries;
    // Made when a null texture is first bound.
    std::optional<Entry> _white;
    // Reused for every conversion to bytes.
    std::vector<std::uint8_t> _bytes;
};

} // namespace Engine::Backend
