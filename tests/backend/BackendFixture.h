/*
 * Gives the backend tests a ready scene: a hidden window with a running renderer, a camera and a
 * lit material, plus a cube mesh that tests place where they need it. The application exists as
 * soon as the fixture is built, and SetUp then opens the loop, which the renderer and everything
 * added later depend on. Tests add cubes, render or tick, and read back the renderer's figures.
 */
#pragma once

#include "engine/backend/DesktopLoop.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/Window.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace BackendTest {

// A unit cube (clockwise faces seen from outside) with normals, for scenes built in code.
inline std::unique_ptr<Engine::Mesh> MakeCube() {
    auto mesh = std::make_unique<Engine::Mesh>();
    const std::array<Engine::Vector3, 8> corners = {{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                                     {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                                     {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}};
    mesh->SetVertices(corners);
    // The cube is centred on the origin, so each corner's position also points outwards from it
    // and can stand in for its normal. The three faces meeting at a corner share that one normal.
    mesh->SetNormals(corners);
    // Two triangles a face, twelve in all. The first six indices are the face at z = -0.5, the one
    // a camera looking along +z sees: lower left, upper left, upper right, then back round.
    const std::array<int, 36> triangles = {0, 3, 2, 2, 1, 0, 4, 5, 6, 6, 7, 4, 0, 4, 7, 7, 3, 0,
                                           1, 2, 6, 6, 5, 1, 3, 7, 6, 6, 2, 3, 0, 1, 5, 5, 4, 0};
    mesh->SetTriangles(triangles);
    return mesh;
}

// An offscreen window with the renderer started, a camera at the origin looking along +z, and
// helpers to put cubes in front of it.
class OffscreenScene : public ::testing::Test {
protected:
    // Tests work out pixel positions from this size, so changing it shifts their expected numbers.
    static constexpr int width = 160;
    static constexpr int height = 120;

    void SetUp() override {
        std::string error;
        loop = Engine::Backend::DesktopLoop::Open(Settings(), error);
        ASSERT_NE(loop, nullptr) << error;
        Engine::Screen::SetResolution(width, height);
        Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
        camera = eye->AddComponent<Engine::Camera>();
        lit.reset(Engine::Material::Create(Engine::Shader::Find("Chute/Lit")));
        cube = MakeCube();
    }

    static Engine::Backend::WindowSettings Settings() {
        Engine::Backend::WindowSettings settings;
        settings.hidden = true;
        settings.width = width;
        settings.height = height;
        return settings;
    }

    Engine::MeshRenderer* AddCube(const Engine::Vector3& position, Engine::Material* material = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Cube");
        object->transform()->SetPosition(position);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(cube.get());
        Engine::MeshRenderer* renderer = object->AddComponent<Engine::MeshRenderer>();
        // Without a material of its own the cube gets the fixture's lit one. Mesh and material are
        // passed as plain pointers and stay owned by the fixture or the test.
        renderer->SetSharedMaterial(material != nullptr ? material : lit.get());
        return renderer;
    }

    Engine::Backend::GlRenderer& renderer() { return loop->renderer(); }

    Engine::Application app{{.frameTime = 1.0 / 60.0, .seed = 1}};
    // Declared after the application and before the material and mesh: members are destroyed in
    // reverse, so those two go while the loop still exists.
    std::unique_ptr<Engine::Backend::DesktopLoop> loop;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::Material> lit;
    std::unique_ptr<Engine::Mesh> cube;
};

} // namespace BackendTest
