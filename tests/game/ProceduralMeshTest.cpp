/*
 * Sets the torus fields of a ProceduralMesh while its object is inactive, then activates it and
 * checks the mesh that reaches the filter.
 */
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "game/ProceduralMesh.h"
#include "support/SetField.h"

#include <gtest/gtest.h>

namespace {

TEST(ProceduralMesh, BuildsItsShapeIntoTheFilterWhenCreated) {
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Body");
    object->SetActive(false);
    auto* filter = object->AddComponent<Engine::MeshFilter>();
    auto* shape = object->AddComponent<Game::ProceduralMesh>();
    Testing::Tuning set(*shape);
    ASSERT_TRUE(set.Set("_shape", static_cast<int>(Game::ProceduralMesh::Shape::Torus)));
    ASSERT_TRUE(set.Set("_radius", 0.5));
    ASSERT_TRUE(set.Set("_innerRadius", 0.25));
    ASSERT_TRUE(set.Set("_segments", 20));
    ASSERT_TRUE(set.Set("_rings", 12));
    EXPECT_EQ(filter->sharedMesh(), nullptr);

    object->SetActive(true);
    ASSERT_EQ(filter->sharedMesh(), &shape->mesh());
    // 20 segments and 12 rings need one extra column and row of vertices, so 21 * 13 = 273.
    EXPECT_EQ(shape->mesh().vertexCount(), 21 * 13);
    // Across, the torus reaches 0.5 + 0.25 = 0.75; in height only its thickness counts, 0.25.
    EXPECT_NEAR(shape->mesh().bounds().extents.x, 0.75f, 1e-4f);
    EXPECT_NEAR(shape->mesh().bounds().extents.y, 0.25f, 1e-4f);
}

} // namespace
