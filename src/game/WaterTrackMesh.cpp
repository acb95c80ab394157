/*
 * Samples a piece's path into evenly spaced cross-sections and runs two-vertex strips along them.
 * Build gathers the rings once, then appends the surface and the walls the shape asks for to
 * shared vertex and index arrays before handing them to the mesh. EnclosingBounds walks the same
 * rings, so its box covers the points Build places. Nothing is kept between calls.
 */
#include "game/WaterTrackMesh.h"

#include "engine/math/Scalar.h"
#include "engine/math/Quaternion.h"
#include "paths/ArcSplinePath.h"
#include "utilities/MeshUtilities.h"

#include <cmath>
#include <vector>

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

namespace {

struct Ring {
    Paths::ArcSplinePathInfo info;
    float along = 0.0f;
    float width = 0.0f;

    Vector3 Point(float lateral, float height) const {
        return info.position + info.rotation * Vector3(lateral, height, 0.0f);
    }
};

// The division needs at least two rings, which RingCount guarantees. With 4 rings, t is 0, 1/3,
// 2/3 and 1, so the first and last ring lie on the path's ends.
Ring RingAt(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape, int index, int rings) {
    const float length = path.distance();
    const float t = static_cast<float>(index) / static_cast<float>(rings - 1);
    Ring ring;
    ring.along = length * t;
    ring.info = path.GetInfo(ring.along);
    ring.width = Engine::Scalar::Lerp(shape.startWidth, shape.endWidth, t);
    return ring;
}

// One strip of `columns` vertices per ring, each column at (lateral, height) in the ring's frame.
struct Strip {
    // Multiples of the ring's width, so a strip follows a widening piece; heights are not scaled.
    float lateral[2];
    float height[2];
    Vector3 normal;
};

void AppendStrip(const std::vector<Ring>& rings, const Strip& strip, std::vector<Vector3>& vertices,
                 std::vector<Vector3>& normals, std::vector<Vector2>& uv, std::vector<int>& triangles) {
    // The strip's triangles count from its own first vertex, so they are shifted past the vertices
    // already there. Strips share no vertices, so surface and wall keep separate normals along
    // their common edge.
    const int first = static_cast<int>(vertices.size());
    for (const Ring& ring : rings) {
        for (int column = 0; column < 2; ++column) {
            vertices.push_back(ring.Point(strip.lateral[column] * ring.width, strip.height[column]));
            normals.push_back(ring.info.rotation * strip.normal);
            uv.emplace_back(static_cast<float>(column), ring.along);
        }
    }
    for (int index : Utilities::MeshUtilities::TriangulateMeshStrip(static_cast<int>(rings.size()), 2)) {
        triangles.push_back(first + index);
    }
}

} // namespace

// A 1.2 metre path gives 2.4, rounded up to 3 spans and so 4 rings 0.4 metres apart.
int WaterTrackMesh::RingCount(float pathLength) {
    const float spans = std::ceil(pathLength / sampleSpacing);
    return spans >= 1.0f ? static_cast<int>(spans) + 1 : 2;
}

void WaterTrackMesh::Build(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape,
                           Engine::Mesh& mesh) {
    const int count = RingCount(path.distance());
    std::vector<Ring> rings;
    rings.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rings.push_back(RingAt(path, shape, i, count));
    }

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // Columns left to right along +x face up; a wall's columns run so that it faces the centre.
    AppendStrip(rings, {{-1.0f, 1.0f}, {0.0f, 0.0f}, Engine::Vectors::up}, vertices, normals, uv, triangles);
    if (shape.leftWall) {
        AppendStrip(rings, {{-1.0f, -1.0f}, {shape.wallHeight, 0.0f}, Engine::Vectors::right}, vertices,
                    normals, uv, triangles);
    }
    if (shape.rightWall) {
        AppendStrip(rings, {{1.0f, 1.0f}, {0.0f, shape.wallHeight}, Engine::Vectors::left}, vertices, normals,
                    uv, triangles);
    }

    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUVs(uv);
    mesh.SetTriangles(triangles);
}

Engine::Bounds WaterTrackMesh::EnclosingBounds(const Paths::ArcSplinePath& path,
                                               const WaterTrackMeshShape& shape) {
    const int count = RingCount(path.distance());
    // Starts from a point on the path, as starting from the origin would stretch the box of a path
    // that lies away from it.
    Engine::Bounds bounds(RingAt(path, shape, 0, count).info.position, Engine::Vectors::zero);
    for (int i = 0; i < count; ++i) {
        const Ring ring = RingAt(path, shape, i, count);
        for (float side : {-1.0f, 1.0f}) {
            for (float height : {-shape.wallHeight, shape.wallHeight}) {
                bounds.Encapsulate(ring.Point(side * ring.width, height));
            }
        }
    }
    return bounds;
}

} // namespace Game
