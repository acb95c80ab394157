#pragma once

#include "engine/math/Color.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "utilities/IGridMeshGenerator.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Utilities {

// Mesh-building helpers.
class MeshUtilities {
public:
    // One distinct mesh edge met during a subdivision, with the vertices made where it crosses the
    // cutting planes.
    struct Edge {
        int edgeIndex = 0;         // edges recorded before this one
        int vertex0 = 0;           // end with the smaller coordinate along the cutting axis
        int vertex1 = 0;           // end with the larger coordinate
        int splitIndex = -1;       // the split points lie on planes splitIndex+1 .. splitIndex+splits
        int splitVertexIndex = -1; // first of the consecutive split vertices, ordered from vertex0
        int splits = 0;
    };

    // Triangle list of vertexSegments rows of verticesPerSegment vertices each (row r holds the
    // vertices r * verticesPerSegment onwards). One row or one vertex per row gives no triangles;
    // both counts must be at least 1.
    static std::vector<int> TriangulateMeshStrip(int vertexSegments, int verticesPerSegment);

    // A grid of `segments` rows (at least 2) whose vertex count changes linearly from
    // startingVerticesPerSegment to endingVerticesPerSegment (every row needs at least 2). The
    // generator places the vertices and builds the mesh from the triangle list.
    template <std::derived_from<IGridMeshGenerator> Generator>
    static auto CreateGridMesh(Generator& meshGenerator, int segments, int startingVerticesPerSegment,
                               int endingVerticesPerSegment);

    // Cut every triangle along `divisions` equally spaced planes across the mesh bounds,
    // perpendicular to x (or z), adding vertices where edges cross the planes. The input mesh is
    // not changed. The x form drops vertex colours; the z form interpolates them. Streams the mesh
    // lacks (normals, texture coordinates, colours) start as zeros.
    static Engine::Mesh SubdivideXAxis(const Engine::Mesh& mesh, int divisions);
    static Engine::Mesh SubdivideZAxis(const Engine::Mesh& mesh, int divisions);

private:
    // An edge end closer than this to a cutting plane is not split at that plane.
    static constexpr float _minimumSplitDistance = 0.001f;

    using EdgeMap = std::unordered_map<std::int64_t, Edge>;

    static int RoundedRowSize(float step, int segment, int start, int end);
    static Engine::Mesh Subdivide(const Engine::Mesh& mesh, int divisions, int axis);
    static Edge AddXEdge(EdgeMap& edges, std::vector<Engine::Vector3>& vertices,
                         std::vector<Engine::Vector3>& normals, std::vector<Engine::Vector2>& uvs,
                         const Engine::Vector3& normal, int vertexIndex0, int vertexIndex1, float splitStart,
                         float splitSpacing);
    static Edge AddZEdge(EdgeMap& edges, std::vector<Engine::Vector3>& vertices,
                         std::vector<Engine::Vector3>& normals, std::vector<Engine::Vector2>& uvs,
                         std::vector<Engine::Color>& colors, const Engine::Vector3& normal, int vertexIndex0,
                         int vertexIndex1, float splitStart, float splitSpacing);
    // Shared by both axes; colors is null when they are not carried.
    static Edge AddEdge(int axis, EdgeMap& edges, std::vector<Engine::Vector3>& vertices,
                        std::vector<Engine::Vector3>& normals, std::vector<Engine::Vector2>& uvs,
                        std::vector<Engine::Color>* colors, const Engine::Vector3& normal, int vertexIndex0,
                        int vertexIndex1, float splitStart, float splitSpacing);
    // Appends the edge's split vertices walked from startVertex.
    static void AddVertices(std::vector<int>& vertices, const Edge& edge, int startVertex);
    // Zips the polygon's front and back into triangles.
    static void TriangulatePolygon(const std::vector<int>& polygon, int cornerB, std::vector<int>& triangles);
};

template <std::derived_from<IGridMeshGenerator> Generator>
auto MeshUtilities::CreateGridMesh(Generator& meshGenerator, int segments, int startingVerticesPerSegment,
                                   int endingVerticesPerSegment) {
    const float step = 1.0f / static_cast<float>(segments - 1);
    const auto rowSize = [&](int row) {
        return RoundedRowSize(step, row, startingVerticesPerSegment, endingVerticesPerSegment);
    };

    int vertexCount = 0;
    int indexCount = 0;
    for (int row = 0; row < segments; ++row) {
        vertexCount += rowSize(row);
        if (row > 0) {
            indexCount += 3 * (rowSize(row - 1) + rowSize(row) - 2);
        }
    }
    meshGenerator.InitializeVertexCount(vertexCount);

    int offset = 0;
    for (int row = 0; row < segments; ++row) {
        const int count = rowSize(row);
        for (int k = 0; k < count; ++k) {
            meshGenerator.AddVertex(offset + k,
                                    Engine::Vector2(static_cast<float>(k) / static_cast<float>(count - 1),
                                                    static_cast<float>(row) * step));
        }
        offset += count;
    }

    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(std::max(indexCount, 0)));
    int previousOffset = 0;
    for (int row = 1; row < segments; ++row) {
        const int previousCount = rowSize(row - 1);
        const int currentCount = rowSize(row);
        const int currentOffset = previousOffset + previousCount;
        // Centre the shorter row on the longer one (integer division truncates toward zero).
        const int previousShift = previousCount < currentCount ? (previousCount - currentCount) / 2 : 0;
        const int currentShift = previousCount < currentCount ? 0 : (currentCount - previousCount) / 2;
        const int columns = std::max(previousCount, currentCount) - 1;
        for (int l = 0; l < columns; ++l) {
            const int m = Engine::Scalar::Clamp(l + previousShift, 0, previousCount - 1);
            const int o = Engine::Scalar::Clamp(l + previousShift + 1, 0, previousCount - 1);
            const int u = Engine::Scalar::Clamp(l + currentShift, 0, currentCount - 1);
            const int v = Engine::Scalar::Clamp(l + currentShift + 1, 0, currentCount - 1);
            if (m != o) {
                triangles.insert(triangles.end(),
                                 {previousOffset + m, currentOffset + u, previousOffset + o});
            }
            if (u != v) {
                triangles.insert(triangles.end(), {currentOffset + u, currentOffset + v, previousOffset + o});
            }
        }
        previousOffset = currentOffset;
    }
    return meshGenerator.CreateMesh(triangles);
}

} // namespace Utilities
