#include "engine/render/Mesh.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Mesh;
using Engine::Vector3;

TEST(Mesh, TrianglesRecalculateTheBounds) {
    Mesh mesh;
    EXPECT_EQ(mesh.bounds().size(), Vector3(0.0f));
    const std::vector<Vector3> vertices{{-1.0f, 0.0f, 2.0f}, {3.0f, 1.0f, 2.0f}, {0.0f, -2.0f, 4.0f}};
    mesh.SetVertices(vertices);
    EXPECT_EQ(mesh.bounds().size(), Vector3(0.0f)); // vertices alone leave the bounds
    mesh.SetTriangles(std::vector<int>{0, 1, 2});
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1.0f, -2.0f, 2.0f));
    EXPECT_EQ(mesh.bounds().max(), Vector3(3.0f, 1.0f, 4.0f));
    EXPECT_EQ(mesh.bounds().center, Vector3(1.0f, -0.5f, 3.0f));

    const std::vector<Vector3> moved{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}};
    mesh.SetVertices(moved);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().size(), Vector3(2.0f));
    EXPECT_EQ(mesh.vertexCount(), 3);

    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(mesh.bounds().size(), Vector3(0.0f));
}

// Per-frame mesh updates rewrite the streams with the same sizes.
TEST(Mesh, RewritingStreamsOfTheSameSizeAllocatesNothing) {
    Mesh mesh;
    std::vector<Vector3> vertices(64, Vector3(1.0f));
    std::vector<Engine::Vector2> uv(64, Engine::Vector2(0.5f));
    std::vector<Engine::Color> colors(64, Engine::Color::white());
    std::vector<int> triangles(96, 0);
    mesh.SetVertices(vertices);
    mesh.SetNormals(vertices);
    mesh.SetUVs(uv);
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);

    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 10; ++frame) {
        vertices[0].x = static_cast<float>(frame);
        mesh.SetVertices(vertices);
        mesh.SetNormals(vertices);
        mesh.SetUVs(uv);
        mesh.SetColors(colors);
        mesh.SetTriangles(triangles);
        mesh.RecalculateBounds();
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(mesh.vertices()[0].x, 9.0f);
}

} // namespace
