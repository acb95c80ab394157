/*
 * Checks when a mesh filter shares a mesh and when it has its own. A filter points at the shared
 * mesh until mesh() is called; from then on it keeps one instance, which later shared meshes are
 * copied into. Two filters on one mesh show that the copy belongs to a single filter.
 */
#include "engine/render/MeshFilter.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Mesh;
using Engine::Vector3;

// The x of the first vertex tells the meshes apart, so a test can see whose data a copy holds.
Mesh Triangle(float x) {
    Mesh mesh;
    const std::vector<Vector3> vertices{{x, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    mesh.SetVertices(vertices);
    mesh.SetTriangles(std::vector<int>{0, 1, 2});
    return mesh;
}

TEST(MeshFilter, MeshMakesOneInstanceCopyOfTheSharedMesh) {
    Engine::Application app;
    Mesh shared = Triangle(1.0f);
    Mesh other = Triangle(5.0f);
    auto* filter = Engine::SceneObject::Create("Tube")->AddComponent<Engine::MeshFilter>();
    auto* second = Engine::SceneObject::Create("Tube2")->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(&shared);
    second->SetSharedMesh(&shared);

    Mesh* instance = filter->mesh();
    ASSERT_NE(instance, &shared);
    // Once the instance exists, sharedMesh() returns it too, no longer the mesh that was set.
    EXPECT_EQ(filter->sharedMesh(), instance);
    EXPECT_EQ(filter->mesh(), instance);
    const std::vector<Vector3> moved{{2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};
    instance->SetVertices(moved);
    EXPECT_EQ(shared.vertices()[0], Vector3(1.0f, 0.0f, 0.0f)); // the shared mesh is untouched
    EXPECT_EQ(second->sharedMesh(), &shared);

    // Another shared mesh is copied into the same instance.
    filter->SetSharedMesh(&other);
    EXPECT_EQ(filter->mesh(), instance);
    EXPECT_EQ(instance->vertices()[0], Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(instance->triangles().size(), 3u);

    // Without a shared mesh the instance is an empty mesh.
    filter->SetSharedMesh(nullptr);
    // The pointer stays the same through every change, so code that holds the instance sees the
    // new contents.
    EXPECT_EQ(filter->mesh(), instance);
    EXPECT_EQ(instance->vertexCount(), 0);
    EXPECT_EQ(second->mesh()->vertices()[0], Vector3(1.0f, 0.0f, 0.0f));
}

} // namespace
