#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <span>
#include <vector>

namespace Engine {

// Vertex streams and a triangle list. The streams are independent: each may be empty or have the
// vertex count. Setters copy into the existing storage, so updating a mesh each frame with the
// same sizes allocates nothing.
class Mesh {
public:
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color>& colors() const { return _colors; }
    // Three indices per triangle.
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    // Does not touch the bounds (recalculate them after moving vertices).
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color> colors);
    // Also recalculates the bounds from the current vertices.
    void SetTriangles(std::span<const int> triangles);

    // Empties every stream and the triangle list; the storage is kept.
    void Clear();

    // Bounds of the vertex positions; zero size at the origin for a mesh without vertices.
    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
};

} // namespace Engine
