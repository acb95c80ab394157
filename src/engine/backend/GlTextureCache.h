#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class Texture;
}

namespace Engine::Backend {

// The device copies of the textures drawn, as 8-bit RGBA, uploaded when first drawn and again
// when the texture's version moves (in place while its size is the same). A null texture binds
// plain white. Entries not drawn for a while are freed, as meshes are.
class GlTextureCache {
public:
    static constexpr long long staleFrames = 300;

    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // Binds the texture to unit 0.
    void Bind(const Texture* texture, long long frame);
    void Sweep(long long frame);
    void Clear();

private:
    struct Entry {
        GLuint handle = 0;
        int width = 0;
        int height = 0;
        std::uint64_t version = 0;
        bool uploaded = false;
        long long lastFrame = 0;
    };

    void Upload(Entry& entry, const Texture& texture);

    std::unordered_map<const Texture*, Entry> _entries;
    GLuint _white = 0;
    // Reused for every conversion to bytes.
    std::vector<std::uint8_t> _bytes;
};

} // namespace Engine::Backend
