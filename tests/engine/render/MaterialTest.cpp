/*
 * Checks that a material's shader and values survive cloning, and that loading a material from
 * content resolves its shader by name or fails with a readable error. The first test builds its
 * material in code; the second writes JSON files to scratch content and loads them through
 * Resources.
 */
#include "engine/render/Material.h"
#include "engine/content/Clone.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"

#include "engine/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Shader;

TEST(Material, ValuesAndShaderSurviveACloneThroughTheFieldList) {
    std::unique_ptr<Material> material(Material::Create(Shader::Register("MaterialTest/Tube")));
    const int glossId = Shader::PropertyId("MaterialTest._Gloss");
    material->SetFloat(glossId, 0.5f);
    material->SetColor("_Color", Color::red());
    material->SetVector("MaterialTest._Wind", Engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    // A second value for the same property replaces the first, so the float list still has one
    // entry.
    material->SetFloat(glossId, 0.75f);
    EXPECT_EQ(material->floats().size(), 1u);
    EXPECT_TRUE(material->HasProperty(glossId));
    EXPECT_FALSE(material->HasProperty(Shader::PropertyId("MaterialTest._Missing")));
    // Reading a property that was not set gives 0 rather than an error.
    EXPECT_EQ(material->GetFloat(Shader::PropertyId("MaterialTest._Missing")), 0.0f);

    std::unique_ptr<Material> clone(Engine::Clone(material.get()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->shader(), Shader::Find("MaterialTest/Tube"));
    EXPECT_EQ(clone->GetFloat(glossId), 0.75f);
    EXPECT_EQ(clone->GetColor(Shader::PropertyId("_Color")), Color::red());
    EXPECT_EQ(clone->GetVector(Shader::PropertyId("MaterialTest._Wind")),
              Engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    // The value was set by id, yet the list entry carries the property's name.
    EXPECT_EQ(clone->floats()[0].name, "MaterialTest._Gloss");

    // The clone holds its own shader reference, so clearing it must not reach the original.
    clone->SetShader(nullptr);
    EXPECT_EQ(clone->shader(), nullptr);
    EXPECT_EQ(material->shader(), Shader::Find("MaterialTest/Tube"));
}

} // namespace

namespace {

// A misspelt shader is a content error of one line, not a material drawn with nothing.
TEST(Material, AFileNamingAnUnregisteredShaderFailsWithOneLine) {
    ContentTest::ScratchContent scratch("materialshader");
    scratch.Write("data/Good.json", R"({"type": "Material", "fields": {"shader": "Chute/Lit"}})");
    scratch.Write("data/Misspelt.json", R"({"type": "Material", "fields": {"shader": "Chute/Watr"}})");
    ContentTest::ErrorLog log;
    std::string error;
    const Material* good = Engine::Resources::Load<Material>("data/Good", &error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->shader(), Shader::Find(Engine::ShaderNames::lit));

    EXPECT_EQ(Engine::Resources::Load<Material>("data/Misspelt", &error), nullptr);
    // A reverse search from position 0 can match only at the very start, so the message has to
    // begin with the file's path.
    EXPECT_EQ(error.rfind("content/data/Misspelt.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("field \"shader\": \"Chute/Watr\" is not a registered shader (known: Chute/Water, "),
              std::string::npos)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The log spans both loads, so the good file must have added no line.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
