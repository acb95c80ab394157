/*
 * Builds a tube scene whose Controller receives pointer events anywhere on a 1080 by 1920 screen.
 * Tests queue presses and drags through PointerInput, step the scene, then call Settle before
 * measuring how far the tube moved. Screen and PointerInput are static state shared between tests,
 * so pointers are cleared at both ends of the scene's life.
 */
#pragma once

#include "game/tube/TubeFixture.h"

#include "engine/core/Screen.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "game/tube/Controller.h"

#include <gtest/gtest.h>

namespace Testing {

// The tube scene with a touch surface stretched over the whole screen.
struct ControllerScene : Testing::TubeScene {
    explicit ControllerScene(float dpi, float sensitivity) {
        Engine::Screen::SetResolution(1080, 1920);
        Engine::Screen::SetDpi(dpi);
        Engine::PointerInput::Clear();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::SceneObject* surface = Engine::SceneObject::Create("Touch", canvas->transform());
        // Kept inactive until the tube and sensitivity are set, so the controller does not become
        // active half configured.
        surface->SetActive(false);
        auto* rect = surface->AddComponent<Engine::RectTransform>();
        // Anchors at opposite corners with no size delta make the rect exactly as large as its
        // parent canvas.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        controller = surface->AddComponent<Game::Controller>();
        Testing::Tuning tuning(*controller);
        EXPECT_TRUE(tuning.Set("_playerCharacter", tube));
        EXPECT_TRUE(tuning.Set("_sensitivity", sensitivity));
        surface->SetActive(true);
    }
    ~ControllerScene() {
        Engine::PointerInput::Clear();
        Engine::Screen::SetDpi(0.0f);
    }

    // Steps until the tube's steering has come to rest again (at least one frame).
    bool Settle() {
        return StepUntil([&] { return Engine::Scalar::Approximately(tube->velocity().x, 0.0f); }, 240);
    }

    Game::Controller* controller = nullptr;
};

} // namespace Testing
