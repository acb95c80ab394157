#include "RenderFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/track/WaterTrack.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The game's own track drawn by the renderer a little ahead of a riding tube, with the interface
// hidden: the water between the walls in the blue of the colour scheme, each wall's inner face in
// its own paint (an off-white that neither the water nor the sky has) and the sky above the wall.
// With CHUTE_SHOT_DIR set the frame is also written there as a PNG, to look at.
class GameTrackRender : public RenderTest::RenderedScene {};

bool Painted(const std::uint8_t* p) {
    const int brightest = std::max({p[0], p[1], p[2]});
    const int darkest = std::min({p[0], p[1], p[2]});
    return darkest > 100 && brightest - darkest < 40;
}

bool Water(const std::uint8_t* p) {
    return p[2] > p[0] + 40;
}

TEST_F(GameTrackRender, TheWaterRunsBetweenPaintedWalls) {
    {
        Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 5});
        auto* tube = RenderTest::RideGame(app, 150);
        ASSERT_NE(tube, nullptr);
        ASSERT_TRUE(tube->onTrack());
        std::vector<Engine::Canvas*> canvases;
        Engine::FindAllInScene<Engine::Canvas>(canvases);
        for (Engine::Canvas* canvas : canvases) {
            canvas->sceneObject()->SetActive(false);
        }
        view.renderer.Step(Engine::FramePhase::Draw);
        const RenderTest::Image frame = Capture();
        if (const char* folder = std::getenv("CHUTE_SHOT_DIR")) {
            std::string error;
            Engine::Backend::SaveScreenshot(view.renderer, width, height, std::string(folder) + "/track.png", error);
        }

        Game::WaterTrack* track = tube->trackResult().track;
        const float ahead = tube->trackInfo().trackPosition.y + 6.0f;
        const float halfWidth = track->GetWidth(ahead);
        const auto screenAt = [&](float lateral, float height) {
            Game::TrackInfo info;
            track->GetTrackInfo(Engine::Vector2(lateral, ahead), 0.0f, info);
            return ScreenOf(info.position + info.rotation * Engine::Vector3(0.0f, height, 0.0f));
        };
        const auto [wx, wy] = screenAt(0.0f, 0.0f);
        EXPECT_TRUE(Water(frame.At(wx, wy))) << "no water at (" << wx << ", " << wy << ")";
        int walls = 0;
        for (const float side : {-1.0f, 1.0f}) {
            if ((side < 0.0f ? track->leftSideType() : track->rightSideType()) != Game::SideType::Wall) {
                continue;
            }
            ++walls;
            for (const float height : {0.4f, 3.0f}) {
                const auto [x, y] = screenAt(side * (halfWidth - 0.02f), height);
                const std::uint8_t* p = frame.At(x, y);
                EXPECT_EQ(Painted(p), height < 1.0f) << "side " << side << ", " << height << " m up: (" << int(p[0])
                                                     << ", " << int(p[1]) << ", " << int(p[2]) << ") at (" << x
                                                     << ", " << y << ")";
            }
        }
        EXPECT_GT(walls, 0) << "the piece under the tube has a wall to look at";
    }
    Engine::SceneManager::Shutdown();
}

} // namespace
