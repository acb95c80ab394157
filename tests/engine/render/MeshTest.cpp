/*
 * Covers the data a mesh holds and the bookkeeping that follows from it: bounds, version stamps,
 * sub-mesh ranges and reuse of memory. Bounds follow the vertices only when triangles are set or a
 * recalculation is asked for. The triangle lists of the sub-meshes lie end to end in one index
 * array, so a change to one list can move the start of later ones.
 */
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
    // The centre is halfway between min and max: x (-1 + 3) / 2 = 1, y (-2 + 1) / 2 = -0.5, z (2 +
    // 4) / 2 = 3.
    EXPECT_EQ(mesh.bounds().center, Vector3(1.0f, -0.5f, 3.0f));

    const std::vector<Vector3> moved{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}};
    mesh.SetVertices(moved);
    // Needed because the new vertices alone would leave the bounds of the old triangle.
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
    // The first round may allocate; it gives each stream the size that the loop then rewrites.
    mesh.SetVertices(vertices);
    mesh.SetNormals(vertices);
    mesh.SetUVs(uv);
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);

    // Created after that first round, so that only the rewrites are measured.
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
    // The last frame wrote 9, which shows that the rewrites took effect and were not skipped to
    // save memory.
    EXPECT_EQ(mesh.vertices()[0].x, 9.0f);
}

// A renderer re-uploads a mesh when its stamp moves: every change moves it, a change of the
// triangle lists moves the index stamp too, and a copy never shares its original's stamp.
TEST(Mesh, EveryChangeStampsANewVersion) {
    Mesh mesh;
    const std::vector<Vector3> vertices{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    mesh.SetVertices(vertices);
    mesh.SetTriangles(std::vector<int>{0, 1, 2});

    // The name goes into the failure message. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Change {
        const char* what;
        void (*apply)(Mesh&);
        bool touchesIndices;
    };
    // The rows run in order on one mesh and build on each other: the row that fills sub-mesh 1
    // needs the count of 2 set just before it, as a list for an index out of range is ignored. The
    // first row writes the mesh's own vertices back, so equal data counts as a change too.
    const Change changes[] = {
        {"vertices", [](Mesh& m) { m.SetVertices(m.vertices()); }, false},
        {"normals", [](Mesh& m) { m.SetNormals(std::vector<Vector3>(3, Vector3(0, 0, -1))); }, false},
        {"uv", [](Mesh& m) { m.SetUVs(std::vector<Engine::Vector2>(3)); }, false},
        {"colours", [](Mesh& m) { m.SetColors(std::vector<Engine::Color>(3)); }, false},
        {"bounds", [](Mesh& m) { m.RecalculateBounds(); }, false},
        {"given bounds", [](Mesh& m) { m.SetBounds(Engine::Bounds(Vector3(0.0f), Vector3(4.0f))); }, false},
        {"triangles", [](Mesh& m) { m.SetTriangles(std::vector<int>{2, 1, 0}); }, true},
        {"sub-mesh count", [](Mesh& m) { m.SetSubMeshCount(2); }, true},
        {"one sub-mesh", [](Mesh& m) { m.SetTriangles(std::vector<int>{0, 1, 2}, 1); }, true},
        {"clear", [](Mesh& m) { m.Clear(); }, true},
    };
    for (const Change& change : changes) {
        const auto version = mesh.version();
        const auto indexVersion = mesh.indexVersion();
        change.apply(mesh);
        // Stamps are compared only for being different; nothing here relies on their order or
        // step.
        EXPECT_NE(mesh.version(), version) << change.what;
        EXPECT_EQ(mesh.indexVersion() != indexVersion, change.touchesIndices) << change.what;
    }

    const Mesh copy(mesh);
    // Copy construction and assignment each take a fresh stamp, so two meshes with equal contents
    // still differ for a renderer that goes by the stamp.
    EXPECT_NE(copy.version(), mesh.version());
    Mesh assigned;
    assigned = mesh;
    EXPECT_NE(assigned.version(), mesh.version());
    EXPECT_NE(assigned.version(), copy.version());
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangleLists) {
    Mesh mesh;
    EXPECT_EQ(mesh.subMeshCount(), 1);
    mesh.SetVertices(std::vector<Vector3>(6, Vector3(1.0f)));
    mesh.SetSubMeshCount(3);
    mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
    mesh.SetTriangles(std::vector<int>{3, 4, 5, 5, 4, 3}, 2);
    // Sub-mesh 1 is filled after sub-mesh 2, yet its indices go in between: the joined array
    // follows the sub-mesh number, not the order of the calls.
    mesh.SetTriangles(std::vector<int>{1, 2, 3}, 1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 1, 2, 3, 3, 4, 5, 5, 4, 3}));
    EXPECT_EQ(std::vector<int>(mesh.GetTriangles(2).begin(), mesh.GetTriangles(2).end()),
              (std::vector<int>{3, 4, 5, 5, 4, 3}));
    // Lists 0 and 1 hold three indices each, so list 2 starts at 6.
    EXPECT_EQ(mesh.subMeshStart(2), 6);
    EXPECT_EQ(mesh.subMeshIndexCount(1), 3);

    // Shrinking one list moves the later ones down; out-of-range indices are ignored.
    mesh.SetTriangles(std::vector<int>{}, 0);
    // With three sub-meshes the valid indices are 0 to 2, so 3 is the first one past the end.
    mesh.SetTriangles(std::vector<int>{0, 0, 0}, 3);
    mesh.SetTriangles(std::vector<int>{0, 0, 0}, -1);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
    EXPECT_EQ(mesh.subMeshStart(1), 0);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{1, 2, 3, 3, 4, 5, 5, 4, 3}));

    // Lowering the count drops the lists at the end. List 0 is empty by now, so what remains is
    // list 1.
    mesh.SetSubMeshCount(2);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{1, 2, 3}));
    // A mesh keeps at least one sub-mesh: a count of 0 becomes 1, and list 1 goes with its
    // indices.
    mesh.SetSubMeshCount(0);
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_TRUE(mesh.triangles().empty());

    // The single-list setter makes it one sub-mesh again.
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles(std::vector<int>{0, 1, 2});
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 3u);
}

} // namespace
