#include "RenderFixture.h"

#include "engine/backend/GlRenderTarget.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/rider/PlayerCharacterRagdoll.h"

#include <cstdlib>

namespace {

using RenderTest::Image;

// The game's tube drawn in portrait at moments of a run (the rider hidden, so the whole ring is
// in view): the outline hugs the tube's upper edge with no gap, and no piece of it strays from the
// tube. What belongs to whom is told apart by drawing the frame three times: as it is, without the
// outline, and without the outline and the tube's body. With CHUTE_SHOT_DIR set the frames are
// also written there as PNGs, to look at.
class TubeOutlineRender : public ::testing::Test {
protected:
    static constexpr int width = 720;
    static constexpr int height = 1280;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(view.Open(width, height)); }
    void TearDown() override { Engine::SceneManager::Shutdown(); }

    Image Capture() {
        Image image{width, height, {}};
        std::string error;
        EXPECT_TRUE(Engine::Backend::CaptureFrame(view.renderer, width, height, image.rgba, error)) << error;
        return image;
    }

    RenderTest::OffscreenView view;
};

Engine::MeshRenderer* RendererNamed(const std::string& name) {
    std::vector<Engine::MeshRenderer*> found;
    Engine::FindAllInScene<Engine::MeshRenderer>(found);
    for (Engine::MeshRenderer* renderer : found) {
        if (renderer->sceneObject()->name == name) {
            return renderer;
        }
    }
    return nullptr;
}

// Where two frames differ (the sum of the channel differences above a threshold), as a mask of
// pixels, rows from the top.
std::vector<bool> Differs(const Image& a, const Image& b) {
    std::vector<bool> mask(static_cast<std::size_t>(a.width * a.height));
    for (std::size_t i = 0; i < mask.size(); ++i) {
        int sum = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(a.rgba[i * 4 + c]) - static_cast<int>(b.rgba[i * 4 + c]));
        }
        mask[i] = sum > 60;
    }
    return mask;
}

TEST_F(TubeOutlineRender, TheOutlineRingsTheTubeWithoutGapsOrStrayPieces) {
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 2});
    Game::PlayerCharacterTube* tube = RenderTest::RideGame(app, 240);
    ASSERT_NE(tube, nullptr);
    Engine::MeshRenderer* body = RendererNamed("Body");
    Engine::MeshRenderer* outline = RendererNamed("Outline");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(outline, nullptr);
    std::vector<Engine::MeshRenderer*> rider;
    Engine::FindInScene<Game::PlayerCharacterRagdoll>()->GetComponentsInChildren(rider);
    ASSERT_FALSE(rider.empty());

    int checked = 0;
    for (int moment = 0; moment < 8; ++moment) {
        app.Run(moment == 0 ? 0 : 360);
        if (tube->dead()) {
            break;
        }
        for (Engine::MeshRenderer* part : rider) {
            part->SetEnabled(false);
        }
        const Image all = Capture();
        outline->SetEnabled(false);
        const Image withoutOutline = Capture();
        body->SetEnabled(false);
        const Image withoutTube = Capture();
        body->SetEnabled(true);
        outline->SetEnabled(true);
        for (Engine::MeshRenderer* part : rider) {
            part->SetEnabled(true);
        }
        if (const char* folder = std::getenv("CHUTE_SHOT_DIR")) {
            std::string error;
            Engine::Backend::WritePng(std::string(folder) + "/outline-" + std::to_string(moment) + ".png", width, height,
                                      all.rgba, error);
        }
        const std::vector<bool> ring = Differs(all, withoutOutline);
        const std::vector<bool> tubeBody = Differs(withoutOutline, withoutTube);
        auto at = [](const std::vector<bool>& mask, int x, int y) {
            return x >= 0 && x < width && y >= 0 && y < height && mask[static_cast<std::size_t>(y * width + x)];
        };

        // The tube's extent on the screen, rows from the top.
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(tubeBody, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right - left < 40) {
            continue; // the tube is out of view (far off in a jump, or behind the camera's edge)
        }
        ++checked;
        const std::string when = "at frame " + std::to_string(240 + 360 * moment);

        // No gap: over the middle of the tube's span, each column's topmost tube pixel has the outline
        // just above it; down the upper half, each row's outermost tube pixels have it just outside.
        constexpr int reach = 5;
        auto ringNear = [&](int x, int y, int dx, int dy) {
            for (int step = 1; step <= reach; ++step) {
                if (at(ring, x + dx * step, y + dy * step)) {
                    return true;
                }
            }
            return false;
        };
        int gaps = 0;
        const int margin = (right - left) / 8;
        for (int x = left + margin; x <= right - margin; ++x) {
            for (int y = top; y <= bottom; ++y) {
                if (at(tubeBody, x, y)) {
                    gaps += ringNear(x, y, 0, -1) ? 0 : 1;
                    break;
                }
            }
        }
        const int middle = (top + bottom) / 2;
        for (int y = top + reach; y <= middle; ++y) {
            int first = -1;
            int last = -1;
            for (int x = left; x <= right; ++x) {
                if (at(tubeBody, x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            if (first >= 0) {
                gaps += ringNear(first, y, -1, 0) ? 0 : 1;
                gaps += ringNear(last, y, 1, 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(gaps, 0) << when;

        // No whisker: every outline pixel has a tube pixel within a few pixels of it.
        int strays = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!at(ring, x, y)) {
                    continue;
                }
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy) {
                    for (int dx = -reach; dx <= reach && !near; ++dx) {
                        near = at(tubeBody, x + dx, y + dy);
                    }
                }
                strays += near ? 0 : 1;
            }
        }
        EXPECT_EQ(strays, 0) << when;
    }
    EXPECT_GE(checked, 4);
}

} // namespace
