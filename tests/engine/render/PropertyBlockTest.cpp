/*
 * Exercises the property block, a store of shader values keyed by property id, first on its own
 * and then as a mesh renderer takes it in and hands it back. Values go in through the setters, are
 * copied into the renderer under a material index or for the renderer as a whole, and come back
 * into a block that the caller supplies. The renderer tests share a fixture that gives each of
 * them a fresh application and renderer.
 */
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Color;
using Engine::MaterialPropertyBlock;
using Engine::Shader;
using Engine::Vector4;

// One id serves three separate stores, so the float, colour and vector set under it do not
// overwrite each other. The calls mix the id with its name, and both have to reach the same entry.
TEST(MaterialPropertyBlock, KeepsFloatsColoursAndVectorsApartByIdAndName) {
    const int id = Shader::PropertyId("PropertyBlockTest.shared");
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    // Reading an id that was never set gives a zero value and no error, so HasFloat and its
    // siblings are what tell an unset value from a stored zero.
    EXPECT_EQ(block.GetFloat(id), 0.0f);
    EXPECT_EQ(block.GetColor(id), Color::transparentBlack());
    EXPECT_EQ(block.GetVector(id), Vector4(0.0f));

    block.SetFloat(id, 2.0f);
    block.SetColor("PropertyBlockTest.shared", Color(1.0f, 0.5f, 0.0f, 1.0f));
    block.SetVector(id, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    block.SetFloat(id, 3.0f);
    EXPECT_EQ(block.GetFloat("PropertyBlockTest.shared"), 3.0f);
    EXPECT_EQ(block.GetColor(id), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(block.GetVector(id), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    // The float was set to 2 and then to 3 but takes up a single entry: a repeated set replaces
    // the value in place.
    EXPECT_EQ(block.floats().size(), 1u);
    EXPECT_TRUE(block.HasFloat(id) && block.HasColor(id) && block.HasVector(id));

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasFloat(id));
}

// Members initialise in the order of declaration, so the application exists before the scene
// object and its renderer are created. The renderer is a plain pointer that the fixture does not
// delete.
class RendererBlocks : public ::testing::Test {
protected:
    Engine::Application app;
    Engine::MeshRenderer* renderer =
        Engine::SceneObject::Create("Marker")->AddComponent<Engine::MeshRenderer>();
    const int colorId = Shader::PropertyId("_Color");
    const int offsetId = Shader::PropertyId("_distanceOffset");
};

TEST_F(RendererBlocks, EachMaterialIndexKeepsItsOwnCopy) {
    MaterialPropertyBlock block;
    block.SetColor(colorId, Color::red());
    renderer->SetPropertyBlock(block, 1);
    // The renderer holds a copy: later changes to the caller's block do not reach it.
    block.SetColor(colorId, Color::white());
    block.SetFloat(offsetId, 4.0f);
    renderer->SetPropertyBlock(block, 3);

    MaterialPropertyBlock read;
    // This stale float is planted so that the next read shows GetPropertyBlock replacing the
    // block's contents, not merging into them.
    read.SetFloat(offsetId, 99.0f);
    renderer->GetPropertyBlock(read, 0);
    EXPECT_TRUE(read.isEmpty()); // nothing set for material 0, and the old contents are gone
    renderer->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetColor(colorId), Color::red());
    EXPECT_FALSE(read.HasFloat(offsetId));
    renderer->GetPropertyBlock(read, 3);
    EXPECT_EQ(read.GetColor(colorId), Color::white());
    EXPECT_EQ(read.GetFloat(offsetId), 4.0f);
    // Index 7 lies past the highest index set, 3, and reads as empty just like the gap at index 0.
    renderer->GetPropertyBlock(read, 7);
    EXPECT_TRUE(read.isEmpty());

    // The renderer-wide block is separate from the per-material ones.
    renderer->GetPropertyBlock(read);
    EXPECT_TRUE(read.isEmpty());
    // The pointer accessors report a missing block as null, where GetPropertyBlock reports it as
    // an empty one.
    EXPECT_EQ(renderer->rendererPropertyBlock(), nullptr);
    ASSERT_NE(renderer->materialPropertyBlock(1), nullptr);
    EXPECT_EQ(renderer->materialPropertyBlock(1)->GetColor(colorId), Color::red());
    EXPECT_EQ(renderer->materialPropertyBlock(2), nullptr);

    // Negative indices are neither read nor written.
    renderer->SetPropertyBlock(block, -1);
    renderer->GetPropertyBlock(read, -1);
    EXPECT_TRUE(read.isEmpty());
    // The blocks at indices 1 and 3 are enough to make this true, as no renderer-wide block was
    // set.
    EXPECT_TRUE(renderer->HasPropertyBlock());
}

TEST_F(RendererBlocks, RefillingAndWritingBackAWarmBlockAllocatesNothing) {
    MaterialPropertyBlock block;
    block.SetColor(colorId, Color::white());
    block.SetFloat(offsetId, 0.0f);
    renderer->SetPropertyBlock(block, 1);
    renderer->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    // This first read lets the block grow to its working size before counting starts. Both slots
    // of the renderer were filled above for the same reason.
    renderer->GetPropertyBlock(read, 1);

    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 10; ++frame) {
        renderer->GetPropertyBlock(read, 1);
        read.SetFloat(offsetId, static_cast<float>(frame));
        read.SetColor(colorId, Color(0.0f, 1.0f, 0.0f, 0.0f));
        renderer->SetPropertyBlock(read, 1);
        renderer->GetPropertyBlock(read);
        read.SetFloat(offsetId, 1.0f);
        renderer->SetPropertyBlock(read);
    }
    EXPECT_EQ(counter.count(), 0u);
    renderer->GetPropertyBlock(read, 1);
    // The last pass wrote 9 for material 1; the 1 written after it went to the renderer-wide
    // block.
    EXPECT_EQ(read.GetFloat(offsetId), 9.0f);
}

TEST_F(RendererBlocks, SharedMaterials) {
    std::unique_ptr<Engine::Material> water(Engine::Material::Create(Shader::Find("Chute/Water")));
    std::unique_ptr<Engine::Material> wall(Engine::Material::Create(Shader::Find("Chute/Lit")));
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    renderer->SetSharedMaterial(wall.get());
    Engine::Material* both[] = {water.get(), wall.get()};
    renderer->SetSharedMaterials(both);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterial(), water.get());
    // Setting the single material replaces slot 0 and keeps the rest of the list, so the list goes
    // from water, wall to wall, wall.
    renderer->SetSharedMaterial(wall.get());
    EXPECT_EQ(renderer->sharedMaterials()[0], wall.get());
    EXPECT_EQ(renderer->sharedMaterials()[1]->shader(), Shader::Find("Chute/Lit"));
}

} // namespace
