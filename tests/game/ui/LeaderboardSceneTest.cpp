// The game-over menu's leaderboard and sign-in buttons in the game's own scene on the desktop,
// headless: the local game services show the best scores in the scene's leaderboard panel.
#include "game/ui/GameLaunch.h"
#include "support/InterfaceClick.h"
#include "support/ServicesTestSupport.h"

#include "engine/core/BackKey.h"
#include "engine/core/Screen.h"
#include "engine/services/GameServices.h"
#include "engine/services/LeaderboardPanel.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/results/GameLeaderboards.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using Testing::EndLaunch;
using Testing::Launch;

class LeaderboardScene : public ::testing::Test {
protected:
    void SetUp() override { EndLaunch(); }
    void TearDown() override { EndLaunch(); }

    // A finished run, the menu's appearance played out.
    static void Die(Launch& game) {
        ASSERT_TRUE(game.RideToDeath());
        game.StepSeconds(1.0f);
        ASSERT_TRUE(game.CanvasAt("GameOver")->enabled());
    }
    static Engine::LeaderboardPanel* Panel() { return Engine::FindInScene<Engine::LeaderboardPanel>(); }
    static std::string Row(int index) {
        const Engine::Transform* row = Panel()->transform()->Find("Screen/Panel/Rows")->GetChild(index);
        return std::string(row->sceneObject()->GetComponent<Engine::Text>()->text());
    }

    Testing::TemporaryDataFolder folder;
};

TEST_F(LeaderboardScene, TheLeaderboardButtonShowsTheBestScoresWithTheirDatesAndCloseOrTheBackKeyHidesThem) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        Launch game;
        ASSERT_TRUE(game.loaded);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_FALSE(Panel()->shown());
        if (!byBackKey) {
            for (int score : {412, 200, 300}) {
                Engine::GameServices::client().ReportScore(score, Game::GameLeaderboards::leaderboardId);
            }
        }
        Die(game);
        ASSERT_LT(game.tube->totalDistanceTraveled(), 200.0f);

        // Not signed in yet: the button signs the local profile in, then shows the board.
        game.Click(game.Ui("GameOver/Panel/Leaderboard"));
        game.app.Step();
        ASSERT_TRUE(Panel()->shown());
        EXPECT_TRUE(Engine::BackKey::taken());
        EXPECT_TRUE(Engine::GameServices::client().IsAuthenticated());
        const std::string today = Engine::UtcClock::DateText(Engine::UtcClock::NowTicks());
        EXPECT_EQ(Row(0), "1.  412 m  " + today);
        EXPECT_EQ(Row(1), "2.  300 m  " + today);
        EXPECT_EQ(Row(2), "3.  200 m  " + today);
        // Then this launch's run (and the first launch's, on the second).
        EXPECT_TRUE(std::regex_match(Row(3), std::regex("4\\.  [0-9]+ m  " + today))) << Row(3);
        if (byBackKey) {
            EXPECT_TRUE(std::regex_match(Row(4), std::regex("5\\.  [0-9]+ m  " + today))) << Row(4);
        } else {
            EXPECT_EQ(Row(4), "");
        }
        EXPECT_EQ(Row(9), "");
        // Drawn over the game-over menu, and taking the presses there.
        const Engine::Graphic* topmost =
            Engine::EventSystem::RaycastTopmost(Testing::ScreenCentreOf(game.Ui("GameOver/Panel/Leaderboard")));
        ASSERT_NE(topmost, nullptr);
        EXPECT_EQ(topmost->canvas()->rootCanvas(), Engine::Canvas::On(*Panel()->sceneObject()));
        EXPECT_TRUE(Testing::WhollyOnScreen(Panel()->transform()->Find("Screen/Panel"), Engine::Screen::width(),
                                            Engine::Screen::height()));

        // A press on the shade leaves it open; CLOSE or the back key hides it.
        game.Click(Panel()->transform()->Find("Screen/Shade"));
        EXPECT_TRUE(Panel()->shown());
        if (byBackKey) {
            game.PressKey(Engine::Key::Escape);
        } else {
            game.Click(Panel()->transform()->Find("Screen/Panel/Close"));
        }
        EXPECT_FALSE(Panel()->shown());
        EXPECT_FALSE(Engine::BackKey::taken());
        EXPECT_TRUE(game.CanvasAt("GameOver")->enabled());
    }
}

TEST_F(LeaderboardScene, TheSignInButtonSignsTheLocalProfileInAndOut) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    Die(game);
    const auto label = [&] { return game.TextAt("GameOver/Panel/SignIn/Label"); };
    EXPECT_EQ(label(), "SIGN IN");

    // Signing in opens the board too.
    game.Click(game.Ui("GameOver/Panel/SignIn"));
    game.app.Step();
    EXPECT_EQ(label(), "SIGN OUT");
    EXPECT_TRUE(Game::GameLeaderboards::signedIn());
    EXPECT_TRUE(Panel()->shown());
    game.Click(Panel()->transform()->Find("Screen/Panel/Close"));

    game.Click(game.Ui("GameOver/Panel/SignIn"));
    game.app.Step();
    EXPECT_EQ(label(), "SIGN IN");
    EXPECT_FALSE(Game::GameLeaderboards::signedIn());
    EXPECT_FALSE(Panel()->shown());
}

} // namespace
