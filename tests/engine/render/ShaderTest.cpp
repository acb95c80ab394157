/*
 * Checks the process-wide tables behind shaders: property names mapped to ids, shader names mapped
 * to shader objects, and global property values. Names are looked up by their text, and a lookup
 * that finds nothing gives an empty name, a null shader or a zero value. Since these tables
 * outlast a single test, the names used here carry a prefix that keeps them apart from the
 * engine's own.
 */
#include "engine/render/Shader.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderNames.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Engine::Color;
using Engine::Shader;
using Engine::Vector4;

TEST(Shader, PropertyIdsAndShadersAreStablePerName) {
    const int fog = Shader::PropertyId("ShaderTest._FogColor");
    const int blend = Shader::PropertyId("ShaderTest._SkyboxBlend");
    EXPECT_NE(fog, blend);
    EXPECT_GT(fog, 0);
    // This name is put together at run time, so it is a different string object with the same
    // characters. Ids have to go by content, not by address.
    EXPECT_EQ(Shader::PropertyId(std::string("ShaderTest.") + "_FogColor"), fog);
    EXPECT_EQ(Shader::PropertyName(fog), "ShaderTest._FogColor");
    EXPECT_EQ(Shader::PropertyName(0), "");
    // An id far beyond those handed out gives an empty name, as 0 does, so a bad id is not an
    // error here.
    EXPECT_EQ(Shader::PropertyName(1 << 30), "");

}

TEST(Shader, OnlyRegisteredNamesAreFound) {
    // The renderer's own programs are there from the start.
    for (std::string_view name : Engine::ShaderNames::all) {
        ASSERT_NE(Shader::Find(name), nullptr) << name;
        EXPECT_EQ(Shader::Find(name)->name(), name);
    }
    EXPECT_EQ(Shader::Find("ShaderTest/Unregistered"), nullptr);
    EXPECT_EQ(Shader::Find(""), nullptr);
    EXPECT_EQ(Shader::Register(""), nullptr);

    Shader* extra = Shader::Register("ShaderTest/Extra");
    ASSERT_NE(extra, nullptr);
    // Registering a known name again returns the existing shader, which is why the list below
    // holds it exactly once.
    EXPECT_EQ(Shader::Register(std::string("ShaderTest/") + "Extra"), extra);
    EXPECT_EQ(Shader::Find("ShaderTest/Extra"), extra);
    EXPECT_NE(Shader::Find(Engine::ShaderNames::water), extra);
    const auto registered = Shader::registered();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), extra), 1);
    EXPECT_EQ(registered.front(), Shader::Find(Engine::ShaderNames::all[0]));
}

TEST(Shader, GlobalsAreSetAndReadByIdOrName) {
    // Globals live for the whole process: each run of the test uses names of its own.
    static int run = 0;
    // The first run uses names such as ShaderTest0._FogDensity and a repeat in the same process
    // uses ShaderTest1._FogDensity, so the checks for unset values hold each time.
    const std::string prefix = "ShaderTest" + std::to_string(run++) + ".";
    const int density = Shader::PropertyId(prefix + "_FogDensity");
    EXPECT_EQ(Shader::GetGlobalFloat(density), 0.0f);
    EXPECT_EQ(Shader::GetGlobalColor(prefix + "_Unset"), Color::transparentBlack());
    EXPECT_EQ(Shader::GetGlobalVector(prefix + "_Unset"), Vector4(0.0f));

    Shader::SetGlobalFloat(prefix + "_FogDensity", 0.02f);
    Shader::SetGlobalColor(prefix + "_TrackColor0", Color(0.1f, 0.2f, 0.3f, 1.0f));
    Shader::SetGlobalVector(Shader::PropertyId(prefix + "_HighlightLightingNormal"),
                            Vector4(0, 0, -1, 0));
    Shader::SetGlobalFloat(density, 0.05f);
    EXPECT_EQ(Shader::GetGlobalFloat(density), 0.05f);
    EXPECT_EQ(Shader::GetGlobalColor(Shader::PropertyId(prefix + "_TrackColor0")),
              Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(Shader::GetGlobalVector(prefix + "_HighlightLightingNormal"), Vector4(0, 0, -1, 0));
    EXPECT_TRUE(Shader::globals().HasFloat(density));

    // Per-frame updates of a known global, by id or by name, allocate nothing.
    const std::string normalName = prefix + "_HighlightLightingNormal";
    // The id and the full name are both ready before counting starts, which keeps the string
    // building above out of the count.
    Testing::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        Shader::SetGlobalFloat(density, static_cast<float>(i));
        Shader::SetGlobalVector(normalName,
                                Vector4(0, 0, static_cast<float>(i), 0));
    }
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
