/*
 * Builds triangle lists for regular vertex grids and subdivides meshes by splitting triangle edges
 * at evenly spaced planes across x or z. A subdivision copies the vertex streams into working
 * lists, and each triangle then has its three edges split, is gathered into a polygon of corners
 * and split vertices, and is cut into triangles again. An edge map shared by the whole run lets
 * neighbouring triangles reuse the same split vertices, so no cracks open between them. The lists
 * only grow at their ends, which keeps the original indices valid, and they must grow together
 * because one index addresses all of them.
 */
#include "utilities/MeshUtilities.h"

#include <cmath>
#include <cstdint>

namespace Utilities {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
namespace Vec = Engine::Vec;

namespace {

// These index the components of a Vector3. The z value also decides in Subdivide whether colours
// are carried.
constexpr int xAxis = 0;
constexpr int zAxis = 2;

// 32 bits per end, so that no two edges share a key however many vertices the mesh, with the
// split vertices added to it, reaches.
std::int64_t EdgeKey(int a, int b) {
    // The smaller index goes in the low half, so both directions of an edge give the same key: 3
    // to 7 and 7 to 3 both become 3 | 7 << 32. Indices must not be negative, or the sign bits
    // would spill into the upper half.
    return static_cast<std::int64_t>(std::min(a, b)) | (static_cast<std::int64_t>(std::max(a, b)) << 32);
}

} // namespace

std::vector<int> MeshUtilities::TriangulateMeshStrip(int vertexSegments, int verticesPerSegment) {
    std::vector<int> triangles;
    // Held at zero, since a negative count would turn into a huge size in the reserve below.
    const int segments = std::max(vertexSegments - 1, 0);
    const int columns = std::max(verticesPerSegment - 1, 0);
    triangles.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(columns) * 6u);
    const int v = verticesPerSegment;
    for (int r = 0; r < segments; ++r) {
        const int b = r * v;
        for (int k = 0; k < columns; ++k) {
            // Each grid cell becomes two triangles with the same winding, sharing the diagonal
            // from b + v + k to b + k + 1. For two rows of three vertices, the first cell gives 3,
            // 1, 0 and 3, 4, 1, and the second 4, 2, 1 and 4, 5, 2.
            triangles.insert(triangles.end(),
                             {b + v + k, b + k + 1, b + k, b + v + k, b + v + k + 1, b + k + 1});
        }
    }
    return triangles;
}

// Interpolates a row's vertex count. Going from 2 to 4 vertices over four rows, step is 1/3 and
// the rows get 2, 3, 3 and 4. CreateGridMesh calls this separately when counting, placing and
// connecting vertices, so equal arguments must keep giving equal results or the indices would no
// longer match.
int MeshUtilities::RoundedRowSize(float step, int segment, int start, int end) {
    return Engine::Scalar::RoundToInt(step * static_cast<float>((end - start) * segment) +
                                     static_cast<float>(start));
}

Engine::Mesh MeshUtilities::SubdivideXAxis(const Engine::Mesh& mesh, int divisions) {
    return Subdivide(mesh, divisions, xAxis);
}

Engine::Mesh MeshUtilities::SubdivideZAxis(const Engine::Mesh& mesh, int divisions) {
    return Subdivide(mesh, divisions, zAxis);
}

Engine::Mesh MeshUtilities::Subdivide(const Engine::Mesh& mesh, int divisions, int axis) {
    const bool withColors = axis == zAxis;
    const std::size_t vertexCount = mesh.vertices().size();
    std::vector<Vector3> vertices(mesh.vertices().begin(), mesh.vertices().end());
    // Streams the mesh lacks start as zeros, so that every list stays indexed like the vertices.
    std::vector<Vector3> normals = mesh.normals().size() == vertexCount
                                       ? mesh.normals()
                                       : std::vector<Vector3>(vertexCount, Engine::Vectors::zero);
    std::vector<Vector2> uvs =
        mesh.uv().size() == vertexCount ? mesh.uv() : std::vector<Vector2>(vertexCount, Vector2(0.0f));
    std::vector<Color> colors;
    if (withColors) {
        colors = mesh.colors().size() == vertexCount
                     ? mesh.colors()
                     : std::vector<Color>(vertexCount, Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    const std::vector<int>& input = mesh.triangles();

    const Engine::Bounds bounds = mesh.bounds();
    const float splitStart = bounds.min()[axis];
    // N divisions make N + 1 slabs: bounds from 0 to 10 with 4 divisions give a spacing of 2 and
    // inner planes at 2, 4, 6 and 8. With 0 divisions the spacing is the full size and no edge is
    // split.
    const float splitSpacing = bounds.size()[axis] / static_cast<float>(divisions + 1);

    EdgeMap edges;
    edges.reserve(input.size() / 3 * 2);
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(std::max(divisions, 1)) * input.size());
    // A triangle's polygon holds its three corners and at most `divisions` split vertices per edge.
    std::vector<int> polygon;
    polygon.reserve(3 + 3 * static_cast<std::size_t>(std::max(divisions, 0)));

    // An incomplete group of one or two indices at the end of the list is ignored.
    for (std::size_t i = 0; i + 2 < input.size(); i += 3) {
        const int a = input[i];
        const int b = input[i + 1];
        const int c = input[i + 2];
        // Split vertices take this flat face normal instead of one interpolated from the corners.
        // The original vertices keep the normals they came with.
        const Vector3 normal =
            Vec::Normalize(Vec::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]));
        Edge ab;
        Edge bc;
        Edge ca;
        if (withColors) {
            ab = AddZEdge(edges, vertices, normals, uvs, colors, normal, a, b, splitStart, splitSpacing);
            bc = AddZEdge(edges, vertices, normals, uvs, colors, normal, b, c, splitStart, splitSpacing);
            ca = AddZEdge(edges, vertices, normals, uvs, colors, normal, c, a, splitStart, splitSpacing);
        } else {
            ab = AddXEdge(edges, vertices, normals, uvs, normal, a, b, splitStart, splitSpacing);
            bc = AddXEdge(edges, vertices, normals, uvs, normal, b, c, splitStart, splitSpacing);
            ca = AddXEdge(edges, vertices, normals, uvs, normal, c, a, splitStart, splitSpacing);
        }
        // The polygon runs around the triangle as a, splits of ab, b, splits of bc, c, splits of
        // ca. Keeping this order preserves the winding of the input triangle, and an unsplit
        // triangle is simply a, b, c.
        polygon.clear();
        polygon.push_back(a);
        AddVertices(polygon, ab, a);
        polygon.push_back(b);
        AddVertices(polygon, bc, b);
        polygon.push_back(c);
        AddVertices(polygon, ca, c);
        TriangulatePolygon(polygon, b, triangles);
    }

    Engine::Mesh result;
    result.SetVertices(vertices);
    result.SetNormals(normals);
    result.SetUVs(uvs);
    if (withColors) {
        result.SetColors(colors);
    }
    result.SetTriangles(triangles);
    return result;
}

MeshUtilities::Edge MeshUtilities::AddXEdge(EdgeMap& edges, std::vector<Vector3>& vertices,
                                            std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
                                            const Vector3& normal, int vertexIndex0, int vertexIndex1,
                                            float splitStart, float splitSpacing) {
    return AddEdge(xAxis, edges, vertices, normals, uvs, nullptr, normal, vertexIndex0, vertexIndex1,
                   splitStart, splitSpacing);
}

MeshUtilities::Edge MeshUtilities::AddZEdge(EdgeMap& edges, std::vector<Vector3>& vertices,
                                            std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
                                            std::vector<Color>& colors, const Vector3& normal,
                                            int vertexIndex0, int vertexIndex1, float splitStart,
                                            float splitSpacing) {
    return AddEdge(zAxis, edges, vertices, normals, uvs, &colors, normal, vertexIndex0, vertexIndex1,
                   splitStart, splitSpacing);
}

// Returns the edge's record, creating it and its split vertices on first sight. The result is a
// copy, so the caller can keep it while later edges are added to the map.
MeshUtilities::Edge MeshUtilities::AddEdge(int axis, EdgeMap& edges, std::vector<Vector3>& vertices,
                                           std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
                                           std::vector<Color>* colors, const Vector3& normal,
                                           int vertexIndex0, int vertexIndex1, float splitStart,
                                           float splitSpacing) {
    const std::int64_t key = EdgeKey(vertexIndex0, vertexIndex1);
    if (const auto found = edges.find(key); found != edges.end()) {
        // The second face of a shared edge: its split vertices take the blend of both faces.
        const Edge& edge = found->second;
        for (int s = 0; s < edge.splits; ++s) {
            Vector3& splitNormal = normals[static_cast<std::size_t>(edge.splitVertexIndex + s)];
            // Should more than two faces share the edge, each later one is blended halfway into
            // the running result, so the last face weighs the most.
            splitNormal = Vec::SlerpUnclamped(splitNormal, normal, 0.5f);
        }
        return edge;
    }

    // Ordering the ends by coordinate makes the split vertices run from low to high whichever way
    // the first face walks the edge. AddVertices relies on that order.
    const bool swap = vertices[vertexIndex1][axis] < vertices[vertexIndex0][axis];
    const int low = swap ? vertexIndex1 : vertexIndex0;
    const int high = swap ? vertexIndex0 : vertexIndex1;
    Edge edge;
    edge.edgeIndex = static_cast<int>(edges.size());
    edge.vertex0 = low;
    edge.vertex1 = high;

    const float lowCoordinate = vertices[low][axis];
    const float highCoordinate = vertices[high][axis];
    // Kept in float: a flat mesh has zero spacing, and the infinities then compare as "no split"
    // instead of overflowing an integer conversion.
    const float first = std::floor((lowCoordinate - splitStart + _minimumSplitDistance) / splitSpacing);
    const float last = std::floor((highCoordinate - splitStart - _minimumSplitDistance) / splitSpacing);
    if (first < last) {
        const int firstIndex = static_cast<int>(first);
        const int lastIndex = static_cast<int>(last);
        edge.splitIndex = firstIndex;
        // Taken before the loop appends anything, so it is the index of the first new vertex; the
        // others follow it directly.
        edge.splitVertexIndex = static_cast<int>(vertices.size());
        edge.splits = lastIndex - firstIndex;
        for (int plane = firstIndex + 1; plane <= lastIndex; ++plane) {
            const float planeCoordinate = splitStart + static_cast<float>(plane) * splitSpacing;
            // The divisor cannot be zero, because an edge whose ends share a coordinate has no
            // plane between them and never gets here. For the edge from 1 to 7, the plane at 2
            // gives t = 1/6.
            const float t = (planeCoordinate - lowCoordinate) / (highCoordinate - lowCoordinate);
            // Copied before appending: the push may move the storage the references point into.
            const Vector3 lowPosition = vertices[low];
            const Vector3 highPosition = vertices[high];
            Vector3 position = lowPosition + (highPosition - lowPosition) * t;
            // Overwrites the interpolated coordinate with the exact one, so rounding cannot leave
            // vertices of the same plane slightly apart.
            position[axis] = planeCoordinate;
            vertices.push_back(position);
            const Vector2 lowUv = uvs[low];
            const Vector2 highUv = uvs[high];
            uvs.push_back(lowUv + (highUv - lowUv) * t);
            if (colors != nullptr) {
                const Color lowColor = (*colors)[low];
                const Color highColor = (*colors)[high];
                colors->push_back(lowColor + (highColor - lowColor) * t);
            }
            normals.push_back(normal);
        }
    }
    // Unsplit edges are stored as well, so the next face finds the record instead of working it
    // out again, and the map's size stays usable as the next edgeIndex.
    edges.emplace(key, edge);
    return edge;
}

void MeshUtilities::AddVertices(std::vector<int>& vertices, const Edge& edge, int startVertex) {
    if (edge.splits == 0) {
        return;
    }
    // Neighbouring faces may walk a shared edge in opposite directions. With splits 10, 11 and 12,
    // starting at the low end appends them in that order, and starting at the high end appends 12,
    // 11, 10.
    if (startVertex == edge.vertex0) {
        for (int s = 0; s < edge.splits; ++s) {
            vertices.push_back(edge.splitVertexIndex + s);
        }
    } else {
        for (int s = edge.splits - 1; s >= 0; --s) {
            vertices.push_back(edge.splitVertexIndex + s);
        }
    }
}

// Works inwards from both ends of the list, joining front and back with alternating triangles. A
// polygon of m vertices gives m - 2 triangles, all wound like the polygon. It needs at least three
// vertices, which the corners guarantee.
void MeshUtilities::TriangulatePolygon(const std::vector<int>& polygon, int cornerB,
                                       std::vector<int>& triangles) {
    const int m = static_cast<int>(polygon.size());
    const auto p = [&](int index) { return polygon[static_cast<std::size_t>(index)]; };
    int f = 1;
    // With no splits on ab, the corner at a is cut off first so that the front moves on to the
    // splits of bc and pairs them with those of ca. The polygon 0, 1, 3, 2, 4 with b = 1 gives 0,
    // 1, 4, then 1, 3, 4 and 3, 2, 4.
    if (p(1) == cornerB) {
        triangles.insert(triangles.end(), {p(0), p(1), p(m - 1)});
        f = 2;
    }
    int b = m - 1;
    int c = m - 2;
    // Reached by an unsplit triangle, which the single triangle above already covers.
    if (f >= b) {
        return;
    }
    do {
        triangles.insert(triangles.end(), {p(f - 1), p(f), p(b)});
        // Front and back have met, so a second triangle would repeat a vertex.
        if (f >= c) {
            return;
        }
        triangles.insert(triangles.end(), {p(f), p(c), p(b)});
        ++f;
        --b;
        --c;
    } while (f <= c);
}

} // namespace Utilities
