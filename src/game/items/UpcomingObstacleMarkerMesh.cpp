/*
 * Builds the marker's mesh once, at creation, from four primitives: two tori for the rings, a
 * cylinder for the pole and a tapered one for the head. Each is generated into the same scratch
 * mesh, and Append copies it at its height into shared vertex streams and into the triangle list
 * of its sub-mesh. The finished streams and lists then go to the component's mesh, so a field
 * changed after creation does not alter the shape.
 */
#include "game/items/UpcomingObstacleMarkerMesh.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/render/MeshFilter.h"
#include "utilities/PrimitiveMeshes.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::UpcomingObstacleMarkerMesh, "UpcomingObstacleMarkerMesh");

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

void UpcomingObstacleMarkerMesh::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_ringRadius", _ringRadius);
    visitor("_ringThickness", _ringThickness);
    visitor("_rimThickness", _rimThickness);
    visitor("_poleRadius", _poleRadius);
    visitor("_headTip", _headTip);
    visitor("_headRadius", _headRadius);
    visitor("_headHeight", _headHeight);
    visitor("_segments", _segments);
}

void UpcomingObstacleMarkerMesh::Append(const Engine::Mesh& part, float lift, std::vector<Vector3>& vertices,
                                        std::vector<Vector3>& normals, std::vector<Vector2>& uv,
                                        std::vector<int>& triangles) {
    // Taken before the vertices are added: a part's indices count from its own first vertex, so
    // with 100 vertices already present its index 3 must become 103.
    const int first = static_cast<int>(vertices.size());
    for (const Vector3& vertex : part.vertices()) {
        vertices.push_back(vertex + Vector3(0.0f, lift, 0.0f));
    }
    normals.insert(normals.end(), part.normals().begin(), part.normals().end());
    uv.insert(uv.end(), part.uv().begin(), part.uv().end());
    for (int index : part.triangles()) {
        triangles.push_back(first + index);
    }
}

void UpcomingObstacleMarkerMesh::OnCreate() {
    using Utilities::PrimitiveMeshes;
    // Fewer than three sides enclose no area, so a smaller authored value is raised to 3. The
    // default 24 gives the head 12 sides and the pole 6.
    const int segments = std::max(_segments, 3);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> rimTriangles;
    std::vector<int> tintedTriangles;

    Engine::Mesh part;
    // With the defaults the rim's middle lies at 1.1 + 0.12 + 0.04 = 1.26, so its inner edge at
    // 1.22 meets the outer edge of the tinted ring.
    PrimitiveMeshes::Torus(part, _ringRadius + _ringThickness + _rimThickness, _rimThickness, segments, 6);
    Append(part, 0.0f, vertices, normals, uv, rimTriangles);
    PrimitiveMeshes::Torus(part, _ringRadius, _ringThickness, segments, 8);
    Append(part, 0.0f, vertices, normals, uv, tintedTriangles);
    // The pole reaches into the head's middle, so the two meet without a seam.
    const float poleTop = _headTip + _headHeight * 0.5f;
    const int headSides = std::max(segments / 2, 3);
    PrimitiveMeshes::Cylinder(part, _poleRadius, _poleRadius, poleTop, std::max(segments / 4, 3));
    // The cylinder is centred on its origin, so half its height puts its foot at the obstacle's
    // centre: by default it is 2.1 high and lifted by 1.05.
    Append(part, poleTop * 0.5f, vertices, normals, uv, tintedTriangles);
    // The zero radius is the lower end, which makes the point; by default the head spans 1.6 to
    // 2.6.
    PrimitiveMeshes::Cylinder(part, 0.0f, _headRadius, _headHeight, headSides);
    Append(part, _headTip + _headHeight * 0.5f, vertices, normals, uv, tintedTriangles);

    _mesh.SetVertices(vertices);
    // Every part carries both streams, so they keep the vertex count.
    if (normals.size() == vertices.size()) {
        _mesh.SetNormals(normals);
    }
    if (uv.size() == vertices.size()) {
        _mesh.SetUVs(uv);
    }
    _mesh.SetSubMeshCount(2);
    _mesh.SetTriangles(rimTriangles, 0);
    // This index has to agree with UpcomingObstacleMarker::tintedMaterialIndex, or the tint would
    // miss the ring and beacon.
    _mesh.SetTriangles(tintedTriangles, 1);
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        filter->SetSharedMesh(&_mesh);
    }
}

} // namespace Game
