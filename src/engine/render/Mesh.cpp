#include "engine/render/Mesh.h"

namespace Engine {

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    _normals.assign(normals.begin(), normals.end());
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    _uv.assign(uv.begin(), uv.end());
}

void Mesh::SetColors(std::span<const Color> colors) {
    _colors.assign(colors.begin(), colors.end());
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    _triangles.assign(triangles.begin(), triangles.end());
    RecalculateBounds();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = Bounds();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    Vector3 low = _vertices.front();
    Vector3 high = low;
    for (const Vector3& vertex : _vertices) {
        low = Vec::Min(low, vertex);
        high = Vec::Max(high, vertex);
    }
    _bounds.SetMinMax(low, high);
}

} // namespace Engine
