#include "engine/render/Material.h"
#include "engine/content/Clone.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Shader;

TEST(Material, ValuesAndShaderSurviveACloneThroughTheFieldList) {
    std::unique_ptr<Material> material(Material::Create(Shader::Find("MaterialTest/Tube")));
    const int glossId = Shader::PropertyToID("MaterialTest._Gloss");
    material->SetFloat(glossId, 0.5f);
    material->SetColor("_Color", Color::red());
    material->SetVector("MaterialTest._Wind", Engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    material->SetFloat(glossId, 0.75f);
    EXPECT_EQ(material->floats().size(), 1u);
    EXPECT_TRUE(material->HasProperty(glossId));
    EXPECT_FALSE(material->HasProperty(Shader::PropertyToID("MaterialTest._Missing")));
    EXPECT_EQ(material->GetFloat(Shader::PropertyToID("MaterialTest._Missing")), 0.0f);

    std::unique_ptr<Material> clone(Engine::Clone(material.get()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->shader(), Shader::Find("MaterialTest/Tube"));
    EXPECT_EQ(clone->GetFloat(glossId), 0.75f);
    EXPECT_EQ(clone->GetColor(Shader::PropertyToID("_Color")), Color::red());
    EXPECT_EQ(clone->GetVector(Shader::PropertyToID("MaterialTest._Wind")),
              Engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(clone->floats()[0].name, "MaterialTest._Gloss");

    clone->SetShader(nullptr);
    EXPECT_EQ(clone->shader(), nullptr);
    EXPECT_EQ(material->shader(), Shader::Find("MaterialTest/Tube"));
}

} // namespace
