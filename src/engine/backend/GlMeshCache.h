#pragma once

#include "engine/backend/GlDeviceCache.h"

#include <GLES3/gl3.h>

#include <cstdint>

namespace Engine {
class Mesh;
}

namespace Engine::Backend {

// The device copies of the meshes drawn: one vertex array per mesh, a buffer per vertex stream
// and one for the indices of every sub-mesh. A mesh is uploaded when first drawn and again only
// when its version moved; a stream whose size did not change is rewritten in place
// (glBufferSubData), so a mesh that changes every frame never reallocates its buffers. Streams a
// mesh lacks read as constants: normal up, uv 0, colour white. Meshes not drawn for a while are
// freed (GlDeviceCache).
class GlMeshCache {
public:
    // Binds the mesh's vertex array, uploading what changed first.
    void Bind(const Mesh& mesh, long long frame);
    // Frees the entries of meshes not drawn for a while.
    void Sweep(long long frame) { _entries.Sweep(frame); }

    std::size_t size() const { return _entries.size(); }
    // Buffers (re)allocated since the cache was made, and in-place rewrites (what a test reads).
    long long allocations() const { return _allocations; }
    long long rewrites() const { return _rewrites; }

private:
    enum Stream { Positions, Normals, Uvs, Colors, Indices, StreamCount };

    struct Entry : GlDeviceEntry {
        Entry();
        ~Entry();

        GLuint vertexArray = 0;
        GLuint buffers[StreamCount] = {};
        GLsizeiptr sizes[StreamCount] = {};
        // Which of the four vertex streams the mesh has (by attribute location).
        bool present[4] = {};
        std::uint64_t version = 0;
        std::uint64_t indexVersion = 0;
    };

    void Upload(Entry& entry, const Mesh& mesh);
    void Fill(Entry& entry, Stream stream, GLenum target, const void* data, GLsizeiptr size);

    GlDeviceCache<Mesh, Entry> _entries;
    long long _allocations = 0;
    long long _rewrites = 0;
};

} // namespace Engine::Backend
