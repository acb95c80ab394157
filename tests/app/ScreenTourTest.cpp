/*
 * Drives the game to six named screens and compares the live scene with a table row for each:
 * started, paused, dead, panel, board and checkpoint count. The content root, scene loader and
 * portrait size are set once, while each case gets its own application and ends by shutting down
 * the hooks and services. A second test goes through the command line instead and looks only at
 * the exit status and the size of the image.
 */
#include "ChuteProgram.h"
#include "app/chute/ScreenTour.h"
#include "support/ServicesTestSupport.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupHook.h"
#include "engine/services/LeaderboardPanel.h"
#include "engine/services/Services.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Chute::GameScreen;

// A scene without the panel counts as closed, so only a row expecting true proves that the panel
// exists.
bool PanelOpen() {
    const auto* panel = Engine::FindInScene<Game::UI::SettingsPanel>();
    return panel != nullptr && panel->isOpen();
}

bool BoardShown() {
    const auto* board = Engine::FindInScene<Engine::LeaderboardPanel>();
    return board != nullptr && board->shown();
}

TEST(ScreenTour, EveryScreenIsReachedAsAPlayerWouldReachIt) {
    Testing::TemporaryDataFolder folder;
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    Engine::Screen::SetResolution(720, 1280);
    const struct {
        const char* name;
        // What is true of the game on that screen: waiting, riding, paused, over.
        bool started;
        bool paused;
        bool dead;
        bool panelOpen;
        bool boardShown;
        // A negative count means the segment is not compared: "checkpoint" must stand at exactly
        // 1, while "gameover" with -1 may have died in any segment.
        int checkpoints;
    } cases[] = {
        {"idle", false, false, false, false, false, 0},      {"settings", false, false, false, true, false, 0},
        {"checkpoint", true, false, false, false, false, 1}, {"pause", true, true, false, false, false, 0},
        {"gameover", true, false, true, false, false, -1},   {"leaderboard", true, false, true, false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GameScreen> screen = Chute::GameScreenNamed(c.name);
        ASSERT_TRUE(screen.has_value());
        {
            Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 11});
            Engine::StartupHook::RunAll();
            ASSERT_TRUE(app.Start("Game"));
            std::string error;
            ASSERT_TRUE(Chute::OpenScreen(app, *screen, error)) << error;
            const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
            EXPECT_EQ(tube->startInput, c.started);
            EXPECT_EQ(Engine::Application::paused(), c.paused);
            EXPECT_EQ(tube->dead(), c.dead);
            EXPECT_EQ(PanelOpen(), c.panelOpen);
            EXPECT_EQ(BoardShown(), c.boardShown);
            if (c.checkpoints >= 0) {
                EXPECT_EQ(tube->segmentIndex(), c.checkpoints);
            }
            // The pause case arrives here still paused, and that state is asked of the class
            // rather than of app, so it is lifted before the next case.
            Engine::Application::Resume();
            Engine::SceneManager::Shutdown();
        }
        Engine::StartupHook::ShutDownAll();
        Engine::Services::ShutDown();
    }
    // An unknown name gives an empty optional, not a default screen.
    EXPECT_FALSE(Chute::GameScreenNamed("menu").has_value());
}

TEST(ScreenTour, TheCommandLineKeepsAScreenshotOfTheScreen) {
    Testing::TemporaryDataFolder folder;
    const std::string shot = folder.File("settings.png");
    const Testing::ChuteOutput run =
        Testing::RunChute({"--headless", "--screen", "settings", "--size", "360x640", "--screenshot", shot.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    // file_size throws when the file is missing, so that fails the test too.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

} // namespace
