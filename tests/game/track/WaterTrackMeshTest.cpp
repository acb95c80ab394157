#include "game/track/WaterTrackMesh.h"
#include "game/track/WaterTrackEdgeProfile.h"
#include "game/track/WaterTrackFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "paths/ArcSplinePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::WaterTrackMesh;
using Game::WaterTrackMeshShape;
namespace Vec = Engine::Vec;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

Vector3 FaceNormal(const Engine::Mesh& mesh, std::span<const int> triangles, std::size_t first) {
    const Vector3 a = mesh.vertices()[At(triangles[first])];
    const Vector3 b = mesh.vertices()[At(triangles[first + 1])];
    const Vector3 c = mesh.vertices()[At(triangles[first + 2])];
    return Vec::Cross(b - a, c - a);
}

// Paths are components: each test makes its own on an object of a scene that lives as long as it.
class WaterTrackGeometry : public ::testing::Test {
protected:
    ~WaterTrackGeometry() override { Engine::SceneManager::Shutdown(); }

    Paths::ArcSplinePath& MakePath(std::vector<Paths::ArcSplinePathPoint> points) {
        auto* path = Engine::SceneObject::Create("Path")->AddComponent<Paths::ArcSplinePath>();
        path->SetPoints(std::move(points));
        path->Rebuild();
        return *path;
    }
    Paths::ArcSplinePath& BankedCurve() {
        return MakePath({{{0, 0, 0}, {0, 0, 0}}, {{4, -1, 8}, {10, 40, 20}}});
    }
    Paths::ArcSplinePath& Straight(float length) {
        return MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, length}, {0, 0, 0}}});
    }

    // A vertex in the frame of the ring it belongs to (found by its distance along the path, the
    // texture coordinate v): (lateral, height above the surface, along the path), and the
    // piece's half-width there.
    struct Local {
        Vector3 position;
        float width = 0.0f;
    };
    static Local InRingFrame(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape,
                             const Engine::Mesh& mesh, std::size_t vertex) {
        const float along = mesh.uv()[vertex].y;
        const Paths::ArcSplinePathInfo info = path.GetInfo(along);
        const float t = path.distance() > 0.0f ? along / path.distance() : 0.0f;
        return {Engine::Quat::Inverse(info.rotation) * (mesh.vertices()[vertex] - info.position),
                shape.startWidth + (shape.endWidth - shape.startWidth) * t};
    }

    Engine::Application _app;
};

TEST_F(WaterTrackGeometry, RingsFarApartOnStraightRunsAndCloseEnoughOnBendsToFollowThem) {
    EXPECT_EQ(WaterTrackMesh::RingDistances(Straight(20.0f)), (std::vector<float>{0.0f, 5.0f, 10.0f, 15.0f, 20.0f}));
    EXPECT_EQ(WaterTrackMesh::RingDistances(Straight(0.2f)), (std::vector<float>{0.0f, 0.2f}));
    const std::vector<float> none = WaterTrackMesh::RingDistances(MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}}));
    EXPECT_EQ(none.size(), 2u);

    // A banked bend: between two rings the straight chord stays on the centre line.
    const Paths::ArcSplinePath& bend = BankedCurve();
    const std::vector<float> rings = WaterTrackMesh::RingDistances(bend);
    ASSERT_GE(rings.size(), 2u);
    EXPECT_EQ(rings.front(), 0.0f);
    EXPECT_EQ(rings.back(), bend.distance());
    for (std::size_t i = 1; i < rings.size(); ++i) {
        EXPECT_GE(rings[i] - rings[i - 1], 0.99f * WaterTrackMesh::sampleSpacing * bend.distance() /
                                               std::ceil(bend.distance() / WaterTrackMesh::sampleSpacing));
        const Vector3 a = bend.GetInfo(rings[i - 1]).position;
        const Vector3 b = bend.GetInfo(rings[i]).position;
        const Vector3 middle = bend.GetInfo((rings[i - 1] + rings[i]) * 0.5f).position;
        EXPECT_LT(Vec::Distance((a + b) * 0.5f, middle), 0.02f) << "between " << rings[i - 1] << " and " << rings[i];
    }
}

TEST_F(WaterTrackGeometry, TheSurfaceFollowsThePathAtItsWidth) {
    const Paths::ArcSplinePath& path = BankedCurve();
    const WaterTrackMeshShape shape{2.0f, 1.0f, true, false, 0.8f, 0.25f};
    Engine::Mesh mesh;
    WaterTrackMesh::Build(path, shape, mesh);

    const int rings = static_cast<int>(WaterTrackMesh::RingDistances(path).size());
    ASSERT_EQ(mesh.subMeshCount(), 2);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    const std::span<const int> surface = mesh.GetTriangles(WaterTrackMesh::surfaceSubMesh);
    ASSERT_EQ(surface.size(), static_cast<std::size_t>((rings - 1) * 6));

    float farthest = 0.0f;
    for (std::size_t i = 0; i < surface.size(); ++i) {
        const std::size_t vertex = At(surface[i]);
        const Local local = InRingFrame(path, shape, mesh, vertex);
        EXPECT_NEAR(std::fabs(local.position.x), local.width, 1e-4f);
        EXPECT_NEAR(local.position.y, 0.0f, 1e-4f);
        EXPECT_NEAR(local.position.z, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(mesh.uv()[vertex].x, local.position.x < 0.0f ? 0.0f : 1.0f) << "u runs left to right";
        farthest = std::max(farthest, mesh.uv()[vertex].y);
    }
    EXPECT_FLOAT_EQ(farthest, path.distance());
}

// Every triangle must face the way its vertices' normals say, or it would be culled from the side
// the rider sees it, or lit from behind.
TEST_F(WaterTrackGeometry, EveryTriangleFacesTheWayItsNormalsSay) {
    const Paths::ArcSplinePath& path = BankedCurve();
    for (const auto& [left, right] : {std::pair{true, true}, std::pair{true, false}, std::pair{false, true},
                                     std::pair{false, false}}) {
        Engine::Mesh mesh;
        WaterTrackMesh::Build(path, {2.0f, 1.0f, left, right, 0.8f, 0.25f}, mesh);
        for (int subMesh : {WaterTrackMesh::surfaceSubMesh, WaterTrackMesh::shellSubMesh}) {
            const std::span<const int> triangles = mesh.GetTriangles(subMesh);
            ASSERT_FALSE(triangles.empty());
            for (std::size_t i = 0; i < triangles.size(); i += 3) {
                const Vector3 face = Vec::Normalize(FaceNormal(mesh, triangles, i));
                for (std::size_t k = i; k < i + 3; ++k) {
                    EXPECT_GT(Vec::Dot(face, mesh.normals()[At(triangles[k])]), 0.85f)
                        << "walls " << left << right << ", sub-mesh " << subMesh << ", triangle " << i / 3;
                }
            }
        }
    }
}

// Measured from any point, the signed volume of a closed mesh is the same, and it is positive
// only if every face points out of the solid. The water surface on its shell makes a straight
// piece a solid of its cross-section swept along it: the floor under the water, each wall (a box
// with a round top) or lip, all as thick as the shell.
TEST_F(WaterTrackGeometry, SurfaceAndShellCloseASolidFacingOutwards) {
    constexpr float length = 6.0f;
    constexpr float thickness = 0.3f;
    constexpr float height = 0.9f;
    constexpr float pi = 3.14159265f;
    const Paths::ArcSplinePath& path = Straight(length);
    const float wallArea = thickness * (height - thickness * 0.5f + thickness) + pi * thickness * thickness / 8.0f;
    // The lip: a low box under a small quarter round (rising off the water) and a large one
    // (falling away outside).
    const float rise = thickness * Game::WaterTrackEdgeProfile::lipRise;
    const float crown = thickness - rise;
    const float lipArea = thickness * 2.0f * rise + rise * (crown - rise) + pi * (rise * rise + crown * crown) / 4.0f;
    for (const auto& [left, right] : {std::pair{true, true}, std::pair{true, false}, std::pair{false, false}}) {
        Engine::Mesh mesh;
        WaterTrackMesh::Build(path, {1.5f, 1.5f, left, right, height, thickness}, mesh);
        const std::vector<int>& shell = mesh.triangles();
        const auto volumeFrom = [&](const Vector3& origin) {
            float sum = 0.0f;
            for (std::size_t i = 0; i < shell.size(); i += 3) {
                const Vector3 a = mesh.vertices()[At(shell[i])] - origin;
                const Vector3 b = mesh.vertices()[At(shell[i + 1])] - origin;
                const Vector3 c = mesh.vertices()[At(shell[i + 2])] - origin;
                sum += Vec::Dot(a, Vec::Cross(b, c)) / 6.0f;
            }
            return sum;
        };
        const float area = 3.0f * thickness + (left ? wallArea : lipArea) + (right ? wallArea : lipArea);
        const float volume = volumeFrom(Vector3(0.0f));
        // The rounds are polygons inside the true curves, a little smaller.
        EXPECT_NEAR(volume, area * length, 0.03f * area * length) << "walls " << left << right;
        EXPECT_LT(volume, area * length);
        EXPECT_NEAR(volumeFrom(Vector3(5.0f, -3.0f, 40.0f)), volume, 1e-3f * volume) << "walls " << left << right;
    }
}

// In the frame of every ring: a wall's inner face stands on the water's edge, its outer face the
// thickness further out along the side, the round top at the wall's height; an open side has
// only the low lip rising off the water's edge and falling away to the underside.
TEST_F(WaterTrackGeometry, WallsStandThickOnTheirSidesAndOpenSidesEndInALip) {
    const Paths::ArcSplinePath& path = BankedCurve();
    constexpr float thickness = 0.3f;
    constexpr float height = 0.8f;
    for (const bool leftWall : {true, false}) {
        const WaterTrackMeshShape shape{2.0f, 1.0f, leftWall, !leftWall, height, thickness};
        Engine::Mesh mesh;
        WaterTrackMesh::Build(path, shape, mesh);
        const std::vector<float> ringDistances = WaterTrackMesh::RingDistances(path);
        const int rings = static_cast<int>(ringDistances.size());

        // Outline points (outwards from the water's edge, up) seen on each ring, per side.
        struct Seen {
            std::vector<Vector2> points[2]; // left, right
        };
        std::vector<Seen> byRing(At(rings));
        const std::span<const int> shell = mesh.GetTriangles(WaterTrackMesh::shellSubMesh);
        for (std::size_t i = 0; i < shell.size(); ++i) {
            const std::size_t vertex = At(shell[i]);
            const Local local = InRingFrame(path, shape, mesh, vertex);
            ASSERT_NEAR(local.position.z, 0.0f, 1e-4f);
            const int side = local.position.x < 0.0f ? 0 : 1;
            const Vector2 point(std::fabs(local.position.x) - local.width, local.position.y);
            const auto ring = std::find(ringDistances.begin(), ringDistances.end(), mesh.uv()[vertex].y);
            ASSERT_NE(ring, ringDistances.end()) << "a vertex off every ring";
            byRing[static_cast<std::size_t>(ring - ringDistances.begin())].points[side].push_back(point);
        }
        const auto has = [](const std::vector<Vector2>& points, Vector2 wanted) {
            return std::any_of(points.begin(), points.end(),
                               [&](const Vector2& p) { return Vec::Distance(p, wanted) < 1e-4f; });
        };
        const Vector2 wallOutline[] = {{0.0f, 0.0f},
                                       {0.0f, height - thickness / 2},
                                       {thickness / 2, height},
                                       {thickness, height - thickness / 2},
                                       {thickness, -thickness}};
        const float rise = thickness * Game::WaterTrackEdgeProfile::lipRise;
        const Vector2 lipOutline[] = {
            {0.0f, 0.0f}, {rise, rise}, {thickness, 2.0f * rise - thickness}, {thickness, -thickness}};
        for (int ring = 0; ring < rings; ++ring) {
            for (int side : {0, 1}) {
                const bool wall = (side == 0) == leftWall;
                const std::vector<Vector2>& points = byRing[At(ring)].points[side];
                for (const Vector2& wanted : wall ? std::span<const Vector2>(wallOutline) : std::span<const Vector2>(lipOutline)) {
                    EXPECT_TRUE(has(points, wanted)) << "ring " << ring << ", side " << side << ": no point at ("
                                                     << wanted.x << ", " << wanted.y << ")";
                }
                float top = -1.0f;
                for (const Vector2& p : points) {
                    EXPECT_GE(p.x, -1e-4f);
                    EXPECT_LE(p.x, thickness + 1e-4f);
                    EXPECT_GE(p.y, -thickness - 1e-4f);
                    top = std::max(top, p.y);
                }
                EXPECT_NEAR(top, wall ? height : rise, 1e-4f) << "ring " << ring << ", side " << side;
            }
        }
    }
}

TEST_F(WaterTrackGeometry, EnclosingBoundsHoldEdgesWallTopsAndTheShell) {
    const Paths::ArcSplinePath& path = BankedCurve();
    const WaterTrackMeshShape shape{2.0f, 1.0f, false, true, 0.8f, 0.25f};
    const Engine::Bounds bounds = WaterTrackMesh::EnclosingBounds(path, shape);
    for (float along = 0.0f; along <= path.distance(); along += 0.25f) {
        const Paths::ArcSplinePathInfo info = path.GetInfo(along);
        const float width = 2.0f - along / path.distance();
        for (const Vector3 local : {Vector3(-width - 0.25f, -0.25f, 0), Vector3(width + 0.25f, 0.79f, 0),
                                    Vector3(0, -0.79f, 0)}) {
            // Rings lie every half metre; between them the straight chord may cut a curve's corner.
            const Vector3 p = info.position + info.rotation * local;
            Engine::Bounds grown = bounds;
            grown.extents += Vector3(0.05f);
            EXPECT_TRUE(grown.Contains(p)) << along;
        }
    }
}

TEST_F(WaterTrackGeometry, ZeroLengthPathGivesFiniteGeometry) {
    const Paths::ArcSplinePath& path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}});
    ASSERT_EQ(path.distance(), 0.0f);
    Engine::Mesh mesh;
    WaterTrackMesh::Build(path, {1.0f, 1.0f, true, true, 1.0f, 0.25f}, mesh);
    for (const Vector3& vertex : mesh.vertices()) {
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
    }
    for (const Vector3& normal : mesh.normals()) {
        EXPECT_NEAR(Vec::Magnitude(normal), 1.0f, 1e-5f);
    }
}

// Where a banked curve hands over to a slope of the same width with a wall on the same side,
// the surface and that wall run on without a step: every vertex of the slope's first ring has
// one of the curve's last at the same place in the world, facing the same way, with the same
// texture coordinates once each piece's "_distanceOffset" is added to v.
TEST(WaterTrackSeam, SurfaceAndWallRunOnAcrossTheSeamOfTwoChainedPieces) {
    WaterTrackTesting::Chain chain;
    const Game::WaterTrack& curve = *chain.curve;
    const Game::WaterTrack& slope = *chain.slope;
    ASSERT_FLOAT_EQ(curve.endWidth(), slope.startWidth());
    ASSERT_EQ(curve.rightSideType(), Game::SideType::Wall);
    ASSERT_EQ(slope.rightSideType(), Game::SideType::Wall);
    const Engine::Mesh& before = *curve.GetComponent<Engine::MeshFilter>()->sharedMesh();
    const Engine::Mesh& after = *slope.GetComponent<Engine::MeshFilter>()->sharedMesh();
    const Engine::Transform& beforeFrame = *curve.transform();
    const Engine::Transform& afterFrame = *slope.transform();
    const float beforeOffset = curve.totalDistance() - curve.distance();
    const float afterOffset = slope.totalDistance() - slope.distance();
    const Vector3 seamForward = afterFrame.TransformDirection(Engine::Vectors::forward);
    const Vector3 seamRight = afterFrame.TransformDirection(Engine::Vectors::right);
    const Vector3 seam = afterFrame.TransformPoint(Vector3(0.0f));

    int matched = 0;
    for (int subMesh : {WaterTrackMesh::surfaceSubMesh, WaterTrackMesh::shellSubMesh}) {
        const std::span<const int> triangles = after.GetTriangles(subMesh);
        std::vector<int> next(triangles.begin(), triangles.end());
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        const std::span<const int> previous = before.GetTriangles(subMesh);
        for (const int index : next) {
            const std::size_t vertex = At(index);
            const Vector3 position = afterFrame.TransformPoint(after.vertices()[vertex]);
            const Vector3 normal = afterFrame.TransformDirection(after.normals()[vertex]);
            // The first ring, without the end cap (which faces along the track), on the side
            // both pieces have a wall (the surface on both sides).
            if (after.uv()[vertex].y != 0.0f || std::fabs(Vec::Dot(normal, seamForward)) > 0.5f ||
                (subMesh == WaterTrackMesh::shellSubMesh && Vec::Dot(position - seam, seamRight) < 0.0f)) {
                continue;
            }
            const auto same = std::find_if(previous.begin(), previous.end(), [&](int candidate) {
                const std::size_t k = At(candidate);
                return Vec::Distance(beforeFrame.TransformPoint(before.vertices()[k]), position) < 1e-3f &&
                       Vec::Dot(beforeFrame.TransformDirection(before.normals()[k]), normal) > 0.99f;
            });
            ASSERT_NE(same, previous.end()) << "sub-mesh " << subMesh << ": nothing meets the vertex at ("
                                            << position.x << ", " << position.y << ", " << position.z << ")";
            const Vector2 uvBefore = before.uv()[At(*same)];
            EXPECT_FLOAT_EQ(uvBefore.x, after.uv()[vertex].x);
            EXPECT_NEAR(uvBefore.y + beforeOffset, after.uv()[vertex].y + afterOffset, 1e-4f);
            ++matched;
        }
    }
    EXPECT_GE(matched, 2 + 7) << "the surface's two edges and the wall's outline";
}

} // namespace
