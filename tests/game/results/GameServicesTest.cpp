/*
 * Drives the results code through whole program launches and checks what is stored, logged,
 * reported to the leaderboard and sent as events. A test starts a launch, raises finished runs
 * through the fixture and then reads the scripted client's counters, the recorded events or the
 * save file. Starting a launch ends the one before it, so a value still there afterwards came
 * through the data folder. The scripted client is new in each launch and its counters start again,
 * while the recorded events add up for the whole test.
 */
#include "game/results/GameServicesFixture.h"

#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "game/results/GameLeaderboards.h"
#include "game/results/GameSaveData.h"
#include "game/results/RunSeed.h"
#include "support/AllocationCounter.h"
#include "utilities/ObfuscatedSaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::ScriptedGameServicesClient;
using Testing::GameServicesFixture;
using Testing::LogCapture;

// Each test gets its own fixture, and with it a fresh data folder, so no best distance or
// remembered sign-in leaks from one test to the next.
class GameServicesTest : public ::testing::Test {
protected:
    GameServicesFixture services;
};

TEST_F(GameServicesTest, TheBestDistanceIsKeptAcrossLaunches) {
    services.Launch();
    EXPECT_EQ(Game::GameSaveData::highDistance(), 0);
    services.FinishRun(0); // 0 is no improvement on nothing
    EXPECT_FALSE(services.folder.Exists("GameSaveData.dat"));
    services.FinishRun(250);
    EXPECT_EQ(Game::GameSaveData::highDistance(), 250);
    // The length is pinned as well, so a change to the stored layout shows up here.
    EXPECT_EQ(services.folder.Read("GameSaveData.dat").size(), 127u);

    // The old launch is shut down first, so this 250 has to come from the file and not from
    // memory.
    services.Launch();
    EXPECT_EQ(Game::GameSaveData::highDistance(), 250);
    services.FinishRun(300);
    services.Launch();
    EXPECT_EQ(Game::GameSaveData::highDistance(), 300);
}

TEST_F(GameServicesTest, ReadingTheBestEveryFrameAllocatesNothing) {
    services.Launch();
    services.FinishRun(42);
    // Read once before counting starts, so that work done only on a first read is not counted.
    EXPECT_EQ(Game::GameSaveData::highDistance(), 42);
    Testing::AllocationCounter counter;
    int sum = 0;
    for (int frame = 0; frame < 600; ++frame) {
        sum += Game::GameSaveData::highDistance();
    }
    // Checked before the sum, so that nothing the next check does can add to the count.
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(sum, 42 * 600);
}

TEST_F(GameServicesTest, AShorterOrEqualRunReportsTheBestAndWritesNothing) {
    services.Launch();
    services.FinishRun(120);
    // Equal bytes alone would not reveal a rewrite with the same content, so the time of the last
    // write is kept too.
    const auto written = std::filesystem::last_write_time(services.folder.path() / "GameSaveData.dat");
    const std::vector<std::uint8_t> bytes = services.folder.Read("GameSaveData.dat");

    services.FinishRun(80);
    services.FinishRun(120);
    EXPECT_EQ(services.folder.Read("GameSaveData.dat"), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(services.folder.path() / "GameSaveData.dat"), written);
    // The runs were 120, 80 and 120, but the score reported is the best so far, so the 80 goes out
    // as 120.
    EXPECT_EQ(services.client->reportedScores,
              (std::vector<std::pair<std::int64_t, std::string>>{
                  {120, "chute_distance"}, {120, "chute_distance"}, {120, "chute_distance"}}));
}

TEST_F(GameServicesTest, SignInIsRememberedAcrossLaunchesAndSignOutIsToo) {
    services.Launch();
    EXPECT_EQ(services.client->activations, 1);
    EXPECT_EQ(services.client->authentications, 0); // never signed in: no automatic sign-in
    std::vector<bool> changes;
    // The subscription is made once and goes on hearing changes in the later launches of this
    // test.
    const auto id = Game::GameLeaderboards::onSignedInChanged.Subscribe([&](bool state) { changes.push_back(state); });

    Game::GameLeaderboards::SignIn();
    // The client's answer arrives during a frame, so the sign-in is not complete until this step.
    services.Step();
    EXPECT_TRUE(Game::GameLeaderboards::signedIn());
    EXPECT_EQ(services.client->leaderboardShows, 1); // a sign-in from the button opens the board

    services.Launch();
    // Counted before any step: the request goes out during start-up, and only its answer waits for
    // a frame.
    EXPECT_EQ(services.client->authentications, 1); // signed in again on its own
    services.Step();
    EXPECT_TRUE(Game::GameLeaderboards::signedIn());
    EXPECT_EQ(services.client->leaderboardShows, 0); // ...without opening the board

    Game::GameLeaderboards::SignOut();
    EXPECT_FALSE(Game::GameLeaderboards::signedIn());
    services.Launch();
    EXPECT_EQ(services.client->authentications, 0);
    // One true from the button, one from the automatic sign-in of the second launch, one false
    // from signing out. The third launch adds nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
    // The handler refers to the local list, so it must be gone before the test returns.
    Game::GameLeaderboards::onSignedInChanged.Unsubscribe(id);
}

TEST_F(GameServicesTest, AFailedAutomaticSignInIsSilentAndTriedAgainNextLaunch) {
    services.Launch();
    // Sets the remembered sign-in directly, without a real one, so that the next launch tries by
    // itself.
    Engine::Preferences::SetInt("signedIn", 1);
    services.Launch([](ScriptedGameServicesClient& client) { client.authenticateSucceeds = false; });
    int changes = 0;
    // Subscribed after start-up but before the step that brings the answer, so a notice of the
    // failure would still be heard.
    const auto id = Game::GameLeaderboards::onSignedInChanged.Subscribe([&](bool) { ++changes; });
    services.Step();
    EXPECT_FALSE(Game::GameLeaderboards::signedIn());
    EXPECT_EQ(changes, 0);
    Game::GameLeaderboards::onSignedInChanged.Unsubscribe(id);

    // The failure did not clear the remembered sign-in: this launch asks again without the
    // preference being set a second time.
    services.Launch();
    EXPECT_EQ(services.client->authentications, 1);
}

TEST_F(GameServicesTest, ShowingTheLeaderboardSignsInFirstWhenNeeded) {
    // Answers are held until AnswerWaiting, which lets the test look at the moment between the
    // request and its answer.
    services.Launch([](ScriptedGameServicesClient& client) { client.answer = ScriptedGameServicesClient::Answer::WhenAsked; });
    Game::GameLeaderboards::ShowLeaderboard();
    EXPECT_EQ(services.client->authentications, 1);
    EXPECT_EQ(services.client->leaderboardShows, 0);
    services.client->AnswerWaiting();
    EXPECT_EQ(services.client->leaderboardShows, 1);
    Game::GameLeaderboards::ShowLeaderboard(); // signed in now: straight to the board
    EXPECT_EQ(services.client->authentications, 1);
    EXPECT_EQ(services.client->leaderboardShows, 2);

    // Signs the client out behind the game's back, so the next request for the board needs a new
    // sign-in, which then fails.
    services.client->authenticated = false;
    services.client->authenticateSucceeds = false;
    Game::GameLeaderboards::ShowLeaderboard();
    services.client->AnswerWaiting();
    EXPECT_EQ(services.client->leaderboardShows, 2); // a failed sign-in shows nothing
}

TEST_F(GameServicesTest, EveryRunSendsExactlyOneEventInEverySignInState) {
    services.Launch([](ScriptedGameServicesClient& client) { client.answer = ScriptedGameServicesClient::Answer::WhenAsked; });
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so a seed narrowed on its
    // way to the event would come out wrong.
    Game::RunSeed::SetLaunch(4000000000u);
    Game::RunSeed::SetRun(1);
    services.FinishRun(10, 4.5f); // signed out
    Game::RunSeed::SetRun(2);
    Game::GameLeaderboards::SignIn();
    services.FinishRun(20, 5.0f); // signing in
    services.client->AnswerWaiting();
    services.FinishRun(5, 2.0f); // signed in
    Game::GameLeaderboards::SignOut();
    services.FinishRun(7, 3.0f); // signed out again
    ASSERT_EQ(services.FinishedGameEvents(), 4);
    // The total is also four, so nothing but the finished runs sent an event.
    ASSERT_EQ(services.events.size(), 4u);
    // The second event belongs to the run finished while signing in: 20 m in 5 seconds, on run 2.
    const auto& parameters = services.events[1].parameters;
    ASSERT_EQ(parameters.size(), 4u);
    EXPECT_EQ(parameters[0].name, "Distance");
    EXPECT_EQ(std::get<std::int64_t>(parameters[0].value), 20);
    EXPECT_EQ(parameters[1].name, "Time");
    EXPECT_EQ(std::get<double>(parameters[1].value), 5.0);
    // The chute it rode: every seed whole, however large.
    EXPECT_EQ(parameters[2].name, "Seed");
    EXPECT_EQ(std::get<std::int64_t>(parameters[2].value), 4000000000);
    EXPECT_EQ(parameters[3].name, "Run");
    EXPECT_EQ(std::get<std::int64_t>(parameters[3].value), 2);
    // Scores reach the client in all four states too, signed in or not.
    EXPECT_EQ(services.client->reportedScores.size(), 4u);

    // Turned off by the player: no events, the rest of the run's results as ever.
    Engine::Analytics::SetEnabled(false);
    // With events off, the run still reports a fifth score and raises the best from 20 to 30.
    services.FinishRun(30);
    EXPECT_EQ(services.FinishedGameEvents(), 4);
    EXPECT_EQ(services.client->reportedScores.size(), 5u);
    EXPECT_EQ(Game::GameSaveData::highDistance(), 30);
}

TEST_F(GameServicesTest, AFailedSaveIsOneLogLineAndTheBestIsWrittenLater) {
    services.Launch();
    // A normal save first, so the file holds 100 when the next save fails.
    services.FinishRun(100);
    {
        Testing::StoppingFileSystem full;
        full.stepsAllowed = 1; // the write of the temporary file fails
        full.failOnlyOnce = true;
        LogCapture log;
        services.FinishRun(150);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("The best distance was not saved"), std::string::npos) << log.lines()[0];
    }
    // The run's other results went out as usual.
    EXPECT_EQ(services.client->reportedScores.back().first, 150);
    // One event for each of the two runs: the failed save did not hold back the second.
    EXPECT_EQ(services.FinishedGameEvents(), 2);
    EXPECT_EQ(Game::GameSaveData::highDistance(), 150);

    // A shorter run later, when the disk can be written again, stores the best.
    services.FinishRun(20);
    // 20 is no new best, but 150 was still waiting to be stored. It is read through a separate
    // save file object, so the check sees the disk and not the game's memory.
    EXPECT_EQ(Utilities::ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", 0), 150);
}

TEST_F(GameServicesTest, AnUnusableDataFolderIsOneLogLineAndTheGamePlaysOn) {
    services.folder.Write("not-a-folder", "x");
    // The parent of this path is an ordinary file, so the folder cannot be created and nothing can
    // be stored in it.
    Engine::DataFolder::SetPath(services.folder.File("not-a-folder") + "/chute");
    // Capturing starts before the launch, so messages from start-up count towards the single line
    // as well.
    LogCapture log;
    services.LaunchWithLocalClient();
    Game::GameLeaderboards::SignIn();
    services.Step();
    services.FinishRun(40);
    services.FinishRun(90);
    Engine::Analytics::SetEnabled(true);
    services.EndLaunch();
    EXPECT_EQ(log.lines().size(), 1u) << (log.lines().size() > 1 ? log.lines()[1] + " / " + log.lines()[2] : "");
    EXPECT_EQ(services.FinishedGameEvents(), 2);
    // The path is shared by the whole process, so it is set back to the usable folder.
    Engine::DataFolder::SetPath(services.folder.path().string());
}

TEST_F(GameServicesTest, ABestThatCouldNotBeSavedIsWrittenAtACleanExit) {
    services.Launch();
    {
        // With no steps allowed, the save fails at its first one. The block ends before the next
        // launch, so the disk works again by the time of the clean exit.
        Testing::StoppingFileSystem full;
        full.stepsAllowed = 0;
        LogCapture log;
        services.FinishRun(60);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    services.Launch(); // the clean exit saves what is left
    EXPECT_EQ(Game::GameSaveData::highDistance(), 60);

    // A disk that stays full for the rest of the launch is said once, not again at the exit;
    // once a save works again, a new failure is said again.
    {
        Testing::StoppingFileSystem full;
        full.stepsAllowed = 0;
        LogCapture log;
        services.FinishRun(70);
        services.FinishRun(80);
        // The exit happens while the disk is still full, so two runs and the exit all fail to
        // save, yet only one line is logged.
        services.EndLaunch();
        EXPECT_EQ(log.lines().size(), 1u);
    }
    services.Launch();
    LogCapture log;
    // Each round fails once and then recovers: 100 fails and is logged, the run of 20 stores it,
    // and 110 then fails and is logged anew. If the successful save did not end the silence, there
    // would be one line and not two.
    for (const int distance : {100, 110}) {
        {
            Testing::StoppingFileSystem full;
            full.stepsAllowed = 0;
            services.FinishRun(distance);
        }
        services.FinishRun(20); // saves the best
    }
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(Utilities::ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", 0), 110);
}

} // namespace
