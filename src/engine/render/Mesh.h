#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Vertex streams and one or more triangle lists (sub-meshes; a renderer draws sub-mesh i with
// its material i). The streams are independent: each may be empty or have the vertex count.
// Setters copy into the existing storage, so updating a mesh each frame with the same sizes
// allocates nothing.
//
// Every change stamps the mesh with a new `version`, and a change of the triangle lists a new
// `indexVersion`, so a renderer re-uploads only what changed since it last looked. Stamps are
// unique across meshes (a copy gets its own), so a stamp a renderer remembers never reads as
// current for another mesh.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color>& colors() const { return _colors; }
    // Three indices per triangle: every sub-mesh's, one after the other.
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    // Does not touch the bounds (recalculate them after moving vertices).
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color> colors);
    // Makes the mesh one sub-mesh of these triangles. Also recalculates the bounds from the
    // current vertices.
    void SetTriangles(std::span<const int> triangles);

    // Sub-meshes: at least one (an empty one in an empty mesh). Raising the count adds empty
    // lists; lowering it drops the last ones with their triangles.
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Replaces one sub-mesh's triangles (an index outside [0, subMeshCount) is ignored) and
    // recalculates the bounds.
    void SetTriangles(std::span<const int> triangles, int subMesh);
    // One sub-mesh's triangles; empty for an index outside [0, subMeshCount).
    std::span<const int> GetTriangles(int subMesh) const;
    // Where a sub-mesh's triangles start in triangles(), and how many indices it has.
    int subMeshStart(int subMesh) const;
    int subMeshIndexCount(int subMesh) const;

    // Empties every stream and the triangle lists (one empty sub-mesh is left); the storage is
    // kept.
    void Clear();

    // Bounds of the vertex positions; zero size at the origin for a mesh without vertices.
    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    // Bounds given by the mesh's maker, for a mesh whose vertices move within a known box every
    // frame (set them to cover the whole movement and skip RecalculateBounds).
    void SetBounds(const Bounds& bounds);

    std::uint64_t version() const { return _version; }
    std::uint64_t indexVersion() const { return _indexVersion; }

private:
    struct SubMesh {
        int start = 0;
        int count = 0;
    };

    void Changed();
    void IndicesChanged();

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
    std::uint64_t _version = 0;
    std::uint64_t _indexVersion = 0;
};

} // namespace Engine
