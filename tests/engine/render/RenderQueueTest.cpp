/*
 * Checks how a render queue turns the mesh renderers in front of a camera into sorted lists of
 * draw items. The fixture supplies one mesh of two sub-meshes and two materials; each test places
 * objects along z and calls Build, which fills the opaque and transparent lists and counts the
 * renderers it culled. The camera stays where it was created, so an object's z is also the depth
 * expected of its items.
 */
#include "engine/render/RenderQueue.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Vector3;

// The fixture owns the materials and the mesh, and the objects placed in the scene are given plain
// pointers to them. They are declared after the application, so they are destroyed before it.
class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        opaque.reset(Engine::Material::Create(Engine::Shader::Find(Engine::ShaderNames::lit)));
        glass.reset(Engine::Material::Create(Engine::Shader::Find(Engine::ShaderNames::transparent)));
        // Two sub-meshes: one triangle each.
        mesh.SetVertices(std::vector<Vector3>{{-0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f}});
        mesh.SetSubMeshCount(2);
        mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
        mesh.SetTriangles(std::vector<int>{2, 1, 0}, 1);
    }

    // Materials pair with sub-meshes by position. A list of one therefore leaves sub-mesh 1
    // without a material, and a null entry does the same for its own slot.
    Engine::MeshRenderer* Add(float z, std::vector<Engine::Material*> materials) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Item");
        object->transform()->SetPosition({0.0f, 0.0f, z});
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(&mesh);
        Engine::MeshRenderer* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterials(materials);
        return renderer;
    }

    // Reduces a list to its depths in draw order, so that one comparison covers both which items
    // are present and how they are sorted.
    static std::vector<float> Depths(std::span<const Engine::DrawItem> items) {
        std::vector<float> depths;
        for (const Engine::DrawItem& item : items) {
            depths.push_back(item.depth);
        }
        return depths;
    }

    Engine::Application app;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::Material> opaque;
    std::unique_ptr<Engine::Material> glass;
    Engine::Mesh mesh;
};

TEST_F(RenderQueueTest, OpaqueFrontToBackTransparentBackToFrontEachSubMeshWithItsMaterial) {
    Add(9.0f, {opaque.get()});
    Add(3.0f, {opaque.get(), glass.get()});
    Add(6.0f, {glass.get(), nullptr});
    Add(12.0f, {glass.get()});
    Add(-4.0f, {opaque.get()}); // behind the camera

    Engine::RenderQueue queue;
    queue.Build(*camera, 16.0f / 9.0f);
    EXPECT_EQ(Depths(queue.opaque()), (std::vector<float>{3.0f, 9.0f}));
    EXPECT_EQ(Depths(queue.transparent()), (std::vector<float>{12.0f, 6.0f, 3.0f}));
    EXPECT_EQ(queue.culledRenderers(), 1);
    // The renderer at 3 m draws sub-mesh 0 opaque and sub-mesh 1 with its glass.
    EXPECT_EQ(queue.opaque()[0].subMesh, 0);
    EXPECT_EQ(queue.transparent()[2].subMesh, 1);
    EXPECT_EQ(queue.transparent()[2].material, glass.get());
    // A sub-mesh without a material (the one at 6 m has none for sub-mesh 1) is not drawn.
    EXPECT_EQ(queue.opaque().size() + queue.transparent().size(), 5u);

    // The first Build has already sized the queue's storage, so rebuilding the same scene has to
    // reuse it.
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 5; ++frame) {
        queue.Build(*camera, 16.0f / 9.0f);
    }
    EXPECT_EQ(counter.count(), 0u);
}

// A mesh that swells past its old bounds is culled by the bounds it has now.
TEST_F(RenderQueueTest, BoundsThatFollowTheMeshKeepItInView) {
    Engine::MeshRenderer* renderer = Add(-1.0f, {opaque.get()});
    Engine::RenderQueue queue;
    queue.Build(*camera, 1.0f);
    EXPECT_EQ(queue.culledRenderers(), 1);
    Engine::Mesh* own = renderer->sceneObject()->GetComponent<Engine::MeshFilter>()->mesh();
    // The object stands at z = -1. Moving one vertex to a local z of 3 puts it at -1 + 3 = 2, in
    // front of the camera, while the other two stay behind.
    own->SetVertices(std::vector<Vector3>{{-0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 3.0f}, {0.5f, 0.0f, 0.0f}});
    // Build culls by the bounds, so they are recalculated after the vertices change and before the
    // queue is rebuilt.
    own->RecalculateBounds();
    queue.Build(*camera, 1.0f);
    EXPECT_EQ(queue.culledRenderers(), 0);
    EXPECT_EQ(queue.opaque().size(), 1u);
}

} // namespace
