#include "RenderFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/body/TubeHoles.h"
#include "game/body/TubeHoleParticle.h"

#include <cstdlib>

namespace {

// The game's own tube, punctured twice and half deflated, drawn by the renderer: its body keeps
// its orange between flashes, and both leaks sit on the tube where the camera sees them. With
// CHUTE_SHOT_DIR set the frame is also written there as a PNG, to look at.
class GameTubeRender : public RenderTest::RenderedScene {};

TEST_F(GameTubeRender, APuncturedTubeLeaksWhereItWasHitAndKeepsItsColour) {
    {
        Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 9});
        auto* tube = RenderTest::RideGame(app, 150);
        ASSERT_NE(tube, nullptr);
        auto* holes = Engine::FindInScene<Game::TubeHoles>();
        ASSERT_NE(holes, nullptr);
        ASSERT_TRUE(tube->onTrack());
        const Engine::Vector3 centre = tube->position();
        tube->Damage(centre + Engine::Vector3(0.6f, 0.4f, 0.0f), {0.0f, -1.0f, 0.0f}, -0.3f, 8.0f);
        tube->Damage(centre + Engine::Vector3(-0.5f, 0.4f, 0.3f), {0.0f, -1.0f, 0.0f}, -0.3f, 8.0f);
        while (tube->normalizedPressure() > 0.5f && !tube->dead()) {
            app.Step();
        }
        app.Run(10);
        ASSERT_FALSE(tube->dead());
        ASSERT_EQ(holes->holes().size(), 2u);

        view.renderer.Step(Engine::FramePhase::Draw);
        const RenderTest::Image frame = Capture();
        if (const char* folder = std::getenv("CHUTE_SHOT_DIR")) {
            std::string error;
            Engine::Backend::SaveScreenshot(view.renderer, width, height, std::string(folder) + "/punctured-tube.png", error);
        }
        // Orange: red well above blue at the middle of the tube's near side.
        const auto [x, y] = ScreenOf(tube->position() + Engine::Vector3(0.0f, -0.2f, -0.5f));
        const std::uint8_t* body = frame.At(x, y);
        EXPECT_GT(body[0], body[2] + 60) << "the tube is not orange at (" << x << ", " << y << ")";
        EXPECT_GT(body[0], body[1]);
        for (const Game::TubeHoles::Hole& hole : holes->holes()) {
            const auto [hx, hy] = ScreenOf(hole.tubeHoleParticle->transform()->position());
            EXPECT_GE(hx, 0);
            EXPECT_LT(hx, width);
            EXPECT_GE(hy, 0);
            EXPECT_LT(hy, height);
            EXPECT_LT(Engine::Vec::Distance(hole.tubeHoleParticle->transform()->position(), tube->position()), 1.2f);
        }
    }
    Engine::SceneManager::Shutdown();
}

} // namespace
