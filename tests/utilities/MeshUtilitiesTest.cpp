#include "utilities/MeshUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
using Utilities::MeshUtilities;
namespace Vec = Engine::Vec;

TEST(MeshUtilities, TriangulateMeshStrip) {
    EXPECT_EQ(MeshUtilities::TriangulateMeshStrip(3, 2),
              (std::vector<int>{2, 1, 0, 2, 3, 1, 4, 3, 2, 4, 5, 3}));
    EXPECT_EQ(MeshUtilities::TriangulateMeshStrip(2, 3),
              (std::vector<int>{3, 1, 0, 3, 4, 1, 4, 2, 1, 4, 5, 2}));
    EXPECT_TRUE(MeshUtilities::TriangulateMeshStrip(1, 5).empty());
    EXPECT_TRUE(MeshUtilities::TriangulateMeshStrip(4, 1).empty());
}

// Lays the grid out in the unit square (x across a row, y from the first row to the last).
class FlatGridGenerator : public Utilities::IGridMeshGenerator {
public:
    void InitializeVertexCount(int count) override {
        initializedCount = count;
        positions.assign(static_cast<std::size_t>(count), Vector3(-1.0f));
    }
    void AddVertex(int index, const Vector2& normalizedPosition) override {
        positions.at(static_cast<std::size_t>(index)) =
            Vector3(normalizedPosition.x, normalizedPosition.y, 0.0f);
    }
    Mesh CreateMesh(std::span<const int> triangles) override {
        Mesh mesh;
        mesh.SetVertices(positions);
        mesh.SetTriangles(triangles);
        return mesh;
    }

    int initializedCount = -1;
    std::vector<Vector3> positions;
};

float SignedArea(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const Vector3 a = v[static_cast<std::size_t>(t[triangle])];
    const Vector3 b = v[static_cast<std::size_t>(t[triangle + 1])];
    const Vector3 c = v[static_cast<std::size_t>(t[triangle + 2])];
    return 0.5f * Vec::Cross(b - a, c - a).z;
}

TEST(MeshUtilities, CreateGridMeshGrowingRows) {
    FlatGridGenerator generator;
    const Mesh mesh = MeshUtilities::CreateGridMesh(generator, 3, 2, 4);
    EXPECT_EQ(generator.initializedCount, 9);
    const std::vector<Vector3> expected{
        {0.0f, 0.0f, 0.0f},        {1.0f, 0.0f, 0.0f},        {0.0f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.0f},        {1.0f, 0.5f, 0.0f},        {0.0f, 1.0f, 0.0f},
        {1.0f / 3.0f, 1.0f, 0.0f}, {2.0f / 3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    EXPECT_EQ(mesh.vertices(), expected);
    // Rows of 2 and 3: the shift (2 - 3) / 2 truncates to 0.
    EXPECT_EQ(mesh.triangles(),
              (std::vector<int>{0, 2, 1, 2, 3, 1, 3, 4, 1, 2, 5, 3, 5, 6, 3, 3, 6, 4, 6, 7, 4, 7, 8, 4}));
}

// Whatever the row sizes, the triangles tile the unit square: all wound the same way, no gaps, no
// overlaps.
TEST(MeshUtilities, CreateGridMeshTilesTheSquare) {
    const int cases[][3] = {{3, 2, 4}, {2, 2, 6}, {2, 6, 2}, {5, 7, 3}, {4, 3, 3}, {6, 2, 9}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test[0] << " rows, " << test[1] << " to " << test[2]);
        FlatGridGenerator generator;
        const Mesh mesh = MeshUtilities::CreateGridMesh(generator, test[0], test[1], test[2]);
        float area = 0.0f;
        for (std::size_t t = 0; t < mesh.triangles().size(); t += 3) {
            const float signedArea = SignedArea(mesh, t);
            EXPECT_LT(signedArea, 0.0f);
            area -= signedArea;
        }
        EXPECT_NEAR(area, 1.0f, 1e-5f);
        for (const Vector3& position : generator.positions) {
            EXPECT_GE(position.x, 0.0f); // every vertex was placed
        }
    }
}

struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors = {};
    std::vector<Vector3> normals = {};
    std::vector<Vector2> uv = {};
};

Mesh MakeMesh(const MeshData& data) {
    Mesh mesh;
    mesh.SetVertices(data.vertices);
    mesh.SetNormals(data.normals);
    mesh.SetUVs(data.uv);
    mesh.SetColors(data.colors);
    mesh.SetTriangles(data.triangles);
    return mesh;
}

float TotalArea(const Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(t[i])];
        area += 0.5f * Vec::Magnitude(Vec::Cross(v[static_cast<std::size_t>(t[i + 1])] - a,
                                                 v[static_cast<std::size_t>(t[i + 2])] - a));
    }
    return area;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MeshUtilities, UncrossedTrianglesComeOutUnchanged) {
    // One plane, at z = 1.5: neither triangle reaches it.
    const Mesh mesh = MakeMesh({{{0.0f, 0.0f, 0.0f},
                                 {1.0f, 0.0f, 1.0f},
                                 {0.0f, 0.0f, 1.0f},
                                 {0.0f, 0.0f, 2.0f},
                                 {1.0f, 0.0f, 3.0f},
                                 {0.0f, 0.0f, 3.0f}},
                                {0, 2, 1, 3, 5, 4}});
    const Mesh divided = MeshUtilities::SubdivideZAxis(mesh, 1);
    EXPECT_EQ(divided.vertices(), mesh.vertices());
    EXPECT_EQ(divided.triangles(), mesh.triangles());
}

TEST(MeshUtilities, CornerBeyondOnePlaneMakesThreeTriangles) {
    // A alone below the plane z = 1.
    const MeshData data{
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 2.0f}, {-1.0f, 0.0f, 2.0f}},
        {0, 1, 2},
        {Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f)},
        {Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
        {Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)}};
    const Mesh mesh = MakeMesh(data);
    const Mesh divided = MeshUtilities::SubdivideZAxis(mesh, 1);
    ASSERT_EQ(divided.vertexCount(), 5);
    const int p = 3; // on A-B, made first
    const int q = 4; // on C-A
    EXPECT_EQ(divided.triangles(), (std::vector<int>{0, p, q, p, 2, q, p, 1, 2}));
    EXPECT_EQ(divided.vertices()[p], Vector3(0.5f, 0.0f, 1.0f));
    EXPECT_EQ(divided.vertices()[q], Vector3(-0.5f, 0.0f, 1.0f));
    EXPECT_EQ(divided.uv()[p], Vector2(0.5f, 0.5f));
    EXPECT_EQ(divided.colors()[p], Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(divided.colors()[q], Color(0.5f, 0.0f, 0.5f, 1.0f));
    // Face normal of (A, B, C): cross((1, 0, 2), (-1, 0, 2)) points down.
    ExpectNear(divided.normals()[p], Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(TotalArea(divided), TotalArea(mesh));
    // The input is left as it was.
    EXPECT_EQ(mesh.vertexCount(), 3);
}

TEST(MeshUtilities, EdgesEndingNearAPlaneAreNotSplitThere) {
    // Planes at z = 1 (bounds 0..2). The edge C-A always crosses; A-B only when B is clearly past.
    const std::pair<float, int> cases[] = {{0.9995f, 1}, {1.0005f, 1}, {1.0015f, 2}};
    for (const auto& [z, newVertices] : cases) {
        SCOPED_TRACE(z);
        const Mesh mesh = MakeMesh({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, z}, {0.0f, 0.0f, 2.0f}}, {0, 1, 2}});
        const Mesh divided = MeshUtilities::SubdivideZAxis(mesh, 1);
        EXPECT_EQ(divided.vertexCount(), 3 + newVertices);
        EXPECT_NEAR(TotalArea(divided), TotalArea(mesh), 1e-5f);
    }
}

TEST(MeshUtilities, SharedSplitVertexBlendsBothFaceNormals) {
    // Both triangles share the edge A-B across the plane z = 1; C and D lie on the plane.
    const Mesh mesh =
        MakeMesh({{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},
                  {0, 1, 2, 1, 0, 3}});
    const Mesh divided = MeshUtilities::SubdivideZAxis(mesh, 1);
    ASSERT_EQ(divided.vertexCount(), 5);
    const float half = std::sqrt(0.5f);
    ExpectNear(divided.normals()[4], Vector3(half, half, 0.0f)); // halfway from up to +x
    EXPECT_EQ(divided.vertices()[4], Vector3(0.0f, 0.0f, 1.0f));

    // Visited by one face only, it keeps that face's normal.
    const Mesh single = MeshUtilities::SubdivideZAxis(
        MakeMesh({{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 1.0f}}, {0, 1, 2}}), 1);
    ExpectNear(single.normals()[3], Vector3(0.0f, 1.0f, 0.0f));
}

TEST(MeshUtilities, SplitColoursFollowThePositionWhicheverEndComesFirst) {
    const Color low(0.0f, 0.0f, 0.0f, 1.0f);
    const Color high(1.0f, 0.5f, 0.25f, 0.0f);
    for (const std::vector<int>& triangle : {std::vector<int>{0, 1, 2}, std::vector<int>{1, 0, 2}}) {
        // Planes at z = 1, 2 and 3 cut the edge between the two end vertices.
        const Mesh mesh = MakeMesh(
            {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f}}, triangle, {low, high, low}});
        const Mesh divided = MeshUtilities::SubdivideZAxis(mesh, 3);
        int checked = 0;
        for (int i = 3; i < divided.vertexCount(); ++i) {
            const Vector3& position = divided.vertices()[static_cast<std::size_t>(i)];
            if (position.x != 0.0f) {
                continue; // on the other edges
            }
            const Color expected = low + (high - low) * (position.z / 4.0f);
            const Color actual = divided.colors()[static_cast<std::size_t>(i)];
            EXPECT_NEAR(actual.r, expected.r, 1e-6f);
            EXPECT_NEAR(actual.g, expected.g, 1e-6f);
            EXPECT_NEAR(actual.b, expected.b, 1e-6f);
            EXPECT_NEAR(actual.a, expected.a, 1e-6f);
            ++checked;
        }
        EXPECT_EQ(checked, 3);
        EXPECT_NEAR(TotalArea(divided), TotalArea(mesh), 1e-5f);
    }
}

TEST(MeshUtilities, XSubdivisionCutsAcrossXAndDropsColours) {
    const Mesh mesh = MakeMesh({{{0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                                {0, 2, 1},
                                {Color::white(), Color::white(), Color::white()}});
    const Mesh divided = MeshUtilities::SubdivideXAxis(mesh, 2);
    EXPECT_TRUE(divided.colors().empty());
    // Planes at x = 1 and 2, each crossing the two edges that reach B.
    ASSERT_EQ(divided.vertexCount(), 7);
    for (int i = 3; i < 7; ++i) {
        const float x = divided.vertices()[static_cast<std::size_t>(i)].x;
        EXPECT_TRUE(x == 1.0f || x == 2.0f) << x;
    }
    EXPECT_EQ(divided.normals().size(), 7u);
    EXPECT_EQ(divided.uv().size(), 7u);
    EXPECT_NEAR(TotalArea(divided), TotalArea(mesh), 1e-5f);
}

// Edge keys packed into 16 bits per end would make the edge (65536, 65537) the same as (0, 65537)
// and hand the second triangle the first one's split vertex.
TEST(MeshUtilities, EdgesBeyondSixteenBitIndicesStayDistinct) {
    MeshData data;
    data.vertices.assign(65538, Vector3(0.0f));
    data.vertices[1] = {1.0f, 0.0f, 0.0f};
    data.vertices[2] = {6.0f, 0.0f, 0.0f};
    data.vertices[65536] = {5.0f, 0.0f, 0.0f};
    data.vertices[65537] = {0.0f, 0.0f, 2.0f};
    data.triangles = {0, 65537, 1, 65536, 65537, 2};
    const Mesh mesh = MakeMesh(data);
    const Mesh divided = MeshUtilities::SubdivideZAxis(mesh, 1);
    // One split vertex on the plane z = 1 for each of the four edges that reach the top vertex.
    ASSERT_EQ(divided.vertexCount(), 65538 + 4);
    const std::vector<Vector3> splits(divided.vertices().begin() + 65538, divided.vertices().end());
    EXPECT_EQ(splits, (std::vector<Vector3>{
                          {0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 1.0f}, {2.5f, 0.0f, 1.0f}, {3.0f, 0.0f, 1.0f}}));
    EXPECT_NEAR(TotalArea(divided), TotalArea(mesh), 1e-4f);
}

// A quad grid, cut by several planes along each axis: every triangle is replaced by pieces that
// cover it exactly, however many planes cross it, and a mesh without normals or texture
// coordinates gets zero-filled streams of the full length.
TEST(MeshUtilities, SubdivisionPreservesTheSurface) {
    MeshData data;
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 3; ++x) {
            data.vertices.emplace_back(static_cast<float>(x) * 1.3f, static_cast<float>(x * z) * 0.2f,
                                       static_cast<float>(z) * 0.9f + static_cast<float>(x) * 0.35f);
        }
    }
    data.triangles = MeshUtilities::TriangulateMeshStrip(3, 3);
    const Mesh mesh = MakeMesh(data);
    for (int divisions : {2, 3, 7}) {
        SCOPED_TRACE(divisions);
        for (const Mesh& divided : {MeshUtilities::SubdivideXAxis(mesh, divisions),
                                    MeshUtilities::SubdivideZAxis(mesh, divisions)}) {
            EXPECT_NEAR(TotalArea(divided), TotalArea(mesh), 1e-4f);
            EXPECT_GT(divided.triangles().size(), mesh.triangles().size());
            EXPECT_EQ(divided.normals().size(), divided.vertices().size());
            EXPECT_EQ(divided.uv().size(), divided.vertices().size());
            for (int index : divided.triangles()) {
                ASSERT_LT(index, divided.vertexCount());
            }
            for (const Vector3& normal : divided.normals()) {
                ASSERT_TRUE(std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z));
            }
        }
    }
}

} // namespace
