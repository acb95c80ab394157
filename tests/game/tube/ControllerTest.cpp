#include "game/tube/ControllerFixture.h"
#include "game/settings/SettingScope.h"

#include "engine/core/Screen.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "game/tube/Controller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::PointerInput;
using Engine::Vector2;

using Testing::ControllerScene;

TEST(Controller, APressStartsTheRunWithoutSteering) {
    ControllerScene scene(320.0f, 2.0f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    scene.Step();
    EXPECT_FALSE(scene.tube->startInput);
    const float before = scene.lateral();

    PointerInput::Press({540.0f, 900.0f});
    PointerInput::Release({540.0f, 900.0f});
    scene.Step();
    EXPECT_TRUE(scene.tube->startInput);
    EXPECT_EQ(scene.starts, 1);
    EXPECT_EQ(scene.tube->input, 0.0f);
    scene.Step(30);
    EXPECT_EQ(scene.lateral(), before);

    // The surface draws nothing and ignores requests to rebuild.
    scene.controller->Rebuild();
    EXPECT_EQ(scene.controller->mesh().vertexCount(), 0);
    scene.controller->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    scene.controller->RequestFullRebuild();
    EXPECT_FALSE(scene.controller->geometryStale());
    EXPECT_FALSE(scene.controller->materialStale());
}

TEST(Controller, HorizontalDragsSteerByInchesTimesSensitivityTimesThePlayersSetting) {
    struct Case {
        float dpi;
        float sensitivity;
        // Pointer positions after the press at (540, 900), all delivered in one frame.
        std::vector<Vector2> moves;
        float metres;
        // The player's steering sensitivity, in percent of the tuned value.
        int percent = Game::GameSettings::defaultPercent;
    };
    const Case cases[] = {
        // 160 px left at 320 dpi is half an inch.
        {320.0f, 2.0f, {{380.0f, 900.0f}}, -1.0f},
        // Vertical movement does not steer; several moves in a frame add up.
        {320.0f, 2.0f, {{600.0f, 1400.0f}, {560.0f, 400.0f}, {620.0f, 700.0f}}, 0.5f},
        // A device that reports no density is read at the fallback density.
        {0.0f, 1.0f, {{380.0f, 900.0f}}, -160.0f / Engine::Screen::fallbackDpi},
        // The player's setting scales the tuned sensitivity.
        {320.0f, 2.0f, {{380.0f, 900.0f}}, -0.5f, 50},
        {320.0f, 2.0f, {{380.0f, 900.0f}}, -1.5f, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << ", " << c.moves.size() << " moves, " << c.percent
                                        << "%");
        Testing::SettingScope setting(Game::GameSetting::SteeringSensitivity, c.percent);
        ControllerScene scene(c.dpi, c.sensitivity);
        scene.Start();
        ASSERT_TRUE(scene.Settle());
        const float before = scene.lateral();

        PointerInput::Press({540.0f, 900.0f});
        for (const Vector2& move : c.moves) {
            PointerInput::Drag(move);
        }
        scene.Step();
        // The tube's step took the whole frame's drag.
        EXPECT_EQ(scene.tube->input, 0.0f);
        ASSERT_TRUE(scene.Settle());
        EXPECT_NEAR(scene.lateral() - before, c.metres, 1e-4f);
        PointerInput::Release(c.moves.back());
        scene.Step();
    }
}

// A second finger on the screen while one steers adds nothing, wherever it drags; once the first
// lifts, the next finger to press steers.
TEST(Controller, OneFingerSteersAtATime) {
    ControllerScene scene(320.0f, 2.0f);
    scene.Start();
    ASSERT_TRUE(scene.Settle());
    const float before = scene.lateral();

    PointerInput::Press({540.0f, 900.0f}, 1);
    PointerInput::Press({200.0f, 900.0f}, 2);
    // The first finger drags half an inch right, the second a whole inch left.
    PointerInput::Drag({700.0f, 900.0f}, 1);
    PointerInput::Drag({-120.0f, 900.0f}, 2);
    scene.Step();
    ASSERT_TRUE(scene.Settle());
    EXPECT_NEAR(scene.lateral() - before, 1.0f, 1e-4f);

    // The first lifts; the second, still down, did not press since: it does not steer.
    PointerInput::Release({700.0f, 900.0f}, 1);
    PointerInput::Drag({-440.0f, 900.0f}, 2);
    scene.Step();
    ASSERT_TRUE(scene.Settle());
    EXPECT_NEAR(scene.lateral() - before, 1.0f, 1e-4f);

    PointerInput::Release({-440.0f, 900.0f}, 2);
    PointerInput::Press({540.0f, 900.0f}, 3);
    PointerInput::Drag({380.0f, 900.0f}, 3);
    scene.Step();
    ASSERT_TRUE(scene.Settle());
    EXPECT_NEAR(scene.lateral() - before, 0.0f, 1e-4f);
    PointerInput::Release({380.0f, 900.0f}, 3);
    scene.Step();
}

} // namespace
