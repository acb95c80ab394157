// Every run of a launch kept alone: the second run of a launch verifies on its own, the day's
// best run is kept beside the board and verifies to the distance it shows, and a write stopped
// at any step keeps the old kept run or the new one.
#include "ChuteProgram.h"
#include "support/ServicesTestSupport.h"

#include "app/chute/GameVersion.h"
#include "app/chute/RunRecorder.h"
#include "app/chute/RunSeeds.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupHook.h"
#include "engine/input/InputRecordingFile.h"
#include "engine/services/LocalLeaderboard.h"
#include "engine/services/Services.h"
#include "game/play/Autopilot.h"
#include "game/results/DailyChute.h"
#include "game/results/RunReport.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Chute::RunRecorder;
using Testing::RunChute;

constexpr const char* day = "2026-05-01";
constexpr const char* contentRoot = CHUTE_SOURCE_DIR "/content";

// The autopilot rides the loaded scene's run to its end; its result line.
std::string Ride(Engine::Application& app, float& finishedTime) {
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
    if (tube == nullptr || pilot == nullptr) {
        return "no tube";
    }
    pilot->SetEnabled(true);
    for (int frame = 0; frame < Chute::ChuteOptions::defaultOneRunFrames && !tube->dead(); ++frame) {
        app.Step();
    }
    return Game::RunReport::Result(*tube, finishedTime);
}

TEST(RunRecorder, TheSecondRunOfALaunchKeptAloneVerifiesToTheRunItWas) {
    // A launch drawing a chute for every run, and one on the daily chute (every run rides it, the
    // second one with the first one's ghost).
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "drawn");
        Testing::TemporaryDataFolder folder;
        const std::uint32_t seed = daily ? Game::DailyChute::SeedOf(day) : 9u;
        Engine::Resources::SetContentRoot(contentRoot);
        Engine::Screen::SetResolution(1280, 720);
        Game::DailyChute::SetLaunch(day, daily);
        std::string first;
        std::string second;
        Engine::InputRecording recording;
        {
            Chute::RunSeeds seeds(seed, daily);
            RunRecorder runs(seeds);
            Engine::Application app({.frameTime = 1.0 / 60.0, .seed = seed});
            runs.Attach(app);
            float finishedTime = 0.0f;
            const auto finished = Game::PlayerCharacterTube::onFinishGame.Subscribe(
                [&finishedTime](int, float time) { finishedTime = time; });
            ASSERT_TRUE(app.Start("Game"));
            first = Ride(app, finishedTime);
            // Over the game-over screen, then the restart's load at the end of a frame.
            app.Run(90);
            Engine::SceneManager::LoadScene("Game");
            app.Step();
            second = Ride(app, finishedTime);
            Game::PlayerCharacterTube::onFinishGame.Unsubscribe(finished);
            ASSERT_TRUE(runs.CopyTo(recording, Chute::GameVersionOf(contentRoot)));
        }
        Engine::StartupHook::ShutDownAll();
        Engine::Services::ShutDown();
        ASSERT_EQ(first.rfind("Run over: ", 0), 0u) << first;
        ASSERT_EQ(second.rfind("Run over: ", 0), 0u) << second;
        // It starts where the launch stood as the second run's scene loaded.
        EXPECT_GT(recording.clock.time, 60.0);
        EXPECT_GT(recording.clock.frameCount, 3600);

        const std::string file = folder.File("second.chr");
        std::string error;
        ASSERT_TRUE(Engine::InputRecordingFile::Write(file, recording, error)) << error;
        const Testing::ChuteOutput verified = RunChute({"--verify", file.c_str()});
        ASSERT_EQ(verified.status, 0) << verified.err;
        EXPECT_EQ(verified.out, file + ": seed " + std::to_string(seed) + ": " + second + "\n");
    }
}

TEST(RunRecorder, TheDaysBestRunIsKeptAndVerifiesToTheDistanceTheBoardShows) {
    Testing::TemporaryDataFolder folder;
    const std::string data = folder.File("player");
    const Testing::ChuteOutput played =
        RunChute({"--headless", "--autopilot", "--daily", day, "--one-run", "--data-dir", data.c_str()});
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string kept = data + "/daily-" + day + ".chr";

    Engine::LocalLeaderboard board(data + "/" + Engine::LocalLeaderboard::fileName);
    const std::vector<Engine::LeaderboardEntry> days = board.BestOfEach("chute_daily_", 10);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].leaderboardId, std::string("chute_daily_") + day);
    const Testing::ChuteOutput verified = RunChute({"--verify", kept.c_str()});
    ASSERT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out.rfind(kept + ": seed 1605626279: Run over: " + std::to_string(days[0].score) + " m in ", 0), 0u)
        << verified.out;

    // A run on another chute keeps nothing.
    const std::string other = folder.File("other");
    ASSERT_EQ(RunChute({"--headless", "--autopilot", "--seed", "4", "--one-run", "--data-dir", other.c_str()}).status, 0);
    for (const auto& entry : std::filesystem::directory_iterator(other)) {
        EXPECT_NE(entry.path().extension(), ".chr") << entry.path();
    }
}

TEST(RunRecorder, AWriteStoppedAtAnyStepKeepsTheOldRunOrTheNewOneWhole) {
    Testing::TemporaryDataFolder folder;
    Engine::InputRecording older;
    older.scene = "Game";
    older.seed = 1;
    older.frames = {{1.0 / 60.0, 0}, {1.0 / 60.0, 0}};
    Engine::InputRecording newer = older;
    newer.seed = 2;
    newer.clock = {75.5, 1.0 / 60.0, 4530};
    newer.frames.resize(400, {1.0 / 60.0, 0});
    const std::string path = RunRecorder::DailyPathOf(day);
    bool sawOld = false;
    bool sawNew = false;
    for (int steps = 0; !sawNew; ++steps) {
        ASSERT_LT(steps, 32) << "the write never finished";
        std::string error;
        ASSERT_TRUE(RunRecorder::KeepDaily(older, day, error)) << error;
        {
            // Every step after `steps` fails, as if the process had been killed there.
            Testing::StoppingFileSystem stopping;
            stopping.stepsAllowed = steps;
            stopping.failedWritesWriteHalf = true;
            RunRecorder::KeepDaily(newer, day, error);
        }
        Engine::InputRecording read;
        ASSERT_TRUE(Engine::InputRecordingFile::Read(path, read, error)) << "stopped after " << steps << " steps: " << error;
        ASSERT_TRUE(read == older || read == newer) << "stopped after " << steps << " steps";
        sawOld |= read == older;
        sawNew |= read == newer;
    }
    EXPECT_TRUE(sawOld);
}

} // namespace
