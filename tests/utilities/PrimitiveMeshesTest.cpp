/*
 * Builds primitive meshes at fixed sizes and checks properties of their geometry instead of
 * comparing listed vertices. Each table row pairs a builder with its expected half extents, and
 * one loop applies the same checks to every row. A second test pins the torus's vertex and index
 * counts and its inner radius.
 */
#include "utilities/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Engine::Vector3;

struct Shape {
    std::string name;
    std::function<void(Engine::Mesh&)> build;
    Vector3 extent; // half size of the bounds
};

// Every shape: unit normals, bounds as designed, and every triangle facing outwards (clockwise
// seen from outside: its cross product agrees with the vertex normals) with some area.
TEST(PrimitiveMeshes, ShapesAreClosedAroundTheOriginAndFaceOutwards) {
    // The torus reaches 0.5 + 0.2 = 0.7 sideways and 0.2 upwards. The capsule's 0.3 is half of 0.4
    // plus the radius 0.1, so that length leaves out the caps. The cylinder spans its larger
    // radius and half its height.
    const Shape shapes[] = {
        {"torus", [](Engine::Mesh& m) { Utilities::PrimitiveMeshes::Torus(m, 0.5f, 0.2f, 24, 12); }, {0.7f, 0.2f, 0.7f}},
        {"sphere", [](Engine::Mesh& m) { Utilities::PrimitiveMeshes::Sphere(m, 0.3f, 8, 12); }, {0.3f, 0.3f, 0.3f}},
        {"capsule", [](Engine::Mesh& m) { Utilities::PrimitiveMeshes::Capsule(m, 0.1f, 0.4f, 3, 8); }, {0.1f, 0.3f, 0.1f}},
        {"cylinder", [](Engine::Mesh& m) { Utilities::PrimitiveMeshes::Cylinder(m, 0.2f, 0.3f, 0.5f, 8); }, {0.3f, 0.25f, 0.3f}},
        {"cone", [](Engine::Mesh& m) { Utilities::PrimitiveMeshes::Cylinder(m, 0.0f, 0.4f, 1.0f, 12); }, {0.4f, 0.5f, 0.4f}},
        {"box", [](Engine::Mesh& m) { Utilities::PrimitiveMeshes::Box(m, {1.0f, 2.0f, 3.0f}); }, {0.5f, 1.0f, 1.5f}},
    };
    for (const Shape& shape : shapes) {
        Engine::Mesh mesh;
        shape.build(mesh);
        // An empty mesh would skip the loops below and pass their checks unnoticed.
        ASSERT_GT(mesh.triangles().size(), 0u) << shape.name;
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size()) << shape.name;
        ASSERT_EQ(mesh.uv().size(), mesh.vertices().size()) << shape.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.bounds().center[axis], 0.0f, 1e-5f) << shape.name;
            EXPECT_NEAR(mesh.bounds().extents[axis], shape.extent[axis], 2e-3f) << shape.name << " axis " << axis;
        }
        for (const Vector3& n : mesh.normals()) {
            EXPECT_NEAR(Engine::Vec::Magnitude(n), 1.0f, 1e-5f) << shape.name;
        }
        const auto& t = mesh.triangles();
        const auto& v = mesh.vertices();
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[static_cast<size_t>(t[i])];
            // The cross product's length is twice the triangle's area, so a near-zero value means
            // a collapsed triangle. Its direction is compared with the first corner's normal only.
            const Vector3 facing = Engine::Vec::Cross(v[static_cast<size_t>(t[i + 1])] - a, v[static_cast<size_t>(t[i + 2])] - a);
            const Vector3 normal = mesh.normals()[static_cast<size_t>(t[i])];
            ASSERT_GT(Engine::Vec::Magnitude(facing), 1e-7f) << shape.name << " triangle " << i / 3 << " has no area";
            ASSERT_GT(Engine::Vec::Dot(facing, normal), 0.0f) << shape.name << " triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST(PrimitiveMeshes, TheTorusHasOneVertexPerGridPointWithItsSeamsDoubled) {
    Engine::Mesh mesh;
    Utilities::PrimitiveMeshes::Torus(mesh, 0.5f, 0.2f, 24, 12);
    // 24 by 12 segments need 25 by 13 vertices because both seams are doubled, while the 288 quads
    // give 1728 indices.
    EXPECT_EQ(mesh.vertexCount(), 25 * 13);
    EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(24 * 12 * 2 * 3));
    // The inner edge of the tube lies on a circle of major minus minor radius.
    float innermost = 1.0f;
    for (const Vector3& p : mesh.vertices()) {
        innermost = std::min(innermost, std::hypot(p.x, p.z));
    }
    EXPECT_NEAR(innermost, 0.3f, 1e-5f);
}

} // namespace
