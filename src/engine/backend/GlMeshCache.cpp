/*
 * Keeps device copies of meshes current and binds them for drawing. Bind finds the mesh's entry,
 * binds its vertex array and calls Upload when the entry is new or out of date; Upload passes the
 * data to Fill, which rewrites or reallocates a buffer. The vertex array must be bound before
 * Upload runs, because GL records attribute pointers, their enabled state and the index buffer
 * binding in it.
 */
#include "engine/backend/GlMeshCache.h"

#include "engine/render/Mesh.h"

namespace Engine::Backend {

GlMeshCache::Entry::Entry() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(StreamCount, buffers);
}

GlMeshCache::Entry::~Entry() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(StreamCount, buffers);
}

void GlMeshCache::Bind(const Mesh& mesh, long long frame) {
    auto [entry, added] = _entries.Use(mesh, frame);
    glBindVertexArray(entry.vertexArray);
    // A new entry starts with version 0, which could equal the mesh's own, so added forces the
    // first upload.
    if (added || entry.version != mesh.version()) {
        Upload(entry, mesh);
    }
    // Constant attribute values are the context's, not the vertex array's: set them per bind.
    static const float constants[4][4] = {{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    for (GLuint location = 0; location < 4; ++location) {
        if (!entry.present[location]) {
            glVertexAttrib4fv(location, constants[location]);
        }
    }
}

void GlMeshCache::Fill(Entry& entry, Stream stream, GLenum target, const void* data, GLsizeiptr size) {
    glBindBuffer(target, entry.buffers[stream]);
    // Only an equal size is rewritten: 24 positions of 12 bytes fill 288 bytes and another 24 go
    // in place, while 20 (240 bytes) get new storage.
    if (size == entry.sizes[stream]) {
        ++_rewrites;
        glBufferSubData(target, 0, size, data);
    } else {
        ++_allocations;
        glBufferData(target, size, data, GL_DYNAMIC_DRAW);
        entry.sizes[stream] = size;
    }
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    const auto count = static_cast<std::size_t>(mesh.vertexCount());
    struct StreamData {
        Stream stream;
        GLuint location;
        GLint components;
        const void* data;
        std::size_t size;
        std::size_t bytes;
    };
    const StreamData streams[] = {
        {Positions, 0, 3, mesh.vertices().data(), mesh.vertices().size(), sizeof(Vector3)},
        {Normals, 1, 3, mesh.normals().data(), mesh.normals().size(), sizeof(Vector3)},
        {Uvs, 2, 2, mesh.uv().data(), mesh.uv().size(), sizeof(Vector2)},
        {Colors, 3, 4, mesh.colors().data(), mesh.colors().size(), sizeof(Color)},
    };
    for (const StreamData& stream : streams) {
        // A stream that does not match the vertex count is left out, as if the mesh had none.
        entry.present[stream.location] = stream.size == count && count > 0;
        if (entry.present[stream.location]) {
            Fill(entry, stream.stream, GL_ARRAY_BUFFER, stream.data, static_cast<GLsizeiptr>(count * stream.bytes));
            glEnableVertexAttribArray(stream.location);
            // GL ties the pointer to the buffer bound at this moment, the one Fill just bound, so
            // this has to come after Fill.
            glVertexAttribPointer(stream.location, stream.components, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(stream.location);
        }
    }
    if (entry.indexVersion != mesh.indexVersion()) {
        const auto& triangles = mesh.triangles();
        // The bound vertex array remembers this binding, so later draws find the indices even when
        // this block is skipped.
        Fill(entry, Indices, GL_ELEMENT_ARRAY_BUFFER, triangles.data(),
             static_cast<GLsizeiptr>(triangles.size() * sizeof(int)));
        entry.indexVersion = mesh.indexVersion();
    }
    entry.version = mesh.version();
}

} // namespace Engine::Backend
