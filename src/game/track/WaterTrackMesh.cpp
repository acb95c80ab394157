#include "game/track/WaterTrackMesh.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "game/track/WaterTrackEdgeProfile.h"
#include "paths/ArcSplinePath.h"
#include "utilities/MeshUtilities.h"

#include <algorithm>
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

float CandidateDistance(float length, int index, int candidates) {
    return length * static_cast<float>(index) / static_cast<float>(candidates - 1);
}

Ring RingAt(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape, float along) {
    const float length = path.distance();
    Ring ring;
    ring.along = along;
    ring.info = path.GetInfo(along);
    ring.width = Engine::Scalar::Lerp(shape.startWidth, shape.endWidth, length > 0.0f ? along / length : 0.0f);
    return ring;
}

// A point of a cross-section on one side of the centre line (side -1 left, +1 right), placed
// relative to that side's water edge.
struct Column {
    float side = 1.0f;
    WaterTrackEdgePoint point;

    Vector3 Position(const Ring& ring) const {
        return ring.Point(side * (ring.width + point.out), point.up);
    }
    Vector3 Normal(const Ring& ring) const {
        return ring.info.rotation * Vector3(side * point.normal.x, point.normal.y, 0.0f);
    }
};

class MeshBuilder {
public:
    explicit MeshBuilder(const std::vector<Ring>& rings) : _rings(rings) {}

    // Sweeps the columns along every ring. Columns run so that, seen from the front of the
    // strip, the next column lies to the right when the rings run upwards.
    void Sweep(const std::vector<Column>& columns, std::vector<int>& triangles) {
        const int first = static_cast<int>(_vertices.size());
        for (const Ring& ring : _rings) {
            for (const Column& column : columns) {
                Add(column.Position(ring), column.Normal(ring), Vector2(column.point.u, ring.along));
            }
        }
        for (int index : Utilities::MeshUtilities::TriangulateMeshStrip(static_cast<int>(_rings.size()),
                                                                        static_cast<int>(columns.size()))) {
            triangles.push_back(first + index);
        }
    }

    // Closes the shell at the first and the last ring with a fan over the outline of one convex
    // part of the cross-section, from `corner`, facing out of the piece's ends.
    void Caps(const Column& corner, const std::vector<Column>& outline, std::vector<int>& triangles) {
        for (const bool end : {false, true}) {
            const Ring& ring = end ? _rings.back() : _rings.front();
            const Vector3 facing = ring.info.rotation * (end ? Engine::Vectors::forward : Engine::Vectors::back);
            const int centre = Add(corner.Position(ring), facing, Vector2(corner.point.u, ring.along));
            const int first = static_cast<int>(_vertices.size());
            for (const Column& column : outline) {
                Add(column.Position(ring), facing, Vector2(column.point.u, ring.along));
            }
            for (int i = first; i + 1 < static_cast<int>(_vertices.size()); ++i) {
                Facing(centre, i, i + 1, facing, triangles);
            }
        }
    }

    void Fill(Engine::Mesh& mesh, const std::vector<int>& surface, const std::vector<int>& shell) const {
        mesh.Clear();
        mesh.SetVertices(_vertices);
        mesh.SetNormals(_normals);
        mesh.SetUVs(_uv);
        mesh.SetSubMeshCount(2);
        mesh.SetTriangles(surface, WaterTrackMesh::surfaceSubMesh);
        mesh.SetTriangles(shell, WaterTrackMesh::shellSubMesh);
    }

private:
    int Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        _vertices.push_back(position);
        _normals.push_back(normal);
        _uv.push_back(uv);
        return static_cast<int>(_vertices.size()) - 1;
    }

    // A triangle wound to face `facing`. One without area (three points on the straight side of
    // an outline) is left out.
    void Facing(int a, int b, int c, const Vector3& facing, std::vector<int>& triangles) const {
        const Vector3& pa = _vertices[static_cast<std::size_t>(a)];
        const Vector3 ab = _vertices[static_cast<std::size_t>(b)] - pa;
        const Vector3 ac = _vertices[static_cast<std::size_t>(c)] - pa;
        const float turn = Engine::Vec::Dot(Engine::Vec::Cross(ab, ac), facing);
        if (std::fabs(turn) <= 1e-4f * Engine::Vec::Magnitude(ab) * Engine::Vec::Magnitude(ac)) {
            return;
        }
        triangles.insert(triangles.end(), {a, turn > 0.0f ? b : c, turn > 0.0f ? c : b});
    }

    const std::vector<Ring>& _rings;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
};

// One side's part of the shell outward from its water edge, in the order that faces it out of
// the solid: on the right the outline runs outwards, on the left (mirrored) back inwards.
std::vector<Column> SideColumns(float side, const std::vector<WaterTrackEdgePoint>& outline) {
    std::vector<Column> columns;
    for (const WaterTrackEdgePoint& point : outline) {
        columns.push_back({side, point});
    }
    if (side < 0.0f) {
        std::reverse(columns.begin(), columns.end());
    }
    return columns;
}

} // namespace

int WaterTrackMesh::CandidateRingCount(float pathLength) {
    const float spans = std::ceil(pathLength / sampleSpacing);
    return spans >= 1.0f ? static_cast<int>(spans) + 1 : 2;
}

std::vector<float> WaterTrackMesh::RingDistances(const Paths::ArcSplinePath& path) {
    const float length = path.distance();
    const int count = CandidateRingCount(length);
    std::vector<float> along(static_cast<std::size_t>(count));
    std::vector<Engine::Quaternion> rotation(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        along[static_cast<std::size_t>(i)] = CandidateDistance(length, i, count);
        rotation[static_cast<std::size_t>(i)] = path.GetInfo(along[static_cast<std::size_t>(i)]).rotation;
    }
    // A candidate is kept when leaving it out would stretch the span from the last ring kept to
    // the next candidate too far or turn it too much.
    std::vector<float> kept{along.front()};
    std::size_t last = 0;
    for (std::size_t i = 1; i + 1 < along.size(); ++i) {
        if (along[i + 1] - along[last] > maxRingSpacing ||
            Engine::Quat::Angle(rotation[last], rotation[i + 1]) > maxRingTurn) {
            kept.push_back(along[i]);
            last = i;
        }
    }
    kept.push_back(along.back());
    return kept;
}

void WaterTrackMesh::Build(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape,
                           Engine::Mesh& mesh) {
    std::vector<Ring> rings;
    for (const float along : RingDistances(path)) {
        rings.push_back(RingAt(path, shape, along));
    }

    MeshBuilder builder(rings);
    std::vector<int> surface;
    std::vector<int> shell;
    const Vector2 up(0.0f, 1.0f);
    builder.Sweep({{-1.0f, {0.0f, 0.0f, up, 0.0f}}, {1.0f, {0.0f, 0.0f, up, 1.0f}}}, surface);

    const float thickness = shape.wallThickness;
    float outlineEnd = 0.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const bool wall = side < 0.0f ? shape.leftWall : shape.rightWall;
        const std::vector<WaterTrackEdgePoint> outline =
            wall ? WaterTrackEdgeProfile::Wall(shape.wallHeight, thickness) : WaterTrackEdgeProfile::Lip(thickness);
        const std::vector<Column> columns = SideColumns(side, outline);
        builder.Sweep(columns, shell);
        // The outline with the corner under the water's edge is convex: a fan from there caps it.
        builder.Caps({side, {0.0f, -thickness, up, outline.back().u}}, columns, shell);
        outlineEnd = outline.back().u;
    }

    // The underside runs from the right edge's foot to the left's, facing down.
    const Vector2 down(0.0f, -1.0f);
    builder.Sweep({{1.0f, {thickness, -thickness, down, outlineEnd}}, {-1.0f, {thickness, -thickness, down, outlineEnd}}},
                  shell);
    // The floor between the two edges' corners, below the surface.
    builder.Caps({-1.0f, {0.0f, -thickness, up, 0.0f}},
                 {{-1.0f, {0.0f, 0.0f, up, 0.0f}}, {1.0f, {0.0f, 0.0f, up, 0.0f}}, {1.0f, {0.0f, -thickness, up, 0.0f}}},
                 shell);

    builder.Fill(mesh, surface, shell);
}

Engine::Bounds WaterTrackMesh::EnclosingBounds(const Paths::ArcSplinePath& path,
                                               const WaterTrackMeshShape& shape) {
    // Every candidate, so the box follows a bend between the rings kept as well.
    const float length = path.distance();
    const int count = CandidateRingCount(length);
    Engine::Bounds bounds(path.GetInfo(0.0f).position, Engine::Vectors::zero);
    for (int i = 0; i < count; ++i) {
        const Ring ring = RingAt(path, shape, CandidateDistance(length, i, count));
        for (float side : {-1.0f, 1.0f}) {
            for (float height : {-shape.wallHeight, shape.wallHeight}) {
                bounds.Encapsulate(ring.Point(side * (ring.width + shape.wallThickness), height));
            }
        }
    }
    return bounds;
}

} // namespace Game
