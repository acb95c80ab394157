/*
 * Checks the strip mesh that WaterTrackMesh lays along a spline path: ring count, vertex
 * positions, winding, normals, enclosing bounds and the zero-length case. The fixture makes a path
 * component in a live scene, and the tests pass it with a shape to the static builders. Expected
 * positions come from asking the same path for its frame at a distance, so the mesh is compared
 * with the path and not with stored numbers.
 */
#include "game/WaterTrackMesh.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "paths/ArcSplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Engine::Vector3;
using Game::WaterTrackMesh;
using Game::WaterTrackMeshShape;

// Paths are components: each test makes its own on an object of a scene that lives as long as it.
class WaterTrackGeometry : public ::testing::Test {
protected:
    // The destructor body runs before _app is destroyed, so the scene is shut down while its
    // application still exists.
    ~WaterTrackGeometry() override { Engine::SceneManager::Shutdown(); }

    // Sets the points and rebuilds before handing the path out, so callers can read its distance
    // at once. The component belongs to its scene object, so the reference is good only until
    // Shutdown.
    Paths::ArcSplinePath& MakePath(std::vector<Paths::ArcSplinePathPoint> points) {
        auto* path = Engine::GameObject::Create("Path")->AddComponent<Paths::ArcSplinePath>();
        path->SetPoints(std::move(points));
        path->Rebuild();
        return *path;
    }
    Paths::ArcSplinePath& BankedCurve() {
        return MakePath({{{0, 0, 0}, {0, 0, 0}}, {{4, -1, 8}, {10, 40, 20}}});
    }

    Engine::Application _app;
};

TEST_F(WaterTrackGeometry, RingsEveryHalfMetreAndAtLeastTwo) {
    // 10 m is 20 half-metre steps and so 21 rings; 10.1 m rounds up to 21 steps and 22 rings. A
    // 0.2 m or empty path still gets a ring at each end.
    EXPECT_EQ(WaterTrackMesh::RingCount(10.0f), 21);
    EXPECT_EQ(WaterTrackMesh::RingCount(10.1f), 22);
    EXPECT_EQ(WaterTrackMesh::RingCount(0.2f), 2);
    EXPECT_EQ(WaterTrackMesh::RingCount(0.0f), 2);
}

// Every triangle must face the way its vertices' normals say, or the surface or a wall would be
// culled from the side the rider sees it.
TEST_F(WaterTrackGeometry, SurfaceAndWallsFollowThePathAndFaceInwards) {
    const Paths::ArcSplinePath& path = BankedCurve();
    // Half-width 2 at the start and 1 at the end, a wall on the left only, 0.8 high.
    const WaterTrackMeshShape shape{2.0f, 1.0f, true, false, 0.8f};
    Engine::Mesh mesh;
    WaterTrackMesh::Build(path, shape, mesh);

    const int rings = WaterTrackMesh::RingCount(path.distance());
    // Each ring has two surface vertices and two for the wall. The wall's foot is not shared with
    // the surface edge, because the two need different normals.
    ASSERT_EQ(mesh.vertexCount(), rings * 2 * 2) << "surface and the left wall";
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());

    // The surface edges sit at the interpolated half-width, in the path's frame.
    for (int ring : {0, rings / 2, rings - 1}) {
        // The second uv coordinate is the distance along the path in metres, so the test reads
        // where a ring lies instead of assuming the spacing.
        const float along = mesh.uv()[static_cast<std::size_t>(ring * 2)].y;
        const Paths::ArcSplinePathInfo info = path.GetInfo(along);
        // Linear from 2 to 1: halfway along, the half-width is 1.5.
        const float width = 2.0f + (1.0f - 2.0f) * along / path.distance();
        const Vector3 left = mesh.vertices()[static_cast<std::size_t>(ring * 2)];
        const Vector3 right = mesh.vertices()[static_cast<std::size_t>(ring * 2 + 1)];
        EXPECT_NEAR(Engine::Vec::Distance(left, info.position + info.rotation * Vector3(-width, 0, 0)), 0.0f,
                    1e-4f);
        EXPECT_NEAR(Engine::Vec::Distance(right, info.position + info.rotation * Vector3(width, 0, 0)), 0.0f,
                    1e-4f);
    }
    EXPECT_FLOAT_EQ(mesh.uv().back().y, path.distance());

    // The wall rises from the left edge by its height.
    const Vector3 top = mesh.vertices()[static_cast<std::size_t>(rings * 2)];
    // Wall vertices follow all the surface ones, starting at index rings * 2, with the top before
    // the bottom in each pair.
    const Vector3 bottom = mesh.vertices()[static_cast<std::size_t>(rings * 2 + 1)];
    EXPECT_NEAR(Engine::Vec::Distance(bottom, mesh.vertices()[0]), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Vec::Distance(top, bottom), 0.8f, 1e-5f);

    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Between two rings each strip has one quad, which is two triangles or 6 indices; the last
    // factor counts the two strips.
    ASSERT_EQ(t.size(), static_cast<std::size_t>((rings - 1) * 6 * 2));
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(t[i])];
        const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
        const Vector3 c = v[static_cast<std::size_t>(t[i + 2])];
        // The cross product gives the side the winding faces. The limit is 0.9 and not 1 because
        // the path turns and banks, so a flat triangle can differ a little from its vertex normal.
        const Vector3 face = Engine::Vec::Normalize(Engine::Vec::Cross(b - a, c - a));
        EXPECT_GT(Engine::Vec::Dot(face, mesh.normals()[static_cast<std::size_t>(t[i])]), 0.9f)
            << "triangle " << i / 3;
    }
    // The wall's normal points from the left edge towards the centre line.
    const Paths::ArcSplinePathInfo start = path.GetInfo(0.0f);
    EXPECT_GT(Engine::Vec::Dot(mesh.normals()[static_cast<std::size_t>(rings * 2)],
                               start.rotation * Engine::Vectors::right),
              0.99f);
}

TEST_F(WaterTrackGeometry, EnclosingBoundsHoldEdgesAndWallTops) {
    const Paths::ArcSplinePath& path = BankedCurve();
    const WaterTrackMeshShape shape{2.0f, 1.0f, false, true, 0.8f};
    const Engine::Bounds bounds = WaterTrackMesh::EnclosingBounds(path, shape);
    for (float along = 0.0f; along <= path.distance(); along += 0.25f) {
        const Paths::ArcSplinePathInfo info = path.GetInfo(along);
        const float width = 2.0f - along / path.distance();
        // One point on the open left edge, one just under the top of the right wall, and one 0.79
        // below the centre line, so the bounds must reach as far down as up.
        for (const Vector3 local : {Vector3(-width, 0, 0), Vector3(width, 0.79f, 0), Vector3(0, -0.79f, 0)}) {
            // Rings lie every half metre; between them the straight chord may cut a curve's corner.
            const Vector3 p = info.position + info.rotation * local;
            Engine::Bounds grown = bounds;
            // Extents are half sizes, so this adds 5 cm on every side.
            grown.extents += Vector3(0.05f);
            EXPECT_TRUE(grown.Contains(p)) << along;
        }
    }
}

TEST_F(WaterTrackGeometry, ZeroLengthPathGivesAFiniteEmptyStrip) {
    // Two identical points give a distance of 0, where a width interpolated by along / distance
    // would be 0 / 0 and spread NaN through the vertices.
    const Paths::ArcSplinePath& path = MakePath({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}});
    ASSERT_EQ(path.distance(), 0.0f);
    Engine::Mesh mesh;
    WaterTrackMesh::Build(path, {1.0f, 1.0f, true, true, 1.0f}, mesh);
    for (const Vector3& vertex : mesh.vertices()) {
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
    }
    for (const Vector3& normal : mesh.normals()) {
        EXPECT_NEAR(Engine::Vec::Magnitude(normal), 1.0f, 1e-5f);
    }
}

} // namespace
