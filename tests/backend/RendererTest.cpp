#include "BackendFixture.h"

#include "engine/backend/GlProgram.h"
#include "engine/backend/GlShaderSources.h"
#include "engine/render/ShaderNames.h"
#include "engine/backend/Screenshot.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using BackendTest::OffscreenScene;
using Engine::Vector3;

// Adds nothing to Graphic; it gives the canvas in the allocation test something to draw.
class Panel final : public Engine::Graphic {};

TEST_F(OffscreenScene, WhatLiesOutsideTheViewIsNotDrawn) {
    AddCube({0.0f, 0.0f, 5.0f});
    AddCube({1.0f, 0.0f, 8.0f});
    Engine::MeshRenderer* behind = AddCube({0.0f, 0.0f, -5.0f});
    Engine::MeshRenderer* aside = AddCube({40.0f, 0.0f, 5.0f});
    renderer().Render(width, height);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 2);
    // Two cubes of 12 triangles each: 2 * 12 = 24.
    EXPECT_EQ(renderer().lastFrame().triangles, 24);
    EXPECT_EQ(renderer().lastFrame().culledRenderers, 2);

    // Turned round, the camera sees the one behind it and none of the others.
    camera->transform()->SetRotation(Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    renderer().Render(width, height);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer().lastFrame().culledRenderers, 3);

    // Disabled renderers are not even considered.
    behind->SetEnabled(false);
    aside->SetEnabled(false);
    // The two renderers still enabled are the cubes that were visible at first. With the camera
    // turned they lie behind it, so both are culled and nothing is drawn.
    renderer().Render(width, height);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer().lastFrame().culledRenderers, 2);
}

TEST_F(OffscreenScene, AMeshChangedEveryFrameIsRewrittenInPlace) {
    Engine::MeshRenderer* renderer = AddCube({0.0f, 0.0f, 5.0f});
    Engine::Mesh* own = renderer->sceneObject()->GetComponent<Engine::MeshFilter>()->mesh();
    this->renderer().Render(width, height);
    const long long allocations = this->renderer().meshes().allocations();
    const long long rewrites = this->renderer().meshes().rewrites();
    std::vector<Vector3> vertices = own->vertices();
    for (int frame = 0; frame < 5; ++frame) {
        vertices[0].y -= 0.1f;
        own->SetVertices(vertices);
        this->renderer().Render(width, height);
    }
    EXPECT_EQ(this->renderer().meshes().allocations(), allocations);
    // Each frame rewrites the changed streams (positions and normals), and never the indices.
    EXPECT_EQ(this->renderer().meshes().rewrites(), rewrites + 5 * 2);
    // An unchanged frame uploads nothing.
    this->renderer().Render(width, height);
    EXPECT_EQ(this->renderer().meshes().rewrites(), rewrites + 5 * 2);
}

// Once every mesh, texture and particle buffer is on the device, a frame allocates nothing.
TEST_F(OffscreenScene, WarmFramesAllocateNothing) {
    Engine::MeshRenderer* moving = AddCube({0.0f, 0.0f, 5.0f});
    AddCube({1.5f, 0.5f, 7.0f});
    Engine::SceneObject* burst = Engine::SceneObject::Create("Burst");
    burst->transform()->SetPosition({-1.0f, 0.0f, 6.0f});
    auto* particles = burst->AddComponent<Engine::ParticleSystem>();
    particles->SetStartLifetime(100.0f);
    particles->SetMaxParticles(64);
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* panel = Engine::SceneObject::Create("Panel", canvas->transform());
    panel->AddComponent<Panel>()->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    app.AddSystem(Engine::FramePhase::Draw, renderer());
    app.Run(10);
    Engine::Mesh* own = moving->sceneObject()->GetComponent<Engine::MeshFilter>()->mesh();
    std::vector<Vector3> vertices = own->vertices();
    app.Run(2);

    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 20; ++frame) {
        vertices[1].x += 0.01f;
        own->SetVertices(vertices);
        app.Step();
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(particles->particleCount(), 0);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 4);
}

// Material and vertex colours are authored in sRGB and lit in linear space: a mid grey on white
// vertices, unlit and unfogged, comes back out as the same grey; turned linear once too few or
// too many times it would come out far lighter or darker. Both ways in: the uniform (converted
// once a draw) and the vertex colour (in the vertex stage).
TEST_F(OffscreenScene, SrgbColoursComeBackOutAsAuthored) {
    const std::unique_ptr<Engine::Material> tinted(
        Engine::Material::Create(Engine::Shader::Find(Engine::ShaderNames::transparent)));
    std::vector<Engine::Color> colors(static_cast<std::size_t>(cube->vertexCount()));
    AddCube({0.0f, 0.0f, 3.0f}, tinted.get());
    struct Case {
        Engine::Color material;
        Engine::Color vertex;
    };
    for (const Case& c : {Case{{0.5f, 0.25f, 0.75f, 1.0f}, Engine::Color::white()},
                          Case{Engine::Color::white(), {0.5f, 0.25f, 0.75f, 1.0f}}}) {
        tinted->SetColor("_Color", c.material);
        std::fill(colors.begin(), colors.end(), c.vertex);
        cube->SetColors(colors);
        std::vector<std::uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(Engine::Backend::CaptureFrame(renderer(), width, height, rgba, error)) << error;
        const std::size_t middle = (static_cast<std::size_t>(height / 2) * width + width / 2) * 4;
        EXPECT_NEAR(rgba[middle + 0], 128, 2);
        EXPECT_NEAR(rgba[middle + 1], 64, 2);
        EXPECT_NEAR(rgba[middle + 2], 191, 2);
    }
}

TEST_F(OffscreenScene, ABrokenShaderIsOneLineNamingItAndTheDriversMessage) {
    // A shipped vertex shader keeps the first stage valid, so the failure can only come from the
    // fragment stage.
    const char* vertex = Engine::Backend::ShaderSources()[0].vertex;
    const char* brokenFragment = "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = nope; }\n";
    std::string error;
    Engine::Backend::GlProgram program;
    EXPECT_FALSE(program.Build("Test/Broken", vertex, brokenFragment, error));
    // rfind with position 0 matches only at the start, so this is a "starts with" test.
    EXPECT_EQ(error.rfind("shader Test/Broken: the fragment stage does not compile: ", 0), 0u) << error;
    EXPECT_NE(error.find("nope"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(program.handle(), 0u);

    // Every program the renderer ships compiles and links.
    for (const auto& source : Engine::Backend::ShaderSources()) {
        Engine::Backend::GlProgram shipped;
        EXPECT_TRUE(shipped.Build(source.name, source.vertex, source.fragment, error)) << error;
    }
}

} // namespace
