// The game's screens drawn offscreen in a portrait phone's, a landscape window's and a large
// phone's size: the idle screen, a checkpoint banner, the pause screen, the game-over menu and
// the leaderboard each put their words where the layout says. With CHUTE_SCREENSHOT_DIR set, each frame is also
// written there as a PNG to look at.
#include "RenderFixture.h"
#include "support/InterfaceClick.h"
#include "support/ServicesTestSupport.h"

#include "engine/backend/GlRenderer.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/Window.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupHook.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/GameServices.h"
#include "engine/services/LeaderboardPanel.h"
#include "engine/services/Services.h"
#include "engine/ui/PointerInput.h"
#include "game/play/Autopilot.h"
#include "game/results/GameLeaderboards.h"
#include "game/results/GameSaveData.h"
#include "game/presentation/HUD.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Pixels in the band of rows [bottom, top) (from the bottom of the screen) within `halfWidth`
    // of the centre that pass the test.
    template <class Test> int Count(int bottom, int top, int halfWidth, Test test) const {
        int count = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = width / 2 - halfWidth; x < width / 2 + halfWidth; ++x) {
                const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
                count += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return count;
    }
};

bool Gold(int r, int g, int b) { return r > 200 && g > 160 && b < 120; }
bool White(int r, int g, int b) { return r > 150 && g > 150 && b > 150; }

class GameScreens : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        EndLaunch();
        width = GetParam().first;
        height = GetParam().second;
        ASSERT_NO_FATAL_FAILURE(view.Open(width, height));
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
        Engine::Resources::InstallSceneLoader();
    }
    void TearDown() override { EndLaunch(); }

    static void EndLaunch() {
        Engine::SceneManager::Shutdown();
        Engine::StartupHook::ShutDownAll();
        Engine::Services::ShutDown();
    }

    Frame Capture(const std::string& name) {
        Frame frame{width, height, {}};
        std::string error;
        EXPECT_TRUE(Engine::Backend::CaptureFrame(view.renderer, width, height, frame.rgba, error)) << error;
        if (const char* folder = std::getenv("CHUTE_SCREENSHOT_DIR")) {
            const std::string path = std::string(folder) + "/" + name + "-" + std::to_string(width) + "x" +
                                     std::to_string(height) + ".png";
            EXPECT_TRUE(Engine::Backend::SaveScreenshot(view.renderer, width, height, path, error)) << error;
        }
        return frame;
    }

    Testing::TemporaryDataFolder folder;
    int width = 0;
    int height = 0;
    RenderTest::OffscreenView view;
};

TEST_P(GameScreens, TheIdleScreenTheCheckpointBannerAndTheGameOverMenuShowTheirWords) {
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 11});
    Engine::StartupHook::RunAll();
    Game::GameSaveData::SetHighDistance(0);
    ASSERT_TRUE(app.Start("Game"));
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
    ASSERT_NE(pilot, nullptr);
    // From the start: the autopilot steers round the obstacles it has seen announced.
    pilot->SetEnabled(true);
    const auto stepUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            app.Step();
        }
        return done();
    };
    const auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
        }
    };

    // Bands of the layout are in canvas units, which are pixels times the canvas's scale.
    const float scale = static_cast<float>(std::min(width, height)) / 720.0f;
    const auto units = [&](float value) { return static_cast<int>(value * scale); };

    // Near the end of the fade-in, before the autopilot's first press: the title near the top.
    steps(32);
    const Frame idle = Capture("idle");
    EXPECT_GT(idle.Count(height - units(290), height - units(150), units(300), White), units(500));

    ASSERT_TRUE(stepUntil([&] { return tube->segmentIndex() == 1; }, 60 * 60));
    steps(30);
    // "CHECKPOINT 1" in gold under the readouts at the top, the banner well clear of the tube.
    const Frame checkpoint = Capture("checkpoint");
    EXPECT_GT(checkpoint.Count(height - units(284), height - units(224), units(300), Gold), units(500));
    const Engine::Vector3 tubeOnScreen = Engine::Camera::main()->WorldToScreenPoint(tube->transform()->position());
    EXPECT_LT(tubeOnScreen.y + units(80), static_cast<float>(height - units(220 + 134)));

    // Paused: "PAUSED" in white above the resume button, over the held run.
    Engine::Application::Pause();
    app.Step();
    const Frame paused = Capture("paused");
    EXPECT_GT(paused.Count(height / 2 + units(95), height / 2 + units(155), units(200), White), units(500));
    Engine::Application::Resume();

    for (int i = 0; i < 40; ++i) {
        tube->Damage(tube->transform()->position(), Engine::Vector3(0.0f, 1.0f, 0.0f), 0.0f, 0.0f);
    }
    ASSERT_TRUE(stepUntil([&] { return tube->dead(); }, 60 * 60));
    steps(45);
    // "NEW HIGH SCORE!" in gold under the menu's title.
    const Frame gameOver = Capture("gameover");
    EXPECT_GT(gameOver.Count(height / 2 + units(22), height / 2 + units(54), units(250), Gold), units(300));

    // The leaderboard button signs the local profile in and shows the board over the menu, here
    // with earlier runs on it too: the first row in gold near the top of the panel.
    for (int score : {1874, 1210, 960, 702, 655, 431, 318, 120, 64}) {
        Engine::GameServices::client().ReportScore(score, Game::GameLeaderboards::leaderboardId);
    }
    Testing::QueueClick(Engine::FindInScene<Game::HUD>()->transform()->Find("GameOver/Panel/Leaderboard"));
    steps(3);
    auto* leaderboard = Engine::FindInScene<Engine::LeaderboardPanel>();
    ASSERT_TRUE(leaderboard->shown());
    const Frame board = Capture("leaderboard");
    EXPECT_GT(board.Count(height / 2 + units(185), height / 2 + units(215), units(240), Gold), units(200));
    EXPECT_EQ(board.Count(height / 2 + units(140), height / 2 + units(170), units(240), Gold), 0);
}

TEST_P(GameScreens, TheIdleScreensCogOpensTheSettingsPanelWhichFitsTheScreenAndDoneClosesIt) {
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 11});
    Engine::StartupHook::RunAll();
    ASSERT_TRUE(app.Start("Game"));
    auto* panel = Engine::FindInScene<Game::UI::SettingsPanel>();
    auto* hud = Engine::FindInScene<Game::HUD>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(hud, nullptr);
    bool started = false;
    const auto startId = Game::PlayerCharacterTube::onStartGame.Subscribe([&] { started = true; });
    const auto press = [&](const Engine::Transform* element) {
        Testing::QueueClick(element);
        app.Step();
    };
    // Past the fade-in.
    for (int i = 0; i < 90; ++i) {
        app.Step();
    }
    const Engine::Transform* cog = hud->transform()->Find("Idle/Settings");
    ASSERT_NE(cog, nullptr);
    EXPECT_TRUE(Testing::WhollyOnScreen(cog, width, height));
    press(cog);
    ASSERT_TRUE(panel->isOpen());
    app.Step();
    const Frame open = Capture("settings");
    const Engine::Transform* box = panel->transform()->Find("Panel");
    EXPECT_TRUE(Testing::WhollyOnScreen(box, width, height));
    // The values of the two scales, "100%" in gold, right of the middle.
    const int middle = static_cast<int>(Testing::ScreenCentreOf(box).y);
    EXPECT_GT(open.Count(middle + 100, middle + 250, 300, Gold), 200);

    // A press on the shade around the panel neither closes it nor starts the run.
    Engine::PointerInput::Press({4.0f, 4.0f});
    Engine::PointerInput::Release({4.0f, 4.0f});
    for (int i = 0; i < 30; ++i) {
        app.Step();
    }
    EXPECT_TRUE(panel->isOpen());
    EXPECT_FALSE(started);

    press(panel->transform()->Find("Panel/Close"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(started);
    Game::PlayerCharacterTube::onStartGame.Unsubscribe(startId);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, GameScreens,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
