#pragma once

#include "engine/backend/GlRenderer.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/Window.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/play/Autopilot.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RenderTest {

// An RGBA image, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the bottom (screen points), clamped to the image.
    const std::uint8_t* At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(height - 1 - y, 0, height - 1);
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

// A hidden window with the renderer started on it, sized as the screen: what an offscreen render
// needs (no display: SDL's offscreen video driver and the software rasteriser). Open it under
// ASSERT_NO_FATAL_FAILURE.
struct OffscreenView {
    std::unique_ptr<Engine::Backend::Window> window;
    Engine::Backend::GlRenderer renderer;

    void Open(int width, int height) {
        std::string error;
        Engine::Backend::WindowSettings settings;
        settings.hidden = true;
        settings.width = width;
        settings.height = height;
        window = Engine::Backend::Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        ASSERT_TRUE(renderer.Start(error)) << error;
        Engine::Screen::SetResolution(width, height);
    }
};

// The test scene, loaded with the offscreen renderer ready (no display needed: SDL's offscreen
// video driver and the software rasteriser).
class RenderedScene : public ::testing::Test {
protected:
    static constexpr int width = 320;
    static constexpr int height = 180;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(view.Open(width, height));
        Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/app/fixtures");
    }

    void TearDown() override {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    }

    Image Capture() {
        Image image{width, height, {}};
        std::string error;
        EXPECT_TRUE(Engine::Backend::CaptureFrame(view.renderer, width, height, image.rgba, error)) << error;
        return image;
    }

    // Where a world point lands on the screen, in pixels from the bottom left.
    static std::pair<int, int> ScreenOf(const Engine::Vector3& world) {
        const Engine::Vector3 point = Engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }

    template <class T> static T* Named(const std::string& name) {
        std::vector<T*> found;
        Engine::FindAllInScene<T>(found);
        for (T* component : found) {
            if (component->sceneObject()->name == name) {
                return component;
            }
        }
        return nullptr;
    }

    OffscreenView view;
};

// Starts the game's own scene from the committed content with its autopilot riding, and rides
// `frames` frames. The tube, or null when the scene did not load.
inline Game::PlayerCharacterTube* RideGame(Engine::Application& app, int frames) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    if (!app.Start("Game")) {
        return nullptr;
    }
    Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(true);
    app.Run(frames);
    return Engine::FindInScene<Game::PlayerCharacterTube>();
}

} // namespace RenderTest
