/*
 * Holds a mesh's vertex streams and one index array that the sub-meshes split into ranges. The
 * ranges must lie back to back, start at 0 and cover the whole array, since the code that cuts or
 * shifts them relies on it. Edits of streams or bounds take a new version stamp, and edits of
 * indices take one that also becomes the index version. Setting triangles computes the bounds from
 * the vertices held at that moment, so vertices should go in first.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

// Meshes live on the main thread only.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    // The first stamp is 1, so a constructed mesh never carries 0.
    return ++stamp;
}

} // namespace

Mesh::Mesh() : _subMeshes(1) {
    IndicesChanged();
}

Mesh::Mesh(const Mesh& other)
    : _vertices(other._vertices), _normals(other._normals), _uv(other._uv), _colors(other._colors),
      _triangles(other._triangles), _subMeshes(other._subMeshes), _bounds(other._bounds) {
    // Takes a fresh stamp instead of the source's: the two meshes can change separately, so a
    // shared stamp would stop meaning equal contents.
    IndicesChanged();
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        _vertices = other._vertices;
        _normals = other._normals;
        _uv = other._uv;
        _colors = other._colors;
        _triangles = other._triangles;
        _subMeshes = other._subMeshes;
        _bounds = other._bounds;
        IndicesChanged();
    }
    return *this;
}

void Mesh::Changed() {
    _version = NextStamp();
}

void Mesh::IndicesChanged() {
    _version = NextStamp();
    _indexVersion = _version;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    Changed();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    _normals.assign(normals.begin(), normals.end());
    Changed();
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    _uv.assign(uv.begin(), uv.end());
    Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
    _colors.assign(colors.begin(), colors.end());
    Changed();
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    _triangles.assign(triangles.begin(), triangles.end());
    _subMeshes.resize(1);
    _subMeshes.front() = {0, static_cast<int>(_triangles.size())};
    IndicesChanged();
    // Stamps the mesh again through Changed(), so version ends one above indexVersion. Compare
    // each with its own remembered value, not with the other.
    RecalculateBounds();
}

void Mesh::SetSubMeshCount(int count) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 1));
    if (wanted == _subMeshes.size()) {
        return;
    }
    if (wanted < _subMeshes.size()) {
        // The first dropped range starts where the kept indices end. With ranges {0, 6}, {6, 3},
        // {9, 12} and a wanted count of 1, the array is cut to 6 indices.
        _triangles.resize(static_cast<std::size_t>(_subMeshes[wanted].start));
    }
    // Added sub-meshes start at the end of the array with no indices, which keeps the ranges back
    // to back.
    _subMeshes.resize(wanted, SubMesh{static_cast<int>(_triangles.size()), 0});
    IndicesChanged();
}

void Mesh::SetTriangles(std::span<const int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return;
    }
    // The part both lists have in common is overwritten in place, then just the difference is
    // inserted or erased. Replacing 3 indices at start 6 with 9 copies 3, inserts 6 at position 9
    // and moves the later starts up by 6.
    SubMesh& replaced = _subMeshes[static_cast<std::size_t>(subMesh)];
    const auto begin = _triangles.begin() + replaced.start;
    const int newCount = static_cast<int>(triangles.size());
    const int common = std::min(replaced.count, newCount);
    std::copy(triangles.begin(), triangles.begin() + common, begin);
    if (newCount > replaced.count) {
        _triangles.insert(begin + common, triangles.begin() + common, triangles.end());
    } else if (newCount < replaced.count) {
        _triangles.erase(begin + newCount, begin + replaced.count);
    }
    const int shift = newCount - replaced.count;
    replaced.count = newCount;
    for (std::size_t i = static_cast<std::size_t>(subMesh) + 1; i < _subMeshes.size(); ++i) {
        _subMeshes[i].start += shift;
    }
    IndicesChanged();
    RecalculateBounds();
}

std::span<const int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return {};
    }
    const SubMesh& range = _subMeshes[static_cast<std::size_t>(subMesh)];
    return std::span<const int>(_triangles).subspan(static_cast<std::size_t>(range.start),
                                                    static_cast<std::size_t>(range.count));
}

int Mesh::subMeshStart(int subMesh) const {
    return subMesh < 0 || subMesh >= subMeshCount() ? 0 : _subMeshes[static_cast<std::size_t>(subMesh)].start;
}

int Mesh::subMeshIndexCount(int subMesh) const {
    return subMesh < 0 || subMesh >= subMeshCount() ? 0 : _subMeshes[static_cast<std::size_t>(subMesh)].count;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _subMeshes.resize(1);
    // The surviving entry may still describe its old range, which would reach past the emptied
    // index array.
    _subMeshes.front() = SubMesh{};
    _bounds = Bounds();
    IndicesChanged();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
    } else {
        // Plain comparisons rather than the NaN-aware helpers: this runs over every vertex of the
        // meshes that deform each frame.
        Vector3 low = _vertices.front();
        Vector3 high = low;
        for (const Vector3& vertex : _vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                // A comparison with NaN is false, so a NaN coordinate here leaves the current
                // limit as it is.
                low[axis] = vertex[axis] < low[axis] ? vertex[axis] : low[axis];
                high[axis] = vertex[axis] > high[axis] ? vertex[axis] : high[axis];
            }
        }
        _bounds.SetMinMax(low, high);
    }
    Changed();
}

void Mesh::SetBounds(const Bounds& bounds) {
    _bounds = bounds;
    Changed();
}

} // namespace Engine
